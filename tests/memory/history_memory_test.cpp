// The undo history when memory runs out while it opens or closes a step:
// the program goes on, the change stays, and the history keeps only steps
// that undo exactly. Every allocation of the step is refused in turn, once
// (older steps are dropped to make room, and the step is kept) and from then
// on (the step is lost too, and the change counts as unsaved).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "shell/history.h"
#include "shell/msgtest.h"
#include "tests/memory/failing_new.h"
#include "tests/support/screen_probe.h"
#include "tests/support/support.h"
#include "widgets/frames1.h"

using failing_new::Mode;
using ribtest::Differences;
using ribtest::Snapshot;

namespace {

class HistoryMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(RIBPAINT_RUN_DIR);
  }
  void TearDown() override {
    failing_new::stop_failing();
    take_down();
    std::filesystem::current_path(old_dir_);
  }

  // A canvas with one kept step (a red bar), and a second bar drawn.
  void set_up_two_bars() {
    take_down();
    platform::reset_graphics_for_tests();
    make_working_canvas(shell_, true);
    build_panels(shell_, true);
    history_ = History();
    history_.start(shell_);
    history_.begin(msg_, shell_);
    add_bar(150, 100, 260, 180, 4);
    ASSERT_TRUE(history_.end(msg_, shell_));
    after_first_ = Snapshot();
  }
  void add_bar(int x1, int y1, int x2, int y2, int colour) {
    rect bounds = shell_.Canvas->bounds();
    Button* bar = new Full_Rectangle(y1, x1, x2, y2, colour);
    shell_.Canvas->add(bar);
    bar->Draw(&bounds);
  }
  void take_down() {
    shell_.ToolBox.reset();
    shell_.LineBox.reset();
    shell_.Canvas.reset();
  }

  Message msg_;
  ShellWidgets shell_;
  History history_;
  std::vector<uint8_t> after_first_;
  std::filesystem::path old_dir_;
};

TEST_F(HistoryMemory, AStepThatCannotBeClosedNeverEndsTheProgramNorTheChange) {
  // The allocations of a close when nothing fails, each refused in turn below.
  set_up_two_bars();
  history_.begin(msg_, shell_);
  add_bar(300, 200, 400, 300, 2);
  failing_new::fail_at(1L << 40, Mode::kOnce);
  history_.end(msg_, shell_);
  const long needed = failing_new::allocations();
  failing_new::stop_failing();
  ASSERT_GT(needed, 0);
  for (Mode mode : {Mode::kOnce, Mode::kFromThenOn}) {
    for (long n = 0; n < needed; ++n) {
      SCOPED_TRACE((mode == Mode::kOnce ? "once at " : "from then on at ") + std::to_string(n));
      set_up_two_bars();
      history_.begin(msg_, shell_);
      add_bar(300, 200, 400, 300, 2);
      const std::vector<uint8_t> both = Snapshot();
      failing_new::fail_at(n, mode);
      EXPECT_NO_THROW(history_.end(msg_, shell_));
      failing_new::stop_failing();
      // The change stays, and is unsaved work.
      EXPECT_EQ(shell_.Canvas->counter, 2);
      EXPECT_EQ(Differences(both), 0);
      EXPECT_TRUE(history_.unsaved());
      EXPECT_FALSE(history_.open());
      if (mode == Mode::kOnce) {
        // Room was made by dropping the first step, or the refusal did no
        // harm (a vector that could not shrink): the second undoes exactly.
        const History::Lost lost = history_.take_lost();
        EXPECT_NE(lost, History::Lost::kThisStep);
        ASSERT_EQ(history_.undo_steps(), lost == History::Lost::kOlderSteps ? 1u : 2u);
        ASSERT_TRUE(history_.undo(msg_, shell_));
        EXPECT_EQ(shell_.Canvas->counter, 1);
        EXPECT_EQ(Differences(after_first_), 0);
        if (lost == History::Lost::kOlderSteps) EXPECT_FALSE(history_.undo(msg_, shell_));
      } else {
        EXPECT_EQ(history_.take_lost(), History::Lost::kThisStep);
        EXPECT_EQ(history_.undo_steps(), 0u);
        EXPECT_FALSE(history_.undo(msg_, shell_));
        EXPECT_EQ(Differences(both), 0);
      }
      EXPECT_EQ(history_.take_lost(), History::Lost::kNothing) << "told once";
      // With memory back, the next step is kept and undoes exactly.
      const std::vector<uint8_t> now = Snapshot();
      history_.begin(msg_, shell_);
      add_bar(420, 300, 500, 350, 1);
      ASSERT_TRUE(history_.end(msg_, shell_));
      ASSERT_TRUE(history_.undo(msg_, shell_));
      EXPECT_EQ(Differences(now), 0);
      EXPECT_EQ(shell_.Canvas->counter, mode == Mode::kOnce ? 1 : 2);
    }
  }
}

