// The undo history in process on the in-memory screen: what a step keeps, that
// undo and redo give back exactly the state before and after it, the byte
// budget with the oldest steps dropped first, and the saved mark.
#include "shell/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "shell/tables.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

using ribtest::Differences;
using ribtest::Snapshot;
using screen_patch::Area;

namespace {

// The objects of the canvas, one line each: kind, box, colour, name, text.
std::string describe_objects(const CANVAS& canvas) {
  std::string out;
  for (int i = 0; i < canvas.counter; ++i) {
    Button* b = canvas.mybuttons[i];
    char line[128];
    std::snprintf(line, sizeof line, "%s %d,%d,%d,%d c%d tl%d,%d br%d,%d %s\n", typeid(*b).name(),
                  b->frTop, b->frLeft, b->frRight, b->frBottom, b->frColor, b->tl.h, b->tl.v,
                  b->br.h, b->br.v, b->value() != nullptr ? b->value() : "");
    out += b->frName;
    out += ' ';
    out += line;
  }
  return out;
}

class HistoryTest : public ::testing::Test {
 protected:
  // The panels read their icons from the run folder.
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(RIBPAINT_RUN_DIR);
    platform::reset_graphics_for_tests();
    make_working_canvas(shell_, true);
    build_panels(shell_, true);
    history_.start(shell_);
  }
  void TearDown() override {
    shell_.ToolBox.reset();
    shell_.LineBox.reset();
    shell_.Canvas.reset();
    shell_.Canvas = nullptr;
    std::filesystem::current_path(old_dir_);
  }

  // Runs `change` as one step, as the main loop brackets a press or a command.
  template <class Change>
  bool step(Change change) {
    history_.begin(msg_, shell_);
    change();
    return history_.end(msg_, shell_);
  }

  void add_shape(Button* shape) {
    rect bounds = shell_.Canvas->bounds();
    shell_.Canvas->add(shape);
    shape->Draw(&bounds);
  }

