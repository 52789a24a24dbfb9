// Flood fill: borders, viewports, seeds and regions that already hold the fill colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

class GraphicsFloodFill : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

// A plain 4-connected breadth-first fill over absolute pixels inside (l, t)-(r, b),
// the reference the span fill must agree with.
void reference_fill(int l, int t, int r, int b, int sx, int sy, int border, int colour) {
  uint8_t* s = platform::screen_pixels_mut();
  if (s[sy * 640 + sx] == border) return;
  std::vector<uint8_t> seen(640 * 480, 0);
  std::vector<int> queue{sy * 640 + sx};
  seen[sy * 640 + sx] = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int k = queue[i], x = k % 640, y = k / 640;
    const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : next) {
      if (n[0] < l || n[0] > r || n[1] < t || n[1] > b) continue;
      const int nk = n[1] * 640 + n[0];
      if (seen[nk] || s[nk] == border) continue;
      seen[nk] = 1;
      queue.push_back(nk);
    }
  }
  for (int k : queue) s[k] = static_cast<uint8_t>(colour);
}

TEST_F(GraphicsFloodFill, FillsInsideAClosedOutlineOnly) {
  setfillstyle(SOLID_FILL, 15);
  bar(0, 0, 639, 479);
  // '.' is black, the border colour; the island of 2 has its own black ring.
  paint(100, 100,
        {
            "............",
            ".4444444444.",
            ".4777777774.",
            ".47......74.",
            ".47.2222.74.",
            ".47......74.",
            ".4777777774.",
            ".4444444444.",
            "............",
        });
  setfillstyle(SOLID_FILL, 9);
  floodfill(101, 101, 0);
  EXPECT_TRUE(shows(99, 99, 112, 109,
                    {
                        "ffffffffffffff",
                        "f............f",
                        "f.9999999999.f",
                        "f.9999999999.f",
                        "f.99......99.f",
                        "f.99.2222.99.f",
                        "f.99......99.f",
                        "f.9999999999.f",
                        "f.9999999999.f",
                        "f............f",
                        "ffffffffffffff",
                    }));
}

TEST_F(GraphicsFloodFill, AgreesWithAPlainFillOnBusyPictures) {
  struct Case {
    int vl, vt, vr, vb, clip;
    int sx, sy, border, colour;
    uint32_t seed;
  } cases[] = {
      {0, 0, 639, 479, 1, 320, 240, 0, 9, 1},    // whole screen
      {69, 49, 570, 430, 1, 100, 100, 0, 7, 2},  // the canvas area
      {69, 49, 570, 430, 1, 1, 1, 3, 3, 3},      // fill colour equal to the border colour
      {200, 100, 260, 180, 1, 5, 5, 5, 5, 4},    // a small viewport, border colour 5
      {10, 10, 30, 400, 1, 0, 0, 12, 14, 5},     // a narrow viewport
  };
  for (const Case& c : cases) {
    // About one pixel in eight is a border pixel, so that regions of every
    // shape and many short spans occur.
    platform::reset_graphics_for_tests();
    noise(c.seed);
    uint8_t* s = platform::screen_pixels_mut();
    for (int i = 0; i < 640 * 480; ++i) {
      if (s[i] == c.border) s[i] = static_cast<uint8_t>((c.border + 1) & 15);
      if (s[i] < 2) s[i] = static_cast<uint8_t>(c.border);
    }
    const int ax = c.vl + c.sx, ay = c.vt + c.sy;
    if (s[ay * 640 + ax] == c.border) s[ay * 640 + ax] = c.border == 1 ? 2 : 1;
    const auto seeded = snapshot();

    reference_fill(c.vl, c.vt, c.vr, c.vb, ax, ay, c.border, c.colour);
    const auto expected = snapshot();
    std::copy(seeded.begin(), seeded.end(), s);
    setviewport(c.vl, c.vt, c.vr, c.vb, c.clip);
    setfillstyle(SOLID_FILL, c.colour);
    floodfill(c.sx, c.sy, c.border);
    EXPECT_NE(expected, seeded) << c.seed;
    EXPECT_EQ(snapshot(), expected) << "case " << c.seed;
  }
}

