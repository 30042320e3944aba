#pragma once

#include <SDL.h>

/// What the folder's classes share of SDL. Without a window, all of it does nothing.
namespace engine::sdl {

/// Null when there is none.
SDL_Window* CurrentWindow();

/// Passes what happened at the window on to the input queue, the screen and the application.
void PumpEvents();

void SetGyroscopeEnabled(bool enabled);
void Rumble();
void ClosePeripherals();

}  // namespace engine::sdl
