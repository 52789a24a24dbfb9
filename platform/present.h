// The CPU half of showing the screen: the colour indices turned into 32-bit
// pixels through the current palette, and the rectangle that changed since
// the last frame. The window and the browser page upload the result; the
// benchmarks time it on its own.
#pragma once
#include <cstdint>

namespace platform {

// Writes the whole screen as 0xAARRGGBB pixels (alpha 0xFF), row y starting at
// dst + y * pitch_px. pitch_px is at least kScreenWidth.
void expand_screen_argb(uint32_t* dst, int pitch_px);

// A rectangle of screen pixels; empty when w or h is 0.
struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The smallest rectangle that holds every pixel where the two screens (each
// kScreenWidth * kScreenHeight colour indices) differ; empty when none does.
ScreenArea changed_area(const uint8_t* now, const uint8_t* shown);

// Writes `area` of the screen through the colour table, pixel (x, y) to
// dst[y * pitch_px + x]; the table holds whatever pixel format the caller uses.
void expand_area(uint32_t* dst, int pitch_px, ScreenArea area, const uint32_t colours[16]);

}  // namespace platform
