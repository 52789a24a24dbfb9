// Undo and redo of every kind of step through the real program and its script
// player. Each case saves the canvas and takes a screenshot before the step,
// after it, after Ctrl+Z and after Ctrl+Y (saving with Ctrl+S, so the pointer
// never passes over the menu or the panels): the undone files and pictures
// must be exactly the ones from before, the redone ones exactly those from
// after.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

// Rows above this hold the console's status line, which shows the last file
// name and the pointer; everything below is the picture.
constexpr int kFirstPictureRow = 40;

// Where the pointer waits between steps: on the canvas, away from the prompts.
const char* const kRest = "move 130 420\nwait 1\n";

std::string save_and_shoot(const std::string& label) {
  return std::string(kRest) + "key ctrl+s\n" + answer(label + ".rib") + "shot " + label + ".png\n";
}

// A red bar under a blue outline rectangle; both lie under (220, 170).
std::string two_objects() {
  return colour(4) + tool(3) + drag(150, 100, 260, 180) + colour(1) + tool(2) +
         drag(200, 150, 330, 260);
}

// A 32 x 16 BMP of 4 bits per pixel whose colour table is not the display's:
// loading it changes the palette as well as the pixels.
std::string odd_palette_bmp() {
  const int w = 32, h = 16, row = w / 2;
  std::string b;
  auto u16 = [&](int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](long v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>((v >> 16) & 0xFFFF));
  };
  const int offset = 14 + 40 + 64;
  b += "BM";
  u32(offset + row * h);
  u32(0);
  u32(offset);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(4);
  u32(0);
  u32(row * h);
  u32(0);
  u32(0);
  u32(16);
  u32(0);
  for (int i = 0; i < 16; ++i) {  // blue, green, red, unused
    b += static_cast<char>(i * 16);
    b += static_cast<char>(255 - i * 16);
    b += static_cast<char>(i * 5 + 3);
    b += '\0';
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < row; ++x) b += static_cast<char>(((x + y) % 16) << 4 | ((x + 2 * y) % 16));
  return b;
}

struct Case {
  const char* name;
  std::string setup;  // before the first save; the tool for the step is chosen here
  std::string step;
};

std::vector<Case> cases() {
  const std::string draft = menu(kChangeMode);
  return {
      {"freehand", tool(0) + colour(4), drag(200, 100, 300, 200)},
      {"thick stroke", line_option(1) + colour(2), drag(200, 300, 420, 120)},
      // Discs of radius 8 along the bottom edge, clipped at the canvas's edge.
      {"round brush past the edge", line_option(2) + line_option(3) + line_option(3) + colour(5),
       drag(200, 428, 400, 428)},
      {"line", tool(1) + colour(1), drag(200, 100, 400, 250)},
      {"rectangle", tool(2) + colour(4), drag(200, 100, 300, 200)},
      {"bar", tool(3) + colour(2), drag(300, 200, 200, 100)},
      {"ellipse", tool(4) + colour(5), drag(200, 100, 301, 221)},
      {"disc", tool(5) + colour(9), drag(200, 100, 300, 200)},
      {"text", tool(6) + colour(14), "move 250 150\ndown\nup\n" + answer("hello") + "wait 2\n"},
      // The fill stops at the black outline of a rectangle.
      {"fill", colour(0) + tool(2) + drag(300, 300, 450, 400) + tool(9) + colour(10),
       "click 350 350\nwait 1\n"},
      {"copy", two_objects() + tool(7), drag(170, 120, 420, 320)},
      {"object brush", two_objects() + tool(8), drag(170, 120, 420, 320)},
      {"draft delete", draft + two_objects() + tool(0), "click 220 170\nwait 1\n"},
      {"draft line object", draft + colour(12) + tool(1), drag(400, 300, 250, 100)},
      {"draft move", draft + two_objects() + tool(8), drag(170, 120, 420, 320)},
      {"draft recolour", draft + two_objects() + colour(10) + tool(9), "click 220 170\nwait 1\n"},
      {"draft raise", draft + two_objects() + tool(10), "click 220 170\nwait 1\n"},
      {"draft lower", draft + two_objects() + tool(11), "click 220 170\nwait 1\n"},
      {"new canvas", two_objects() + tool(0) + drag(300, 300, 400, 400), menu(kNewCanvas)},
      {"load rib", two_objects() + "key ctrl+s\n" + answer("file.rib") + menu(kNewCanvas),
       menu(kLoadRib) + answer("file.rib")},
      {"load bmp", two_objects(), menu(kLoadBmp) + answer("odd.bmp")},
      {"draw icon", two_objects(), menu(kDrawIcon)},
      {"change mode to draft", two_objects(), menu(kChangeMode)},
      {"change mode to paint", draft + two_objects(), menu(kChangeMode)},
      {"change mode out of icon design",
       icon_at_1x() + colour(4) + tool(3) + drag(225, 95, 240, 110), menu(kChangeMode)},
      {"new canvas in icon design", icon_at_1x() + colour(4) + tool(3) + drag(225, 95, 240, 110),
       menu(kNewCanvas)},
  };
}

