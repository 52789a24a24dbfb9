// The prompts as a person at the mouse meets them: Enter answers with what was
// typed wherever the pointer rests, a click in the field places the caret,
// nothing typed is dropped, "no" is a text like any other, the status line
// keeps the last real file name, and a save over another file asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/screens.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

class Prompts : public ProgramRun {
 protected:
  bool exists(const std::string& name) { return std::filesystem::exists(dir_.file(name)); }
  bool holds(const std::string& name, const std::string& text) {
    return file(name).find(text) != std::string::npos;
  }
};

// Places a text with the text tool: a click at (x, y), then the script that
// answers "Enter text:".
std::string text_at(int x, int y, const std::string& answer_script) {
  return tool(6) + "move " + at(x, y) + "\ndown\nup\n" + answer_script;
}

TEST_F(Prompts, EnterAnswersWithWhatWasTypedWhereverThePointerRests) {
  // The click lands where the prompt's CANCEL appears; the pointer stays on it.
  run(text_at(330, 249, answer("lost words")) + save_rib("t.rib"));
  EXPECT_TRUE(holds("t.rib", "lost words"));
}

TEST_F(Prompts, AClickInTheFieldPlacesTheCaretAndNeverAnswers) {
  // "half", a click past its end, then more typing: one name.
  run("key ctrl+s\nwait 2\ntype half\nclick 300 227\ntype .rib\nkey enter\nwait 3\n" +
      // Across CANCEL and back into the field: the click still only places the caret.
      std::string("key ctrl+s\nwait 2\ntype other\nmove 330 250\nclick 226 227\ntype X\n") +
      "key enter\nwait 3\n");
  EXPECT_TRUE(exists("half.rib"));
  EXPECT_FALSE(exists("half"));
  EXPECT_TRUE(exists("otXher"));
}

TEST_F(Prompts, NothingTypedIsDropped) {
  const std::string sentence = "The quick brown fox jumps over the lazy dog 0123456789";
  run(text_at(130, 100, answer(sentence)) + save_rib("averyverylongname.rib"));
  ASSERT_TRUE(exists("averyverylongname.rib"));
  EXPECT_TRUE(holds("averyverylongname.rib", sentence));
}

TEST_F(Prompts, NoIsATextAndAFileNameLikeAnyOther) {
  run(text_at(200, 100, answer("no")) + save_rib("no"));
  ASSERT_TRUE(exists("no"));
  EXPECT_TRUE(holds("no", std::string("\x02\x00no", 4)));  // the text record: length 2, "no"
}

TEST_F(Prompts, TheStatusLineKeepsTheLastRealFileName) {
  run(save_rib("kept.rib") + "move 300 20\nwait 1\nshot saved.png\n" + menu(kSaveRib) + cancel() +
      "move 300 20\nwait 1\nshot escaped.png\n" + menu(kLoadRib) + "wait 2\nkey tab\nkey enter\n" +
      "wait 3\nmove 300 20\nwait 1\nshot cancelled.png\n" + menu(kLoadBmp) + answer("") +
      "move 300 20\nwait 1\nshot empty.png\n" + load_rib("nosuch.rib") + answer("") +
      "move 300 20\nwait 1\nshot notice.png\n");
  for (const char* name : {"saved.png", "escaped.png", "cancelled.png", "empty.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(shows_status(shot(name), "kept.rib", 300, 20, 0));
  }
  EXPECT_TRUE(shows_status(shot("notice.png"), "nosuch.rib", 300, 20, 0));
}

TEST_F(Prompts, SavingOverAnotherFileAsksFirst) {
  const std::string bar = colour(4) + tool(3) + drag(150, 100, 260, 180);
  // Saved once, drawn on and saved again: the picture's own file, no question.
  // After New Canvas the same name is another picture's file: CANCEL keeps it.
  run(save_rib("mine.rib") + bar + save_rib("mine.rib") + "shot again.png\n" + menu(kNewCanvas) +
      save_rib("mine.rib") + "shot question.png\n" + cancel() +
      // OK on the question replaces.
      bar + save_bmp("mine.bmp") + menu(kNewCanvas) + save_bmp("mine.bmp") + answer(""));
  const std::string rib = file("mine.rib");
  ASSERT_GT(rib.size(), 21u);
  EXPECT_EQ(static_cast<unsigned char>(rib[19]), 1) << "one object: the bar";
  const ribtest::PngImage again = shot("again.png"), question = shot("question.png");
  EXPECT_NE(again.at(200, 240), 5) << "no prompt after the second save";
  EXPECT_EQ(question.at(200, 240), 5) << "the question's magenta rim";
  EXPECT_EQ(question.at(240, 150), 15) << "the new canvas is white";
  const std::string bmp = file("mine.bmp");
  ASSERT_GT(bmp.size(), 118u);
  EXPECT_EQ(bmp.substr(118).find('\x44'), std::string::npos) << "the blank canvas replaced the bar";
}

}  // namespace
