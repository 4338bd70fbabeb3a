#include "core/platform/gamepad.h"

#include "core/base/textfile.h"
#include "core/platform/biblioteca.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace {

// A pad is read about as often as a screen refreshes; a new pad is looked for once a second.
// The first reading comes half a second after the reader is made: SDL brings its sound and
// display libraries along, several milliseconds of loading that the window's start need not
// wait for.
constexpr int kReadMs = 16;
constexpr int kLookMs = 1000;
constexpr int kFirstReadMs = 500;

// The first repeat of a held direction, the pace of the second, how much faster each next one
// comes, and the fastest pace.
constexpr qint64 kFirstRepeatMs = 400;
constexpr double kFirstIntervalMs = 120;
constexpr double kQuicken = 0.85;
constexpr double kFastestMs = 30;

// The left stick and the triggers count as pressed past half their travel, and as let go only
// back under a quarter, so that a stick resting near the line does not flicker.
constexpr int kPressAxis = 16384;
constexpr int kReleaseAxis = 8192;

// The platform name SDL's mappings give for this one.
constexpr QByteArrayView kPlatformField = "platform:";
constexpr QByteArrayView kPlatform = "Linux";

bool isDirection(PadButton b)
{
    return b == PadButton::Up || b == PadButton::Down || b == PadButton::Left || b == PadButton::Right;
}

SDL_GameController *controller(void *pad)
{
    return static_cast<SDL_GameController *>(pad);
}

// The part of SDL the reader uses, looked up in the library loaded at the first reading.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_GameControllerAddMappingsFromRW) GameControllerAddMappingsFromRW;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_GameControllerOpen) GameControllerOpen;
    decltype(&SDL_GameControllerClose) GameControllerClose;
    decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick;
    decltype(&SDL_JoystickInstanceID) JoystickInstanceID;
    decltype(&SDL_GameControllerGetButton) GameControllerGetButton;
    decltype(&SDL_GameControllerGetAxis) GameControllerGetAxis;
};

// SDL, or nothing when the library or one of its functions is missing.
const Sdl *sdl()
{
    static const std::optional<Sdl> loaded = []() -> std::optional<Sdl> {
        Biblioteca library("libSDL2-2.0.so.0");
        Sdl s{};
        library.buscar(s.SetHint, "SDL_SetHint");
        library.buscar(s.InitSubSystem, "SDL_InitSubSystem");
        library.buscar(s.QuitSubSystem, "SDL_QuitSubSystem");
        library.buscar(s.RWFromConstMem, "SDL_RWFromConstMem");
        library.buscar(s.GameControllerAddMappingsFromRW, "SDL_GameControllerAddMappingsFromRW");
        library.buscar(s.PollEvent, "SDL_PollEvent");
        library.buscar(s.GameControllerOpen, "SDL_GameControllerOpen");
        library.buscar(s.GameControllerClose, "SDL_GameControllerClose");
        library.buscar(s.GameControllerGetJoystick, "SDL_GameControllerGetJoystick");
        library.buscar(s.JoystickInstanceID, "SDL_JoystickInstanceID");
        library.buscar(s.GameControllerGetButton, "SDL_GameControllerGetButton");
        library.buscar(s.GameControllerGetAxis, "SDL_GameControllerGetAxis");
        return library.completa() ? std::optional(s) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

int padRepeatsDue(qint64 heldMs)
{
    int repeats = 0;
    double at = kFirstRepeatMs;
    double interval = kFirstIntervalMs;
    while (at <= double(heldMs)) {
        ++repeats;
        at += interval;
        interval = std::max(kFastestMs, interval * kQuicken);
    }
    return repeats;
}

QByteArray padMappings(const QByteArray &file)
{
    QByteArray kept;
    int count = 0;
    for (qsizetype start = 0; start < file.size();) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0)
            end = file.size();
        const QByteArrayView line = QByteArrayView(file).sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (const qsizetype at = line.indexOf(kPlatformField); at >= 0) {
            const QByteArrayView rest = line.sliced(at + kPlatformField.size());
            const qsizetype end = rest.indexOf(',');
            if ((end < 0 ? rest : rest.first(end)) != kPlatform)
                continue;
        }
        if (++count > kMaxPadMappings)
            break;
        kept.append(line);
        kept.append('\n');
    }
    return kept;
}

Gamepad::Gamepad(QString mappingsFile, QObject *parent)
    : QObject(parent), mappingsFile_(std::move(mappingsFile))
{
    connect(&timer_, &QTimer::timeout, this, &Gamepad::poll);
    timer_.start(kFirstReadMs);
}

