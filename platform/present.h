// The CPU half of showing the screen: the colour indices turned into 32-bit
// pixels through the current palette. The window backend uploads the result;
// the benchmarks time it on its own.
#pragma once
#include <cstdint>

namespace platform {

// Writes the whole screen as 0xAARRGGBB pixels (alpha 0xFF), row y starting at
// dst + y * pitch_px. pitch_px is at least kScreenWidth.
void expand_screen_argb(uint32_t* dst, int pitch_px);

}  // namespace platform
