// The shared input record: what one poll takes from the keyboard and the
// mouse, and the status line it prints.
#include "message/message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"

namespace {

// The text of console row `row` (1-based), read back glyph by glyph from the
// screen; the console draws light grey on black.
std::string console_row(int row) {
  // Reads by comparing pixels with the font, so a test sees what was really drawn. Text in another
  // colour than 7 leaves no set bits in its cell.
  std::string text;
  const uint8_t* px = platform::screen_pixels();
  for (int col = 0; col < platform::kScreenWidth / 8; ++col) {
    // One byte for each pixel line, with the leftmost pixel in bit 0x80. Row 3, column 2 covers y
    // 16 to 23 and x 16 to 23.
    uint8_t cell[8] = {};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (px[((row - 1) * 8 + y) * platform::kScreenWidth + col * 8 + x] == 7)
          cell[y] |= 0x80 >> x;
    // Stays when no glyph from 32 to 126 matches, so an unreadable cell looks the same as a
    // printed question mark.
    char found = '?';
    for (int c = 32; c < 127; ++c)
      if (std::memcmp(platform::font_glyph(static_cast<unsigned char>(c)), cell, 8) == 0) {
        found = static_cast<char>(c);
        break;
      }
    text += found;
  }
  return text;
}

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  // A failed assertion here leaves only this helper; the test that called it runs on.
  void Play(const char* script) { ASSERT_TRUE(platform::play_script_text(script)); }
};

TEST_F(MessageTest, ConstructorStartsWithNoKeyAndNoSelection) {
  Message msg;
  // The code 1 is no waiting key: key_used_up is already 1, and that flag tells whether a key is
  // still to be handled.
  EXPECT_EQ(msg.keys, 1);
  EXPECT_EQ(msg.key_used_up, 1);
  EXPECT_EQ(msg.special_key, 0);
  EXPECT_EQ(msg.MenuSelect, NO_MENU_ENTRY);
  EXPECT_EQ(msg.SelectedObject, -1);
  EXPECT_EQ(msg.BackColor, 15);
  EXPECT_STREQ(msg.filename, "canvas.qzt");
  EXPECT_EQ(msg.mode, PAINT);
}

TEST_F(MessageTest, ExtendedKeySetsSpecialKeyWhichLaterKeysLeaveSet) {
  Message msg;
  Play("key left\nkey a\n");
  ASSERT_EQ(msg.GetMessage(), 1);
  EXPECT_EQ(msg.special_key, 1);
  EXPECT_EQ(msg.keys, 75);
  EXPECT_EQ(msg.key_used_up, 0);
  // Set by hand, so that the 0 expected after the next poll can only come from that poll.
  msg.key_used_up = 1;
  ASSERT_EQ(msg.GetMessage(), 1);
  EXPECT_EQ(msg.keys, 'a');
  EXPECT_EQ(msg.key_used_up, 0);
  // The plain letter does not clear the mark, so whoever handles an extended key has to reset it
  // before the next one is read.
  EXPECT_EQ(msg.special_key, 1);
}

