/*
 * Checks a one-line text field: its size and colours, its answers to keys and clicks, and what it
 * paints. Send loads one key into the fixture's message and calls the field's handler; the tests
 * then read the text, the caret, the scroll position and whether the key was taken. The
 * constructor's text sets how many cells are shown, while MakeField sets how many characters are
 * kept. The caret needs a cell of its own, so with the caret after the last character n cells show
 * at most n - 1 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

// An ordinary key carries its character code with special 0, an extended key a scan code with
// special 1, so 75 is the letter K in the first form and the left arrow in the second.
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
    // Narrowing to signed char turns codes above 127 negative: 200 arrives as -56. The flags are
    // set anew for each key because msg lives through the whole test and still holds what the last
    // key left.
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
  // The width is 14 characters of 8 pixels plus a margin of 3 on both sides: 100 + 112 + 6 = 218.
  // The height is 8 + 6, which gives 54.
  EXPECT_EQ(s.frRight, 218);
  EXPECT_EQ(s.frBottom, 54);
  EXPECT_EQ(s.windowsize, 14);
  EXPECT_EQ(s.current, 0);
  EXPECT_STREQ(s.frName, "sl");
  EXPECT_EQ(s.GetTextColor(), 1);
  EXPECT_EQ(s.GetColor(), 7);
  EXPECT_STREQ(s.Text.get(), "abcdefghijklmn");

  Slate big(40, 100, "abc", 20, 2, 2, 0);
  // Size 2 doubles the cell to 16 pixels and the margin is 0: 100 + 3 * 16 = 148. Text colour 20
  // is held to 15.
  EXPECT_EQ(big.frRight, 148);
  EXPECT_EQ(big.frBottom, 56);
  EXPECT_EQ(big.windowsize, 3);
  EXPECT_EQ(big.GetTextColor(), 15);
  EXPECT_EQ(textwidth("M"), 8);  // text style back to size 1

  // Text in the field's own colour could not be read, so the pair becomes 0 on 15.
  Slate clash(40, 100, "x", 5, 5, 1, 3);
  EXPECT_EQ(clash.GetTextColor(), 0);
  EXPECT_EQ(clash.GetColor(), 15);
}

// A field of four cells keeping up to `limit` characters, typed into from
// empty: "abcd" are typed first, then the keys of the case.
struct KeyCase {
  const char* name;
  int limit;
  std::vector<Key> keys;
  const char* text;
  int current;
  int first;    // the first character shown
  int used_up;  // key_used_up after the last key
  bool refused;
};

std::vector<Key> Typed(const char* text) {
  std::vector<Key> keys;
  for (const char* c = text; *c != '\0'; ++c) keys.push_back(Ch(*c));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Key kHome{71, 1}, kEnd{79, 1};

TEST_F(SlateTest, KeyTableAndScrolling) {
  // With four cells the caret stands at most three places after first: abcd puts current at 4 and
  // first at 1, abcdefgh gives 8 and 5. A shorter text also lowers first, to length - 3 but not
  // below 0, so deleting down to ab brings it back to 0.
  const KeyCase cases[] = {
      {"typing fills the cells, the caret scrolls one on", 10, {}, "abcd", 4, 1, 1, false},
      {"typing on keeps every character", 10, Typed("efgh"), "abcdefgh", 8, 5, 1, false},
      {"past the limit a character is refused", 6, Typed("efgh"), "abcdef", 6, 3, 1, true},
      {"an edit after a refusal clears the mark", 6, Typed("efg") + std::vector<Key>{kBack},
       "abcde", 5, 2, 1, false},
      {"typing in the middle inserts", 10, std::vector<Key>{kLeft, kLeft} + Typed("x"), "abxcd", 3,
       1, 1, false},
      {"home scrolls back to the start", 10, std::vector<Key>{kHome}, "abcd", 0, 0, 1, false},
      {"end after home", 10, std::vector<Key>{kHome, kEnd}, "abcd", 4, 1, 1, false},
      {"left stops at the start", 10, std::vector<Key>(6, kLeft), "abcd", 0, 0, 1, false},
      {"right stops after the last character", 10,
       std::vector<Key>{kHome, kRight, kRight, kRight, kRight, kRight, kRight}, "abcd", 4, 1, 1,
       false},
      {"backspace deletes before the caret", 10, std::vector<Key>{kLeft, kBack}, "abd", 2, 0, 1,
       false},
      {"backspace at the start changes nothing", 10, std::vector<Key>{kHome, kBack}, "abcd", 0, 0,
       1, false},
      {"delete at the caret", 10, std::vector<Key>{kHome, kDel}, "bcd", 0, 0, 1, false},
      {"delete after the last character", 10, std::vector<Key>{kDel}, "abcd", 4, 1, 1, false},
      {"a shortened text is pulled back into the cells", 10, std::vector<Key>{kBack, kBack}, "ab",
       2, 0, 1, false},
      {"up and down do nothing", 10, std::vector<Key>{kLeft, Ext(72), Ext(80)}, "abcd", 3, 1, 1,
       false},
      {"control code left unconsumed", 10, std::vector<Key>{Key{1, 0}}, "abcd", 4, 1, 0, false},
      {"code 127 left unconsumed", 10, std::vector<Key>{Key{127, 0}}, "abcd", 4, 1, 0, false},
      {"code above 127 left unconsumed", 10, std::vector<Key>{Key{200, 0}}, "abcd", 4, 1, 0, false},
      {"backspace with a stale special flag", 10, std::vector<Key>{kLeft, Key{8, 1}}, "abcd", 3, 1,
       1, false},
      // A special flag left over from an earlier key turns letters into scan codes.
      {"stale flag: K moves left", 10, std::vector<Key>{Ext('K')}, "abcd", 3, 1, 1, false},
      {"stale flag: S deletes", 10, std::vector<Key>{kHome, Ext('S')}, "bcd", 0, 0, 1, false},
      {"stale flag: other letters are swallowed", 10, std::vector<Key>{Ext('q'), Ch('q')}, "abcdq",
       5, 2, 1, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    Slate s(40, 100, "    ", 1, 7, 1, 3);
    s.MakeField(c.limit);
    for (Key k : Typed("abcd") + c.keys) Send(s, k);
    EXPECT_STREQ(s.Text.get(), c.text);
    EXPECT_EQ(s.current, c.current);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(msg.key_used_up, c.used_up);
    // The first case has no keys of its own, and back() on an empty vector is undefined. A key
    // that is taken must also clear special_key.
    const bool last_special = !c.keys.empty() && c.keys.back().special;
    EXPECT_EQ(msg.special_key, last_special && c.used_up == 0 ? 1 : 0);
    EXPECT_EQ(s.refused, c.refused);
  }
}

TEST_F(SlateTest, ALongTextScrollsAndIsKeptWhole) {
  Slate s(40, 100, "              ", 1, 7, 1, 3);
  s.MakeField(4095);
  const std::string typed = "The quick brown fox jumps over the lazy dog 0123456789";
  for (char c : typed) Send(s, Ch(c));
  EXPECT_EQ(s.Text.len(), static_cast<int>(typed.size()));
  // The 54 characters meet 14 cells: the caret takes the last one and 13 characters stand before
  // it, so first is 41.
  EXPECT_EQ(s.first, static_cast<int>(typed.size()) - 13);
  // The cells show the end of the text, the caret in the last one.
  s.Draw(nullptr);
  int inked = 0;
  for (int x = s.frLeft; x <= s.frRight; ++x)
    for (int y = s.frTop; y <= s.frBottom; ++y) inked += Pixel(x, y) == 1;
  EXPECT_GT(inked, 0);
  char* v = s.value();
  EXPECT_EQ(std::string(v), typed);

  Slate blanks(40, 100, "   ", 1, 7, 1, 3);
  blanks.MakeField(10);
  for (char c : std::string("  a b  ")) Send(blanks, Ch(c));
  EXPECT_STREQ(blanks.value(), "a b");  // trimmed in place
  EXPECT_EQ(blanks.Text.len(), 3);
}

TEST_F(SlateTest, FieldOfNoCellsKeepsNoText) {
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

TEST_F(SlateTest, HandlerDrawsTheCaretAndTheRefusal) {
  Slate s(40, 100, "    ", 0, 7, 1, 3);
  s.MakeField(5);
  const uint8_t* underscore = platform::font_glyph('_');
  // Look up a pixel the caret glyph really inks, its lowest used row and then its leftmost set
  // bit, so the checks do not depend on the font's shape. The ASSERT on the row guarantees that
  // the column loop ends.
  int row = 7;
  while (row > 0 && underscore[row] == 0) --row;
  ASSERT_NE(underscore[row], 0);
  int col = 0;
  while (!(underscore[row] & (0x80 >> col))) ++col;

  for (char c : std::string("ab")) Send(s, Ch(c));
  // Field filled, text drawn, caret after two characters in light red.
  EXPECT_EQ(Pixel(s.frRight, s.frBottom), 7);
  EXPECT_EQ(Pixel(100 + 3 + 16 + col, 40 + 3 + row), 12);

  // A key the field does not take draws nothing and stays pending.
  putpixel(s.frRight - 1, s.frBottom - 1, 2);
  // A redraw would fill the field with colour 7 and wipe out the pixel just set to 2, so its
  // survival shows that the handler painted nothing.
  Send(s, Key{1, 0});
  EXPECT_EQ(Pixel(s.frRight - 1, s.frBottom - 1), 2);
  EXPECT_EQ(msg.key_used_up, 0);

  // Full: the sixth character is refused and the rim turns light red; the
  // next edit that is taken puts the rim back.
  for (char c : std::string("cdef")) Send(s, Ch(c));
  EXPECT_STREQ(s.Text.get(), "abcde");
  EXPECT_EQ(Pixel(s.frLeft, s.frTop + 5), 12);
  Send(s, kBack);
  EXPECT_EQ(Pixel(s.frLeft, s.frTop + 5), 7);

  // The caret is normally drawn in 12, which is this field's text colour, so it switches to 11 to
  // stay distinct.
  Slate red(100, 100, "  ", 12, 7, 1, 3);
  red.MakeField(2);
  Send(red, Ch('a'));
  EXPECT_EQ(Pixel(100 + 3 + 8 + col, 100 + 3 + row), 11);
}

TEST_F(SlateTest, AClickPlacesTheCaretAtTheNearestCharacter) {
  Slate s(40, 100, "      ", 0, 7, 1, 3);
  s.MakeField(100);
  for (char c : std::string("abcdefghij")) Send(s, Ch(c));
  ASSERT_EQ(s.first, 5);  // "fghij" and the caret's cell are shown
  const struct {
    int x;
    int current;
  } cases[] = {
      {s.frLeft, 5},             // before the first shown character
      {100 + 3 + 8 * 2 + 1, 7},  // on the third shown one: before it
      {100 + 3 + 8 * 2 + 6, 8},  // its right half: after it
      {s.frRight, 10},           // past the text: after the last
  };
  // The cases build on each other: first must stay 5 as the caret moves, since positions count
  // from it. Cell 2 gives 7, or 8 beyond its middle. At frRight the click is 51 pixels into the
  // text area, six cells on, but the caret stops at the text length, 10.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    s.CaretAt(c.x);
    EXPECT_EQ(s.current, c.current);
  }
  Send(s, kHome);
  s.CaretAt(100 + 3 + 8 * 3 + 1);
  EXPECT_EQ(s.current, 3);
  Send(s, Ch('X'));
  EXPECT_STREQ(s.Text.get(), "abcXdefghij");
}

TEST_F(SlateTest, DrawIsClippedAndRestoresState) {
  Slate s(40, 100, "WWWW", 1, 7, 2, 3);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  // The bounds go top, bottom, left, right, matching the rows 40 to 60 and columns 100 to 120
  // tested below.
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
  // Clipping was on before the call and is expected to be off after it; the field's text size 2
  // must not linger either, so M is 8 wide again.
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
