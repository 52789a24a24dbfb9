// Graphics mode, drawing state, viewports, pixels, bars and the palette.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

// Checks the drawing calls by their visible effects: each test sets up some state, draws, then
// reads back screen bytes, pixel counts or settings. That state is global and outlives a test, so
// the fixture resets it before each one; a test may therefore leave a viewport, write mode or
// palette entry changed. The expected values lean on the reset state: a screen of colour 0,
// drawing in colour 15 and a viewport over the whole 640 by 480 screen.
class GraphicsState : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(GraphicsState, ResetGivesTheInitialState) {
  // Everything set here differs from its initial value, so the checks below cannot pass unless the
  // reset really restores it.
  noise();
  setcolor(3);
  setwritemode(XOR_PUT);
  setviewport(10, 10, 20, 20, 0);
  moveto(5, 5);
  setrgbpalette(2, 1, 2, 3);
  platform::reset_graphics_for_tests();

  EXPECT_TRUE(platform::graphics_mode_active());
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  EXPECT_EQ(getmaxcolor(), 15);
  EXPECT_EQ(getcolor(), 15);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.right, 639);
  EXPECT_EQ(v.bottom, 479);
  EXPECT_EQ(v.clip, 1);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(count(0, 0, 639, 479, 0), 640 * 480);
  EXPECT_EQ(platform::palette_rgb(2).g, 170);
  // Copy mode again: a line drawn twice stays.
  line(0, 0, 9, 0);
  // In XOR mode this second line would turn 15 into 15 ^ 15 = 0 and erase the first.
  line(0, 0, 9, 0);
  EXPECT_EQ(count(0, 0, 9, 0, 15), 10);
  // Solid fill in colour 15.
  bar(0, 2, 3, 3);
  EXPECT_EQ(count(0, 2, 3, 3, 15), 8);
}

TEST_F(GraphicsState, InitgraphAndClosegraph) {
  int driver = DETECT, mode = 0;
  // Fills the screen first, so the zero count below shows that initgraph clears it.
  noise();
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_TRUE(platform::graphics_mode_active());
  EXPECT_EQ(count(0, 0, 639, 479, 0), 640 * 480);
  closegraph();
  EXPECT_FALSE(platform::graphics_mode_active());
  EXPECT_STRNE(grapherrormsg(grNotDetected), "");
  EXPECT_STRNE(grapherrormsg(-99), "");
}

TEST_F(GraphicsState, DirtyFlagFollowsChanges) {
  // Taking the flag also clears it, so this call drops whatever the reset left behind.
  platform::take_dirty();
  EXPECT_FALSE(platform::take_dirty());
  putpixel(1, 1, 4);
  EXPECT_TRUE(platform::take_dirty());
  EXPECT_FALSE(platform::take_dirty());
  // A new palette entry changes how pixels already drawn look, so it must count as a change too.
  setrgbpalette(3, 10, 20, 30);
  EXPECT_TRUE(platform::take_dirty());
  bar(0, 0, 5, 5);
  EXPECT_TRUE(platform::take_dirty());
}

TEST_F(GraphicsState, CurrentPositionIsKeptInScreenCoordinates) {
  setviewport(100, 50, 300, 200, 1);
  // Relative to the viewport: the screen point is (100 + 10, 50 + 20) = (110, 70), which the
  // full-screen viewport below reveals.
  moveto(10, 20);
  EXPECT_EQ(getx(), 10);
  EXPECT_EQ(gety(), 20);
  setviewport(0, 0, 639, 479, 1);  // does not move the point itself
  EXPECT_EQ(getx(), 110);
  EXPECT_EQ(gety(), 70);

  line(0, 0, 5, 5);  // line leaves it
  EXPECT_EQ(getx(), 110);
  lineto(120, 70);  // lineto draws from it and moves it
  EXPECT_EQ(getx(), 120);
  EXPECT_EQ(gety(), 70);
  // Both end points are drawn: 120 - 110 + 1 = 11 pixels.
  EXPECT_EQ(count(110, 70, 120, 70, 15), 11);
}