TEST_F(MessageTest, OnlyASingleLeftOrRightButtonCounts) {
  struct Case {
    const char* script;
    int button;
    int middle;  // the middle button has a field of its own
  } cases[] = {
      {"move 10 20\ndown left\n", 1, 0},
      {"move 10 20\ndown right\n", 2, 0},
      {"move 10 20\ndown middle\n", 0, 1},
      {"move 10 20\ndown left\ndown right\n", 0, 0},
      {"move 10 20\ndown left\ndown middle\n", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Message msg;
    Play(c.script);
    while (platform::script_steps_left() > 0) msg.GetMessage();
    EXPECT_EQ(msg.mouseButton, c.button);
    EXPECT_EQ(msg.middleButton, c.middle);
    EXPECT_EQ(msg.mouseH, 10);
    EXPECT_EQ(msg.mouseV, 20);
  }
}

// A middle press is new at its first poll only.
TEST_F(MessageTest, AMiddlePressIsNewOnce) {
  Message msg;
  Play("move 10 20\ndown middle\nwait 1\nup middle\ndown middle\n");
  // One entry for each script step: the move, the press, the wait with the button still held, the
  // release, and the second press, which is new again.
  const bool want[] = {false, true, false, false, true};
  for (bool w : want) {
    ASSERT_EQ(msg.GetMessage(), 1);
    EXPECT_EQ(msg.NewMiddlePress(), w);
  }
}

TEST_F(MessageTest, WithQuitSetAPollTakesTheKeyButNotTheMouse) {
  Message msg;
  msg.quit = 1;
  Play("move 30 40\nkey x\n");
  EXPECT_EQ(msg.GetMessage(), 0);
  // The first poll meets the move and the second the key. Both return 0, yet the key is stored.
  EXPECT_EQ(msg.GetMessage(), 0);
  EXPECT_EQ(msg.keys, 'x');
  EXPECT_EQ(msg.mouseH, 0);
  EXPECT_EQ(msg.mouseV, 0);
}

TEST_F(MessageTest, StatusLineShowsDistanceFromThePressWhileAButtonIsDown) {
  Message msg;
  std::strcpy(msg.filename, "pic.bmp");
  msg.oldH = 200;
  msg.oldV = 100;
  msg.mouseH = 250;
  msg.mouseV = 90;
  msg.mouseButton = 1;
  // The line ends in 11 spaces, which cover what a longer earlier line would leave behind.
  const std::string blanks(11, ' ');
  msg.ShowMessage();
  // With the button down the numbers are offsets from oldH and oldV: 250 - 200 = 50 and 90 - 100 =
  // -10. With it up they are the position itself.
  std::string line = "file is: pic.bmp, mouse x = 50, y = -10; button is 1" + blanks;
  EXPECT_EQ(console_row(3).substr(1, line.size()), line);
  msg.mouseButton = 0;
  msg.ShowMessage();
  line = "file is: pic.bmp, mouse x = 250, y = 90; button is 0" + blanks;
  EXPECT_EQ(console_row(3).substr(1, line.size()), line);
}

TEST_F(MessageTest, EachPollKeepsThePointerOfThePollBefore) {
  Message msg;
  Play("move 10 20\ndown left\nmove 30 40\nup left\n");
  // Each row's last values repeat the current values of the row above: the third poll moves to 30,
  // 40 while lastH and lastV still hold 10, 20.
  const struct {
    int h, v, button, lastH, lastV, lastButton;
  } polls[] = {
      {10, 20, 0, 0, 0, msg.mouseButton},  // the first poll follows the mouse reset
      {10, 20, 1, 10, 20, 0},
      {30, 40, 1, 10, 20, 1},
      {30, 40, 0, 30, 40, 1},
  };
  for (const auto& p : polls) {
    ASSERT_EQ(msg.GetMessage(), 1);
    EXPECT_EQ(msg.mouseH, p.h);
    EXPECT_EQ(msg.mouseV, p.v);
    EXPECT_EQ(msg.mouseButton, p.button);
    EXPECT_EQ(msg.lastH, p.lastH);
    EXPECT_EQ(msg.lastV, p.lastV);
    EXPECT_EQ(msg.lastButton, p.lastButton);
  }
}

TEST_F(MessageTest, RefreshingTheStatusLineDrawsOnlyWhereOneIsShown) {
  Message msg;
  msg.mouseH = 250;
  msg.mouseV = 90;
  msg.mouseButton = 0;
  const std::string blank = console_row(3);
  // Nothing has been shown for this record yet, so the refresh must leave the row as it was; after
  // ShowMessage the same call redraws it with the new mouseH.
  msg.RefreshStatus();
  EXPECT_EQ(console_row(3), blank) << "a record that shows no status line";
  msg.ShowMessage();
  msg.mouseH = 12;
  msg.RefreshStatus();
  const std::string line = "file is: canvas.qzt, mouse x = 12, y = 90; button is 0";
  EXPECT_EQ(console_row(3).substr(1, line.size()), line);
}

}  // namespace
