// The view: zooming around the pointer, panning and fitting within the
// viewport, the pointer mapping with its hold on a drag, the wheel, and a
// prompt shown at 1x over the magnified picture.
#include "platform/view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/view_map.h"

namespace {

using platform::view::pointer_to_screen;
using platform::view::ScreenPoint;

// The working canvas's box: x 118 to 620, y 49 to 430.
constexpr int kLeft = 118, kTop = 49, kRight = 620, kBottom = 430;

class View : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    platform::input::reset();
    platform::set_view_area(kLeft, kTop, kRight, kBottom);
  }
  static ScreenPoint at(int x, int y) { return pointer_to_screen(x, y, 0); }
  static void point(int x, int y) { platform::input::set_pointer(x, y); }
};

bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

TEST_F(View, ZoomingKeepsTheScreenPixelUnderThePointer) {
  struct Case {
    int x, y;  // the pointer, in the view
    int ins, outs;
  } cases[] = {
      {300, 200, 7, 0},  // 16x
      {300, 200, 7, 4},  // up to 16x and back to 3x
      {451, 333, 3, 0},  // 4x
      {451, 333, 5, 5},  // back to 1x
      {200, 100, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    point(c.x, c.y);
    for (int i = 0; i < c.ins + c.outs; ++i) {
      const ScreenPoint before = at(c.x, c.y);
      if (i < c.ins)
        platform::zoom_in();
      else
        platform::zoom_out();
      EXPECT_TRUE(at(c.x, c.y) == before)
          << "step " << i << ": " << at(c.x, c.y).x << "," << at(c.x, c.y).y;
    }
  }
}

TEST_F(View, TheLevelsGoFrom1xTo16xAndStopThere) {
  const int levels[] = {2, 3, 4, 6, 8, 12, 16, 16};
  for (int want : levels) {
    platform::zoom_in();
    EXPECT_EQ(platform::zoom_level(), want);
  }
  platform::zoom_reset();
  EXPECT_EQ(platform::zoom_level(), 1);
  platform::zoom_out();
  EXPECT_EQ(platform::zoom_level(), 1);
}

// Off the viewport the keys zoom around its centre; the view never shows
// beyond the viewport's own rectangle of the screen, however far it pans.
TEST_F(View, ZoomAroundTheCentreAndPanWithinTheViewport) {
  point(20, 20);  // over the tool panel
  const int cx = kLeft + (kRight - kLeft + 1) / 2, cy = kTop + (kBottom - kTop + 1) / 2;
  const ScreenPoint centre = at(cx, cy);
  platform::zoom_in();
  platform::zoom_in();
  EXPECT_TRUE(at(cx, cy) == centre);
  for (int i = 0; i < 20; ++i) platform::pan_view(-1, -1);
  EXPECT_TRUE(at(kLeft, kTop) == (ScreenPoint{kLeft, kTop}));
  for (int i = 0; i < 20; ++i) platform::pan_view(1, 1);
  EXPECT_TRUE(at(kRight, kBottom) == (ScreenPoint{kRight, kBottom}));
  // One step is a quarter of the viewport: 125 view pixels, 41 or 42 screen
  // pixels at 3x.
  const ScreenPoint before = at(300, 300);
  platform::pan_view(-1, 0);
  EXPECT_NEAR(before.x - at(300, 300).x, 125 / 3, 1);
  EXPECT_EQ(at(300, 300).y, before.y);
  // Outside the viewport the pointer is at 1x.
  EXPECT_TRUE(at(20, 20) == (ScreenPoint{20, 20}));
  EXPECT_TRUE(at(630, 470) == (ScreenPoint{630, 470}));
}

// A press over the magnified viewport keeps its mapping while a button is
// down, also outside the viewport, and lets go once every button is up.
TEST_F(View, ADragThatLeavesTheViewportGoesOnMagnified) {
  point(kLeft, kTop);
  platform::zoom_in();  // 2x, the top-left pixel stays in the corner
  EXPECT_TRUE(pointer_to_screen(200, 200, 0) == (ScreenPoint{159, 124}));
  EXPECT_TRUE(pointer_to_screen(200, 200, platform::input::kLeft) == (ScreenPoint{159, 124}));
  // Below the viewport, over the palette: where the magnified picture would be.
  EXPECT_TRUE(pointer_to_screen(200, 450, platform::input::kLeft) == (ScreenPoint{159, 249}));
  EXPECT_TRUE(pointer_to_screen(0, 450, platform::input::kLeft) == (ScreenPoint{59, 249}));
  // The release is still the drag's; the next poll is at 1x again.
  EXPECT_TRUE(pointer_to_screen(200, 450, 0) == (ScreenPoint{159, 249}));
  EXPECT_TRUE(pointer_to_screen(200, 450, 0) == (ScreenPoint{200, 450}));
  // A press outside the viewport takes nothing with it into the viewport.
  EXPECT_TRUE(pointer_to_screen(60, 450, platform::input::kRight) == (ScreenPoint{60, 450}));
  EXPECT_TRUE(pointer_to_screen(200, 200, platform::input::kRight) == (ScreenPoint{159, 124}));
  EXPECT_TRUE(pointer_to_screen(60, 450, platform::input::kRight) == (ScreenPoint{60, 450}));
}

TEST_F(View, TheWheelZoomsOverTheViewportOnly) {
  EXPECT_FALSE(platform::view::wheel(50, 300, 1));  // over the line options
  EXPECT_EQ(platform::zoom_level(), 1);
  const ScreenPoint under = at(400, 100);
  platform::view::wheel(400, 100, 1);
  platform::view::wheel(400, 100, 2);
  EXPECT_EQ(platform::zoom_level(), 4);
  EXPECT_TRUE(at(400, 100) == under);
  platform::view::wheel(400, 100, -1);
  EXPECT_EQ(platform::zoom_level(), 3);
  // At the last level the wheel is still the view's, and changes nothing.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(platform::view::wheel(400, 100, 1));
  EXPECT_EQ(platform::zoom_level(), 16);
  platform::view::wheel(400, 100, -4);
  EXPECT_EQ(platform::zoom_level(), 4);
  platform::show_unmagnified(200, 200, 390, 280);
  EXPECT_FALSE(platform::view::wheel(400, 100, 1));
  EXPECT_EQ(platform::zoom_level(), 4) << "no zoom while a prompt is open";
}

TEST_F(View, FitShowsARectangleAtTheLargestLevelItFitsCentred) {
  platform::fit_view(220, 90, 250, 120);  // the icon canvas, 31 x 31
  EXPECT_EQ(platform::zoom_level(), 12);
  // 372 of the 503 x 382 view pixels: 65 to spare on the left, 5 above.
  EXPECT_TRUE(at(kLeft + 65, kTop + 5) == (ScreenPoint{220, 90}));
  EXPECT_TRUE(at(kLeft + 64, kTop + 4) == (ScreenPoint{219, 89}));
  EXPECT_TRUE(at(kLeft + 65 + 371, kTop + 5 + 371) == (ScreenPoint{250, 120}));
  platform::fit_view(kLeft, kTop, kRight, kBottom);
  EXPECT_EQ(platform::zoom_level(), 1);
  EXPECT_TRUE(at(300, 300) == (ScreenPoint{300, 300}));
}

// With a prompt open, its rectangle shows the screen as it is, at 1x, and the
// magnified picture around it stays as it was when the prompt opened.
TEST_F(View, APromptShowsUnmagnifiedOverTheFrozenView) {
  uint8_t* screen = platform::screen_pixels_mut();
  point(kLeft, kTop);
  platform::zoom_in();  // 2x
  screen[60 * 640 + 130] = 4;
  platform::show_unmagnified(200, 200, 390, 280);
  for (int y = 200; y <= 280; ++y) std::memset(screen + y * 640 + 200, 14, 191);
  screen[60 * 640 + 130] = 9;  // drawn while the prompt is open: not shown yet
  const uint8_t* view = platform::view::view_pixels();
  EXPECT_EQ(view[200 * 640 + 200], 14);
  EXPECT_EQ(view[280 * 640 + 390], 14);
  // Screen pixel (130, 60) at 2x from the corner: view (142, 71) and (143, 72).
  EXPECT_EQ(view[71 * 640 + 142], 4);
  EXPECT_EQ(view[72 * 640 + 143], 4);
  // The prompt's own rows magnified would be yellow from view row 351 on:
  // the frozen picture has none there.
  EXPECT_NE(view[400 * 640 + 500], 14);
  EXPECT_TRUE(at(300, 250) == (ScreenPoint{300, 250})) << "the prompt is at 1x";
  platform::end_unmagnified();
  view = platform::view::view_pixels();
  EXPECT_EQ(view[71 * 640 + 142], 9);
  EXPECT_EQ(view[400 * 640 + 500], 14);
}

// The grid takes the first row and column of each screen pixel from 4x up,
// in the grid colour of the pixel it lies over, and `g` takes it away.
TEST_F(View, TheGridLiesBetweenScreenPixelsFrom4x) {
  uint8_t* screen = platform::screen_pixels_mut();
  screen[kTop * 640 + kLeft] = 2;
  screen[kTop * 640 + kLeft + 1] = 5;
  point(kLeft, kTop);
  platform::zoom_in();
  platform::zoom_in();  // 3x: no grid
  const uint8_t* view = platform::view::view_pixels();
  EXPECT_EQ(view[kTop * 640 + kLeft], 2);
  EXPECT_EQ(view[kTop * 640 + kLeft + 3], 5);
  platform::zoom_in();  // 4x
  view = platform::view::view_pixels();
  const uint8_t want_rows[2][8] = {{18, 18, 18, 18, 21, 21, 21, 21}, {18, 2, 2, 2, 21, 5, 5, 5}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(view[(kTop + r) * 640 + kLeft + c], want_rows[r][c]) << r << "," << c;
  platform::toggle_grid();
  view = platform::view::view_pixels();
  EXPECT_EQ(view[kTop * 640 + kLeft], 2);
  EXPECT_EQ(view[kTop * 640 + kLeft + 4], 5);
  // Every colour gets a grid colour of its own that differs from it.
  platform::Rgb colours[platform::view::kViewColours];
  platform::view::view_colours(colours);
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb a = colours[i], b = colours[platform::view::kGridIndex + i];
    EXPECT_GE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 100) << i;
  }
}

}  // namespace
