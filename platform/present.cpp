#include "platform/present.h"

#include <cstring>

#include "platform/screen.h"

namespace platform {

void expand_area(uint32_t* dst, int pitch_px, const Area& area, const uint32_t colours[]) {
  const uint8_t* src = screen_pixels();
  const uint8_t* plane = colour_plane();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint8_t* __restrict s = src + y * kScreenWidth;
    const uint8_t* __restrict p = plane + y * kScreenWidth;
    uint32_t* __restrict d = dst + static_cast<long>(y) * pitch_px;
    for (int x = area.x; x < area.x + area.w; ++x) d[x] = colours[(s[x] & 15) | p[x]];
  }
}

void expand_screen_argb(uint32_t* dst, int pitch_px) {
  uint32_t colours[kShownColours];
  for (int i = 0; i < kShownColours; ++i) {
    Rgb c = shown_colour(i);
    colours[i] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  }
  expand_area(dst, pitch_px, Area{0, 0, kScreenWidth, kScreenHeight}, colours);
}

}  // namespace platform
