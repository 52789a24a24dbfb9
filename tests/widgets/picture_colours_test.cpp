// Turning true colours into the default 16.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "widgets/picture_file.h"

namespace {

Palette16 default_palette() {
  platform::reset_graphics_for_tests();
  return shown_palette();
}

TEST(Quantize, EveryPaletteColourIsItsOwnNearestAndNeighboursGoToIt) {
  const Palette16 p = default_palette();
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nearest_colour(p, p[i][0], p[i][1], p[i][2]), i);
    // A few steps off in each channel is still the same colour.
    const int r = p[i][0] > 250 ? p[i][0] - 4 : p[i][0] + 4;
    const int b = p[i][2] < 5 ? p[i][2] + 3 : p[i][2] - 3;
    EXPECT_EQ(nearest_colour(p, r, p[i][1], b), i);
  }
}

// A grey between dark grey (85) and light grey (170): without dithering the
// whole area takes one colour, with it the two greys mix to the same average.
TEST(Quantize, DitheringKeepsTheAverageOfAnInBetweenColour) {
  const Palette16 p = default_palette();
  const int w = 40, h = 40, grey = 120;
  const std::vector<uint8_t> rgb(w * h * 3, grey);

  const std::vector<uint8_t> plain = to_palette(rgb, w, h, p, false);
  for (uint8_t i : plain) ASSERT_EQ(i, plain[0]);

  const std::vector<uint8_t> mixed = to_palette(rgb, w, h, p, true);
  long sum = 0;
  int kinds[16] = {};
  for (uint8_t i : mixed) {
    sum += p[i][1];
    ++kinds[i];
  }
  EXPECT_NEAR(static_cast<double>(sum) / mixed.size(), grey, 2.0);
  EXPECT_GT(kinds[7], 0);
  EXPECT_GT(kinds[8], 0);
}

}  // namespace
