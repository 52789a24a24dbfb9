// The CPU half of showing the screen: the colour indices turned into 32-bit
// pixels through the shown colours (the registers in the picture areas, the
// usual colours elsewhere). The window and the browser page upload
// the result; the benchmarks time it on its own.
#pragma once
#include <cstdint>

#include "platform/changed_areas.h"

namespace platform {

// Writes the whole screen as 0xAARRGGBB pixels (alpha 0xFF), row y starting at
// dst + y * pitch_px. pitch_px is at least kScreenWidth.
void expand_screen_argb(uint32_t* dst, int pitch_px);

// Writes `area` of the screen through the table of the shown colours (its
// kShownColours entries as screen.h lays them out), pixel (x, y) to
// dst[y * pitch_px + x]; the table holds whatever pixel format the caller uses.
void expand_area(uint32_t* dst, int pitch_px, const Area& area, const uint32_t colours[]);

}  // namespace platform
