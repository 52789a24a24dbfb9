// The script player in process: one step per poll, what each step leaves for
// the program to read, and screenshots taken between steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse_service.h"
#include "platform/screen.h"
#include "tests/support/support.h"

namespace {

struct Mouse {
  int x, y, buttons;
  bool operator==(const Mouse&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Mouse& m) {
  return o << "(" << m.x << ", " << m.y << ") buttons " << m.buttons;
}

Mouse read_mouse_service() {
  REGS r{};
  r.x.ax = 3;
  int86(MOUSE_INT, &r, &r);
  return {r.x.cx, r.x.dx, r.x.bx};
}

class ScriptPlayer : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  void TearDown() override { platform::play_script_text(""); }
};

TEST_F(ScriptPlayer, EachPollTakesOneStepAndAClickTakesThree) {
  ASSERT_TRUE(
      platform::play_script_text("move 10 20\ndown right\nclick 30 40\nup\nwait 2\nmove 1 1\n"));
  EXPECT_EQ(platform::script_steps_left(), 9);
  const Mouse expected[] = {
      {10, 20, 0}, {10, 20, 2},               // move, down right
      {30, 40, 2}, {30, 40, 3}, {30, 40, 2},  // click: move, down left, up left
      {30, 40, 0},                            // up releases every button
      {30, 40, 0}, {30, 40, 0},               // wait 2
      {1, 1, 0},
  };
  for (const Mouse& m : expected) {
    platform::poll_input();
    EXPECT_EQ(read_mouse_service(), m);
  }
  EXPECT_EQ(platform::script_steps_left(), 0);
  // Used up: further polls change nothing and do not end the process.
  platform::poll_input();
  EXPECT_EQ(read_mouse_service(), (Mouse{1, 1, 0}));
}

// Shift is held from `down shift` to `up shift`, whatever the buttons do; an
// `up` that names nothing releases the buttons only.
TEST_F(ScriptPlayer, ShiftIsHeldFromDownShiftToUpShift) {
  ASSERT_TRUE(platform::play_script_text("down shift\ndown\nup\nup shift\n"));
  const struct {
    int buttons;
    int shift;
  } expected[] = {{0, 1}, {1, 1}, {0, 1}, {0, 0}};
  for (const auto& e : expected) {
    platform::poll_input();
    EXPECT_EQ(read_mouse_service().buttons, e.buttons);
    EXPECT_EQ(shift_key_held(), e.shift);
  }
}

TEST_F(ScriptPlayer, AKeyIsPendingFromItsPollOn) {
  ASSERT_TRUE(platform::play_script_text("key a\nkey left\nwait 1\n"));
  EXPECT_FALSE(kbhit());
  platform::poll_input();
  ASSERT_TRUE(kbhit());
  platform::poll_input();  // the second key queues behind the first
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 75);
  EXPECT_FALSE(kbhit());
}

TEST_F(ScriptPlayer, ShotTakesNoStepAndShowsTheScreenBeforeTheNextStep) {
  char dir[] = "/tmp/ribshot-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string png = std::string(dir) + "/a.png";
  ASSERT_TRUE(platform::play_script_text(("move 5 5\nshot " + png + "\nmove 6 6\n").c_str()));
  EXPECT_EQ(platform::script_steps_left(), 2);
  platform::poll_input();
  EXPECT_EQ(read_mouse_service(), (Mouse{5, 5, 0}));
  // What the program draws after a step is in the shot taken before the next.
  putpixel(3, 2, 12);
  setrgbpalette(12, 10, 20, 30);
  platform::poll_input();
  EXPECT_EQ(read_mouse_service(), (Mouse{6, 6, 0}));
  putpixel(4, 2, 9);  // drawn after the shot

  ribtest::PngImage image;
  std::string error;
  ASSERT_TRUE(ribtest::read_png(png, &image, &error)) << error;
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.at(3, 2), 12);
  EXPECT_EQ(image.at(4, 2), 0);
  EXPECT_EQ(image.palette[12], (std::array<uint8_t, 3>{10, 20, 30}));
  EXPECT_EQ(image.palette[9], (std::array<uint8_t, 3>{85, 85, 255}));
  std::remove(png.c_str());
  rmdir(dir);
}

TEST_F(ScriptPlayer, ABadScriptIsRefusedWithItsLineAndKeepsNothing) {
  std::string error;
  EXPECT_FALSE(platform::play_script_text("move 1 1\nwiggle\n", &error));
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}

TEST_F(ScriptPlayer, GetchWaitsForTheNextScriptedKey) {
  ASSERT_TRUE(platform::play_script_text("wait 3\nkey z\n"));
  EXPECT_EQ(getch(), 'z');
  EXPECT_EQ(platform::script_steps_left(), 0);
}

}  // namespace
