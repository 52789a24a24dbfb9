// Ellipse outlines, arcs and filled ellipses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

class GraphicsEllipses : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

struct Extent {
  int l = 10000, t = 10000, r = -1, b = -1, n = 0;
};

Extent extent_of(int v) {
  Extent e;
  const uint8_t* s = platform::screen_pixels();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s[y * 640 + x] == v) {
        e.l = std::min(e.l, x);
        e.r = std::max(e.r, x);
        e.t = std::min(e.t, y);
        e.b = std::max(e.b, y);
        ++e.n;
      }
  return e;
}

const int kRadii[][2] = {{1, 1}, {2, 1},   {1, 2},   {3, 3},     {5, 2},     {2, 9},
                         {7, 4}, {20, 20}, {33, 17}, {200, 150}, {150, 200}, {319, 239}};

TEST_F(GraphicsEllipses, OutlineSpansExactlyTheRadiiAndIsSymmetricAndClosed) {
  for (const auto& rad : kRadii) {
    platform::reset_graphics_for_tests();
    const int a = rad[0], b = rad[1], cx = 320, cy = 240;
    setcolor(14);
    ellipse(cx, cy, 0, 360, a, b);
    const Extent e = extent_of(14);
    EXPECT_EQ(e.l, cx - a) << a << "x" << b;
    EXPECT_EQ(e.r, cx + a) << a << "x" << b;
    EXPECT_EQ(e.t, cy - b) << a << "x" << b;
    EXPECT_EQ(e.b, cy + b) << a << "x" << b;
    const uint8_t* s = platform::screen_pixels();
    for (int y = cy - b; y <= cy + b; ++y)
      for (int x = cx - a; x <= cx + a; ++x) {
        const uint8_t p = s[y * 640 + x];
        ASSERT_EQ(p, s[y * 640 + (2 * cx - x)]) << "mirror in x at " << x << "," << y;
        ASSERT_EQ(p, s[(2 * cy - y) * 640 + x]) << "mirror in y at " << x << "," << y;
        if (!p) continue;
        // Closed: every outline pixel has an outline neighbour (8-connected) in
        // both directions along the curve, so at least two neighbours.
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && s[(y + dy) * 640 + x + dx];
        ASSERT_GE(neighbours, 2) << a << "x" << b << " at " << x << "," << y;
      }
    // The centre row holds only the two end points' runs, not a filled line.
    EXPECT_EQ(s[cy * 640 + cx], 0) << a << "x" << b;
  }
}

TEST_F(GraphicsEllipses, SmallOutlineAndDisc) {
  setcolor(1);
  ellipse(4, 3, 0, 360, 4, 3);
  setfillstyle(SOLID_FILL, 2);
  fillellipse(14, 3, 4, 3);
  EXPECT_TRUE(shows(0, 0, 18, 6,
                    {
                        "..11111.....11111..",
                        ".1.....1...1222221.",
                        "1.......1.122222221",
                        "1.......1.122222221",
                        "1.......1.122222221",
                        ".1.....1...1222221.",
                        "..11111.....11111..",
                    }));
}

