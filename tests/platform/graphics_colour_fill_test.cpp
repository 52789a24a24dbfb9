// The fill of one colour: it spreads over the seed pixel's colour only,
// 4-connected, within the viewport.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

class GraphicsColourFill : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

// A plain 4-connected breadth-first fill of the seed's colour over absolute
// pixels inside (l, t)-(r, b): the reference the span fill must agree with.
void reference_fill(int l, int t, int r, int b, int sx, int sy, int colour) {
  uint8_t* s = platform::screen_pixels_mut();
  const uint8_t seed = s[sy * 640 + sx];
  if (seed == colour) return;
  std::vector<uint8_t> seen(640 * 480, 0);
  std::vector<int> queue{sy * 640 + sx};
  seen[sy * 640 + sx] = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int k = queue[i], x = k % 640, y = k / 640;
    const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : next) {
      if (n[0] < l || n[0] > r || n[1] < t || n[1] > b) continue;
      const int nk = n[1] * 640 + n[0];
      if (seen[nk] || s[nk] != seed) continue;
      seen[nk] = 1;
      queue.push_back(nk);
    }
  }
  for (int k : queue) s[k] = static_cast<uint8_t>(colour);
}

TEST_F(GraphicsColourFill, FillsTheSeedsColourOnlyAndNeverAcrossACorner) {
  // A line of 7s cuts off the top-left corner: the 2s beyond it touch the
  // corner's 2s only at corners, and stay as they are, as does the 5.
  paint(10, 10,
        {
            "22227222",
            "22272222",
            "22722222",
            "27222222",
            "72222222",
            "22222222",
            "22552222",
        });
  setfillstyle(SOLID_FILL, 9);
  fillcolourarea(11, 11);  // the whole screen is the viewport
  EXPECT_TRUE(shows(10, 10, 17, 16,
                    {
                        "99997222",
                        "99972222",
                        "99722222",
                        "97222222",
                        "72222222",
                        "22222222",
                        "22552222",
                    }));
  // Seeded beyond the line, the fill takes every 2 there and no other colour.
  setfillstyle(SOLID_FILL, 12);
  fillcolourarea(17, 16);
  EXPECT_TRUE(shows(10, 10, 17, 16,
                    {
                        "99997ccc",
                        "9997cccc",
                        "997ccccc",
                        "97cccccc",
                        "7ccccccc",
                        "cccccccc",
                        "cc55cccc",
                    }));
}

TEST_F(GraphicsColourFill, StopsAtTheViewportAndSeedsInsideItOnly) {
  setfillstyle(SOLID_FILL, 15);
  bar(0, 0, 639, 479);
  setviewport(100, 100, 109, 104, 1);
  setfillstyle(SOLID_FILL, 3);
  fillcolourarea(2, 2);
  setviewport(0, 0, 639, 479, 1);
  EXPECT_TRUE(shows(99, 99, 110, 105,
                    {
                        "ffffffffffff",
                        "f3333333333f",
                        "f3333333333f",
                        "f3333333333f",
                        "f3333333333f",
                        "f3333333333f",
                        "ffffffffffff",
                    }));
  // A seed off the viewport, and a seed already of the fill colour, change
  // nothing.
  const auto before = snapshot();
  setviewport(100, 100, 109, 104, 1);
  fillcolourarea(-1, 2);
  fillcolourarea(3, 3);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(GraphicsColourFill, AgreesWithAPlainFillOnNoise) {
  struct Case {
    int l, t, r, b;  // the viewport
    int sx, sy;      // the seed, absolute
    int colour;
  } cases[] = {
      {0, 0, 639, 479, 320, 240, 4}, {0, 0, 639, 479, 0, 0, 9},
      {50, 60, 300, 200, 51, 61, 1}, {50, 60, 300, 200, 300, 200, 12},
      {10, 10, 10, 400, 10, 200, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy));
    // Few colours, so the areas are large and winding.
    noise(static_cast<uint32_t>(c.sx * 7 + c.sy));
    uint8_t* s = platform::screen_pixels_mut();
    for (int k = 0; k < 640 * 480; ++k) s[k] = s[k] % 3 == 0 ? 5 : 6;
    std::vector<uint8_t> want = snapshot();
    {
      const std::vector<uint8_t> keep = snapshot();
      reference_fill(c.l, c.t, c.r, c.b, c.sx, c.sy, c.colour);
      want = snapshot();
      std::copy(keep.begin(), keep.end(), s);
    }
    setviewport(c.l, c.t, c.r, c.b, 1);
    setfillstyle(SOLID_FILL, c.colour);
    fillcolourarea(c.sx - c.l, c.sy - c.t);
    EXPECT_TRUE(snapshot() == want);
  }
}

}  // namespace
