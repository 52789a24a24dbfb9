// The drawing side of the window: the picture is written straight into the
// window's own surface, scaled by a whole number and centred, and only the
// part that changed since the last frame is expanded and sent to the display.
// No renderer is made: creating one (and the OpenGL context behind it) takes
// longer than the whole start-up of the program, and a 16-colour picture gains
// nothing from it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backends/window/window.h"
#include "platform/input.h"
#include "platform/mouse_service.h"
#include "platform/present.h"

namespace platform::window {
namespace {

// The pointer: an arrow with its hot spot at the top-left pixel. 'X' is the
// black outline, 'o' the white inside.
constexpr const char* kArrow[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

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

// The part of the screen that differs from the last frame, or an empty
// rectangle when nothing does.
SDL_Rect changed_area(const uint8_t* src, bool pointer_moved, bool visible, int px, int py) {
  const ScreenArea changed = platform::changed_area(src, g.shown.pixels.data());
  int x0 = W, x1 = -1, y0 = H, y1 = -1;
  if (!changed.empty()) {
    x0 = changed.x;
    x1 = changed.x + changed.w - 1;
    y0 = changed.y;
    y1 = changed.y + changed.h - 1;
  }
  auto add = [&](int x, int y) {  // the pointer's box with its hot spot at (x, y)
    x0 = std::min(x0, std::max(x, 0));
    x1 = std::max(x1, std::min(x + 11, W - 1));
    y0 = std::min(y0, std::max(y, 0));
    y1 = std::max(y1, std::min(y + 16, H - 1));
  };
  if (pointer_moved) {
    if (g.shown.pointer_visible) add(g.shown.pointer_x, g.shown.pointer_y);
    if (visible) add(px, py);
  }
  if (x1 < x0 || y1 < y0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Copies the rows and columns of `area` from the screen into the surface at
// the whole-number scale, each pixel through the colour table.
void expand_scaled(SDL_Surface* surf, const SDL_Rect& area, const Uint32 colours[16]) {
  const int s = g.place.scale;
  const int pitch_px = surf->pitch / 4;
  Uint32* base = static_cast<Uint32*>(surf->pixels) + g.place.dest.y * pitch_px + g.place.dest.x;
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

}  // namespace

// The largest whole multiple that fits, centred; a window smaller than the
// picture gets it shrunk to fit with its proportions kept.
void place_picture(int sw, int sh) {
  g.place.surface_w = sw;
  g.place.surface_h = sh;
  int s = std::min(sw / W, sh / H);
  int dw, dh;
  if (s >= 1) {
    dw = W * s;
    dh = H * s;
  } else {
    dw = std::max(1, std::min(sw, sh * W / H));
    dh = std::max(1, dw * H / W);
  }
  g.place.scale = s >= 1 ? s : 0;
  g.place.dest = SDL_Rect{(sw - dw) / 2, (sh - dh) / 2, dw, dh};
}

int screen_x(int wx) {
  return static_cast<int>((static_cast<long>(wx) - g.place.dest.x) * W / g.place.dest.w);
}
int screen_y(int wy) {
  return static_cast<int>((static_cast<long>(wy) - g.place.dest.y) * H / g.place.dest.h);
}

void present() {
  SDL_Surface* surf = SDL_GetWindowSurface(g.window);
  if (!surf) return;
  if (surf->w != g.place.surface_w || surf->h != g.place.surface_h) {
    place_picture(surf->w, surf->h);
    g.full_present = true;
  }
  const uint8_t* src = screen_pixels();
  const bool visible = mouse_pointer_visible();
  const int px = input::pointer_x(), py = input::pointer_y();
  const bool pointer_moved =
      visible != g.shown.pointer_visible || px != g.shown.pointer_x || py != g.shown.pointer_y;
  Rgb palette[16];
  bool palette_changed = false;
  for (int i = 0; i < 16; ++i) {
    palette[i] = palette_rgb(i);
    palette_changed |= palette[i].r != g.shown.palette[i].r ||
                       palette[i].g != g.shown.palette[i].g || palette[i].b != g.shown.palette[i].b;
  }
  const bool everything = g.full_present || palette_changed;
  const SDL_Rect area =
      everything ? SDL_Rect{0, 0, W, H} : changed_area(src, pointer_moved, visible, px, py);
  g.last_present = SDL_GetTicks();
  if (area.w == 0) return;  // nothing on the screen differs from what is shown

  std::memcpy(g.shown.pixels.data(), src, g.shown.pixels.size());
  std::memcpy(g.shown.palette, palette, sizeof g.shown.palette);
  g.shown.pointer_visible = visible;
  g.shown.pointer_x = px;
  g.shown.pointer_y = py;

  const int scale = g.place.scale;
  const SDL_Rect& dest = g.place.dest;
  if (scale >= 1 && surf->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
    if (g.full_present) SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
    Uint32 colours[16];
    for (int i = 0; i < 16; ++i)
      colours[i] = SDL_MapRGB(surf->format, palette[i].r, palette[i].g, palette[i].b);
    expand_scaled(surf, area, colours);
    if (visible) {
      const int pitch_px = surf->pitch / 4;
      draw_pointer(static_cast<Uint32*>(surf->pixels) + dest.y * pitch_px + dest.x, pitch_px, scale,
                   px, py, area, SDL_MapRGB(surf->format, 0, 0, 0),
                   SDL_MapRGB(surf->format, 255, 255, 255));
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    SDL_Rect out = g.full_present ? SDL_Rect{0, 0, surf->w, surf->h}
                                  : SDL_Rect{dest.x + area.x * scale, dest.y + area.y * scale,
                                             area.w * scale, area.h * scale};
    SDL_UpdateWindowSurfaceRects(g.window, &out, 1);
  } else {
    // A window smaller than the picture, or a surface of another depth: the
    // picture is made at 1x and SDL scales and converts it.
    if (!g.frame) g.frame = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g.frame) return;
    expand_screen_argb(static_cast<uint32_t*>(g.frame->pixels), g.frame->pitch / 4);
    if (visible)
      draw_pointer(static_cast<Uint32*>(g.frame->pixels), g.frame->pitch / 4, 1, px, py,
                   SDL_Rect{0, 0, W, H}, 0xFF000000u, 0xFFFFFFFFu);
    SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 0, 0, 0));
    SDL_Rect d = dest;
    SDL_BlitScaled(g.frame, nullptr, surf, &d);
    SDL_UpdateWindowSurface(g.window);
  }
  g.full_present = false;
  g.presented = true;
  // For start-up timing: the process ends as soon as the first frame is out.
  if (g.exit_after_first_present) {
    std::fflush(stdout);
    _exit(0);
  }
}

}  // namespace platform::window