  // A freehand stroke as the canvas draws it: joined segments, not clipped.
  static void stroke(int colour, const std::vector<int>& xy) {
    setcolor(colour);
    moveto(xy[0], xy[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) lineto(xy[i], xy[i + 1]);
  }

  std::filesystem::path old_dir_;
  Message msg_;
  ShellWidgets shell_;
  History history_;
};

TEST(ScreenPatch, RunPackingGivesBackEveryByte) {
  std::vector<std::vector<uint8_t>> cases = {
      {}, {7}, {7, 7}, {7, 7, 7}, {1, 2, 1, 2}, {1, 2, 2, 2, 3}, {9, 9, 9, 1},
  };
  for (size_t n : {127, 128, 129, 130, 131, 300}) {
    cases.push_back(std::vector<uint8_t>(n, 0xAB));  // one long run
    std::vector<uint8_t> mixed(n);
    for (size_t i = 0; i < n; ++i) mixed[i] = static_cast<uint8_t>(i * 37);
    cases.push_back(mixed);  // nothing repeats
  }
  for (const std::vector<uint8_t>& data : cases) {
    const std::vector<uint8_t> packed = screen_patch::pack_runs(data.data(), data.size());
    std::vector<uint8_t> back(data.size(), 0x55);
    EXPECT_TRUE(screen_patch::unpack_runs(packed, back.data(), back.size()))
        << data.size() << " bytes";
    EXPECT_EQ(back, data) << data.size() << " bytes";
  }
  // A run is kept as two bytes per 130 alike.
  const std::vector<uint8_t> run(260, 3);
  EXPECT_EQ(screen_patch::pack_runs(run.data(), run.size()).size(), 4u);
}

TEST(ScreenPatch, DamagedPackingIsRefused) {
  const std::vector<uint8_t> data(40, 1);
  std::vector<uint8_t> packed = screen_patch::pack_runs(data.data(), data.size());
  std::vector<uint8_t> out(40);
  EXPECT_FALSE(screen_patch::unpack_runs(packed, out.data(), 39));  // too many bytes
  EXPECT_FALSE(screen_patch::unpack_runs(packed, out.data(), 41));  // too few
  packed.pop_back();
  EXPECT_FALSE(screen_patch::unpack_runs(packed, out.data(), 40));  // cut short
}

// The changed area is whole bytes of the copy (pixel pairs from its left edge),
// cut to the copy's own right edge; putting the patch's two sides back gives
// exactly either picture.
TEST(ScreenPatch, ChangedAreaCoversTheChangeInWholePixelPairs) {
  struct Case {
    int x, y;  // the pixel that changes, in an area from (101, 60) to (151, 90)
    Area expected;
  } cases[] = {
      {101, 60, {101, 60, 102, 60}},  // first pixel of a pair
      {104, 75, {103, 75, 104, 75}},  // second pixel of a pair
      {151, 90, {151, 90, 151, 90}},  // the lone last column of the odd width
  };
  const Area whole{101, 60, 151, 90};
  for (const Case& c : cases) {
    platform::reset_graphics_for_tests();
    for (int y = 50; y < 100; ++y)
      for (int x = 90; x < 170; ++x) putpixel(x, y, (x * 3 + y) % 16);
    const std::vector<uint8_t> before_screen = Snapshot();
    screen_patch::ScreenCopy before, after;
    before.take(whole);
    putpixel(c.x, c.y, (getpixel(c.x, c.y) + 1) % 16);
    const std::vector<uint8_t> after_screen = Snapshot();
    after.take(whole);

    Area got;
    ASSERT_TRUE(screen_patch::changed_area(before, after, &got)) << c.x << "," << c.y;
    EXPECT_EQ(got.left, c.expected.left) << c.x << "," << c.y;
    EXPECT_EQ(got.top, c.expected.top) << c.x << "," << c.y;
    EXPECT_EQ(got.right, c.expected.right) << c.x << "," << c.y;
    EXPECT_EQ(got.bottom, c.expected.bottom) << c.x << "," << c.y;

    const screen_patch::PixelPatch patch(before, after, got);
    patch.put_before();
    EXPECT_EQ(Differences(before_screen), 0) << c.x << "," << c.y;
    patch.put_after();
    EXPECT_EQ(Differences(after_screen), 0) << c.x << "," << c.y;
  }
  screen_patch::ScreenCopy a, b;
  a.take(whole);
  b.take(whole);
  Area none;
  EXPECT_FALSE(screen_patch::changed_area(a, b, &none));
}

TEST_F(HistoryTest, AStepThatChangesNothingIsNotKept) {
  EXPECT_FALSE(step([] {}));
  // Drawing and wiping out again within one step changes nothing either.
  EXPECT_FALSE(step([] {
    setfillstyle(SOLID_FILL, 4);
    bar(200, 100, 260, 150);
    setfillstyle(SOLID_FILL, 15);
    bar(200, 100, 260, 150);
  }));
  EXPECT_EQ(history_.undo_steps(), 0u);
  EXPECT_FALSE(history_.undo(msg_, shell_));
  EXPECT_FALSE(history_.unsaved());
}

// One step that changes every kind of state at once: pixels outside the
// canvas too, objects in the middle of the list, the palette, the canvas's
// size and colour and the mode.
TEST_F(HistoryTest, UndoAndRedoGiveBackEveryPartOfTheState) {
  add_shape(new Full_Rectangle(100, 200, 260, 150, 4));
  add_shape(new Slate(300, 300, "keep", 1, 15, 1, 3));
  ASSERT_TRUE(step([&] { add_shape(new Ellipse(120, 150, 400, 300, 2)); }));
  const std::vector<uint8_t> before = Snapshot();
  const std::string objects_before = describe_objects(*shell_.Canvas);

  ASSERT_TRUE(step([&] {
    stroke(5, {130, 60, 300, 200, 630, 440});  // runs past the canvas's corner
    shell_.Canvas->drop(1);                    // the text goes from the middle
    add_shape(new Line(200, 400, 150, 350, 9));
    setrgbpalette(4, 10, 20, 30);
    shell_.Canvas->frColor = 7;
    shell_.Canvas->ReSize(300, 500);
    msg_.mode = DRAFT;
  }));
  const std::vector<uint8_t> after = Snapshot();
  const std::string objects_after = describe_objects(*shell_.Canvas);
  ASSERT_NE(objects_after, objects_before);

  msg_.SelectedObject = 1;
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(Differences(before), 0);
  EXPECT_EQ(describe_objects(*shell_.Canvas), objects_before);
  EXPECT_EQ(shell_.Canvas->frColor, 15);
  EXPECT_EQ(shell_.Canvas->frRight, getmaxx() - 19);
  EXPECT_EQ(shell_.Canvas->frBottom, getmaxy() - 49);
  EXPECT_EQ(msg_.mode, PAINT);
  EXPECT_EQ(platform::palette_rgb(4).r, 170);
  EXPECT_EQ(msg_.SelectedObject, -1);  // it may name an object that is gone

  ASSERT_TRUE(history_.redo(msg_, shell_));
  EXPECT_EQ(Differences(after), 0);
  EXPECT_EQ(describe_objects(*shell_.Canvas), objects_after);
  EXPECT_EQ(shell_.Canvas->frColor, 7);
  EXPECT_EQ(shell_.Canvas->frRight, 500);
  EXPECT_EQ(msg_.mode, DRAFT);
  EXPECT_EQ(platform::palette_rgb(4).r, 10);
  EXPECT_EQ(platform::palette_rgb(4).b, 30);
}

TEST_F(HistoryTest, ANewChangeAfterUndoDropsTheRedo) {
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(100, 200, 260, 150, 4)); }));
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(200, 300, 360, 250, 1)); }));
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(history_.redo_steps(), 1u);
  const size_t bytes_with_redo = history_.bytes();
  ASSERT_TRUE(step([&] { add_shape(new Full_Ellipse(300, 400, 460, 350, 2)); }));
  EXPECT_EQ(history_.redo_steps(), 0u);
  EXPECT_FALSE(history_.redo(msg_, shell_));
  EXPECT_EQ(history_.undo_steps(), 2u);
  EXPECT_LT(history_.bytes(), bytes_with_redo + 4096);  // the dropped step's bytes went
  ASSERT_EQ(shell_.Canvas->counter, 2);
  EXPECT_EQ(std::strncmp(shell_.Canvas->mybuttons[1]->frName + 3, "ef", 2), 0);
}

