/*
 * Turns view indices into 32-bit pixels by table lookup. expand_view_argb builds the table from
 * the current view colours and passes the whole screen to expand_area.
 */
#include "platform/present.h"

#include <cstring>

#include "platform/screen.h"

namespace platform {

// The area is not clipped, so it must lie within the screen. The mask keeps the combined index
// inside the table.
void expand_area(uint32_t* dst, int pitch_px, const uint8_t* view, const Area& area,
                 const uint32_t colours[view::kViewColours]) {
  const uint8_t* plane = colour_plane();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint8_t* __restrict s = view + y * kScreenWidth;
    const uint8_t* __restrict p = plane + y * kScreenWidth;
    uint32_t* __restrict d = dst + static_cast<long>(y) * pitch_px;
    for (int x = area.x; x < area.x + area.w; ++x)
      d[x] = colours[(s[x] | p[x]) & (view::kViewColours - 1)];
  }
}

void expand_view_argb(uint32_t* dst, int pitch_px) {
  Rgb rgb[view::kViewColours];
  view::view_colours(rgb);
  uint32_t colours[view::kViewColours];
  for (int i = 0; i < view::kViewColours; ++i)
    colours[i] = 0xFF000000u | (uint32_t(rgb[i].r) << 16) | (uint32_t(rgb[i].g) << 8) | rgb[i].b;
  expand_area(dst, pitch_px, view::view_pixels(), Area{0, 0, kScreenWidth, kScreenHeight}, colours);
}

}  // namespace platform
