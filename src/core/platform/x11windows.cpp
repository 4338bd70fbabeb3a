#include "core/platform/x11windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

namespace kv {

namespace {

// One connection for the whole run: the wait searches several times a second.
Display *display()
{
    static Display *display = []() -> Display * {
        const char *name = std::getenv("DISPLAY");
        Display *d = name && *name ? XOpenDisplay(nullptr) : nullptr;
        // A window may go away between the listing and the reading of its title: such an
        // error is no reason to end the program.
        if (d)
            XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        return d;
    }();
    return display;
}

std::vector<Window> topLevelWindows(Display *d)
{
    std::vector<Window> windows;
    const Window root = DefaultRootWindow(d);
    const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", True);
    if (clientList != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, root, clientList, 0, 65536, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            if (type == XA_WINDOW && format == 32) {
                const auto *ids = reinterpret_cast<const unsigned long *>(data);
                windows.assign(ids, ids + count);
            }
            XFree(data);
        }
        if (!windows.empty())
            return windows;
    }
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) && children) {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

QString title(Display *d, Window w)
{
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const QString text = type == utf8 ? QString::fromUtf8(reinterpret_cast<const char *>(data),
                                                              static_cast<qsizetype>(count))
                                          : QString();
        XFree(data);
        if (!text.isEmpty())
            return text;
    }
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const QString text = QString::fromLocal8Bit(name);
        XFree(name);
        return text;
    }
    return {};
}

void askToClose(Display *d, Window w)
{
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    Atom *list = nullptr;
    int count = 0;
    bool supportsDelete = false;
    if (XGetWMProtocols(d, w, &list, &count)) {
        for (int i = 0; i < count; ++i)
            supportsDelete = supportsDelete || list[i] == deleteWindow;
        XFree(list);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    if (supportsDelete) {
        event.xclient.window = w;
        event.xclient.message_type = protocols;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &event);
    } else {
        // Ask the window manager, as a click on the title bar's close button would.
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2;  // a request from a pager or tool acting for the user
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
}

}  // namespace

bool closeWindowsTitled(const QString &wanted)
{
    Display *d = display();
    if (!d)
        return false;
    bool found = false;
    const QString upper = wanted.toUpper();
    for (const Window w : topLevelWindows(d)) {
        if (title(d, w).toUpper() == upper) {
            askToClose(d, w);
            found = true;
        }
    }
    XFlush(d);
    return found;
}

int screenHeight()
{
    Display *d = display();
    return d ? DisplayHeight(d, DefaultScreen(d)) : 0;
}

namespace {

void hearTitleOf(Display *d, Window w, std::vector<unsigned long> &watched)
{
    XSelectInput(d, w, PropertyChangeMask);
    watched.push_back(w);
}

bool namesAWindow(Display *d, Atom property)
{
    return property == XA_WM_NAME || property == XInternAtom(d, "_NET_WM_NAME", False) ||
           property == XInternAtom(d, "_NET_CLIENT_LIST", False);
}

// Reads what the display has told since; whether a search is due.
bool takeEvents(Display *d, std::vector<unsigned long> &watched, bool look)
{
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == CreateNotify) {
            // Heard of before its title could change unheard: the search sees what it has.
            hearTitleOf(d, event.xcreatewindow.window, watched);
            look = true;
        } else if (event.type == ReparentNotify || event.type == MapNotify) {
            look = true;
        } else if (event.type == PropertyNotify && namesAWindow(d, event.xproperty.atom)) {
            look = true;
        }
    }
    return look;
}

}  // namespace

WindowWatch::WindowWatch()
{
    Display *d = display();
    if (!d)
        return;
    // A window made from now on is told by the root; a title is a property of its window.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask | PropertyChangeMask);
    for (const Window w : topLevelWindows(d))
        hearTitleOf(d, w, watched_);
    XFlush(d);
}

WindowWatch::~WindowWatch()
{
    Display *d = display();
    if (!d)
        return;
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    for (const unsigned long w : watched_)
        XSelectInput(d, w, NoEventMask);
    // What came meanwhile is nobody's business any more.
    XSync(d, True);
}

int WindowWatch::descriptor() const
{
    Display *d = display();
    return d ? ConnectionNumber(d) : -1;
}

bool WindowWatch::closeTitled(const QString &title)
{
    Display *d = display();
    if (!d)
        return false;
    bool found = false;
    // Events read while searching wait in the queue, where the descriptor cannot tell of them.
    while (!found && (look_ = takeEvents(d, watched_, look_)))
        look_ = found = closeWindowsTitled(title);
    return found;
}

}  // namespace kv
