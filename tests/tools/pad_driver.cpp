// Kavelinto as main.cpp starts it (its window size too), over the program folder given, with a
// virtual game pad whose buttons come as words on standard input, one per line: "a", "down",
// "start", "lt" ... press and let go; "hold back" and "release back" keep one down. For trying
// the pad by hand under Xvfb, where no real pad can be plugged in.
#include "core/modulo.h"
#include "support/padvirtual.h"
#include "ui/portada/portada.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <map>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const std::map<QString, SDL_GameControllerButton> kButtons{
    {u"a"_s, SDL_CONTROLLER_BUTTON_A},
    {u"b"_s, SDL_CONTROLLER_BUTTON_B},
    {u"x"_s, SDL_CONTROLLER_BUTTON_X},
    {u"y"_s, SDL_CONTROLLER_BUTTON_Y},
    {u"back"_s, SDL_CONTROLLER_BUTTON_BACK},
    {u"start"_s, SDL_CONTROLLER_BUTTON_START},
    {u"lb"_s, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {u"rb"_s, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {u"up"_s, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {u"down"_s, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {u"left"_s, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {u"right"_s, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
const std::map<QString, SDL_GameControllerAxis> kTriggers{
    {u"lt"_s, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {u"rt"_s, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Down now, up a little later: the program reads the pad on its own timer.
void act(PadVirtual &pad, const QString &word, bool down, bool up)
{
    if (const auto b = kButtons.find(word); b != kButtons.end()) {
        if (down)
            pad.hold(b->second);
        if (up)
            QTimer::singleShot(down ? 150 : 0, [&pad, b] { pad.release(b->second); });
    } else if (const auto t = kTriggers.find(word); t != kTriggers.end()) {
        if (down)
            pad.axis(t->second, 32767);
        if (up)
            QTimer::singleShot(down ? 150 : 0, [&pad, t] { pad.axis(t->second, 0); });
    } else {
        std::fprintf(stderr, "pad_driver: no button \"%s\"\n", qPrintable(word));
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pad_driver PROGRAM_FOLDER < words\n");
        return 2;
    }
    kv::cargarSkin();
    kv::Modulo modulo;
    modulo.carpetaPrograma = QString::fromLocal8Bit(argv[1]);
    modulo.tamanoVentana = kv::leerTamanoVentana(modulo.carpetaPrograma);
    const bool escalado = kv::fijarEscala(modulo.tamanoVentana);
    QApplication app(argc, argv);
    if (escalado)
        qunsetenv("QT_SCALE_FACTOR");
    QApplication::setWindowIcon(kv::iconoPrograma());
    kv::Portada portada(modulo);
    if (!portada.arrancar())
        return 1;
    PadVirtual pad;
    std::printf("pad_driver: ready; one button a line (\"a\", \"down\", \"hold back\" ...)\n");
    std::fflush(stdout);
    QByteArray pending;
    QSocketNotifier lines(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            lines.setEnabled(false);
            return;
        }
        pending.append(chunk, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QStringList words =
                QString::fromUtf8(pending.left(end)).trimmed().toLower().split(u' ', Qt::SkipEmptyParts);
            pending.remove(0, end + 1);
            if (words.size() == 1)
                act(pad, words[0], true, true);
            else if (words.size() == 2)
                act(pad, words[1], words[0] == u"hold", words[0] == u"release");
        }
    });
    return app.exec();
}