// Undoing several steps and then changing something drops all the undone
// steps, not just the newest: undoing the new change goes back to the first.
TEST_F(HistoryTest, ANewChangeAfterUndoingSeveralStepsDropsThemAll) {
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(100, 200, 260, 150, 4)); }));
  const std::vector<uint8_t> after_first = Snapshot();
  const std::string objects_after_first = describe_objects(*shell_.Canvas);
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(200, 300, 360, 250, 1)); }));
  ASSERT_TRUE(step([&] { add_shape(new Ellipse(150, 250, 380, 260, 2)); }));
  ASSERT_TRUE(history_.undo(msg_, shell_));
  ASSERT_TRUE(history_.undo(msg_, shell_));
  ASSERT_EQ(history_.redo_steps(), 2u);

  ASSERT_TRUE(step([&] { add_shape(new Full_Ellipse(300, 400, 460, 350, 2)); }));
  ASSERT_EQ(history_.undo_steps(), 2u);  // a stale step left in would undo objects that are gone
  EXPECT_EQ(history_.redo_steps(), 0u);
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(Differences(after_first), 0);
  EXPECT_EQ(describe_objects(*shell_.Canvas), objects_after_first);
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(shell_.Canvas->counter, 0);
  EXPECT_FALSE(history_.undo(msg_, shell_));
}

// A palette change leaves every pixel index as it was; the step is kept all
// the same, and undo and redo take the colour back and forth.
TEST_F(HistoryTest, AStepThatChangesOnlyTheShellStateIsKept) {
  const platform::Rgb before = platform::palette_rgb(4);
  const std::vector<uint8_t> pixels = Snapshot();
  ASSERT_TRUE(step([] { setrgbpalette(4, 10, 20, 30); }));
  EXPECT_EQ(Differences(pixels), 0);
  EXPECT_EQ(history_.undo_steps(), 1u);
  EXPECT_TRUE(history_.unsaved());

  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(platform::palette_rgb(4).r, before.r);
  EXPECT_EQ(platform::palette_rgb(4).b, before.b);
  ASSERT_TRUE(history_.redo(msg_, shell_));
  EXPECT_EQ(platform::palette_rgb(4).r, 10);
  EXPECT_EQ(platform::palette_rgb(4).b, 30);
}

// A step larger than the whole budget is still the one to undo: only the
// older steps make room.
TEST_F(HistoryTest, TheNewestStepStaysEvenOverTheWholeBudget) {
  History tiny(64);
  tiny.start(shell_);
  const std::vector<uint8_t> start = Snapshot();
  for (int colour : {4, 2}) {
    tiny.begin(msg_, shell_);
    setfillstyle(SOLID_FILL, colour);
    bar(200, 100, 260, 150);
    ASSERT_TRUE(tiny.end(msg_, shell_));
    EXPECT_GT(tiny.bytes(), tiny.budget());
    EXPECT_EQ(tiny.undo_steps(), 1u) << "colour " << colour;
  }
  const std::vector<uint8_t> last = Snapshot();
  ASSERT_TRUE(tiny.undo(msg_, shell_));
  EXPECT_EQ(getpixel(230, 120), 4);  // back to the first step's bar, not further
  EXPECT_NE(Differences(start), 0);
  EXPECT_FALSE(tiny.undo(msg_, shell_));
  ASSERT_TRUE(tiny.redo(msg_, shell_));
  EXPECT_EQ(Differences(last), 0);
}

