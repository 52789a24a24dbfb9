// Internal to the window backend: the state of the one window, shared by the
// event side (window.cpp) and the drawing side (window_present.cpp).
#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform::window {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

// Where the picture sits in the window surface: its rectangle and, when that
// is a whole multiple of the picture, the multiple (0 when it is not).
struct Placement {
  int surface_w = -1, surface_h = -1;  // the surface it was worked out for
  SDL_Rect dest{0, 0, W, H};
  int scale = 1;
};

// What the last frame showed, so the next one sends only what differs.
struct Shown {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(W * H);
  Rgb palette[16] = {};
  unsigned plane_version = ~0u;  // of the colour plane it showed
  int pointer_x = -1, pointer_y = -1;
  bool pointer_visible = false;
};

struct State {
  SDL_Window* window = nullptr;
  SDL_Surface* frame = nullptr;  // the picture at 1x, for windows the fast path cannot serve
  Placement place;
  Shown shown;
  bool need_present = false;
  bool full_present = true;  // the whole window must be drawn again
  bool layout_stale = true;  // the window may have changed size: lay the picture out again
  // Full screen done by moving the window on an X server with no window
  // manager, and the place it had before.
  bool fullscreen_by_hand = false;
  SDL_Rect windowed{0, 0, W, H};
  bool presented = false;                 // a first frame went out
  bool system_pointer_hidden = false;     // hidden once the first frame is out
  bool exit_after_first_present = false;  // for start-up timing
};

// The window while it is open; put back to a fresh State at every open.
extern State g;

// Works out where the picture goes in a window surface of the given size of
// which the part shown_w x shown_h at its top left is on the screen.
void place_picture(int surface_w, int surface_h, int shown_w, int shown_h);
// The same for the window's surface and the size the window really has.
void lay_out(const SDL_Surface* surface);

// Shows what changed since the last frame (everything after a full_present).
void present();

// A window position in pixels to the view position shown there (not clamped):
// a pixel of the 640 x 480 picture the window shows, which the pointer
// mapping of the view turns into a screen pixel.
int screen_x(int window_x);
int screen_y(int window_y);

}  // namespace platform::window
