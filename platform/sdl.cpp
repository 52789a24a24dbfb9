// The SDL window: shows the screen memory through the palette, draws the mouse
// pointer over the shown picture, and turns window events into the shared
// keyboard queue and mouse state.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/input.h"
#include "platform/input_backends.h"
#include "platform/mouse_service.h"
#include "platform/present.h"
#include "platform/screen.h"

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
bool g_need_present = false;
Uint32 g_last_present = 0;
Uint32 g_frame_ms = 16;
int g_shown_x = -1, g_shown_y = -1;
bool g_shown_visible = false;
std::string g_error;
bool g_exit_after_first_present = false;

// The pointer: an arrow with its hot spot at the top-left pixel. 'X' is the
// black outline, 'o' the white inside.
constexpr const char* kArrow[] = {
    "X",           "XX",          "XoX",         "XooX",        "XoooX",     "XooooX",
    "XoooooX",     "XooooooX",    "XoooooooX",   "XooooooooX",  "XoooooXXXX", "XooXooX",
    "XoX XooX",    "XX  XooX",    "X    XooX",   "     XooX",   "      XX",
};

void close_all() {
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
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

void draw_pointer(Uint32* pixels, int pitch_px, int px, int py) {
  const Uint32 black = 0xFF000000u, white = 0xFFFFFFFFu;
  for (int row = 0; row < static_cast<int>(sizeof kArrow / sizeof kArrow[0]); ++row) {
    int y = py + row;
    if (y >= H) break;
    for (int col = 0; kArrow[row][col]; ++col) {
      int x = px + col;
      if (x >= W) break;
      char c = kArrow[row][col];
      if (c == 'X') pixels[y * pitch_px + x] = black;
      if (c == 'o') pixels[y * pitch_px + x] = white;
    }
  }
}

void present() {
  void* raw;
  int pitch;
  if (SDL_LockTexture(g_texture, nullptr, &raw, &pitch) != 0) return;
  Uint32* dst = static_cast<Uint32*>(raw);
  int pitch_px = pitch / 4;
  expand_screen_argb(dst, pitch_px);
  g_shown_visible = mouse_pointer_visible();
  g_shown_x = input::pointer_x();
  g_shown_y = input::pointer_y();
  if (g_shown_visible) draw_pointer(dst, pitch_px, g_shown_x, g_shown_y);
  SDL_UnlockTexture(g_texture);
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
  SDL_RenderPresent(g_renderer);
  g_last_present = SDL_GetTicks();
  // For start-up timing: the process ends as soon as the first frame is out.
  if (g_exit_after_first_present) {
    std::fflush(stdout);
    _exit(0);
  }
}

void toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  g_need_present = true;
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window asks the program to quit the way Escape does, so
      // nothing is lost without the user confirming.
      input::push_key(27);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        g_need_present = true;
      break;
    case SDL_TEXTINPUT:
      for (const char* p = e.text.text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126) input::push_key(c);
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
      int n = key_codes_for(k, (mod & KMOD_CTRL) != 0, codes);
      if (n == 2)
        input::push_extended(codes[1]);
      else if (n == 1)
        input::push_key(codes[0]);
      break;
    }
    case SDL_MOUSEMOTION:
      input::note_motion(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT    ? input::kLeft
                : e.button.button == SDL_BUTTON_RIGHT ? input::kRight
                : e.button.button == SDL_BUTTON_MIDDLE ? input::kMiddle
                                                        : 0;
      if (!bit) break;
      int bits = input::latest_buttons();
      bits = e.type == SDL_MOUSEBUTTONDOWN ? bits | bit : bits & ~bit;
      input::note_buttons(e.button.x, e.button.y, bits);
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool sdl_is_open() { return g_window != nullptr; }

void sdl_present_now() {
  if (g_texture) present();
}

bool sdl_open(const char** error_message) {
  if (g_window) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    g_error = SDL_GetError();
    if (g_error.empty()) g_error = "no display available";
    *error_message = g_error.c_str();
    return false;
  }
  if (invisible_driver_not_asked_for()) {
    SDL_Quit();
    g_error = "no display available";
    *error_message = g_error.c_str();
    return false;
  }
  const Options& o = options();
  int scale = o.scale > 0 ? o.scale : largest_scale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  g_window = SDL_CreateWindow("ribpaint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * scale,
                              H * scale, flags);
  if (g_window) g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (g_window && !g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (g_renderer) {
    SDL_RenderSetLogicalSize(g_renderer, W, H);
    SDL_RenderSetIntegerScale(g_renderer, SDL_TRUE);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
  }
  if (!g_texture) {
    g_error = SDL_GetError();
    close_all();
    *error_message = g_error.c_str();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(g_window), &mode) == 0 && mode.refresh_rate > 0)
    g_frame_ms = static_cast<Uint32>(1000 / mode.refresh_rate);
  g_need_present = true;
  const char* exit_env = std::getenv("RIBPAINT_EXIT_AFTER_FIRST_PRESENT");
  g_exit_after_first_present = exit_env && *exit_env && std::strcmp(exit_env, "0") != 0;
  return true;
}

void sdl_poll() {
  if (!g_window) return;
  SDL_Event e;
  bool any = false;
  while (SDL_PollEvent(&e)) {
    handle(e);
    any = true;
  }
  // An idle program sleeps here briefly instead of spinning.
  if (!any && !input::changes_pending() && !input::key_waiting() && SDL_WaitEventTimeout(&e, 2)) {
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }
  input::begin_poll();

  if (take_dirty()) g_need_present = true;
  if (input::pointer_x() != g_shown_x || input::pointer_y() != g_shown_y ||
      mouse_pointer_visible() != g_shown_visible)
    g_need_present = true;
  if (g_need_present && SDL_GetTicks() - g_last_present >= g_frame_ms) {
    present();
    g_need_present = false;
  }
}

void sdl_close() {
  if (!g_window) return;
  close_all();
}

}  // namespace platform
