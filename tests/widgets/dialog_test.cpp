#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "tests/support/support.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Differences;
using ribtest::Pixel;
using ribtest::Snapshot;

// Centres of the two buttons as the box lays them out.
constexpr int kOkX = 224, kCancelX = 330, kButtonY = 250;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    uint8_t* p = platform::screen_pixels_mut();
    for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i)
      p[i] = static_cast<uint8_t>((i * 3 + i / 640 * 7) % 16);
    before = Snapshot();
  }

  // Shows a box, answers it with `script` and returns the answer. The first
  // poll is the box's wait for a released button, whose key it discards. The
  // guard at the end closes a box that a wrong script would leave open, so a
  // failing test fails instead of hanging.
  // The answer reads "OK:" and the text, or "CANCEL".
  std::string Ask(const char* text, int opts, const std::string& script,
                  const std::string& lead = "wait 1\n", int most = 0) {
    dialogbox box(text, opts, most);
    box.Draw(nullptr);
    std::string error;
    const std::string full = lead + script + "\nwait 3\nkey esc\nwait 3\n";
    EXPECT_TRUE(platform::play_script_text(full.c_str(), &error)) << error;
    box.MessageHandler(msg);
    return msg.answer.confirmed ? "OK:" + msg.answer.text : "CANCEL";
  }

  Message msg;
  std::vector<uint8_t> before;
};

TEST_F(DialogTest, ChildrenAndLayout) {
  dialogbox box("Enter file to load:", 14);
  ASSERT_EQ(box.counter, 4);
  EXPECT_EQ(box.selectedbutton, OK);
  EXPECT_EQ(box.frTop, 200);
  EXPECT_EQ(box.frLeft, 200);
  EXPECT_EQ(box.frRight, 390);
  EXPECT_EQ(box.frBottom, 280);
  Slate* field = static_cast<Slate*>(box.mybuttons[1]);
  EXPECT_EQ(field->windowsize, 14);
  EXPECT_EQ(field->frRight, 216 + 8 * 14);
  Frame* ok = box.mybuttons[OK];
  Frame* cancel = box.mybuttons[CANCEL];
  EXPECT_EQ(ok->frLeft, 210);
  EXPECT_EQ(ok->frRight, 238);
  EXPECT_EQ(cancel->frLeft, 300);
  EXPECT_EQ(cancel->frRight, 360);
  EXPECT_EQ(cancel->frBottom, 260);

  box.Draw(nullptr);
  EXPECT_EQ(Pixel(380, 270), 3);   // box fill
  EXPECT_EQ(Pixel(390, 270), 5);   // magenta outline
  EXPECT_EQ(Pixel(300, 227), 15);  // the white input field
  EXPECT_EQ(Pixel(kOkX, 242), 1);  // button background

  // A field asked for with 30 or more cells gets 29.
  dialogbox wide("x", 45);
  EXPECT_EQ(static_cast<Slate*>(wide.mybuttons[1])->windowsize, 29);
  dialogbox none("Really Quit?", 0);
  EXPECT_EQ(static_cast<Slate*>(none.mybuttons[1])->windowsize, 0);
}

