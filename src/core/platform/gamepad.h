#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <map>

namespace kv {

// The buttons of a game controller the program reads, whatever the pad's make: the D-pad and
// the left stick both give the four directions, and the analogue triggers count as buttons.
enum class PadButton {
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
};
inline constexpr int kPadButtons = static_cast<int>(PadButton::RightTrigger) + 1;

// A held direction repeats as a held key does: once after a pause, then faster and faster.
// How many repeats are due after `heldMs` of holding.
[[nodiscard]] int padRepeatsDue(qint64 heldMs);

// A user's mappings file (SDL's gamecontrollerdb.txt format) larger than this is not read. The
// community file for every platform is a fraction of it.
inline constexpr qsizetype kMaxMappingsFileBytes = 4 * 1024 * 1024;
// SDL's time to take mappings grows with the square of their number: this many take a fraction
// of a second, against about 700 for Linux in the community file.
inline constexpr int kMaxPadMappings = 5000;

// The lines of a mappings file worth handing to SDL: no comments, no other platform's
// mappings, and no more than kMaxPadMappings of them.
[[nodiscard]] QByteArray padMappings(const QByteArray &file);

// The game controllers of the machine through SDL's controller database (SDL's own mappings,
// then those of SDL_GAMECONTROLLERCONFIG, then those of `mappingsFile` when it is there).
// Pads plugged in later are picked up. They are read on a timer in the event loop: often
// while a pad is connected, seldom while none is, never while paused. SDL is loaded at the
// first reading, a moment after the reader is made, or at once by a call to poll(); without
// SDL no pad is ever found.
class Gamepad final : public QObject {
    Q_OBJECT
public:
    explicit Gamepad(QString mappingsFile, QObject *parent = nullptr);
    ~Gamepad() override;
    Gamepad(const Gamepad &) = delete;
    Gamepad &operator=(const Gamepad &) = delete;

    // Whether a button is held on any pad, as the last reading found it.
    [[nodiscard]] bool held(PadButton button) const;
    [[nodiscard]] int connected() const { return static_cast<int>(pads_.size()); }

    // While another program owns the pads nothing is read; after it, a button still held acts
    // only once it has been let go and pressed again.
    void pause();
    void resume();

    // Reads what the pads did since the last reading; the timer calls it.
    void poll();

Q_SIGNALS:
    // A button went down, or a held direction repeated.
    void pressed(kv::PadButton button);

private:
    void start();
    [[nodiscard]] std::array<bool, kPadButtons> readButtons() const;
    void schedule();

    QString mappingsFile_;
    bool started_ = false;
    bool ready_ = false;  // SDL's controller part started
    bool paused_ = false;
    bool fresh_ = true;           // the first reading, or the first after a pause
    std::map<int, void *> pads_;  // SDL_GameController by joystick instance
    std::array<bool, kPadButtons> held_{};
    std::array<bool, kPadButtons> waitRelease_{};  // held when the pause ended
    std::array<QElapsedTimer, kPadButtons> heldSince_{};
    std::array<int, kPadButtons> repeats_{};
    quint64 readings_ = 0;
    QTimer timer_;
};

}  // namespace kv
