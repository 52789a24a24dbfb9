// The SDL window: shows the screen memory through the palette, draws the mouse
// pointer over the shown picture, and turns window events into the shared
// keyboard queue and mouse state.
//
// The picture is written straight into the window's own surface, scaled by a
// whole number and centred, and only the rectangle that changed since the last
// frame is expanded and sent to the display. No renderer is made: creating one
// (and the OpenGL context behind it) takes longer than the whole start-up of
// the program, and a 16-colour picture gains nothing from it.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
SDL_Surface* g_frame = nullptr;  // the picture at 1x, for windows the fast path cannot serve
bool g_need_present = false;
bool g_full_present = true;  // the whole window must be drawn again
bool g_presented = false;
Uint32 g_last_present = 0;
Uint32 g_frame_ms = 16;
int g_shown_x = -1, g_shown_y = -1;
bool g_shown_visible = false;
uint8_t g_shown[W * H];  // the screen as the last frame showed it
Rgb g_shown_palette[16];

// Where the picture sits in the window surface: its rectangle and, when that
// is a whole multiple of the picture, the multiple (0 when it is not).
int g_surface_w = -1, g_surface_h = -1;
SDL_Rect g_dest{0, 0, W, H};
int g_scale = 1;

// Longest sleep of an idle poll. Input wakes it at once, so this only bounds
// how long the loop goes without a turn when nothing happens at all.
constexpr Uint32 kIdleWaitMs = 50;
std::string g_error;
bool g_exit_after_first_present = false;