TEST_F(DialogTest, TheBoxHoldsItsMessageAndFieldAndStaysOnTheScreen) {
  const std::string longest_name(29, 'n');
  const std::string longest_notice = "Can't read picture " + longest_name + " from file";
  struct Case {
    std::string text;
    int opts;
    int left, right;  // -1: not pinned, only on the screen
  };
  const Case cases[] = {
      {"Enter file to load:", 14, 200, 390},
      {"Enter text:", 21, 200, 390},
      {"Really Quit?", 0, 200, 390},
      {"Unable to save picture to file", 0, 200, -1},
      {"Can't read picture nosuch.rib from file", 0, 200, -1},
      {longest_notice, 0, -1, -1},
      {"x", 29, 200, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogbox box(c.text.c_str(), c.opts);
    if (c.left >= 0) {
      EXPECT_EQ(box.frLeft, c.left);
    }
    if (c.right >= 0) {
      EXPECT_EQ(box.frRight, c.right);
    }
    EXPECT_GE(box.frLeft, 0);
    EXPECT_LE(box.frRight, 639);
    for (int i = 0; i < box.counter; ++i) {
      Frame* kid = box.mybuttons[i];
      EXPECT_GE(kid->frLeft, box.frLeft) << i;
      EXPECT_LT(kid->frRight, box.frRight) << i;
    }
    // The children keep their places from the box's left edge.
    EXPECT_EQ(box.mybuttons[0]->frLeft, box.frLeft);
    EXPECT_EQ(box.mybuttons[OK]->frLeft, box.frLeft + 10);
    EXPECT_EQ(box.mybuttons[CANCEL]->frLeft, box.frLeft + 100);
  }
}

TEST_F(DialogTest, AnswersByPointerKeysAndButtons) {
  struct Case {
    const char* name;
    int opts;
    const char* script;
    const char* answer;
  };
  // The field's cells start at x 213; the field spans y 220 to 234.
  const Case cases[] = {
      {"OK clicked", 14, "type abc\nmove 224 250\nclick 224 250", "OK:abc"},
      {"CANCEL clicked", 14, "type abc\nmove 330 250\nclick 330 250", "CANCEL"},
      {"over CANCEL, Enter answers OK", 14, "move 330 249\ntype lost words\nkey enter",
       "OK:lost words"},
      {"over CANCEL, a click elsewhere does nothing", 14,
       "type abc\nmove 330 250\nclick 100 400\nkey enter", "OK:abc"},
      {"a click in the field places the caret", 14, "type half\nclick 230 227\ntype X\nkey enter",
       "OK:haXlf"},
      {"after crossing CANCEL a click in the field keeps the name", 14,
       "type half\nmove 330 250\nclick 240 227\nkey enter", "OK:half"},
      {"Enter without typing", 14, "wait 1\nkey enter", "OK:"},
      {"typed no is a text", 14, "type no\nkey enter", "OK:no"},
      {"Tab once", 14, "type abc\nkey tab\nkey enter", "CANCEL"},
      {"Tab twice", 14, "type abc\nkey tab\nkey tab\nkey enter", "OK:abc"},
      {"Escape", 14, "type abc\nkey esc", "CANCEL"},
      {"right button does nothing", 14, "type abc\ndown right\nup right\ntype d\nkey enter",
       "OK:abcd"},
      {"spaces trimmed", 14, "type  a b \nkey enter", "OK:a b"},
      {"no field ignores typing", 0, "type abc\nkey enter", "OK:"},
      {"no field, CANCEL", 0, "key tab\nkey enter", "CANCEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::strcpy(msg.filename, "untouched");
    EXPECT_EQ(Ask("Enter file to save:", c.opts, c.script), c.answer);
    EXPECT_STREQ(msg.filename, "untouched");
    EXPECT_EQ(msg.keys, 0);
    EXPECT_EQ(msg.quit, 0);
    EXPECT_EQ(Differences(before), 0);
  }
}

TEST_F(DialogTest, AFieldKeepsEveryCharacterUpToItsLimit) {
  const std::string sentence = "The quick brown fox jumps over the lazy dog 0123456789";
  EXPECT_EQ(Ask("Enter text:", 21, "type " + sentence + "\nkey enter", "wait 1\n", 62),
            "OK:" + sentence);
  const std::string path = "/home/someone/pictures/" + std::string(240, 'p') + ".rib";
  EXPECT_EQ(Ask("Enter file to save:", 14, "type " + path + "\nkey enter", "wait 1\n", 4095),
            "OK:" + path);
  // Past the limit the field takes nothing more.
  EXPECT_EQ(Ask("Enter text:", 21, "type abcdefgh\nkey enter", "wait 1\n", 5), "OK:abcde");
  // Home and a click put the caret back into a scrolled text.
  EXPECT_EQ(Ask("Enter file to save:", 14,
                "type averyverylongname.rib\nkey home\ntype x\nkey enter", "wait 1\n", 4095),
            "OK:xaveryverylongname.rib");
}

TEST_F(DialogTest, CancelFromOutsideAnswersCancel) {
  dialogbox box("Enter file to save:", 14, 4095);
  box.Draw(nullptr);
  ASSERT_TRUE(platform::play_script_text("wait 1\ntype half\nwait 3\nkey enter\n"));
  box.Cancel();
  box.MessageHandler(msg);
  EXPECT_FALSE(msg.answer.confirmed);
  EXPECT_EQ(msg.answer.text, "");
  EXPECT_EQ(Differences(before), 0);
}

TEST_F(DialogTest, NothingFromBeforeTheBoxOpenedIsAnAnswer) {
  // The press that opened the box is still down for a few polls.
  msg.mouseButton = 1;
  EXPECT_EQ(Ask("Enter text:", 21, "down left\nwait 3\nup left\nwait 1\ntype x\nkey enter", ""),
            "OK:x");
  // So is a key left in the record from before.
  msg.keys = 13;
  msg.key_used_up = 0;
  EXPECT_EQ(Ask("Enter text:", 21, "wait 2\ntype y\nkey enter"), "OK:y");
  // Nor the mark of an extended key (an arrow) pressed before: the first
  // letter typed is a letter, not the second half of such a key.
  msg.special_key = 1;
  EXPECT_EQ(Ask("Enter file to save:", 14, "wait 2\ntype xab.rib\nkey enter"), "OK:xab.rib");
}

TEST_F(DialogTest, TheChosenButtonCarriesAYellowRim) {
  char dir[] = "/tmp/dialogtestXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string opened = std::string(dir) + "/opened.png";
  const std::string moved = std::string(dir) + "/moved.png";
  dialogbox box("Really Quit?", 0);
  box.Draw(nullptr);
  const std::string tabbed = std::string(dir) + "/tabbed.png";
  // The screen is taken from inside the loop: after the first poll, which
  // marks OK, after the pointer has come onto CANCEL, and after Tab.
  const std::string script = "wait 2\nshot " + opened + "\nmove 330 250\nwait 1\nshot " + moved +
                             "\nmove 100 400\nkey tab\nwait 1\nshot " + tabbed +
                             "\nkey esc\nwait 2\n";
  ASSERT_TRUE(platform::play_script_text(script.c_str()));
  box.MessageHandler(msg);
  EXPECT_FALSE(msg.answer.confirmed);

  ribtest::PngImage a, b, c;
  ASSERT_TRUE(ribtest::read_png(opened, &a));
  ASSERT_TRUE(ribtest::read_png(moved, &b));
  ASSERT_TRUE(ribtest::read_png(tabbed, &c));
  EXPECT_EQ(a.at(210, 250), 14);  // OK's left edge
  EXPECT_EQ(a.at(300, 250), 1);   // CANCEL unmarked: its own background
  // The pointer over CANCEL marks it white; Enter would still answer OK.
  EXPECT_EQ(b.at(210, 250), 14);
  EXPECT_EQ(b.at(300, 250), 15);
  EXPECT_EQ(c.at(210, 250), 1);
  EXPECT_EQ(c.at(300, 250), 14);
  for (const std::string& f : {opened, moved, tabbed}) std::remove(f.c_str());
  rmdir(dir);
}

TEST_F(DialogTest, LongMessageAndWideFieldAreShownWholeAndPutBack) {
  const char* text = "Can't read picture averyveryverylongname.bmp from file";
  {
    dialogbox box(text, 29, 100);
    Slate* message = static_cast<Slate*>(box.mybuttons[0]);
    Slate* field = static_cast<Slate*>(box.mybuttons[1]);
    ASSERT_GT(message->frRight, 390);
    ASSERT_GT(field->frRight, 390);
    // The box grows to hold both.
    EXPECT_LT(message->frRight, box.frRight);
    EXPECT_LT(field->frRight, box.frRight);
    box.Draw(nullptr);
    // Past the usual right edge the message keeps its background and text,
    // and the field its white cells.
    int yellow = 0;
    for (int x = 391; x <= message->frRight; ++x)
      for (int y = 206; y < 214; ++y) yellow += Pixel(x, y) == 14;
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(Pixel(message->frRight - 1, 202), 3);
    EXPECT_EQ(Pixel(field->frRight - 2, 227), 15);
    ASSERT_TRUE(platform::play_script_text(
        "wait 1\ntype abcdefghijklmnopqrstuvwxyz0123456789\nkey enter\n"));
    box.MessageHandler(msg);
  }
  // Typing past the last cell scrolls; every character is kept.
  EXPECT_EQ(msg.answer.text, "abcdefghijklmnopqrstuvwxyz0123456789");
  EXPECT_EQ(Differences(before), 0);
}

TEST_F(DialogTest, AQuitFlagDoesNotLeaveTheBoxWaiting) {
  // With the quit flag set a poll reads no mouse, so a button reported down
  // would never be seen released. The program is ending: the answer is
  // CANCEL, never what the box held.
  msg.quit = 1;
  msg.mouseButton = 1;
  std::strcpy(msg.filename, "before");
  dialogbox box("Really Quit?", 0);
  box.Draw(nullptr);
  box.MessageHandler(msg);
  EXPECT_EQ(msg.quit, 0);
  EXPECT_STREQ(msg.filename, "before");
  EXPECT_FALSE(msg.answer.confirmed) << "the end of the program answers CANCEL";
  EXPECT_EQ(msg.answer.text, "");
  EXPECT_EQ(Differences(before), 0);
}

}  // namespace

// A notice only informs: it shows OK alone, with its reason on a second line
// that widens the box when it is the longer one. Neither the pointer over
// CANCEL's place nor Tab can choose a CANCEL it does not have, so Enter
// always confirms; Escape still closes it.
TEST_F(DialogTest, ANoticeHasOkAloneAndItsReasonOnASecondLine) {
  const char* reason = "640 x 480 is larger than the canvas holds (535 x 390)";
  {
    dialogbox notice("Can't read picture a.rib from file", 0, Answers::OkOnly, reason);
    dialogbox question("Can't read picture a.rib from file", 0);
    ASSERT_EQ(notice.counter, 5);
    EXPECT_STREQ(notice.mybuttons[4]->value(), reason);
    EXPECT_GT(notice.frRight - notice.frLeft, question.frRight - question.frLeft);
    notice.Draw(nullptr);
    const rect cancel = notice.mybuttons[CANCEL]->bounds();
    for (int y = cancel.top; y <= cancel.bottom; ++y)
      for (int x = cancel.left; x <= cancel.right; ++x)
        ASSERT_EQ(Pixel(x, y), 3) << "CANCEL drawn at " << x << "," << y;
    const rect detail = notice.mybuttons[4]->bounds();
    EXPECT_GT(ribtest::Count(detail.left, detail.top, detail.right, detail.bottom, 14), 50)
        << "no reason shown";
  }
  before = Snapshot();  // with that box left open
  struct Case {
    const char* name;
    const char* script;
    bool confirmed;
  } cases[] = {
      {"Enter", "key enter", true},
      {"over CANCEL's place", "move 330 250\nkey enter", true},
      {"a click on CANCEL's place", "click 330 250\nkey enter", true},
      {"Tab", "key tab\nkey enter", true},
      {"Escape", "key esc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogbox box("Can't read picture a.rib from file", 0, Answers::OkOnly, "not a picture");
    box.Draw(nullptr);
    std::string error;
    const std::string full = std::string("wait 1\n") + c.script + "\nwait 3\nkey esc\nwait 3\n";
    ASSERT_TRUE(platform::play_script_text(full.c_str(), &error)) << error;
    box.MessageHandler(msg);
    EXPECT_EQ(msg.answer.confirmed, c.confirmed);
    EXPECT_EQ(Differences(before), 0);
  }
}