TEST_F(GraphicsState, PixelsAreRelativeToTheViewportAndClipped) {
  // The corners are inclusive, so 0 to 9 lie inside on both axes and 10 is the first position
  // outside.
  setviewport(100, 50, 109, 59, 1);
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true},           {9, 9, true},           {5, 3, true},   {-1, 0, false},
               {10, 0, false},         {0, -1, false},         {0, 10, false}, {-100, -50, false},
               {2000000000, 5, false}, {5, -2000000000, false}};
  for (const Case& c : cases) {
    putpixel(c.x, c.y, 9);
    // A refused pixel reads as 0, but so does an untouched one; the count after the loop is what
    // proves that nothing was drawn, for example at (-100, -50), which is screen pixel (0, 0).
    EXPECT_EQ(getpixel(c.x, c.y), c.inside ? 9u : 0u) << c.x << "," << c.y;
  }
  // Exactly the three inside pixels changed, at their offset positions.
  EXPECT_EQ(count(0, 0, 639, 479, 9), 3);
  EXPECT_EQ(platform::screen_pixels()[59 * 640 + 109], 9);

  // Without the clip flag, pixels beyond the viewport are drawn and read (on screen).
  setviewport(100, 50, 109, 59, 0);
  putpixel(20, 0, 7);
  EXPECT_EQ(getpixel(20, 0), 7u);
  EXPECT_EQ(platform::screen_pixels()[50 * 640 + 120], 7);
  putpixel(-200, 0, 7);  // off the screen
  EXPECT_EQ(getpixel(-200, 0), 0u);
  // Colours keep to four bits.
  putpixel(0, 0, 0x1C);
  // 0x1C & 15 = 12.
  EXPECT_EQ(getpixel(0, 0), 12u);
}

TEST_F(GraphicsState, BarFillsNormalisedClippedRectangles) {
  setfillstyle(SOLID_FILL, 4);
  setviewport(10, 10, 19, 15, 1);
  setwritemode(XOR_PUT);  // bar ignores the write mode
  // Sorted, the corners are (2, 1)-(6, 3): five columns by three rows.
  bar(6, 3, 2, 1);        // corners in either order
  // Only columns 8 to 9 and rows 4 to 5 lie in the 10 by 6 viewport. The picture below reaches two
  // pixels past it, so a spill would show.
  bar(8, 4, 40, 40);      // cut at the viewport
  EXPECT_TRUE(shows(10, 10, 21, 17,
                    {
                        "............",
                        "..44444.....",
                        "..44444.....",
                        "..44444.....",
                        "........44..",
                        "........44..",
                        "............",
                        "............",
                    }));
  setfillstyle(EMPTY_FILL, 4);  // the empty pattern paints the background
  // This pixel holds 4 from the first bar. XOR with 0 would leave it at 4, so reading 0 also
  // proves that the write mode is ignored.
  bar(3, 2, 3, 2);
  EXPECT_EQ(getpixel(3, 2), 0u);

  // Entirely outside, or with huge corners: nothing breaks, the screen is cut.
  setviewport(0, 0, 639, 479, 1);
  setfillstyle(SOLID_FILL, 2);
  bar(-2000000000, 470, 2000000000, 2100000000);
  EXPECT_EQ(count(0, 470, 639, 479, 2), 6400);
  // Without clipping, x = 700 would land in the next row at column 60 of the linear pixel array.
  bar(700, 0, 800, 10);
  EXPECT_EQ(count(0, 0, 639, 469, 2), 0);
}

TEST_F(GraphicsState, InvertedViewportIsRefused) {
  setviewport(10, 10, 20, 20, 1);
  // Left is greater than right, so the whole call is ignored and the earlier viewport stays.
  setviewport(30, 10, 20, 20, 1);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.left, 10);
  EXPECT_EQ(v.right, 20);
}

TEST_F(GraphicsState, PaletteRegisters) {
  palettetype p;
  getpalette(&p);
  EXPECT_EQ(p.size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.colors[i], i);

  // Colour 6 breaks the pattern of the dark colours: its green is 85, not 170.
  const platform::Rgb expected[16] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(platform::palette_rgb(i).r, expected[i].r) << i;
    EXPECT_EQ(platform::palette_rgb(i).g, expected[i].g) << i;
    EXPECT_EQ(platform::palette_rgb(i).b, expected[i].b) << i;
  }

  // Components are clamped to 0 to 255: 300 becomes 255 and -4 becomes 0.
  setrgbpalette(5, 12, 300, -4);
  EXPECT_EQ(platform::palette_rgb(5).r, 12);
  EXPECT_EQ(platform::palette_rgb(5).g, 255);
  EXPECT_EQ(platform::palette_rgb(5).b, 0);
  // Indexes outside 0 to 15 are ignored. Cut to four bits, 16 would hit colour 0 and -1 colour 15,
  // the two entries checked next.
  setrgbpalette(16, 1, 1, 1);
  setrgbpalette(-1, 1, 1, 1);
  EXPECT_EQ(platform::palette_rgb(15).r, 255);
  EXPECT_EQ(platform::palette_rgb(0).r, 0);
}

}  // namespace
