#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

struct Key {
  int code;
  int special;
};
Key Ch(char c) { return {static_cast<unsigned char>(c), 0}; }
Key Ext(int scan) { return {scan, 1}; }
const Key kBack{8, 0}, kLeft{75, 1}, kRight{77, 1}, kDel{83, 1};

class SlateTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  // A key arrives as the poll of Message::GetMessage leaves it.
  void Send(Slate& s, Key k) {
    msg.keys = static_cast<signed char>(k.code);
    msg.special_key = static_cast<signed char>(k.special);
    msg.key_used_up = 0;
    s.MessageHandler(msg);
  }
  Message msg;
};

TEST_F(SlateTest, ConstructionSizesTheFieldFromItsText) {
  Slate s(40, 100, "abcdefghijklmn", 1, 7, 1, 3);
  EXPECT_EQ(s.frLeft, 100);
  EXPECT_EQ(s.frTop, 40);
  EXPECT_EQ(s.frRight, 218);
  EXPECT_EQ(s.frBottom, 54);
  EXPECT_EQ(s.windowsize, 14);
  EXPECT_EQ(s.current, 0);
  EXPECT_STREQ(s.frName, "sl");
  EXPECT_EQ(s.GetTextColor(), 1);
  EXPECT_EQ(s.GetColor(), 7);
  EXPECT_STREQ(s.Text.get(), "abcdefghijklmn");

  Slate big(40, 100, "abc", 20, 2, 2, 0);
  EXPECT_EQ(big.frRight, 148);
  EXPECT_EQ(big.frBottom, 56);
  EXPECT_EQ(big.windowsize, 3);
  EXPECT_EQ(big.GetTextColor(), 15);
  EXPECT_EQ(textwidth("M"), 8);  // text style back to size 1

  Slate clash(40, 100, "x", 5, 5, 1, 3);
  EXPECT_EQ(clash.GetTextColor(), 0);
  EXPECT_EQ(clash.GetColor(), 15);
}

struct KeyCase {
  const char* name;
  const char* start;
  std::vector<Key> keys;
  const char* text;
  int current;
  int used_up;  // key_used_up after the last key
};

