// Reading the in-memory screen in tests: one pixel, a copy of the whole
// picture, how much of it changed, and how many pixels of a colour a rectangle
// holds. Coordinates are absolute screen pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace ribtest {

inline int Pixel(int x, int y) { return platform::screen_pixels()[y * platform::kScreenWidth + x]; }

inline std::vector<uint8_t> Snapshot() {
  const uint8_t* p = platform::screen_pixels();
  return std::vector<uint8_t>(p, p + platform::kScreenWidth * platform::kScreenHeight);
}

// Number of pixels where the screen differs from `before`.
inline int Differences(const std::vector<uint8_t>& before) {
  const std::vector<uint8_t> now = Snapshot();
  int n = 0;
  for (size_t i = 0; i < now.size(); ++i) n += now[i] != before[i];
  return n;
}

// Number of pixels of `color` in the inclusive rectangle.
inline int Count(int left, int top, int right, int bottom, int color) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += Pixel(x, y) == color;
  return n;
}

}  // namespace ribtest
