// Internal to the graphics platform: the screen memory, the painter state and
// the small clipping and span helpers that every drawing operation shares.
// Nothing outside platform/graphics*, image, text and floodfill includes this.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace platform::raster {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

// The rectangle, in absolute screen pixels and inclusive, that drawing may touch.
struct Clip {
  int left, top, right, bottom;
  bool empty() const { return left > right || top > bottom; }
  bool contains(long long x, long long y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// Everything the drawing calls remember between calls.
struct Painter {
  int color = 15;
  int fill_pattern = SOLID_FILL;
  int fill_color = 15;
  int line_style = SOLID_LINE;
  int line_width = NORM_WIDTH;
  int write_mode = COPY_PUT;
  viewporttype view{0, 0, W - 1, H - 1, 1};
  long long cp_x = 0, cp_y = 0;  // current position, absolute screen pixels
  int text_size = 1;
};

extern Painter painter;
extern uint8_t screen[W * H];

// Rows are filled by the C library's memset, called, never expanded inline:
// the compiler's inline form (rep stos) is several times slower for rows of a
// few hundred bytes than the library's vector code for this processor.
extern void* (*volatile fill_bytes)(void* to, int value, size_t n);

// Colours are 4-bit indices; higher bits are dropped as the hardware would.
inline uint8_t colour_index(int c) { return static_cast<uint8_t>(c & 15); }

// The area drawing is limited to: the viewport when its clip flag is on, always
// cut to the screen.
inline Clip draw_area() {
  Clip c{0, 0, W - 1, H - 1};
  const viewporttype& v = painter.view;
  if (v.clip) {
    if (v.left > c.left) c.left = v.left;
    if (v.top > c.top) c.top = v.top;
    if (v.right < c.right) c.right = v.right;
    if (v.bottom < c.bottom) c.bottom = v.bottom;
  }
  return c;
}

// Viewport-relative to absolute. Done in 64 bits so extreme arguments cannot wrap.
inline long long abs_x(int x) { return static_cast<long long>(x) + painter.view.left; }
inline long long abs_y(int y) { return static_cast<long long>(y) + painter.view.top; }

// The colour bar, fillellipse and floodfill paint with.
inline uint8_t fill_colour() {
  return painter.fill_pattern == EMPTY_FILL ? 0 : colour_index(painter.fill_color);
}

// Columns x1..x2 of row y (absolute, any order of x1 and x2), cut to c.
inline void fill_span(const Clip& c, long long x1, long long x2, long long y, uint8_t colour) {
  if (y < c.top || y > c.bottom) return;
  if (x1 > x2) {
    long long t = x1;
    x1 = x2;
    x2 = t;
  }
  if (x1 < c.left) x1 = c.left;
  if (x2 > c.right) x2 = c.right;
  if (x1 > x2) return;
  fill_bytes(screen + y * W + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

inline void plot(const Clip& c, long long x, long long y, uint8_t colour, bool xor_mode) {
  if (!c.contains(x, y)) return;
  uint8_t* p = screen + y * W + x;
  if (xor_mode)
    *p ^= colour;
  else
    *p = colour;
}

// Draws a straight line between two absolute points in the given colour, with
// the current line style and width, in copy or XOR mode, cut to c. Every pixel
// of one line is written exactly once, so an XOR line drawn twice vanishes.
void draw_line(const Clip& c, long long x0, long long y0, long long x1, long long y1,
               uint8_t colour, bool xor_mode);

}  // namespace platform::raster
