#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Count;
using ribtest::Pixel;
using ribtest::Snapshot;

using platform::kScreenHeight;
using platform::kScreenWidth;

class FrameDraw : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }

  static void ExpectViewport(int left, int top, int right, int bottom, int clip) {
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, left);
    EXPECT_EQ(vp.top, top);
    EXPECT_EQ(vp.right, right);
    EXPECT_EQ(vp.bottom, bottom);
    EXPECT_EQ(vp.clip, clip);
  }
};

TEST_F(FrameDraw, DrawFillsEdgesIncludedOrOnlyTheClippedOverlap) {
  Frame f(10, 20, 60, 40, 4);
  f.Draw(nullptr);
  EXPECT_EQ(Count(20, 10, 60, 40, 4), 41 * 31);
  EXPECT_EQ(Count(0, 0, kScreenWidth - 1, kScreenHeight - 1, 4), 41 * 31);

  platform::reset_graphics_for_tests();
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  rect clip{30, 35, 50, 100};  // top, bottom, left, right
  f.Draw(&clip);
  EXPECT_EQ(Count(50, 30, 60, 35, 4), 11 * 6);
  EXPECT_EQ(Count(0, 0, kScreenWidth - 1, kScreenHeight - 1, 4), 11 * 6);
  ExpectViewport(0, 0, getmaxx(), getmaxy(), 0);  // clipping is left off
}

TEST_F(FrameDraw, ClippingShiftsFromAViewportThatIsNotTheScreen) {
  // The frame's edges are relative to the viewport in force; the clipping
  // rectangle is absolute.
  setviewport(100, 100, 400, 400, 1);
  Frame f(10, 10, 50, 50, 9);  // absolute 110..150
  rect clip{120, 130, 120, 130};
  f.Draw(&clip);
  EXPECT_EQ(Count(120, 120, 130, 130, 9), 121);
  EXPECT_EQ(Count(0, 0, kScreenWidth - 1, kScreenHeight - 1, 9), 121);
  ExpectViewport(100, 100, 400, 400, 0);
}

TEST_F(FrameDraw, OutlineRestoresColourAndCopyMode) {
  Frame f(10, 20, 60, 40, 4);
  f.Draw(nullptr);
  setcolor(5);
  f.Outline(2, 1, nullptr);  // XOR onto colour 4
  EXPECT_EQ(Pixel(20, 10), 4 ^ 2);
  EXPECT_EQ(Pixel(60, 40), 4 ^ 2);
  EXPECT_EQ(Pixel(21, 11), 4);  // one pixel wide
  EXPECT_EQ(getcolor(), 5);
  // Copy mode afterwards: a line over the fill shows its own colour.
  line(30, 20, 40, 20);
  EXPECT_EQ(Pixel(35, 20), 5);

  f.Outline(20, 0, nullptr);  // colour clamped to 15, drawn in copy mode
  EXPECT_EQ(Pixel(20, 25), 15);
  EXPECT_EQ(Count(20, 10, 60, 40, 15), 2 * 41 + 2 * 29);
}

TEST_F(FrameDraw, OutlineClipsAndRestoresViewport) {
  Frame f(10, 20, 60, 40, 4);
  rect clip{0, 25, 0, 639};  // only the upper part of the frame
  f.Outline(7, 0, &clip);
  EXPECT_EQ(Count(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7), 41 + 2 * 15);
  EXPECT_EQ(Pixel(20, 40), 0);
  ExpectViewport(0, 0, getmaxx(), getmaxy(), 0);
}

TEST_F(FrameDraw, FlickerLeavesEveryPixel) {
  uint8_t* p = platform::screen_pixels_mut();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    p[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  std::vector<uint8_t> before = Snapshot();
  Frame f(10, 20, 60, 40, 4);
  setcolor(3);
  f.Flicker();
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(getcolor(), 3);
}

}  // namespace
