#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

// The palette as the main program builds it on a 640 x 480 screen.
constexpr int kTop = 479 - 47, kLeft = 49, kRight = 639 - 19, kBottom = 479 - 9;
constexpr int kPotTop = kTop + 4, kPotBottom = kBottom - 4;
constexpr int kMidV = (kPotTop + kPotBottom) / 2;
int PotLeft(int i) { return kLeft + 4 + 32 * i; }
int PotRight(int i) { return PotLeft(i) + 28; }
int PotMid(int i) { return PotLeft(i) + 14; }
constexpr int kIndLeft = kLeft + 526, kIndRight = kLeft + 554;

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    pal = new PALETTE(kTop, kLeft, kRight, kBottom, 3);
  }
  void TearDown() override { delete pal; }

  // One poll of the main loop: the palette sees it only with the pointer inside.
  void Poll(int x, int y, int button) {
    msg.mouseH = static_cast<short>(x);
    msg.mouseV = static_cast<short>(y);
    msg.mouseButton = static_cast<short>(button);
    if (pal->U(x, y)) pal->MessageHandler(msg);
  }
  void Click(int pot, int button = 1) {
    Poll(PotMid(pot), kMidV, button);
    Poll(PotMid(pot), kMidV, 0);
  }
  static int PotOutline(int i) { return Pixel(PotLeft(i), kPotTop); }
  static int IndicatorFill() { return Pixel(kIndLeft + 14, kMidV); }

  PALETTE* pal = nullptr;
  Message msg;
};

TEST_F(PaletteTest, LayoutColoursAndOutlines) {
  ASSERT_EQ(pal->counter, 17);
  EXPECT_STREQ(pal->frName, "bc");
  EXPECT_EQ(Pixel(kLeft, kTop), 15);
  EXPECT_EQ(Pixel(kRight, kBottom), 15);
  EXPECT_EQ(Pixel(kLeft + 2, kMidV), 3);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pal->mybuttons[i]->GetColor(), i);
    EXPECT_EQ(pal->mybuttons[i]->frLeft, PotLeft(i));
    EXPECT_EQ(pal->mybuttons[i]->frRight, PotRight(i));
    EXPECT_EQ(Pixel(PotMid(i), kMidV), i);
    EXPECT_EQ(PotOutline(i), 1);
    EXPECT_EQ(Pixel(PotRight(i), kPotBottom), 1);
    EXPECT_EQ(Pixel(PotRight(i) + 2, kMidV), 3);  // the 4-pixel gap
  }
  Button* ind = pal->mybuttons[16];
  EXPECT_EQ(ind->frLeft, kIndLeft);
  EXPECT_EQ(ind->frRight, kIndRight);
  EXPECT_EQ(ind->frTop, kPotTop);
  EXPECT_EQ(ind->frBottom, kPotBottom);
  EXPECT_EQ(IndicatorFill(), 0);
  EXPECT_EQ(Pixel(kIndLeft, kPotTop), 1);
  EXPECT_EQ(Pixel(kIndLeft - 5, kMidV), 3);
}

TEST_F(PaletteTest, ChoosingMarksThePotAndUpdatesTheIndicator) {
  Click(4);
  EXPECT_EQ(msg.DrawColor, 4);
  EXPECT_EQ(PotOutline(4), 15);
  EXPECT_EQ(PotOutline(0), 1);  // no pot carried the mark before
  EXPECT_EQ(pal->mybuttons[16]->GetColor(), 4);
  EXPECT_EQ(IndicatorFill(), 4);
  EXPECT_EQ(Pixel(kIndLeft, kPotTop), 0);

  Click(9, 2);  // the right button chooses too
  EXPECT_EQ(msg.DrawColor, 9);
  EXPECT_EQ(PotOutline(9), 15);
  EXPECT_EQ(PotOutline(4), 1);
  EXPECT_EQ(IndicatorFill(), 9);
  for (int i = 0; i < 16; ++i)
    if (i != 9) {
      EXPECT_EQ(PotOutline(i), 1) << i;
    }
}

TEST_F(PaletteTest, ChoosingTheCurrentColourChangesNothing) {
  Click(0);
  EXPECT_EQ(msg.DrawColor, 0);
  EXPECT_EQ(PotOutline(0), 1);
  EXPECT_EQ(Pixel(kIndLeft, kPotTop), 1);  // indicator not redrawn

  Click(6);
  putpixel(kIndLeft + 3, kMidV, 2);  // would vanish if the indicator were redrawn
  Click(6);
  EXPECT_EQ(msg.DrawColor, 6);
  EXPECT_EQ(PotOutline(6), 15);
  EXPECT_EQ(Pixel(kIndLeft + 3, kMidV), 2);
}

TEST_F(PaletteTest, APotActsOncePerPress) {
  Poll(PotMid(4), kMidV, 1);
  ASSERT_EQ(msg.DrawColor, 4);
  Poll(PotMid(4), kMidV, 1);  // held: nothing more
  EXPECT_EQ(pal->mybuttons[4]->Pressed(), 1);
  // Dragged off and released over another pot: pot 4 stays pressed.
  Poll(PotMid(7), kMidV, 0);
  EXPECT_EQ(msg.DrawColor, 4);
  EXPECT_EQ(pal->mybuttons[4]->Pressed(), 1);
  Click(2);
  ASSERT_EQ(msg.DrawColor, 2);
  Poll(PotMid(4), kMidV, 1);  // still pressed from before: does nothing
  EXPECT_EQ(msg.DrawColor, 2);
  Poll(PotMid(4), kMidV, 0);  // a poll with no button releases it
  Poll(PotMid(4), kMidV, 1);
  EXPECT_EQ(msg.DrawColor, 4);
  EXPECT_EQ(PotOutline(4), 15);
  EXPECT_EQ(PotOutline(2), 1);
}

TEST_F(PaletteTest, GapsAndEdgesChooseNothing) {
  Poll(PotRight(3) + 2, kMidV, 1);  // between pots
  Poll(PotLeft(5), kMidV, 1);       // on a pot's edge
  Poll(kIndLeft + 14, kMidV, 1);    // the indicator is never dispatched
  EXPECT_EQ(msg.DrawColor, 0);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(pal->mybuttons[i]->Pressed(), 0) << i;
}

// A colour chosen elsewhere (a shortcut, a picker) is shown the same way as a
// click on its pot shows it, with the pointer nowhere near the palette.
TEST_F(PaletteTest, ShowColourMarksAColourChosenElsewhere) {
  const struct {
    int colour;
    int marked;  // the pot with the white mark afterwards; -1: none
  } steps[] = {{0, -1}, {7, 7}, {12, 12}, {12, 12}, {0, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.colour);
    pal->ShowColour(step.colour);
    EXPECT_EQ(IndicatorFill(), step.colour);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PotOutline(i), i == step.marked ? 15 : 1) << i;
  }
  // Clicking afterwards moves the mark on from the shown colour.
  msg.DrawColor = 0;
  Click(3);
  EXPECT_EQ(PotOutline(3), 15);
  EXPECT_EQ(PotOutline(0), 1);
}

}  // namespace
