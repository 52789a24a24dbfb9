// Internal to the window backend: what SDL does not tell about a window on an
// X display. Every function does nothing (and returns false) on other video
// drivers.
#pragma once
#include <SDL2/SDL.h>

namespace platform::window {

// The size the X server gives the window, which is not what SDL believes after
// a full-screen request that no window manager carried out.
bool x11_real_size(SDL_Window* window, int* w, int* h);

// True when a window manager runs on the window's X display.
bool x11_window_manager_running(SDL_Window* window);

// Moves and resizes the window on the X server itself, raised above the others.
bool x11_move_resize(SDL_Window* window, const SDL_Rect& where);

}  // namespace platform::window
