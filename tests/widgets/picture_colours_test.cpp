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

// Four rows of the same ramp of greys between dark grey (8, at 85) and light
// grey (7, at 170). Each pixel passes 7/16 of its error to the right, 3/16
// below left, 5/16 below and 1/16 below right, truncated towards zero; the
// first row, for instance: 95 keeps 8 with error +10, so the next is
// 111 + 4 = 115, dark grey again with error +30, then 127 + 13 = 140, light
// grey. Any other share or neighbour gives another picture.
TEST(Quantize, DitheringSpreadsTheErrorWithTheFloydSteinbergWeights) {
  const Palette16 p = default_palette();
  const int w = 5, h = 4;
  const int ramp[w] = {95, 111, 127, 143, 160};
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int grey : ramp) rgb.insert(rgb.end(), 3, static_cast<uint8_t>(grey));
  const std::vector<uint8_t> expected = {
      8, 8, 7, 7, 7,  //
      8, 8, 7, 8, 7,  //
      8, 8, 7, 7, 7,  //
      8, 7, 8, 8, 7,  //
  };
  EXPECT_EQ(to_palette(rgb, w, h, p, true), expected);
}

// The mapping of whole pictures takes shortcuts through the colour cube; it
// must still give for every colour exactly what nearest_colour() gives, ties
// to the lowest index included, for the default colours, for a palette with
// repeated and close entries, and for a palette of random colours.
TEST(Quantize, PicturesMapEveryColourAsNearestColourDoes) {
  Palette16 repeated = default_palette();
  repeated[9] = repeated[1];
  repeated[10] = {repeated[2][0], uint8_t(repeated[2][1] + 1), repeated[2][2]};
  Palette16 random{};
  uint32_t seed = 7;
  for (auto& entry : random)
    for (uint8_t& c : entry) c = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
  for (const Palette16& p : {default_palette(), repeated, random}) {
    std::vector<uint8_t> rgb;
    for (int r = 0; r < 256; r += 3)
      for (int g = 0; g < 256; g += 5)
        for (int b = 0; b < 256; b += 2)
          rgb.insert(rgb.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
    const std::vector<uint8_t> mapped = to_palette(rgb, int(rgb.size() / 3), 1, p, false);
    for (size_t i = 0; i < mapped.size(); ++i)
      ASSERT_EQ(mapped[i], nearest_colour(p, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]))
          << int(rgb[i * 3]) << "," << int(rgb[i * 3 + 1]) << "," << int(rgb[i * 3 + 2]);
  }
}

}  // namespace
