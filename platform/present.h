// The CPU half of showing the screen: the view (the screen with its viewport
// perhaps magnified, platform/view_map.h) turned into 32-bit pixels through
// the current palette. The window and the browser page upload the result; the
// benchmarks time it on its own.
#pragma once
#include <cstdint>

#include "platform/changed_areas.h"
#include "platform/view_map.h"

namespace platform {

// Writes the whole view as 0xAARRGGBB pixels (alpha 0xFF), row y starting at
// dst + y * pitch_px. pitch_px is at least kScreenWidth.
void expand_view_argb(uint32_t* dst, int pitch_px);

// Writes `area` of `view` (view indices, kScreenWidth to a row) through the
// colour table, pixel (x, y) to dst[y * pitch_px + x]; the table holds
// whatever pixel format the caller uses.
void expand_area(uint32_t* dst, int pitch_px, const uint8_t* view, const Area& area,
                 const uint32_t colours[view::kViewColours]);

}  // namespace platform
