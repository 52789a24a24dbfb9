/*
 * Maps RGB pixels to palette indices in one row-by-row pass, matching each pixel by exhaustive
 * search over 16 entries. With dithering, each match's error is added to neighbours not yet
 * visited, so the visiting order matters.
 */
#include "tools/ribtool/quantize.h"

#include <algorithm>
#include <climits>

int nearest_colour(const Palette16& palette, int r, int g, int b) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (int i = 0; i < 16; ++i) {
    const long dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

namespace {

// Error diffusion works on a copy with room for overshoot below 0 and above
// 255; values are clamped only when a pixel's colour is chosen.
void diffuse(std::vector<int>& work, int width, int height, int x, int y, const int error[3],
             int weight) {
  // Shares that fall past the left, right or bottom edge are dropped; y is never negative here.
  if (x < 0 || x >= width || y >= height) return;
  int* p = &work[(static_cast<size_t>(y) * width + x) * 3];
  // Division truncates toward zero, so a little error is lost: 10 is shared out as 4, 1, 3 and 0.
  for (int c = 0; c < 3; ++c) p[c] += error[c] * weight / 16;
}

}  // namespace

std::vector<uint8_t> to_palette(const std::vector<uint8_t>& rgb, int width, int height,
                                const Palette16& palette, bool dither) {
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  // rgb must hold width * height * 3 bytes, since work is indexed without a check.
  std::vector<int> work(rgb.begin(), rgb.end());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      int colour[3];
      for (int c = 0; c < 3; ++c) colour[c] = std::clamp(work[i * 3 + c], 0, 255);
      const int chosen = nearest_colour(palette, colour[0], colour[1], colour[2]);
      indices[i] = static_cast<uint8_t>(chosen);
      if (!dither) continue;
      int error[3];
      // Measured from the clamped colour, so overshoot is not passed on: 270 counts as 255.
      for (int c = 0; c < 3; ++c) error[c] = colour[c] - palette[chosen][c];
      diffuse(work, width, height, x + 1, y, error, 7);
      diffuse(work, width, height, x - 1, y + 1, error, 3);
      diffuse(work, width, height, x, y + 1, error, 5);
      diffuse(work, width, height, x + 1, y + 1, error, 1);
    }
  }
  return indices;
}
