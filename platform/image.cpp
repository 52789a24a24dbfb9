// Image blocks: a screen rectangle packed two pixels to a byte.
//
// Layout (see docs/image-blocks.md): 16-bit little-endian width - 1, 16-bit
// little-endian height - 1, then the rows top to bottom, ceil(width / 2) bytes
// each, the left pixel of every pair in the high nibble. A lone last pixel of an
// odd-width row sits in the high nibble with a zero low nibble.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

constexpr unsigned long long kBlockLimit = 65536;  // no block reaches 64 KiB

unsigned long long block_bytes(unsigned long long w, unsigned long long h) {
  return 4 + (w + 1) / 2 * h;
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
  const unsigned long long w =
      static_cast<unsigned long long>(std::llabs(static_cast<long long>(right) - left)) + 1;
  const unsigned long long h =
      static_cast<unsigned long long>(std::llabs(static_cast<long long>(bottom) - top)) + 1;
  const unsigned long long size = block_bytes(w, h);
  return size >= kBlockLimit ? 0xFFFF : static_cast<unsigned>(size);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (!bitmap) return;
  long long l = abs_x(left), t = abs_y(top), r = abs_x(right), b = abs_y(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const long long w = r - l + 1, h = b - t + 1;
  // A block this large cannot be described by imagesize, so no caller can have
  // room for it: write nothing rather than run past the caller's buffer.
  if (block_bytes(static_cast<unsigned long long>(w), static_cast<unsigned long long>(h)) >=
      kBlockLimit)
    return;

  uint8_t* out = static_cast<uint8_t*>(bitmap);
  out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  out += 4;

  const Clip c = draw_area();
  const long long pairs = w / 2;
  for (long long y = t; y <= b; ++y) {
    if (c.contains(l, y) && c.contains(r, y)) {
      const uint8_t* src = screen + y * W + l;
      for (long long i = 0; i < pairs; ++i)
        out[i] = static_cast<uint8_t>(src[2 * i] << 4 | src[2 * i + 1]);
      if (w & 1) out[pairs] = static_cast<uint8_t>(src[w - 1] << 4);
    } else {
      // Pixels outside the drawing area read as 0, as getpixel gives them.
      auto px = [&](long long x) -> uint8_t { return c.contains(x, y) ? screen[y * W + x] : 0; };
      for (long long i = 0; i < pairs; ++i)
        out[i] = static_cast<uint8_t>(px(l + 2 * i) << 4 | px(l + 2 * i + 1));
      if (w & 1) out[pairs] = static_cast<uint8_t>(px(r) << 4);
    }
    out += (w + 1) / 2;
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  if (!bitmap) return;
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  const long long w = (in[0] | in[1] << 8) + 1;
  const long long h = (in[2] | in[3] << 8) + 1;
  // getimage never makes a block this large; the header must be damaged.
  if (block_bytes(static_cast<unsigned long long>(w), static_cast<unsigned long long>(h)) >=
      kBlockLimit)
    return;
  in += 4;
  const long long stride = (w + 1) / 2;
  const long long l = abs_x(left), t = abs_y(top);
  const bool xor_mode = op == XOR_PUT;

  // Cut the block to the drawing area first, then paint only what is left.
  const Clip c = draw_area();
  const long long x0 = l < c.left ? c.left : l;
  const long long x1 = l + w - 1 > c.right ? c.right : l + w - 1;
  const long long y0 = t < c.top ? c.top : t;
  const long long y1 = t + h - 1 > c.bottom ? c.bottom : t + h - 1;
  if (x0 > x1 || y0 > y1) return;

  for (long long y = y0; y <= y1; ++y) {
    const uint8_t* src = in + (y - t) * stride;
    uint8_t* dst = screen + y * W;
    for (long long x = x0; x <= x1; ++x) {
      const long long i = x - l;
      const uint8_t v = (i & 1) ? (src[i >> 1] & 0x0F) : (src[i >> 1] >> 4);
      if (xor_mode)
        dst[x] ^= v;
      else
        dst[x] = v;
    }
  }
  platform::mark_dirty();
}
