// The SDL window: opens it, turns window events into the shared keyboard
// queue and mouse state, and decides when a frame is shown (the drawing is in
// window_present.cpp).
#include "platform/backends/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backends/backends.h"
#include "platform/backends/window/window_keys.h"
#include "platform/backends/window/window_x11.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse_service.h"
#include "platform/options.h"
#include "platform/screen.h"
#include "platform/view_map.h"

namespace platform::window {

State g;

namespace {

// Longest sleep of an idle poll. Input wakes it at once, so this only bounds
// how long the loop goes without a turn when nothing happens at all.
constexpr Uint32 kIdleWaitMs = 50;

// Outlives the window: initgraph's caller reads it after a failed open.
std::string g_error;

void close_all() {
  if (g.frame) SDL_FreeSurface(g.frame);
  if (g.window) SDL_DestroyWindow(g.window);
  g.frame = nullptr;
  g.window = nullptr;
  // SDL_Quit, not just the subsystems, so that SDL also lets go of its D-Bus
  // connection and the other helpers it started.
  SDL_Quit();
}

// True when SDL chose a driver that shows nothing although the user did not
// ask for it: it falls back to those when there is no display.
bool invisible_driver_not_asked_for() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || !std::strstr(asked, driver);
}

int largest_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int s = std::min(usable.w / W, usable.h / H);
  return s < 1 ? 1 : s;
}

// The scale asked for, or the largest that fits when none was or the one
// asked for would put part of the window off the display.
int window_scale(int asked) {
  const int fits = largest_scale();
  if (asked <= 0) return fits;
  if (asked <= fits) return asked;
  std::fprintf(stderr, "ribpaint: --scale %d does not fit the display; using scale %d\n", asked,
               fits);
  return fits;
}

void redraw_all() {
  g.need_present = true;
  g.full_present = true;
  g.layout_stale = true;
}

SDL_Rect display_bounds() {
  SDL_Rect r{0, 0, W, H};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(g.window)), &r);
  return r;
}

// With no window manager to carry out SDL's full-screen request, the window
// itself is moved over the whole display, and back to where it was after.
// Called before SDL is asked, while the window still has its own place.
void remember_windowed_place() {
  int w = 0, h = 0;
  SDL_GetWindowPosition(g.window, &g.windowed.x, &g.windowed.y);
  if (x11_real_size(g.window, &w, &h)) {
    g.windowed.w = w;
    g.windowed.h = h;
  }
}

void cover_display_by_hand() {
  if (x11_window_manager_running(g.window)) return;
  g.fullscreen_by_hand = x11_move_resize(g.window, display_bounds());
}

void uncover_display_by_hand() {
  if (g.fullscreen_by_hand) x11_move_resize(g.window, g.windowed);
  g.fullscreen_by_hand = false;
}

void toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full) {
    SDL_SetWindowFullscreen(g.window, 0);
    uncover_display_by_hand();
  } else {
    remember_windowed_place();
    SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    cover_display_by_hand();
  }
  redraw_all();
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window asks the program to quit the way Escape does, so
      // nothing is lost without the user confirming.
      input::push_key(key::kEscape);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        redraw_all();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // Uncovered, not resized: the layout stands.
        g.need_present = true;
        g.full_present = true;
      }
      break;
    case SDL_TEXTINPUT:
      for (const char* p = e.text.text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= key::kFirstPrintable && c <= key::kLastPrintable) input::push_key(c);
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      Uint16 mod = e.key.keysym.mod;
      if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!e.key.repeat) toggle_fullscreen();
        break;
      }
      int codes[2];
      int n = key_codes_for(k, (mod & KMOD_CTRL) != 0, codes, (mod & KMOD_SHIFT) != 0);
      if (n == 2)
        input::push_extended(codes[1]);
      else if (n == 1)
        input::push_key(codes[0]);
      break;
    }
    case SDL_MOUSEMOTION:
      input::note_motion(screen_x(e.motion.x), screen_y(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT     ? input::kLeft
                : e.button.button == SDL_BUTTON_RIGHT  ? input::kRight
                : e.button.button == SDL_BUTTON_MIDDLE ? input::kMiddle
                                                       : 0;
      if (!bit) break;
      input::note_button(screen_x(e.button.x), screen_y(e.button.y), bit,
                         e.type == SDL_MOUSEBUTTONDOWN, (SDL_GetModState() & KMOD_ALT) != 0);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      view::wheel(screen_x(x), screen_y(y), steps);
      break;
    }
    default:
      break;
  }
}

