// Text in the built-in 8 x 8 font, each font pixel drawn as a size x size square.
// Only the glyphs' set pixels are painted, in the drawing colour; the background
// shows through. Text ignores the write mode and does not move the current position.
#include <cstring>

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {
// Large enough for any caption, small enough that one glyph stays on screen.
constexpr int kMaxTextSize = 10;
}  // namespace

void settextstyle(int font, int direction, int charsize) {
  // There is one font and one direction, so only the size matters.
  if (charsize < 1) charsize = 1;
  if (charsize > kMaxTextSize) charsize = kMaxTextSize;
  painter.text_size = charsize;
}

int textwidth(const char* textstring) {
  if (!textstring) return 0;
  return static_cast<int>(8 * std::strlen(textstring)) * painter.text_size;
}

int textheight(const char* textstring) { return 8 * painter.text_size; }

void outtextxy(int x, int y, const char* textstring) {
  if (!textstring) return;
  const Clip c = draw_area();
  if (c.empty()) return;
  const long long size = painter.text_size;
  const long long top = abs_y(y);
  if (top > c.bottom || top + 8 * size - 1 < c.top) return;
  const uint8_t colour = colour_index(painter.color);
  long long left = abs_x(x);
  for (const unsigned char* s = reinterpret_cast<const unsigned char*>(textstring); *s;
       ++s, left += 8 * size) {
    if (left > c.right) break;
    if (left + 8 * size - 1 < c.left) continue;
    const uint8_t* glyph = platform::font_glyph(*s);
    if (size == 1 && c.contains(left, top) && c.contains(left + 7, top + 7)) {
      // The common case: a whole glyph cell at size 1, written bit by bit.
      uint8_t* p = screen + top * W + left;
      for (int row = 0; row < 8; ++row, p += W)
        for (unsigned bits = glyph[row]; bits; bits &= bits - 1)
          p[7 - __builtin_ctz(bits)] = colour;  // lowest set bit first
      continue;
    }
    for (int row = 0; row < 8; ++row) {
      const uint8_t bits = glyph[row];
      if (!bits) continue;
      for (int col = 0; col < 8;) {
        if (!(bits & (0x80 >> col))) {
          ++col;
          continue;
        }
        // A run of set bits becomes one span per magnified row.
        int end = col;
        while (end < 8 && (bits & (0x80 >> end))) ++end;
        const long long x1 = left + col * size, x2 = left + end * size - 1;
        for (long long k = 0; k < size; ++k) fill_span(c, x1, x2, top + row * size + k, colour);
        col = end;
      }
    }
  }
  platform::mark_dirty();
}
