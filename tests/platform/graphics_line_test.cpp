// Lines and rectangles: styles, widths, XOR mode and clipping.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

// Draws lines and rectangles on the emulated screen and compares the pixels with small pictures,
// with counts, or with a snapshot of an earlier drawing. Style, width, write mode, colour and
// viewport are shared drawing state that persists between calls, so SetUp resets it, and tests
// that draw several variants reset or set it again before the next one.
class GraphicsLines : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(GraphicsLines, ThinSolidLines) {
  setcolor(1);
  // Eight columns over four rows: y is x * 3 / 7 rounded, so x = 2 gives 0.86 and lands on row 1,
  // two pixels to a row.
  line(0, 0, 7, 3);
  line(9, 0, 9, 3);
  line(11, 3, 11, 3);  // a single point
  EXPECT_TRUE(shows(0, 0, 11, 3,
                    {
                        "11.......1..",
                        "..11.....1..",
                        "....11...1..",
                        "......11.1.1",
                    }));
}

TEST_F(GraphicsLines, DottedLinesRepeatTwoOnTwoOff) {
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  // The pattern starts at the first end point and has period 4: columns 0 and 1 are on, 2 and 3
  // off, and 16 and 17 on again.
  line(0, 0, 17, 0);
  line(0, 2, 0, 9);
  EXPECT_TRUE(shows(0, 0, 17, 0, {"ff..ff..ff..ff..ff"}));
  EXPECT_TRUE(shows(0, 2, 0, 9, {"f", "f", ".", ".", "f", "f", ".", "."}));
}

TEST_F(GraphicsLines, ThickLinesAddOnePixelEachSideAcrossTheMinorAxis) {
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(1, 1, 6, 1);  // horizontal: three rows
  line(9, 1, 9, 3);  // vertical: three columns
  // At x = 1 the column covers rows 4 to 6, at x = 4 rows 7 to 9; the ends are not lengthened
  // along x.
  line(1, 5, 4, 8);  // diagonal counts as horizontal: a column of three per step
  EXPECT_TRUE(shows(0, 0, 11, 9,
                    {
                        ".ffffff.....",
                        ".ffffff.fff.",
                        ".ffffff.fff.",
                        "........fff.",
                        ".f..........",
                        ".ff.........",
                        ".fff........",
                        "..fff.......",
                        "...ff.......",
                        "....f.......",
                    }));
}

TEST_F(GraphicsLines, XorFiguresDrawnTwiceLeaveTheScreenUnchanged) {
  struct Style {
    int style, width;
  } styles[] = {{SOLID_LINE, NORM_WIDTH},
                {DOTTED_LINE, NORM_WIDTH},
                {SOLID_LINE, THICK_WIDTH},
                {DOTTED_LINE, THICK_WIDTH}};
  struct Box {
    // Includes swapped corners, a single point, boxes so thin that opposite edges meet, and boxes
    // partly off the screen.
    int l, t, r, b;
  } boxes[] = {{10, 10, 60, 40}, {60, 40, 10, 10}, {5, 5, 5, 5},         {5, 5, 6, 6},
               {5, 5, 30, 6},    {5, 5, 5, 30},    {-20, -20, 700, 300}, {630, 470, 700, 500}};
  for (const Style& s : styles) {
    for (const Box& b : boxes) {
      noise();
      const auto before = snapshot();
      setlinestyle(s.style, 0, s.width);
      setwritemode(XOR_PUT);
      setcolor(13);
      rectangle(b.l, b.t, b.r, b.b);
      // Without this check, a rectangle that drew nothing would pass the comparison at the end.
      EXPECT_NE(snapshot(), before);
      rectangle(b.l, b.t, b.r, b.b);
      line(b.l, b.t, b.r + 3, b.b * 2);
      line(b.l, b.t, b.r + 3, b.b * 2);
      EXPECT_EQ(snapshot(), before)
          << s.style << "/" << s.width << " " << b.l << "," << b.t << "-" << b.r << "," << b.b;
    }
  }
}

TEST_F(GraphicsLines, XorRectangleFlipsEachOutlinePixelOnce) {
  setwritemode(XOR_PUT);
  setcolor(15);
  // If the edges each flipped their shared corners, the second flip would restore the background
  // and leave holes there.
  rectangle(1, 1, 5, 4);
  rectangle(8, 1, 8, 4);  // one column wide
  EXPECT_TRUE(shows(0, 0, 9, 5,
                    {
                        "..........",
                        ".fffff..f.",
                        ".f...f..f.",
                        ".f...f..f.",
                        ".fffff..f.",
                        "..........",
                    }));
  // Thick: the corners overlap, still every covered pixel is flipped once.
  platform::reset_graphics_for_tests();
  setwritemode(XOR_PUT);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  setcolor(15);
  // The top edge covers rows 1 to 3 and the sides rows 3 to 6, so on row 3 columns 2, 3, 7 and 8
  // belong to both.
  rectangle(2, 2, 8, 7);
  EXPECT_TRUE(shows(0, 0, 10, 9,
                    {
                        "...........",
                        "..fffffff..",
                        "..fffffff..",
                        ".fffffffff.",
                        ".fff...fff.",
                        ".fff...fff.",
                        ".fffffffff.",
                        "..fffffff..",
                        "..fffffff..",
                        "...........",
                    }));
}

TEST_F(GraphicsLines, ClippedLinesDrawExactlyThePixelsOfTheWholeLine) {
  // The same lines once unclipped and once through a small viewport: inside the
  // viewport the pixels must agree, outside nothing may be drawn.
  const int lines[][4] = {{-300, -100, 500, 333},      {0, 470, 639, 3},    {320, -5000, 330, 9000},
                          {-100000, 200, 100000, 210}, {400, 10, 100, 420}, {250, 120, 251, 119}};
  for (int style : {SOLID_LINE, DOTTED_LINE}) {
    for (int width : {NORM_WIDTH, THICK_WIDTH}) {
      for (const auto& l : lines) {
        platform::reset_graphics_for_tests();
        setlinestyle(style, 0, width);
        line(l[0], l[1], l[2], l[3]);
        const auto whole = snapshot();
        platform::reset_graphics_for_tests();
        setlinestyle(style, 0, width);
        setviewport(200, 100, 299, 199, 1);
        // Coordinates are relative to the viewport, so subtracting its origin keeps the line at
        // the same absolute place.
        line(l[0] - 200, l[1] - 100, l[2] - 200, l[3] - 100);
        const uint8_t* s = platform::screen_pixels();
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 200 && x <= 299 && y >= 100 && y <= 199;
            // Dots and rounding must follow from the true end points, not from where the line
            // enters the viewport. The line from x = -100000 passes near y = 205 here, below the
            // viewport, so it must leave no pixel.
            ASSERT_EQ(s[y * 640 + x], inside ? whole[y * 640 + x] : 0)
                << x << "," << y << " line " << l[0] << "," << l[1];
          }
      }
    }
  }
}

TEST_F(GraphicsLines, ExtremeCoordinatesFinish) {
  // The span on each axis is 4294967294, more than a 32-bit int holds. The diagonal crosses the
  // screen where x equals y, about 480 pixels.
  line(-2147483647, -2147483647, 2147483647, 2147483647);
  EXPECT_GT(count(0, 0, 639, 479, 15), 400);
  moveto(0, 0);
  lineto(2147483647, 0);
  EXPECT_EQ(count(0, 0, 639, 0, 15), 640);
  // All four edges lie off the screen; the call just has to return.
  rectangle(-2147483647, -2147483647, 2147483647, 2147483647);
}

}  // namespace
