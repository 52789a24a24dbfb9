#include "platform/present.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace platform {

void expand_area(uint32_t* dst, int pitch_px, ScreenArea area, const uint32_t colours[16]) {
  const uint8_t* src = screen_pixels();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint8_t* __restrict s = src + y * kScreenWidth;
    uint32_t* __restrict d = dst + static_cast<long>(y) * pitch_px;
    for (int x = area.x; x < area.x + area.w; ++x) d[x] = colours[s[x] & 15];
  }
}

void expand_screen_argb(uint32_t* dst, int pitch_px) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    Rgb c = palette_rgb(i);
    colours[i] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  }
  expand_area(dst, pitch_px, ScreenArea{0, 0, kScreenWidth, kScreenHeight}, colours);
}

ScreenArea changed_area(const uint8_t* now, const uint8_t* shown) {
  constexpr int W = kScreenWidth;
  int x0 = W, x1 = -1, y0 = -1, y1 = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = now + y * W;
    const uint8_t* b = shown + y * W;
    if (std::memcmp(a, b, W) == 0) continue;
    int l = 0, r = W - 1;
    while (a[l] == b[l]) ++l;
    while (a[r] == b[r]) --r;
    x0 = std::min(x0, l);
    x1 = std::max(x1, r);
    if (y0 < 0) y0 = y;
    y1 = y;
  }
  if (y0 < 0) return ScreenArea{};
  return ScreenArea{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace platform
