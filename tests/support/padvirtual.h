#pragma once

#include <SDL2/SDL.h>

// A game controller that exists only for the test, through SDL's virtual joysticks: the
// program's reading of the pads picks it up as it would a real one plugged in. Buttons and
// axes are SDL's controller buttons and axes.
class PadVirtual {
public:
    PadVirtual();
    ~PadVirtual();
    PadVirtual(const PadVirtual &) = delete;
    PadVirtual &operator=(const PadVirtual &) = delete;

    [[nodiscard]] bool attached() const { return joystick_ != nullptr; }
    void hold(SDL_GameControllerButton button);
    void release(SDL_GameControllerButton button);
    void axis(SDL_GameControllerAxis axis, int value);

private:
    int index_ = -1;
    SDL_Joystick *joystick_ = nullptr;
};