::testing::AssertionResult same_picture(const ribtest::PngImage& a, const ribtest::PngImage& b) {
  if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "size";
  if (a.palette != b.palette) return ::testing::AssertionFailure() << "palette differs";
  for (int y = kFirstPictureRow; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y))
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << ": " << int(a.at(x, y)) << " vs " << int(b.at(x, y));
  return ::testing::AssertionSuccess();
}

TEST(Undo, EveryKindOfStepUndoesAndRedoesExactly) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("undo");
    ribtest::write_file(dir.file("odd.bmp"), odd_palette_bmp());
    const std::string script = std::string(kStart) + c.setup + save_and_shoot("before") + c.step +
                               save_and_shoot("after") + "key ctrl+z\nwait 1\n" +
                               save_and_shoot("undone") + "key ctrl+y\nwait 1\n" +
                               save_and_shoot("redone") + kQuit;
    const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

    ribtest::PngImage shot[4];
    const char* const labels[4] = {"before", "after", "undone", "redone"};
    std::string saved[4];
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(ribtest::read_png(dir.file(std::string(labels[i]) + ".png"), &shot[i]));
      saved[i] = ribtest::read_file(dir.file(std::string(labels[i]) + ".rib"));
      ASSERT_FALSE(saved[i].empty()) << labels[i];
    }
    // The step did change something, or the case would prove nothing.
    ASSERT_FALSE(same_picture(shot[0], shot[1]));
    EXPECT_TRUE(same_picture(shot[2], shot[0])) << "undo";
    EXPECT_TRUE(same_picture(shot[3], shot[1])) << "redo";
    EXPECT_TRUE(saved[2] == saved[0]) << "undo: the saved files differ";
    EXPECT_TRUE(saved[3] == saved[1]) << "redo: the saved files differ";
  }
}

// Save, undo several steps, redo them all, save again: the same bytes. A press
// that changes nothing (copy over empty canvas) adds no step, so the Ctrl+Z
// after it undoes the rectangle.
TEST(Undo, ManyStepsBackAndForthSaveTheSameFile) {
  ribtest::RunDir dir("undo-many");
  const std::string steps = two_objects() + tool(0) + colour(2) + drag(300, 300, 450, 350) +
                            colour(5) + tool(5) + drag(400, 100, 500, 200) + tool(7) +
                            drag(560, 400, 580, 410);
  std::string script = std::string(kStart) + "shot start.png\n" + steps + save_and_shoot("first");
  for (int i = 0; i < 4; ++i) script += "key ctrl+z\nwait 1\n";
  script += save_and_shoot("back");
  for (int i = 0; i < 4; ++i) script += "key ctrl+shift+z\nwait 1\n";
  script += save_and_shoot("again") + kQuit;
  const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

  ribtest::PngImage start, back, first, again;
  ASSERT_TRUE(ribtest::read_png(dir.file("start.png"), &start));
  ASSERT_TRUE(ribtest::read_png(dir.file("back.png"), &back));
  ASSERT_TRUE(ribtest::read_png(dir.file("first.png"), &first));
  ASSERT_TRUE(ribtest::read_png(dir.file("again.png"), &again));
  EXPECT_TRUE(ribtest::read_file(dir.file("again.rib")) ==
              ribtest::read_file(dir.file("first.rib")));
  EXPECT_TRUE(same_picture(again, first));
  // Four undos took back all four steps: the canvas is empty again, only the
  // marked tool differs from the start.
  EXPECT_EQ(back.at(200, 120), 15);
  EXPECT_EQ(back.at(330, 200), 15);
  EXPECT_EQ(back.at(450, 150), 15);
  for (int y = kCanvasTop; y <= kCanvasBottom; ++y)
    for (int x = kCanvasLeft; x <= kCanvasRight; ++x)
      ASSERT_EQ(back.at(x, y), start.at(x, y)) << x << "," << y;
}