TEST_F(SlateTest, KeyTableAndScrolling) {
  const KeyCase cases[] = {
      {"typing into blanks uses them up", "    ", {Ch('a'), Ch('b')}, "ab  ", 2, 1},
      {"typing at the last cell scrolls", "abcd", {kRight, kRight, kRight, Ch('x')}, "bcxd", 3, 1},
      {"backspace at cell 0", "abcd", {kBack}, "abcd", 0, 1},
      {"backspace deletes before the cursor", "abcd", {kRight, kRight, kBack}, "acd", 1, 1},
      {"delete at the cursor", "abcd", {kRight, kDel}, "acd", 1, 1},
      {"right stops at the last cell",
       "abcd",
       {kRight, kRight, kRight, kRight, kRight},
       "abcd",
       3,
       1},
      {"left stops at cell 0", "abcd", {kRight, kLeft, kLeft}, "abcd", 0, 1},
      {"cursor past a shortened text appends",
       "abcd",
       {kDel, kDel, kDel, kRight, kRight, Ch('x')},
       "dx",
       3,
       1},
      {"typing at the last cell of a short text",
       "abcd",
       {kDel, kDel, kRight, kRight, kRight, Ch('x')},
       "dx ",
       3,
       1},
      {"home, end, up and down do nothing",
       "abcd",
       {kRight, Ext(71), Ext(79), Ext(72), Ext(80)},
       "abcd",
       1,
       1},
      {"control code left unconsumed", "abcd", {Key{1, 0}}, "abcd", 0, 0},
      {"code 127 left unconsumed", "abcd", {Key{127, 0}}, "abcd", 0, 0},
      {"code above 127 left unconsumed", "abcd", {Key{200, 0}}, "abcd", 0, 0},
      {"backspace with a stale special flag", "abcd", {kRight, kRight, Key{8, 1}}, "acd", 1, 1},
      // A special flag left over from an earlier key turns letters into scan codes.
      {"stale flag: M moves right", "abcd", {Ext('M')}, "abcd", 1, 1},
      {"stale flag: S deletes", "abcd", {Ext('S')}, "bcd", 0, 1},
      {"stale flag: other letters are swallowed", "abcd", {Ext('q'), Ch('q')}, "qabc", 1, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    Slate s(40, 100, c.start, 1, 7, 1, 3);
    for (Key k : c.keys) Send(s, k);
    EXPECT_STREQ(s.Text.get(), c.text);
    EXPECT_EQ(s.current, c.current);
    EXPECT_EQ(msg.key_used_up, c.used_up);
    EXPECT_EQ(msg.special_key, c.keys.back().special && c.used_up == 0 ? 1 : 0);
    EXPECT_LE(s.Text.len(), s.windowsize);
  }
}

TEST_F(SlateTest, FourteenBlankFieldGivesTheTypedValue) {
  Slate s(40, 100, "              ", 1, 7, 1, 3);
  for (char c : std::string("hello world")) Send(s, Ch(c));
  EXPECT_EQ(s.Text.len(), 14);
  EXPECT_EQ(s.current, 11);
  char* v = s.value();
  EXPECT_STREQ(v, "hello world");
  EXPECT_EQ(v, s.Text.get());  // trimmed in place
  EXPECT_EQ(s.Text.len(), 11);

  Slate blanks(40, 100, "   ", 1, 7, 1, 3);
  EXPECT_STREQ(blanks.value(), "");
}

TEST_F(SlateTest, EmptyFieldKeepsNoText) {
  Slate s(40, 100, "", 1, 7, 1, 3);
  EXPECT_EQ(s.windowsize, 0);
  Send(s, Ch('a'));
  Send(s, Ch('b'));
  Send(s, kBack);
  Send(s, kRight);
  EXPECT_EQ(s.Text.len(), 0);
  EXPECT_EQ(s.current, 0);
  EXPECT_STREQ(s.value(), "");
}

TEST_F(SlateTest, HandlerRedrawsAndDrawsTheCursor) {
  Slate s(40, 100, "abcd", 0, 7, 1, 3);
  const uint8_t* underscore = platform::font_glyph('_');
  int row = 7;
  while (row > 0 && underscore[row] == 0) --row;
  ASSERT_NE(underscore[row], 0);
  int col = 0;
  while (!(underscore[row] & (0x80 >> col))) ++col;

  Send(s, kRight);
  Send(s, kRight);
  // Field filled, text drawn, cursor after two characters in light red.
  EXPECT_EQ(Pixel(s.frRight, s.frBottom), 7);
  EXPECT_EQ(Pixel(100 + 3 + 16 + col, 40 + 3 + row), 12);

  // An ignored key stays pending, so every call redraws the field.
  putpixel(s.frRight - 1, s.frBottom - 1, 2);
  Send(s, Key{1, 0});
  EXPECT_EQ(Pixel(s.frRight - 1, s.frBottom - 1), 7);
  putpixel(s.frRight - 1, s.frBottom - 1, 2);
  s.MessageHandler(msg);
  EXPECT_EQ(Pixel(s.frRight - 1, s.frBottom - 1), 7);
  // A consumed key draws once; the next call with nothing pending draws nothing.
  Send(s, kLeft);
  putpixel(s.frRight - 1, s.frBottom - 1, 2);
  s.MessageHandler(msg);
  EXPECT_EQ(Pixel(s.frRight - 1, s.frBottom - 1), 2);

  Slate red(100, 100, "ab", 12, 7, 1, 3);
  Send(red, kRight);
  EXPECT_EQ(Pixel(100 + 3 + 8 + col, 100 + 3 + row), 11);
  // Cursor after the last character when it stands past a shortened text.
  Slate shortened(200, 100, "abcd", 0, 7, 1, 3);
  for (Key k : {kDel, kDel, kDel, kRight, kRight}) Send(shortened, k);
  EXPECT_EQ(shortened.current, 2);
  EXPECT_EQ(Pixel(100 + 3 + 8 + col, 200 + 3 + row), 12);
}

TEST_F(SlateTest, DrawIsClippedAndRestoresState) {
  Slate s(40, 100, "WWWW", 1, 7, 2, 3);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  rect clip{40, 60, 100, 120};  // only the left part of the field
  s.Draw(&clip);
  int inside = 0, outside = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (Pixel(x, y) == 0) continue;
      (x >= 100 && x <= 120 && y >= 40 && y <= 60) ? ++inside : ++outside;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);
  viewporttype vp;
  getviewsettings(&vp);
  EXPECT_EQ(vp.clip, 0);
  EXPECT_EQ(textwidth("M"), 8);

  s.Draw(nullptr);
  int text = 0;
  for (int x = s.frLeft; x <= s.frRight; ++x)
    for (int y = s.frTop; y <= s.frBottom; ++y) text += Pixel(x, y) == 1;
  EXPECT_GT(text, 0);
  EXPECT_EQ(Pixel(s.frRight, s.frBottom), 7);
}

}  // namespace