TEST_F(HistoryMemory, AStepThatCannotBeOpenedLeavesNoStepThatUndoesWrongly) {
  set_up_two_bars();
  failing_new::fail_at(1L << 40, Mode::kOnce);
  history_.begin(msg_, shell_);
  const long needed = failing_new::allocations();
  failing_new::stop_failing();
  history_.end(msg_, shell_);
  ASSERT_GT(needed, 0);
  for (long n = 0; n < needed; ++n) {
    SCOPED_TRACE(n);
    set_up_two_bars();
    failing_new::fail_at(n, Mode::kFromThenOn);
    EXPECT_NO_THROW(history_.begin(msg_, shell_));
    failing_new::stop_failing();
    add_bar(300, 200, 400, 300, 2);
    const std::vector<uint8_t> both = Snapshot();
    EXPECT_NO_THROW(history_.end(msg_, shell_));
    EXPECT_TRUE(history_.unsaved());
    EXPECT_EQ(history_.take_lost(), History::Lost::kThisStep);
    EXPECT_FALSE(history_.undo(msg_, shell_));
    EXPECT_EQ(Differences(both), 0);
    EXPECT_EQ(shell_.Canvas->counter, 2);
  }
}

// Undo and redo that run out of memory: either the step is applied whole, or
// nothing of it is taken for done and the history is forgotten, told once;
// an object is never silently dropped.
TEST_F(HistoryMemory, AnUndoOrRedoShortOfMemoryIsWholeOrForgotten) {
  set_up_two_bars();
  history_.begin(msg_, shell_);
  add_bar(300, 200, 400, 300, 2);
  ASSERT_TRUE(history_.end(msg_, shell_));
  const std::vector<uint8_t> both = Snapshot();
  failing_new::fail_at(1L << 40, Mode::kOnce);
  ASSERT_TRUE(history_.undo(msg_, shell_));
  const long needed = failing_new::allocations();
  failing_new::stop_failing();
  ASSERT_GT(needed, 0);
  for (bool forward : {false, true}) {
    for (long n = 0; n < needed; ++n) {
      SCOPED_TRACE((forward ? "redo, " : "undo, ") + std::to_string(n));
      set_up_two_bars();
      history_.begin(msg_, shell_);
      add_bar(300, 200, 400, 300, 2);
      ASSERT_TRUE(history_.end(msg_, shell_));
      if (forward) ASSERT_TRUE(history_.undo(msg_, shell_));
      failing_new::fail_at(n, Mode::kFromThenOn);
      EXPECT_NO_THROW(forward ? history_.redo(msg_, shell_) : history_.undo(msg_, shell_));
      failing_new::stop_failing();
      if (history_.take_lost() == History::Lost::kThisStep) {
        EXPECT_EQ(history_.undo_steps() + history_.redo_steps(), 0u);
        EXPECT_TRUE(history_.unsaved());
      } else {
        EXPECT_EQ(shell_.Canvas->counter, forward ? 2 : 1);
        EXPECT_EQ(Differences(forward ? both : after_first_), 0);
      }
      // The program goes on: a new step is kept and undoes exactly.
      const std::vector<uint8_t> now = Snapshot();
      const int objects = shell_.Canvas->counter;
      history_.begin(msg_, shell_);
      add_bar(420, 300, 500, 350, 1);
      ASSERT_TRUE(history_.end(msg_, shell_));
      ASSERT_TRUE(history_.undo(msg_, shell_));
      EXPECT_EQ(Differences(now), 0);
      EXPECT_EQ(shell_.Canvas->counter, objects);
    }
  }
}

// What went is told once, in a notice the user answers; then nothing more.
TEST_F(HistoryMemory, TheLossIsToldInANotice) {
  ribtest::RunDir dir("history-notice");
  const std::string shot = dir.file("notice.png");
  for (Mode mode : {Mode::kOnce, Mode::kFromThenOn}) {
    set_up_two_bars();
    history_.begin(msg_, shell_);
    add_bar(300, 200, 400, 300, 2);
    failing_new::fail_at(0, mode);
    history_.end(msg_, shell_);
    failing_new::stop_failing();
    const std::vector<uint8_t> before = Snapshot();
    ASSERT_TRUE(
        platform::play_script_text(("wait 3\nshot " + shot + "\nkey enter\nwait 3\n").c_str()));
    tell_lost_steps(history_, msg_);
    ribtest::PngImage notice;
    ASSERT_TRUE(ribtest::read_png(shot, &notice));
    EXPECT_EQ(notice.at(205, 275), 3) << "no notice box";
    EXPECT_EQ(Differences(before), 0) << "the notice left something behind";
    std::filesystem::remove(shot);
    tell_lost_steps(history_, msg_);  // nothing more to tell: no prompt waits
    EXPECT_FALSE(std::filesystem::exists(shot));
    platform::play_script_text("");
  }
}

}  // namespace
