/*
 * Checks how a Button answers messages sent straight to its handler, without a container. State
 * carries over from one message to the next, so the order of calls within a test matters. Results
 * are read from the button's getters and from screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

class ButtonTest : public ::testing::Test {
 protected:
  // Pixels and the drawing position are shared by the tests, so each starts from reset graphics.
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(ButtonTest, NewButtonIsUnpressedWithNoValue) {
  Button b(10, 10, 40, 40, 3);
  EXPECT_STREQ(b.frName, "bt");
  EXPECT_EQ(b.Pressed(), 0);
  EXPECT_EQ(b.value(), nullptr);
  b.Press();
  EXPECT_EQ(b.Pressed(), 1);
  b.UnPress();
  EXPECT_EQ(b.Pressed(), 0);
}

TEST_F(ButtonTest, HeldButtonAlternatesBetweenPressAndRelease) {
  Button b(10, 10, 40, 40, 3);
  Message msg;
  msg.mouseButton = 1;
  msg.mouseH = 20;
  msg.mouseV = 25;
  msg.DrawColor = 6;

  b.MessageHandler(msg);  // takes the drawing colour, redraws, presses
  EXPECT_EQ(b.GetColor(), 6);
  EXPECT_EQ(b.Pressed(), 1);
  EXPECT_EQ(Pixel(10, 10), 6);
  EXPECT_EQ(Pixel(40, 40), 6);
  EXPECT_EQ(getx(), 20);
  EXPECT_EQ(gety(), 25);

  // Blanks one pixel inside the button as a marker: it stays 0 unless the handler redraws, and
  // turns 9 on the next press.
  putpixel(25, 25, 0);
  msg.DrawColor = 9;
  b.MessageHandler(msg);  // still held: only releases, draws nothing
  EXPECT_EQ(b.Pressed(), 0);
  EXPECT_EQ(b.GetColor(), 6);
  EXPECT_EQ(Pixel(25, 25), 0);

  b.MessageHandler(msg);  // presses and redraws again
  EXPECT_EQ(b.Pressed(), 1);
  EXPECT_EQ(Pixel(25, 25), 9);

  msg.mouseButton = 0;
  b.MessageHandler(msg);
  EXPECT_EQ(b.Pressed(), 0);
}

TEST_F(ButtonTest, OutOfRangeDrawColourIsIgnored) {
  Button b(10, 10, 40, 40, 3);
  Message msg;
  msg.mouseButton = 2;
  // Colours run from 0 to 15, so 16 is the first value refused; the press and redraw still happen,
  // in the old colour 3.
  msg.DrawColor = 16;
  b.MessageHandler(msg);
  EXPECT_EQ(b.GetColor(), 3);
  EXPECT_EQ(b.Pressed(), 1);
  EXPECT_EQ(Pixel(20, 20), 3);
}

}  // namespace