// Long runs whose borders fall at every place within the widest vectors the
// fill reads and writes at a time, and runs that reach the viewport's edge.
TEST_F(GraphicsFloodFill, AgreesWithAPlainFillWhereRunsAreLong) {
  struct Case {
    int vl, vt, vr, vb, border, colour;
  } cases[] = {
      {0, 0, 639, 479, 0, 9},    // whole screen
      {69, 49, 570, 430, 0, 7},  // the canvas area, runs cut by the viewport
      {69, 49, 570, 430, 3, 3},  // fill colour equal to the border colour
      {13, 7, 60, 470, 5, 2},    // narrower than two vectors
  };
  for (const Case& c : cases) {
    platform::reset_graphics_for_tests();
    uint8_t* s = platform::screen_pixels_mut();
    std::fill(s, s + 640 * 480, static_cast<uint8_t>(c.border == 15 ? 14 : 15));
    for (int y = 0; y < 480; ++y) {
      s[y * 640 + 100 + (y * 7) % 97] = static_cast<uint8_t>(c.border);
      s[y * 640 + 400 + (y * 13) % 101] = static_cast<uint8_t>(c.border);
      if (y % 3 == 0) s[y * 640 + 30 + y % 40] = static_cast<uint8_t>(c.border);
    }
    const int ax = c.vl + 1, ay = c.vt + 1;
    s[ay * 640 + ax] = 15;
    const auto seeded = snapshot();
    reference_fill(c.vl, c.vt, c.vr, c.vb, ax, ay, c.border, c.colour);
    const auto expected = snapshot();
    std::copy(seeded.begin(), seeded.end(), s);
    setviewport(c.vl, c.vt, c.vr, c.vb, 1);
    setfillstyle(SOLID_FILL, c.colour);
    floodfill(1, 1, c.border);
    EXPECT_NE(expected, seeded) << "viewport left " << c.vl;
    EXPECT_EQ(snapshot(), expected) << "viewport left " << c.vl;
  }
}

TEST_F(GraphicsFloodFill, StopsAtTheViewportEdge) {
  setfillstyle(SOLID_FILL, 1);
  bar(0, 0, 639, 479);
  setviewport(100, 100, 149, 129, 1);
  setfillstyle(SOLID_FILL, 6);
  floodfill(10, 10, 0);  // nothing black: the whole viewport, nothing more
  EXPECT_EQ(count(0, 0, 639, 479, 6), 50 * 30);
  EXPECT_EQ(count(100, 100, 149, 129, 6), 50 * 30);
}

TEST_F(GraphicsFloodFill, SeedOnTheBorderOrOutsideChangesNothing) {
  noise();
  setviewport(100, 100, 149, 129, 1);
  putpixel(5, 5, 0);
  const auto before = snapshot();
  setfillstyle(SOLID_FILL, 6);
  floodfill(5, 5, 0);   // on a border pixel
  floodfill(-1, 5, 0);  // left of the viewport
  floodfill(50, 5, 0);  // right of it
  floodfill(5, 2000000000, 0);
  setviewport(600, 400, 700, 500, 1);
  floodfill(60, 10, 0);  // inside the viewport but off the screen
  EXPECT_EQ(snapshot(), before);
}

TEST_F(GraphicsFloodFill, CrossesPixelsThatAlreadyHaveTheFillColour) {
  setfillstyle(SOLID_FILL, 2);
  bar(10, 10, 30, 20);
  setcolor(0);
  rectangle(10, 10, 30, 20);
  // Stripes of the fill colour inside must not stop the spread.
  setcolor(3);
  line(15, 11, 15, 19);
  setcolor(5);
  line(20, 11, 20, 19);
  setfillstyle(SOLID_FILL, 3);
  floodfill(12, 15, 0);
  EXPECT_EQ(count(11, 11, 29, 19, 3), 19 * 9);
  EXPECT_EQ(count(10, 10, 30, 20, 0), 2 * 21 + 2 * 9);
}

}  // namespace