// The pointer: an arrow with its hot spot at the top-left pixel. 'X' is the
// black outline, 'o' the white inside.
constexpr const char* kArrow[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

void close_all() {
  if (g_frame) SDL_FreeSurface(g_frame);
  if (g_window) SDL_DestroyWindow(g_window);
  g_frame = nullptr;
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

// Draws the pointer with its hot spot at screen pixel (px, py), each pixel as a
// scale x scale block at dst, only where it falls inside the screen rectangle
// clip (inclusive edges).
void draw_pointer(Uint32* dst, int pitch_px, int scale, int px, int py, const SDL_Rect& clip,
                  Uint32 black, Uint32 white) {
  for (int row = 0; row < static_cast<int>(sizeof kArrow / sizeof kArrow[0]); ++row) {
    int y = py + row;
    if (y >= H || y > clip.y + clip.h - 1) break;
    if (y < clip.y) continue;
    for (int col = 0; kArrow[row][col]; ++col) {
      int x = px + col;
      if (x >= W || x > clip.x + clip.w - 1) break;
      char c = kArrow[row][col];
      if (x < clip.x || c == ' ') continue;
      Uint32 v = c == 'X' ? black : white;
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) dst[(y * scale + sy) * pitch_px + x * scale + sx] = v;
    }
  }
}

// Works out where the picture goes in a surface of the given size: the largest
// whole multiple that fits, centred; a window smaller than the picture gets it
// shrunk to fit with its proportions kept.
void place_picture(int sw, int sh) {
  g_surface_w = sw;
  g_surface_h = sh;
  int s = std::min(sw / W, sh / H);
  int dw, dh;
  if (s >= 1) {
    dw = W * s;
    dh = H * s;
  } else {
    dw = std::max(1, std::min(sw, sh * W / H));
    dh = std::max(1, dw * H / W);
  }
  g_scale = s >= 1 ? s : 0;
  g_dest = SDL_Rect{(sw - dw) / 2, (sh - dh) / 2, dw, dh};
}

// The part of the screen that differs from the last frame, or an empty
// rectangle when nothing does.
SDL_Rect changed_area(const uint8_t* src, bool pointer_moved, bool visible, int px, int py) {
  int x0 = W, x1 = -1, y0 = H, y1 = -1;
  for (int y = 0; y < H; ++y) {
    const uint8_t* a = src + y * W;
    const uint8_t* b = g_shown + y * W;
    if (std::memcmp(a, b, W) == 0) continue;
    int l = 0, r = W - 1;
    while (a[l] == b[l]) ++l;
    while (a[r] == b[r]) --r;
    x0 = std::min(x0, l);
    x1 = std::max(x1, r);
    if (y0 == H) y0 = y;
    y1 = y;
  }
  auto add = [&](int x, int y) {  // the pointer's box with its hot spot at (x, y)
    x0 = std::min(x0, std::max(x, 0));
    x1 = std::max(x1, std::min(x + 11, W - 1));
    y0 = std::min(y0, std::max(y, 0));
    y1 = std::max(y1, std::min(y + 16, H - 1));
  };
  if (pointer_moved) {
    if (g_shown_visible) add(g_shown_x, g_shown_y);
    if (visible) add(px, py);
  }
  if (x1 < x0 || y1 < y0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Copies the rows and columns of `area` from the screen into the surface at
// the whole-number scale, each pixel through the colour table.
void expand_scaled(SDL_Surface* surf, const SDL_Rect& area, const Uint32 colours[16]) {
  const int s = g_scale;
  const int pitch_px = surf->pitch / 4;
  Uint32* base = static_cast<Uint32*>(surf->pixels) + g_dest.y * pitch_px + g_dest.x;
  const uint8_t* src = screen_pixels();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint8_t* s_row = src + y * W + area.x;
    Uint32* d = base + y * s * pitch_px + area.x * s;
    if (s == 1) {
      for (int i = 0; i < area.w; ++i) d[i] = colours[s_row[i] & 15];
    } else if (s == 2) {
      for (int i = 0; i < area.w; ++i) {
        Uint32 v = colours[s_row[i] & 15];
        d[2 * i] = v;
        d[2 * i + 1] = v;
      }
    } else {
      for (int i = 0; i < area.w; ++i) {
        Uint32 v = colours[s_row[i] & 15];
        for (int k = 0; k < s; ++k) d[i * s + k] = v;
      }
    }
    for (int k = 1; k < s; ++k)
      std::memcpy(d + k * pitch_px, d, static_cast<size_t>(area.w * s) * 4);
  }
}

void present() {
  SDL_Surface* surf = SDL_GetWindowSurface(g_window);
  if (!surf) return;
  if (surf->w != g_surface_w || surf->h != g_surface_h) {
    place_picture(surf->w, surf->h);
    g_full_present = true;
  }
  const uint8_t* src = screen_pixels();
  const bool visible = mouse_pointer_visible();
  const int px = input::pointer_x(), py = input::pointer_y();
  const bool pointer_moved = visible != g_shown_visible || px != g_shown_x || py != g_shown_y;
  Rgb palette[16];
  bool palette_changed = false;
  for (int i = 0; i < 16; ++i) {
    palette[i] = palette_rgb(i);
    palette_changed |= palette[i].r != g_shown_palette[i].r ||
                       palette[i].g != g_shown_palette[i].g || palette[i].b != g_shown_palette[i].b;
  }
  const bool everything = g_full_present || palette_changed;
  const SDL_Rect area =
      everything ? SDL_Rect{0, 0, W, H} : changed_area(src, pointer_moved, visible, px, py);
  g_last_present = SDL_GetTicks();
  if (area.w == 0) return;  // nothing on the screen differs from what is shown

  std::memcpy(g_shown, src, sizeof g_shown);
  std::memcpy(g_shown_palette, palette, sizeof g_shown_palette);
  g_shown_visible = visible;
  g_shown_x = px;
  g_shown_y = py;

  if (g_scale >= 1 && surf->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
    if (g_full_present) SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
    Uint32 colours[16];
    for (int i = 0; i < 16; ++i)
      colours[i] = SDL_MapRGB(surf->format, palette[i].r, palette[i].g, palette[i].b);
    expand_scaled(surf, area, colours);
    if (visible) {
      const int pitch_px = surf->pitch / 4;
      draw_pointer(static_cast<Uint32*>(surf->pixels) + g_dest.y * pitch_px + g_dest.x, pitch_px,
                   g_scale, px, py, area, SDL_MapRGB(surf->format, 0, 0, 0),
                   SDL_MapRGB(surf->format, 255, 255, 255));
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    SDL_Rect out = g_full_present
                       ? SDL_Rect{0, 0, surf->w, surf->h}
                       : SDL_Rect{g_dest.x + area.x * g_scale, g_dest.y + area.y * g_scale,
                                  area.w * g_scale, area.h * g_scale};
    SDL_UpdateWindowSurfaceRects(g_window, &out, 1);
  } else {
    // A window smaller than the picture, or a surface of another depth: the
    // picture is made at 1x and SDL scales and converts it.
    if (!g_frame) g_frame = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g_frame) return;
    expand_screen_argb(static_cast<uint32_t*>(g_frame->pixels), g_frame->pitch / 4);
    if (visible)
      draw_pointer(static_cast<Uint32*>(g_frame->pixels), g_frame->pitch / 4, 1, px, py,
                   SDL_Rect{0, 0, W, H}, 0xFF000000u, 0xFFFFFFFFu);
    SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
    SDL_Rect dest = g_dest;
    SDL_BlitScaled(g_frame, nullptr, surf, &dest);
    SDL_UpdateWindowSurface(g_window);
  }
  g_full_present = false;
  g_presented = true;
  // For start-up timing: the process ends as soon as the first frame is out.
  if (g_exit_after_first_present) {
    std::fflush(stdout);
    _exit(0);
  }
}

// A window position in pixels to the screen pixel shown there.
int screen_x(int wx) { return static_cast<int>((static_cast<long>(wx) - g_dest.x) * W / g_dest.w); }
int screen_y(int wy) { return static_cast<int>((static_cast<long>(wy) - g_dest.y) * H / g_dest.h); }

void toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  g_need_present = true;
  g_full_present = true;
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window asks the program to quit the way Escape does, so
      // nothing is lost without the user confirming.
      input::push_key(27);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED) {
        g_need_present = true;
        g_full_present = true;
      }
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
      input::note_motion(screen_x(e.motion.x), screen_y(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT     ? input::kLeft
                : e.button.button == SDL_BUTTON_RIGHT  ? input::kRight
                : e.button.button == SDL_BUTTON_MIDDLE ? input::kMiddle
                                                       : 0;
      if (!bit) break;
      int bits = input::latest_buttons();
      bits = e.type == SDL_MOUSEBUTTONDOWN ? bits | bit : bits & ~bit;
      input::note_buttons(screen_x(e.button.x), screen_y(e.button.y), bits);
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool sdl_is_open() { return g_window != nullptr; }

void sdl_present_now() {
  if (g_window) present();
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
  // The window's surface in plain memory that SDL hands to the display
  // directly, not a texture behind an OpenGL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = g_window ? SDL_GetWindowSurface(g_window) : nullptr;
  if (surface) place_picture(surface->w, surface->h);
  if (!surface) {
    g_error = SDL_GetError();
    close_all();
    *error_message = g_error.c_str();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(g_window), &mode) == 0 &&
      mode.refresh_rate > 0)
    g_frame_ms = static_cast<Uint32>(1000 / mode.refresh_rate);
  g_need_present = true;
  g_full_present = true;
  g_presented = false;
  g_shown_visible = false;
  g_shown_x = g_shown_y = -1;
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

  // What the last turns drew is shown before the poll may sleep, at most once
  // per display frame; the very first frame goes out at once.
  if (take_dirty()) g_need_present = true;
  if (input::pointer_x() != g_shown_x || input::pointer_y() != g_shown_y ||
      mouse_pointer_visible() != g_shown_visible)
    g_need_present = true;
  const Uint32 since = SDL_GetTicks() - g_last_present;
  if (g_need_present && (!g_presented || since >= g_frame_ms)) {
    present();
    g_need_present = false;
  }

  // An idle program sleeps here instead of spinning: until input comes, or
  // until the next frame is due when one is waiting to be shown.
  if (!any && !input::changes_pending() && !input::key_waiting()) {
    const Uint32 now = SDL_GetTicks() - g_last_present;
    const Uint32 wait = g_need_present ? (now >= g_frame_ms ? 1 : g_frame_ms - now) : kIdleWaitMs;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
  }
  input::begin_poll();
}

void sdl_close() {
  if (!g_window) return;
  close_all();
}

}  // namespace platform
