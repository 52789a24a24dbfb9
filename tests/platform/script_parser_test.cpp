// The script language: what each line turns into, and which lines are refused
// with which line number.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/script.h"

using platform::script::ParseError;
using platform::script::Step;
using platform::script::StepKind;

namespace {

// A compact picture of a step list, e.g. "M10,20 D1 U1 K97 K0,75 W3 S<a.png>".
std::string describe(const std::vector<Step>& steps) {
  std::ostringstream s;
  for (const Step& st : steps) {
    // The position is 0 until something has been written, so a space goes between steps but not
    // before the first.
    if (s.tellp() > 0) s << ' ';
    switch (st.kind) {
      case StepKind::kMove:
        s << 'M' << st.x << ',' << st.y;
        break;
      case StepKind::kDown:
        // Buttons print as a sum of bits: left 1, right 2, middle 4, shift 8. A bare "up" gives
        // U7, which is 1+2+4 and leaves shift held.
        s << 'D' << st.buttons;
        break;
      case StepKind::kUp:
        s << 'U' << st.buttons;
        break;
      case StepKind::kKey:
        s << 'K' << st.codes[0];
        // The second code is printed only for keys that send two: "key left" gives K0,75, while
        // "key a" gives K97.
        if (st.ncodes == 2) s << ',' << st.codes[1];
        break;
      case StepKind::kWait:
        s << 'W' << st.count;
        break;
      case StepKind::kShot:
        s << "S<" << st.file << '>';
        break;
      case StepKind::kView:
        s << "V<" << st.file << '>';
        break;
    }
  }
  return s.str();
}

// A single character after "key" stands for itself, so "key 5" is 53, but two or more digits are a
// code, so "key 05" is 5. With ctrl a letter becomes its place in the alphabet, z being 26;
// ctrl+shift+z gives 25, the same as ctrl+y. A # is plain text after "key" and "type" but starts a
// comment after "move" and "view".
TEST(ScriptParser, GoodLinesBecomeTheirSteps) {
  struct Case {
    const char* text;
    const char* steps;
  } cases[] = {
      {"move 10 20", "M10,20"},
      {"  move   639\t479  ", "M639,479"},
      {"move 0 0 # corner", "M0,0"},
      {"down", "D1"},
      {"down right", "D2"},
      {"down middle", "D4"},
      {"up", "U7"},
      {"up left", "U1"},
      {"down shift", "D8"},
      {"up shift", "U8"},
      {"click 5 6", "M5,6 D1 U1"},
      {"click 5 6 right", "M5,6 D2 U2"},
      {"click 5 6 middle", "M5,6 D4 U4"},
      {"key a", "K97"},
      {"key #", "K35"},
      {"key 5", "K53"},
      {"key 05", "K5"},
      {"key 200", "K200"},
      {"key enter", "K13"},
      {"key ESC", "K27"},
      {"key tab", "K9"},
      {"key backspace", "K8"},
      {"key space", "K32"},
      {"key left", "K0,75"},
      {"key right", "K0,77"},
      {"key up", "K0,72"},
      {"key down", "K0,80"},
      {"key home", "K0,71"},
      {"key end", "K0,79"},
      {"key pgup", "K0,73"},
      {"key pgdn", "K0,81"},
      {"key insert", "K0,82"},
      {"key delete", "K0,83"},
      {"key f1", "K0,59"},
      {"key f10", "K0,68"},
      {"key +", "K43"},
      {"key =", "K61"},
      {"key -", "K45"},
      {"key 1", "K49"},
      {"key g", "K103"},
      {"key ctrl+a", "K1"},
      {"key CTRL+Z", "K26"},
      {"key ctrl+shift+z", "K25"},
      {"key ctrl+shift+a", "K1"},
      {"key ctrl+y", "K25"},
      {"type ab c", "K97 K98 K32 K99"},
      {"type  #x ", "K32 K35 K120 K32"},
      {"wait 3", "W3"},
      {"wait 0", ""},
      {"shot out/a.png", "S<out/a.png>"},
      {"view out/v.png", "V<out/v.png>"},
      {"view v.png # zoomed", "V<v.png>"},
      {"# only a comment\n\n   \nmove 1 2\r\nkey a\r\n", "M1,2 K97"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case keeps steps from one text out of the next. For "wait 0" it must
    // stay empty, which describe turns into "".
    std::vector<Step> steps;
    ParseError err;
    ASSERT_TRUE(platform::script::parse(c.text, &steps, &err))
        << "'" << c.text << "': line " << err.line << ": " << err.message;
    EXPECT_EQ(describe(steps), c.steps) << "'" << c.text << "'";
  }
}

// Several cases sit just past a limit: 640 and 480 are one beyond the last column and row, and 00
// and 256 fall on either side of the codes 1 to 255. Command words must be lower case, so MOVE is
// refused although "key ESC" is good.
TEST(ScriptParser, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"jump 1 2", 1},
      {"move 1", 1},
      {"move 1 2 3", 1},
      {"move 640 0", 1},
      {"move 0 480", 1},
      {"move -1 0", 1},
      {"move x 0", 1},
      {"click 1 2 both", 1},
      {"down both", 1},
      {"up left right", 1},
      {"click 1 2 shift", 1},
      {"down shift left", 1},
      {"key", 1},
      {"key nosuchkey", 1},
      {"key 00", 1},
      {"key 256", 1},
      {"key a b", 1},
      {"key ctrl+", 1},
      {"key ctrl+1", 1},
      {"key ctrl+ab", 1},
      {"key ctrl+shift+", 1},
      {"key ctrl+shift+1", 1},
      {"key shift+z", 1},
      {"type", 1},
      {"type caf\xc3\xa9", 1},
      {"wait", 1},
      {"wait -2", 1},
      {"wait 2x", 1},
      {"shot", 1},
      {"view", 1},
      {"view a.png b.png", 1},
      {"move 1 2\n# fine\n\nkey f11\nmove 3 4", 4},
      {"move 1 2\r\nMOVE 3 4\r\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    ParseError err;
    EXPECT_FALSE(platform::script::parse(c.text, &steps, &err)) << "'" << c.text << "'";
    EXPECT_EQ(err.line, c.line) << "'" << c.text << "'";
    EXPECT_FALSE(err.message.empty());
  }
}

TEST(ScriptParser, NulCharacterIsRefused) {
  std::vector<Step> steps;
  ParseError err;
  // The length is given because a plain C string would end at the NUL: 6 bytes for "key a" and its
  // newline, then 6 for "key ", the NUL and b.
  EXPECT_FALSE(platform::script::parse(std::string("key a\nkey \0b", 12), &steps, &err));
  EXPECT_EQ(err.line, 2);
}

TEST(ScriptParser, LinesLongerThanTheLimitAreRefused) {
  // Exactly at the limit, and a comment because it is all # signs, so it is good by itself. One
  // more # makes it too long, and "type " in front puts it 5 bytes over on a last line that has no
  // newline.
  const std::string longest(platform::script::kMaxLineBytes, '#');
  struct Case {
    std::string text;
    bool good;
  } cases[] = {
      {"key a\n" + longest + "\nkey b\n", true},
      {"key a\n" + longest + "\r\nkey b\n", true},  // the CR is not part of the line
      {"key a\n" + longest + "#\nkey b\n", false},
      {"key a\ntype " + longest, false},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    ParseError err;
    // A failure prints the size, since the text itself runs to tens of thousands of characters.
    EXPECT_EQ(platform::script::parse(c.text, &steps, &err), c.good) << c.text.size() << " bytes";
    if (!c.good) {
      EXPECT_EQ(err.line, 2);
      EXPECT_NE(err.message.find("longer than"), std::string::npos) << err.message;
    }
  }
}

TEST(ScriptParser, StepCountsTreatWaitsAndShots) {
  std::vector<Step> steps;
  ASSERT_TRUE(
      platform::script::parse("click 1 1\nshot a.png\nwait 10\ntype hi\n", &steps, nullptr));
  // A click counts 3 (move, down, up), a shot 0, "wait 10" counts 10 though it is a single Step,
  // and "type hi" 2, one for each character: 15 in all.
  EXPECT_EQ(platform::script::count_steps(steps), 3 + 0 + 10 + 2);
}

}  // namespace