// A change after an undo drops what could have been redone: Ctrl+Y then does
// nothing.
TEST(Undo, ANewChangeDropsTheRedo) {
  ribtest::RunDir dir("undo-redo");
  const std::string script = std::string(kStart) + colour(4) + tool(3) + drag(150, 100, 260, 180) +
                             "key ctrl+z\nwait 1\n" + colour(2) + tool(5) +
                             drag(300, 200, 400, 300) + save_and_shoot("changed") +
                             "key ctrl+y\nwait 1\n" + save_and_shoot("redo") + kQuit;
  const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(ribtest::read_file(dir.file("redo.rib")) ==
              ribtest::read_file(dir.file("changed.rib")));
  ribtest::PngImage redo;
  ASSERT_TRUE(ribtest::read_png(dir.file("redo.png"), &redo));
  EXPECT_EQ(redo.at(200, 140), 15);  // the undone bar did not come back
  EXPECT_EQ(redo.at(350, 250), 2);
}

// Ctrl+Z while a drag is under way takes it back at once: its dotted box and
// whatever it painted go, the release then does nothing, and the steps
// before it stay.
TEST(Undo, CtrlZDuringADragTakesTheDragBack) {
  const Case drags[] = {
      {"a bar's box", two_objects() + tool(3) + colour(2), "move 350 300\ndown\nmove 450 380\n"},
      {"a stroke", two_objects() + tool(0) + line_option(2) + colour(2),
       "move 350 300\ndown\nmove 450 380\nmove 500 300\n"},
      {"an object brush trail", two_objects() + tool(8), "move 170 120\ndown\nmove 300 250\n"},
      {"a draft move", menu(kChangeMode) + two_objects() + tool(8),
       "move 170 120\ndown\nmove 300 250\nmove 400 300\n"},
  };
  for (const Case& c : drags) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("undo-drag");
    const std::string script = std::string(kStart) + c.setup + save_and_shoot("before") + c.step +
                               "wait 1\nshot during.png\nkey ctrl+z\nwait 1\nshot cancelled.png\n"
                               "move 420 330\nwait 1\nup\nwait 1\n" +
                               save_and_shoot("after") + kQuit;
    const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    ribtest::PngImage before, during, cancelled, after;
    ASSERT_TRUE(ribtest::read_png(dir.file("before.png"), &before));
    ASSERT_TRUE(ribtest::read_png(dir.file("during.png"), &during));
    ASSERT_TRUE(ribtest::read_png(dir.file("cancelled.png"), &cancelled));
    ASSERT_TRUE(ribtest::read_png(dir.file("after.png"), &after));
    ASSERT_FALSE(same_picture(during, before)) << "the drag showed nothing";
    EXPECT_TRUE(same_picture(cancelled, before));
    EXPECT_TRUE(same_picture(after, before));
    EXPECT_TRUE(ribtest::read_file(dir.file("after.rib")) ==
                ribtest::read_file(dir.file("before.rib")));
  }
}

}  // namespace
