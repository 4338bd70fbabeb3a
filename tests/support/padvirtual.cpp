#include "support/padvirtual.h"

PadVirtual::PadVirtual()
{
    // The program's reader has started SDL's controllers already; this keeps them up meanwhile.
    // Started first, SDL would take SIGTERM and SIGINT for itself, as the reader never lets it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0)
        joystick_ = SDL_JoystickOpen(index_);
}

PadVirtual::~PadVirtual()
{
    if (joystick_)
        SDL_JoystickClose(joystick_);
    if (index_ >= 0)
        SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadVirtual::hold(SDL_GameControllerButton button)
{
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
}

void PadVirtual::release(SDL_GameControllerButton button)
{
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
}

void PadVirtual::axis(SDL_GameControllerAxis axis, int value)
{
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
}