// Ordinary drawing on the main canvas: strokes and shapes of every size from a
// fixed sequence. All of them must stay within the 64 MiB budget, and undoing
// every one gives back the empty canvas pixel for pixel.
TEST_F(HistoryTest, AThousandOrdinaryStepsFitTheBudgetAndUndoToTheStart) {
  const std::vector<uint8_t> start = Snapshot();
  unsigned seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  const int kSteps = 1000;
  for (int i = 0; i < kSteps; ++i) {
    const int x1 = 120 + next(500), y1 = 51 + next(378);
    const int x2 = 120 + next(500), y2 = 51 + next(378);
    const int colour = next(16);
    ASSERT_TRUE(step([&] {
      switch (i % 5) {
        case 0: {
          std::vector<int> xy = {x1, y1};
          for (int k = 0; k < 20; ++k) {
            xy.push_back(120 + next(500));
            xy.push_back(51 + next(378));
          }
          stroke(colour == 15 ? 0 : colour, xy);
          break;
        }
        case 1:
          add_shape(new Rectangle(y1, x1, x2, y2, colour == 15 ? 1 : colour));
          break;
        case 2:
          add_shape(new Full_Rectangle(y1, x1, x2, y2, colour == 15 ? 2 : colour));
          break;
        case 3:
          add_shape(new Ellipse(y1, x1, x2, y2, colour == 15 ? 3 : colour));
          break;
        default:
          add_shape(new Full_Ellipse(y1, x1, x2, y2, colour == 15 ? 4 : colour));
          break;
      }
    })) << "step "
        << i;
  }
  const std::vector<uint8_t> end = Snapshot();
  EXPECT_EQ(history_.undo_steps(), static_cast<size_t>(kSteps));
  EXPECT_LE(history_.bytes(), History::kDefaultBudget);
  RecordProperty("bytes_per_step", std::to_string(history_.bytes() / kSteps));

  while (history_.undo(msg_, shell_)) {
  }
  EXPECT_EQ(Differences(start), 0);
  EXPECT_EQ(shell_.Canvas->counter, 0);
  while (history_.redo(msg_, shell_)) {
  }
  EXPECT_EQ(Differences(end), 0);
  EXPECT_EQ(shell_.Canvas->counter, kSteps - kSteps / 5);
}

// With a small budget the oldest steps go: what is left undoes back to the
// picture as it was after the last dropped step, not further.
TEST_F(HistoryTest, PassingTheBudgetDropsTheOldestStepsFirst) {
  History small(256 * 1024);
  small.start(shell_);
  std::vector<std::vector<uint8_t>> after_step;
  unsigned seed = 7;
  const int kSteps = 30;
  for (int i = 0; i < kSteps; ++i) {
    small.begin(msg_, shell_);
    // Noise packs badly: each step keeps about 2 x 10 KiB of pixels.
    for (int y = 100; y < 200; ++y)
      for (int x = 200; x < 400; ++x) {
        seed = seed * 1103515245u + 12345u;
        putpixel(x, y, static_cast<int>((seed >> 16) % 16));
      }
    ASSERT_TRUE(small.end(msg_, shell_));
    after_step.push_back(Snapshot());
    EXPECT_LE(small.bytes(), small.budget()) << "after step " << i;
  }
  const size_t kept = small.undo_steps();
  ASSERT_GT(kept, 1u);
  ASSERT_LT(kept, static_cast<size_t>(kSteps));
  for (size_t i = 0; i < kept; ++i) ASSERT_TRUE(small.undo(msg_, shell_));
  EXPECT_FALSE(small.undo(msg_, shell_));
  EXPECT_EQ(Differences(after_step[kSteps - 1 - kept]), 0);
}