// The prompts take printable ASCII only, which needs no compose sequences; the
// X library would otherwise parse the locale's whole Compose table (thousands
// of lines) when SDL opens its input method. An empty table leaves every key
// that types a character as it is. A table the user names is still read.
void skip_compose_table() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

bool fail_open(const char** error_message, const char* what) {
  g_error = what && *what ? what : "no display available";
  *error_message = g_error.c_str();
  return false;
}

bool open(const char** error_message) {
  if (g.window) return true;
  g = State{};
  skip_compose_table();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail_open(error_message, SDL_GetError());
  if (invisible_driver_not_asked_for()) {
    SDL_Quit();
    return fail_open(error_message, "no display available");
  }
  const Options& o = options();
  const int scale = window_scale(o.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  g.window = SDL_CreateWindow("ribpaint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * scale,
                              H * scale, flags);
  // The window's surface in plain memory that SDL hands to the display
  // directly, not a texture behind an OpenGL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = g.window ? SDL_GetWindowSurface(g.window) : nullptr;
  if (!surface) {
    std::string why = SDL_GetError();
    close_all();
    return fail_open(error_message, why.c_str());
  }
  if (o.fullscreen) {
    const SDL_Rect d = display_bounds();
    g.windowed = {d.x + (d.w - W * scale) / 2, d.y + (d.h - H * scale) / 2, W * scale, H * scale};
    cover_display_by_hand();
  }
  lay_out(surface);
  SDL_StartTextInput();
  g.need_present = true;  // the first frame, of the whole window
  const char* exit_env = std::getenv("RIBPAINT_EXIT_AFTER_FIRST_PRESENT");
  g.exit_after_first_present = exit_env && *exit_env && std::strcmp(exit_env, "0") != 0;
  return true;
}

void poll() {
  if (!g.window) return;
  SDL_Event e;
  bool any = false;
  while (SDL_PollEvent(&e)) {
    handle(e);
    any = true;
  }

  // What the last turns drew is shown before the poll may sleep, at once: a
  // frame is sent only after the one before it has reached the display (SDL
  // waits for the X server to take each update), so frames never queue up and
  // no clock is needed to space them. A turn that drew nothing sends nothing.
  if (take_dirty()) g.need_present = true;
  if (input::pointer_x() != g.shown.pointer_x || input::pointer_y() != g.shown.pointer_y ||
      mouse_pointer_visible() != g.shown.pointer_visible)
    g.need_present = true;
  if (g.need_present) {
    present();
    g.need_present = false;
  }
  // The system pointer is hidden (we draw our own) after the first frame:
  // hiding it loads the X cursor library, which the first frame need not wait
  // for.
  if (g.presented && !g.system_pointer_hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    g.system_pointer_hidden = true;
  }

  // An idle program sleeps here instead of spinning, until input comes.
  if (!any && !input::changes_pending() && !input::key_waiting()) {
    if (SDL_WaitEventTimeout(&e, static_cast<int>(kIdleWaitMs))) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
  }
  input::set_shift((SDL_GetModState() & KMOD_SHIFT) != 0);
  input::begin_poll();
}

void present_now() {
  if (g.window) present();
}

void close() {
  if (g.window) close_all();
}

bool can_wait_for_key() { return g.window != nullptr; }

}  // namespace
}  // namespace platform::window

namespace platform {

const Backend window_backend = {"window",      window::open,
                                window::poll,  window::present_now,
                                window::close, window::can_wait_for_key};

const Backend& display_backend() { return window_backend; }

}  // namespace platform
