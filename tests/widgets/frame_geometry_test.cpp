/*
 * Checks how a Frame settles its edges, colour and name without drawing anything. Tests build
 * frames from raw corners, then compare the corrected edges with the corners as given, because the
 * two are stored separately and later calls treat them differently. Moving shifts both, while
 * resizing changes the edges alone. The fixture resets the graphics state before each test, so the
 * screen limits don't depend on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/frames1.h"

namespace {

class FrameGeometry : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

// Inputs stand in the constructor's order, and the e fields give the resulting edges in that same
// order. In the first row, top 50 and bottom 20 become 20 and 50, while left 80 and right 30
// become 30 and 80.
struct CtorCase {
  const char* name;
  int top, left, right, bottom, color;
  int eTop, eLeft, eRight, eBottom, eColor;
};

TEST_F(FrameGeometry, ConstructorValidatesEdgesAndColour) {
  const CtorCase cases[] = {
      {"swapped corners", 50, 80, 30, 20, 3, 20, 30, 80, 50, 3},
      {"equal edges separated", 10, 20, 20, 10, 4, 10, 20, 21, 11, 4},
      {"all zero: width 0 but height 1", 0, 0, 0, 0, 5, 1, 1, 1, 2, 5},
      {"right and bottom screen edges", 400, 600, 700, 479, 6, 400, 600, 639, 478, 6},
      {"left beyond the screen", 100, 700, 800, 200, 7, 100, 638, 639, 200, 7},
      {"negative horizontal edges", 10, -5, -3, 20, 1, 10, 1, 1, 20, 1},
      {"bottom reaches the last row only by separation", 478, 10, 20, 478, 1, 478, 10, 20, 479, 1},
      {"colour above the range", 10, 10, 20, 20, 20, 10, 10, 20, 20, 15},
      {"colour below the range", 10, 10, 20, 20, -3, 10, 10, 20, 20, 0},
      // A top edge on or below the last row (damaged files) still gives a valid frame.
      {"damaged top below the screen", 500, 10, 20, 600, 2, 478, 10, 20, 479, 2},
      {"damaged top on the last row", 479, 10, 20, 479, 2, 478, 10, 20, 479, 2},
      {"damaged top and bottom swapped", 600, 10, 20, 5, 2, 5, 10, 20, 478, 2},
  };
  for (const CtorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f(c.top, c.left, c.right, c.bottom, c.color);
    EXPECT_EQ(f.frTop, c.eTop);
    EXPECT_EQ(f.frLeft, c.eLeft);
    EXPECT_EQ(f.frRight, c.eRight);
    EXPECT_EQ(f.frBottom, c.eBottom);
    EXPECT_EQ(f.frColor, c.eColor);
    // The raw corners are kept exactly as given.
    EXPECT_EQ(f.tl.h, c.left);
    EXPECT_EQ(f.tl.v, c.top);
    EXPECT_EQ(f.br.h, c.right);
    EXPECT_EQ(f.br.v, c.bottom);
    EXPECT_LE(f.frTop, f.frBottom);
    // Equality is allowed because all-zero corners end with left and right both at 1, a frame of
    // zero width.
    EXPECT_LE(f.frLeft, f.frRight);
    EXPECT_LE(f.frBottom, getmaxy());
    EXPECT_LE(f.frRight, getmaxx());
    EXPECT_STREQ(f.frName, "fm");
    EXPECT_EQ(f.frUnder, nullptr);
  }
}

TEST_F(FrameGeometry, CheckColorAndChangeColor) {
  Frame f(10, 10, 20, 20, 3);
  struct {
    int in, out, result;
  } checks[] = {{20, 15, 2}, {16, 15, 2}, {15, 15, 0}, {0, 0, 0}, {-3, 0, -1}};
  // CheckColor corrects its argument in place, so a named variable is passed; the result tells the
  // direction: 2 above 15, -1 below 0, 0 when unchanged.
  for (auto& c : checks) {
    int color = c.in;
    EXPECT_EQ(f.CheckColor(color), c.result) << c.in;
    EXPECT_EQ(color, c.out) << c.in;
  }
  // Unlike the constructor, which turns 20 into 15, ChangeColor ignores a value out of range and
  // keeps the old colour.
  f.ChangeColor(16);
  EXPECT_EQ(f.GetColor(), 3);
  f.ChangeColor(-1);
  EXPECT_EQ(f.GetColor(), 3);
  f.ChangeColor(15);
  EXPECT_EQ(f.GetColor(), 15);
  f.ChangeColor(0);
  EXPECT_EQ(f.GetColor(), 0);
}

TEST_F(FrameGeometry, HitTestIsStrict) {
  Frame f(10, 20, 60, 40, 1);
  struct {
    int x, y, inside;
  } hits[] = {{20, 25, 0}, {60, 25, 0}, {21, 11, 1}, {59, 39, 1},
              {30, 40, 0}, {30, 10, 0}, {0, 0, 0}};
  // U takes x first although the constructor takes top first, so this frame spans x 20 to 60 and y
  // 10 to 40. Points on an edge count as outside.
  for (auto& h : hits) EXPECT_EQ(f.U(h.x, h.y), h.inside) << h.x << "," << h.y;
}

TEST_F(FrameGeometry, MoveCarriesCornersWithTheirEdges) {
  // Corners given far edge first: they stay on the far edges after the move.
  Frame f(40, 60, 20, 10, 1);
  ASSERT_EQ(f.frTop, 10);
  ASSERT_EQ(f.frLeft, 20);
  // The size is kept: width 60 - 20 = 40 puts the right edge at 240, and height 40 - 10 = 30 puts
  // the bottom at 130.
  f.Move(100, 200);
  rect r = f.bounds();
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 130);
  EXPECT_EQ(f.tl.h, 240);
  EXPECT_EQ(f.tl.v, 130);
  EXPECT_EQ(f.br.h, 200);
  EXPECT_EQ(f.br.v, 100);

  // Near-edge corners follow the near edges; moving does not clamp.
  Frame g(10, 20, 60, 40, 1);
  g.Move(-5, 700);
  EXPECT_EQ(g.tl.h, 700);
  EXPECT_EQ(g.tl.v, -5);
  EXPECT_EQ(g.br.h, 740);
  EXPECT_EQ(g.br.v, 25);
  int top, left, bottom, right;
  g.Position(top, left);
  // Size hands back the far edges, not the width and height.
  g.Size(bottom, right);
  EXPECT_EQ(top, -5);
  EXPECT_EQ(left, 700);
  EXPECT_EQ(bottom, 25);
  EXPECT_EQ(right, 740);
}

TEST_F(FrameGeometry, ReSizeKeepsCornerAndClampsFarCorner) {
  Frame f(49, 118, 200, 100, 1);
  f.tl = {5, 6};
  // The arguments are the new bottom and right; 500 is cut to 478, one row above the last, and 700
  // to 639.
  f.ReSize(500, 700, nullptr);
  EXPECT_EQ(f.frTop, 49);
  EXPECT_EQ(f.frLeft, 118);
  EXPECT_EQ(f.frBottom, 478);
  EXPECT_EQ(f.frRight, 639);
  EXPECT_EQ(f.tl.h, 5);  // the raw corners are not touched
  EXPECT_EQ(f.tl.v, 6);

  // A far corner left of and above the near one swaps into the near edges.
  f.ReSize(20, 30, nullptr);
  // The old near edges, 49 and 118, now serve as the far ones.
  EXPECT_EQ(f.frTop, 20);
  EXPECT_EQ(f.frBottom, 49);
  EXPECT_EQ(f.frLeft, 30);
  EXPECT_EQ(f.frRight, 118);
}

TEST_F(FrameGeometry, NamesAreCutToEightCharacters) {
  Frame f(10, 10, 20, 20, 1, "abcdefghijkl");
  EXPECT_STREQ(f.frName, "abcdefgh");
  f.SetName("xy");
  EXPECT_STREQ(f.frName, "xy");
  // A null name empties the stored one.
  f.SetName(nullptr);
  EXPECT_STREQ(f.frName, "");
}

}  // namespace