TEST_F(HistoryTest, TheSavedMarkFollowsUndoAndRedo) {
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(100, 200, 260, 150, 4)); }));
  EXPECT_TRUE(history_.unsaved());
  history_.mark_saved();
  EXPECT_FALSE(history_.unsaved());
  ASSERT_TRUE(step([&] { add_shape(new Rectangle(200, 300, 360, 250, 1)); }));
  EXPECT_TRUE(history_.unsaved());
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_FALSE(history_.unsaved());  // back at what the save stored
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_TRUE(history_.unsaved());
  ASSERT_TRUE(history_.redo(msg_, shell_));
  EXPECT_FALSE(history_.unsaved());
  // A different change in place of the undone one never matches the save.
  ASSERT_TRUE(history_.undo(msg_, shell_));
  ASSERT_TRUE(step([&] { add_shape(new Ellipse(300, 400, 460, 350, 2)); }));
  EXPECT_TRUE(history_.unsaved());
  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_TRUE(history_.unsaved());
}

// Change Mode replaces the panels; undoing it builds the paint panels again
// and puts back their pixels and the marked icon.
TEST_F(HistoryTest, UndoingChangeModeGivesBackThePanels) {
  shell_.ToolBox->mybuttons[3]->State = 1;
  shell_.ToolBox->mybuttons[3]->frColor = 12;
  const std::vector<uint8_t> before = Snapshot();
  msg_.MenuSelect = 8;
  command_turn(history_, msg_, shell_);
  ASSERT_EQ(msg_.mode, DRAFT);
  ASSERT_EQ(shell_.LineBox, nullptr);
  ASSERT_EQ(shell_.ToolBox->counter, num_of_draftboxitems);
  const std::vector<uint8_t> after = Snapshot();

  ASSERT_TRUE(history_.undo(msg_, shell_));
  EXPECT_EQ(msg_.mode, PAINT);
  ASSERT_NE(shell_.LineBox, nullptr);
  ASSERT_EQ(shell_.ToolBox->counter, num_of_paintbox_items);
  EXPECT_EQ(shell_.ToolBox->mybuttons[3]->State, 1);
  EXPECT_EQ(shell_.ToolBox->mybuttons[3]->frColor, 12);
  EXPECT_EQ(Differences(before), 0);

  ASSERT_TRUE(history_.redo(msg_, shell_));
  EXPECT_EQ(msg_.mode, DRAFT);
  EXPECT_EQ(shell_.LineBox, nullptr);
  EXPECT_EQ(Differences(after), 0);
}

}  // namespace

namespace {

// The canvas remembers what its last redraw left on the screen so that a drag
// repaints only where the object was and went. Undo and redo put other pixels
// and other objects in place: after them, moves must still leave exactly the
// picture of redrawing every object on the blank canvas.
TEST_F(HistoryTest, MovesAfterUndoAndRedoLeaveThePictureOfAFullRedraw) {
  msg_.mode = DRAFT;
  msg_.DrawingTool = TOOL_MOVE;
  add_shape(new Full_Rectangle(100, 200, 300, 200, 4));
  add_shape(new Full_Ellipse(150, 250, 380, 260, 2));
  add_shape(new Rectangle(120, 180, 260, 240, 1));
  auto message = [&](int x, int y, int button) {
    msg_.mouseH = static_cast<short>(x);
    msg_.mouseV = static_cast<short>(y);
    msg_.mouseButton = static_cast<short>(button);
    canvas_turn(history_, msg_, shell_);
  };
  auto drag = [&](int x1, int y1, int x2, int y2) {
    message(x1, y1, 0);
    message(x1, y1, 1);
    message((x1 + x2) / 2, (y1 + y2) / 2, 1);
    message(x2, y2, 1);
    message(x2, y2, 0);
  };
  drag(210, 110, 400, 300);  // the bar, from under the other two
  ASSERT_EQ(history_.undo_steps(), 1u);
  ASSERT_TRUE(history_.undo(msg_, shell_));
  drag(300, 200, 500, 150);  // the disc
  ASSERT_TRUE(history_.undo(msg_, shell_));
  ASSERT_TRUE(history_.redo(msg_, shell_));
  drag(500, 150, 450, 350);
  const std::vector<uint8_t> dragged = Snapshot();

  // The blank canvas inside its blue outline, and every object on it.
  rect bounds = shell_.Canvas->bounds();
  setfillstyle(SOLID_FILL, shell_.Canvas->frColor);
  bar(bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1);
  canvas_tools::redraw_all(*shell_.Canvas, bounds);
  EXPECT_EQ(Differences(dragged), 0);
}

}  // namespace