Gamepad::~Gamepad()
{
    if (!ready_)
        return;
    for (const auto &[instance, pad] : pads_)
        sdl()->GameControllerClose(controller(pad));
    sdl()->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::start()
{
    started_ = true;
    const Sdl *s = sdl();
    if (!s)
        return;
    // The program keeps its own answer to Ctrl+C, and reads the pads with no window of SDL's.
    s->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ready_ = s->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_)
        return;
    // Read as the data files are, and over the cap not at all: SDL parses on this thread.
    const Result<QByteArray> file = readFileStart(mappingsFile_, kMaxMappingsFileBytes + 1);
    if (!file.ok() || file.value().size() > kMaxMappingsFileBytes)
        return;
    const QByteArray mappings = padMappings(file.value());
    if (!mappings.isEmpty())
        (void)s->GameControllerAddMappingsFromRW(
            s->RWFromConstMem(mappings.constData(), int(mappings.size())), 1);
}

bool Gamepad::held(PadButton button) const
{
    return held_.at(static_cast<size_t>(button));
}

void Gamepad::pause()
{
    paused_ = true;
    timer_.stop();
}

void Gamepad::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    fresh_ = true;
    poll();
}

void Gamepad::poll()
{
    if (paused_)
        return;
    if (!started_)
        start();
    if (!ready_) {
        timer_.stop();
        return;
    }
    const Sdl *s = sdl();
    SDL_Event event;
    while (s->PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            if (SDL_GameController *pad = s->GameControllerOpen(event.cdevice.which))
                pads_[s->JoystickInstanceID(s->GameControllerGetJoystick(pad))] = pad;
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            if (const auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                s->GameControllerClose(controller(it->second));
                pads_.erase(it);
            }
        }
    }
    const std::array<bool, kPadButtons> now = readButtons();
    // At the first reading and after a pause only what is pressed anew acts.
    const bool afterPause = std::exchange(fresh_, false);
    std::vector<PadButton> presses;
    for (size_t i = 0; i < now.size(); ++i) {
        const auto button = static_cast<PadButton>(i);
        if (!now[i]) {
            held_[i] = false;
            waitRelease_[i] = false;
        } else if (afterPause && !held_[i]) {
            held_[i] = waitRelease_[i] = true;
        } else if (waitRelease_[i]) {
            held_[i] = true;
        } else if (!held_[i]) {
            held_[i] = true;
            heldSince_[i].start();
            repeats_[i] = 0;
            presses.push_back(button);
        } else if (isDirection(button)) {
            for (const int due = padRepeatsDue(heldSince_[i].elapsed()); repeats_[i] < due; ++repeats_[i])
                presses.push_back(button);
        }
    }
    schedule();
    // What a press does may pause the reading (a game starts) or open a window whose own loop
    // reads the pads again: the presses of this reading that are left are then out of date.
    const quint64 reading = ++readings_;
    for (const PadButton button : presses) {
        if (paused_ || readings_ != reading)
            return;
        Q_EMIT pressed(button);
    }
}

std::array<bool, kPadButtons> Gamepad::readButtons() const
{
    const Sdl *s = sdl();
    std::array<bool, kPadButtons> down{};
    const auto set = [&](PadButton b, bool on) { down[static_cast<size_t>(b)] |= on; };
    const auto axis = [&](SDL_GameController *pad, SDL_GameControllerAxis a, int sign, PadButton b) {
        const int value = sign * s->GameControllerGetAxis(pad, a);
        set(b, value > (held(b) ? kReleaseAxis : kPressAxis));
    };
    const auto button = [&](SDL_GameController *pad, SDL_GameControllerButton sdlButton, PadButton b) {
        set(b, s->GameControllerGetButton(pad, sdlButton) != 0);
    };
    for (const auto &[instance, p] : pads_) {
        SDL_GameController *pad = controller(p);
        button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up);
        button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down);
        button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left);
        button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -1, PadButton::Up);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 1, PadButton::Down);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -1, PadButton::Left);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 1, PadButton::Right);
        button(pad, SDL_CONTROLLER_BUTTON_A, PadButton::A);
        button(pad, SDL_CONTROLLER_BUTTON_B, PadButton::B);
        button(pad, SDL_CONTROLLER_BUTTON_X, PadButton::X);
        button(pad, SDL_CONTROLLER_BUTTON_Y, PadButton::Y);
        button(pad, SDL_CONTROLLER_BUTTON_BACK, PadButton::Back);
        button(pad, SDL_CONTROLLER_BUTTON_START, PadButton::Start);
        button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder);
        button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder);
        axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, PadButton::LeftTrigger);
        axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, PadButton::RightTrigger);
    }
    return down;
}

void Gamepad::schedule()
{
    timer_.start(pads_.empty() ? kLookMs : kReadMs);
}

}  // namespace kv
