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
#include <vector>

#include "platform/backends/window/window.h"
#include "platform/backends/window/window_x11.h"
#include "platform/changed_areas.h"
#include "platform/input.h"
#include "platform/mouse_service.h"
#include "platform/present.h"

namespace platform::window {
namespace {

// The pointer: an arrow with its hot spot at the top-left pixel. 'X' is the
// black outline, 'o' the white inside.
constexpr int kArrowWidth = 12, kArrowHeight = 17;  // a box that holds it
constexpr const char* kArrow[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

// Draws the pointer with its hot spot at screen pixel (px, py), each pixel as a
// scale x scale block at dst, only where it falls inside the screen rectangle
// clip (inclusive edges).
void draw_pointer(Uint32* dst, int pitch_px, int scale, int px, int py, const Area& clip,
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

// Copies the rows and columns of `area` from the view into the surface at
// the whole-number scale, each pixel through the colour table.
void expand_scaled(SDL_Surface* surf, const uint8_t* src, const Area& area,
                   const Uint32 colours[view::kViewColours]) {
  constexpr int kIndexMask = view::kViewColours - 1;
  const int s = g.place.scale;
  const int pitch_px = surf->pitch / 4;
  Uint32* base = static_cast<Uint32*>(surf->pixels) + g.place.dest.y * pitch_px + g.place.dest.x;
  const uint8_t* plane = colour_plane();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint8_t* s_row = src + y * W + area.x;
    const uint8_t* p_row = plane + y * W + area.x;
    Uint32* d = base + y * s * pitch_px + area.x * s;
    if (s == 1) {
      for (int i = 0; i < area.w; ++i) d[i] = colours[(s_row[i] | p_row[i]) & kIndexMask];
    } else if (s == 2) {
      for (int i = 0; i < area.w; ++i) {
        Uint32 v = colours[(s_row[i] | p_row[i]) & kIndexMask];
        d[2 * i] = v;
        d[2 * i + 1] = v;
      }
    } else {
      for (int i = 0; i < area.w; ++i) {
        Uint32 v = colours[(s_row[i] | p_row[i]) & kIndexMask];
        for (int k = 0; k < s; ++k) d[i * s + k] = v;
      }
    }
    for (int k = 1; k < s; ++k)
      std::memcpy(d + k * pitch_px, d, static_cast<size_t>(area.w * s) * 4);
  }
}

// The boxes of the pointer where the last frame showed it and where it is now.
std::vector<Area> pointer_boxes(bool visible, int px, int py) {
  std::vector<Area> boxes;
  if (g.shown.pointer_visible)
    boxes.push_back({g.shown.pointer_x, g.shown.pointer_y, kArrowWidth, kArrowHeight});
  if (visible) boxes.push_back({px, py, kArrowWidth, kArrowHeight});
  return boxes;
}

// Blackens the window around the picture, which is drawn whole right after:
// filling the picture's part too would write every pixel of it twice.
void fill_bands(SDL_Surface* surf, const SDL_Rect& pic) {
  const Uint32 black = SDL_MapRGB(surf->format, 0, 0, 0);
  const SDL_Rect bands[] = {
      {0, 0, surf->w, pic.y},                                  // above
      {0, pic.y + pic.h, surf->w, surf->h - pic.y - pic.h},    // below
      {0, pic.y, pic.x, pic.h},                                // left
      {pic.x + pic.w, pic.y, surf->w - pic.x - pic.w, pic.h},  // right
  };
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_FillRect(surf, &band, black);
}

}  // namespace

// The largest whole multiple that fits, centred; a window smaller than the
// picture gets it shrunk to fit with its proportions kept.
void place_picture(int surface_w, int surface_h, int sw, int sh) {
  g.place.surface_w = surface_w;
  g.place.surface_h = surface_h;
  sw = std::max(1, std::min(sw, surface_w));
  sh = std::max(1, std::min(sh, surface_h));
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

// The picture is laid out for the part of the surface the window really shows:
// SDL may hold a surface larger than the window the X server gives it.
void lay_out(const SDL_Surface* surf) {
  int w = surf->w, h = surf->h;
  x11_real_size(g.window, &w, &h);
  place_picture(surf->w, surf->h, w, h);
  g.layout_stale = false;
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
  if (g.layout_stale || surf->w != g.place.surface_w || surf->h != g.place.surface_h) {
    lay_out(surf);
    g.full_present = true;
  }
  const uint8_t* src = view::view_pixels();
  const bool visible = mouse_pointer_visible();
  const int px = input::pointer_x(), py = input::pointer_y();
  const bool pointer_moved =
      visible != g.shown.pointer_visible || px != g.shown.pointer_x || py != g.shown.pointer_y;
  // New colours, or colours shown in other places, change every pixel.
  Rgb palette[16];
  bool palette_changed = colour_plane_version() != g.shown.plane_version;
  for (int i = 0; i < 16; ++i) {
    palette[i] = palette_rgb(i);
    palette_changed |= palette[i].r != g.shown.palette[i].r ||
                       palette[i].g != g.shown.palette[i].g || palette[i].b != g.shown.palette[i].b;
  }
  const std::vector<Area> areas =
      g.full_present || palette_changed
          ? std::vector<Area>{{0, 0, W, H}}
          : changed_areas(src, g.shown.pixels.data(),
                          pointer_moved ? pointer_boxes(visible, px, py) : std::vector<Area>{});
  // Nothing differs from what is shown: no frame.
  if (areas.empty()) return;

  // Every pixel that differs lies in one of the areas: only they are copied.
  for (const Area& a : areas)
    for (int y = a.y; y < a.y + a.h; ++y)
      std::memcpy(g.shown.pixels.data() + y * W + a.x, src + y * W + a.x, static_cast<size_t>(a.w));
  std::memcpy(g.shown.palette, palette, sizeof g.shown.palette);
  g.shown.plane_version = colour_plane_version();
  g.shown.pointer_visible = visible;
  g.shown.pointer_x = px;
  g.shown.pointer_y = py;

  const int scale = g.place.scale;
  const SDL_Rect& dest = g.place.dest;
  if (scale >= 1 && surf->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
    if (g.full_present) fill_bands(surf, dest);
    Rgb rgb[view::kViewColours];
    view::view_colours(rgb);
    Uint32 colours[view::kViewColours];
    for (int i = 0; i < view::kViewColours; ++i)
      colours[i] = SDL_MapRGB(surf->format, rgb[i].r, rgb[i].g, rgb[i].b);
    const int pitch_px = surf->pitch / 4;
    Uint32* picture = static_cast<Uint32*>(surf->pixels) + dest.y * pitch_px + dest.x;
    const Uint32 black = SDL_MapRGB(surf->format, 0, 0, 0);
    const Uint32 white = SDL_MapRGB(surf->format, 255, 255, 255);
    std::vector<SDL_Rect> sent;
    for (const Area& a : areas) {
      expand_scaled(surf, src, a, colours);
      if (visible) draw_pointer(picture, pitch_px, scale, px, py, a, black, white);
      sent.push_back({dest.x + a.x * scale, dest.y + a.y * scale, a.w * scale, a.h * scale});
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    if (g.full_present) sent.assign(1, SDL_Rect{0, 0, surf->w, surf->h});
    SDL_UpdateWindowSurfaceRects(g.window, sent.data(), static_cast<int>(sent.size()));
  } else {
    // A window smaller than the picture, or a surface of another depth: the
    // picture is made at 1x and SDL scales and converts it.
    if (!g.frame) g.frame = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g.frame) return;
    expand_view_argb(static_cast<uint32_t*>(g.frame->pixels), g.frame->pitch / 4);
    if (visible)
      draw_pointer(static_cast<Uint32*>(g.frame->pixels), g.frame->pitch / 4, 1, px, py,
                   Area{0, 0, W, H}, 0xFF000000u, 0xFFFFFFFFu);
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