TEST_F(GraphicsEllipses, FilledEllipseHasTheOutlineShapeAndASolidInside) {
  for (const auto& rad : kRadii) {
    const int a = rad[0], b = rad[1], cx = 320, cy = 240;
    platform::reset_graphics_for_tests();
    setcolor(14);
    ellipse(cx, cy, 0, 360, a, b);
    const auto outline = snapshot();
    platform::reset_graphics_for_tests();
    setcolor(14);
    setfillstyle(SOLID_FILL, 3);
    fillellipse(cx, cy, a, b);
    const uint8_t* s = platform::screen_pixels();
    for (int y = 0; y < 480; ++y) {
      // Per row: the outline pixels are the same, and everything between the
      // outermost outline pixels that is not outline is fill colour.
      int lo = 640, hi = -1;
      for (int x = 0; x < 640; ++x) {
        const int k = y * 640 + x;
        ASSERT_EQ(s[k] == 14, outline[k] == 14) << a << "x" << b << " at " << x << "," << y;
        if (outline[k]) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
      for (int x = 0; x < 640; ++x) {
        const int k = y * 640 + x;
        if (x < lo || x > hi) {
          ASSERT_EQ(s[k], 0);
        } else if (s[k] != 14) {
          ASSERT_EQ(s[k], 3) << a << "x" << b << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(GraphicsEllipses, ZeroRadiusGivesALineOrAPoint) {
  setcolor(5);
  setfillstyle(SOLID_FILL, 9);
  ellipse(2, 3, 0, 360, 0, 2);
  fillellipse(6, 3, 2, 0);
  ellipse(10, 3, 0, 360, 0, 0);
  fillellipse(12, 3, -1, -1);  // a negative radius counts as its size
  EXPECT_TRUE(shows(0, 0, 10, 5,
                    {
                        "...........",
                        "..5........",
                        "..5........",
                        "..5.55555.5",
                        "..5........",
                        "..5........",
                    }));
  EXPECT_TRUE(shows(11, 2, 13, 4, {".5.", "595", ".5."}));
}

TEST_F(GraphicsEllipses, ArcsKeepOnlyTheirAngles) {
  setcolor(7);
  ellipse(100, 100, 0, 90, 30, 20);  // upper right quarter
  const Extent e = extent_of(7);
  EXPECT_EQ(e.l, 100);
  EXPECT_EQ(e.r, 130);
  EXPECT_EQ(e.t, 80);
  EXPECT_EQ(e.b, 100);
  platform::reset_graphics_for_tests();
  setcolor(7);
  ellipse(100, 100, 0, 360, 30, 20);
  const int full = extent_of(7).n;
  platform::reset_graphics_for_tests();
  setcolor(7);
  ellipse(100, 100, 90, 450, 30, 20);  // a whole turn from another start
  EXPECT_EQ(extent_of(7).n, full);
}

TEST_F(GraphicsEllipses, ClippedToTheViewport) {
  setviewport(300, 200, 339, 239, 1);
  setcolor(6);
  setfillstyle(SOLID_FILL, 6);
  fillellipse(0, 0, 100, 60);
  ellipse(40, 40, 0, 360, 1000, 1000);
  ellipse(20, 20, 0, 360, 2000000000, 2000000000);
  const Extent e = extent_of(6);
  EXPECT_GE(e.l, 300);
  EXPECT_LE(e.r, 339);
  EXPECT_GE(e.t, 200);
  EXPECT_LE(e.b, 239);
  // The disc's quarter inside the viewport is solid.
  EXPECT_EQ(count(300, 200, 330, 230, 6), 31 * 31);
}

// Clipped, an ellipse sets exactly the pixels of the whole one that lie in
// the viewport: viewports across its middle, touching each edge of its box by
// one pixel, and beside the box, for the outline and the filled disc.
TEST_F(GraphicsEllipses, ClippedDrawsThePixelsOfTheWholeEllipseInsideTheViewport) {
  constexpr int cx = 320, cy = 240, a = 60, b = 40;
  struct View {
    int l, t, r, b;
  } views[] = {
      {300, 200, 339, 239},                 // across the middle
      {cx - a - 20, 100, cx - a, 400},      // its leftmost column only
      {cx + a, 100, cx + a + 20, 400},      // its rightmost column only
      {200, cy - b - 20, 440, cy - b},      // its top row only
      {200, cy + b, 440, cy + b + 20},      // its bottom row only
      {cx + a + 1, 100, cx + a + 30, 400},  // beside it: nothing
      {200, cy + b + 1, 440, cy + b + 30},  // below it: nothing
  };
  for (const bool filled : {false, true}) {
    platform::reset_graphics_for_tests();
    setcolor(6);
    setfillstyle(SOLID_FILL, 9);
    if (filled)
      fillellipse(cx, cy, a, b);
    else
      ellipse(cx, cy, 0, 360, a, b);
    const auto whole = snapshot();
    for (const View& v : views) {
      platform::reset_graphics_for_tests();
      setcolor(6);
      setfillstyle(SOLID_FILL, 9);
      setviewport(v.l, v.t, v.r, v.b, 1);
      if (filled)
        fillellipse(cx - v.l, cy - v.t, a, b);
      else
        ellipse(cx - v.l, cy - v.t, 0, 360, a, b);
      const auto clipped = snapshot();
      int differ = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const bool inside = x >= v.l && x <= v.r && y >= v.t && y <= v.b;
          differ += clipped[y * 640 + x] != (inside ? whole[y * 640 + x] : 0);
        }
      EXPECT_EQ(differ, 0) << (filled ? "filled, " : "outline, ") << "viewport at " << v.l << ", "
                           << v.t;
    }
  }
}

}  // namespace
