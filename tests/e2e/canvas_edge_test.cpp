// The canvas's edge: every tool paints inside the canvas only, so undo takes
// back all a step painted; the outline around the canvas belongs to the screen,
// looks the same after every command and is never part of a saved picture.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

class CanvasEdge : public ProgramRun {};

// The rows below the status line, where nothing but the program's drawing is.
constexpr int kFirstRow = 40;

// Pixels that differ between two screenshots in the rows below the status
// line, outside the inclusive rectangle given.
int differences_outside(const ribtest::PngImage& a, const ribtest::PngImage& b, int left, int top,
                        int right, int bottom) {
  int n = 0;
  for (int y = kFirstRow; y <= kH; ++y)
    for (int x = 0; x <= kW; ++x) {
      const bool inside = left <= x && x <= right && top <= y && y <= bottom;
      if (!inside && a.at(x, y) != b.at(x, y)) ++n;
    }
  return n;
}

std::string presses_of_more(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line_option(3);
  return s;
}

TEST_F(CanvasEdge, TheBrushPaintsOnlyInsideTheCanvasAndUndoTakesItAllBack) {
  struct Case {
    const char* name;
    std::string before;  // what leads to the canvas
    int left, top, right, bottom;
    std::string strokes;
    int steps;  // undo steps the strokes make
  };
  const Case cases[] = {
      {"the working canvas, the largest brush along every edge", "", kCanvasLeft, kCanvasTop,
       kCanvasRight, kCanvasBottom,
       "move 125 300\ndown\nmove 125 425\nmove 610 425\nmove 619 55\nmove 125 55\nup\nwait 1\n"
       "move 300 250\ndown\nup\nwait 1\n",
       2},
      {"the icon canvas", icon_at_1x(), kIconLeft, kIconTop, kIconRight, kIconBottom,
       "move 225 95\ndown\nmove 245 115\nup\nwait 1\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string undo;
    for (int i = 0; i < c.steps; ++i) undo += "key ctrl+z\nwait 1\n";
    run(c.before + presses_of_more(45) + colour(4) + "move 300 20\nwait 1\nshot before.png\n" +
        c.strokes + "move 300 20\nwait 1\nshot drawn.png\n" + undo + "shot undone.png\n");
    ribtest::PngImage before = shot("before.png"), drawn = shot("drawn.png"),
                      undone = shot("undone.png");
    EXPECT_EQ(differences_outside(before, drawn, c.left, c.top, c.right, c.bottom), 0);
    EXPECT_EQ(drawn.at((c.left + c.right) / 2, (c.top + c.bottom) / 2), 4);
    EXPECT_EQ(differences_outside(before, undone, kW + 1, kH + 1, kW + 1, kH + 1), 0);
  }
  // The icon canvas's brush is as large as fits: a disc 29 pixels across.
  run(icon_at_1x() + presses_of_more(45) + colour(4) + "move 235 105\ndown\nup\nwait 1\n");
  ribtest::PngImage end = shot("end.png");
  EXPECT_EQ(end.at(235, 91), 4);
  EXPECT_EQ(end.at(221, 105), 4);
  EXPECT_EQ(end.at(249, 105), 4);
  EXPECT_EQ(end.at(235, 119), 4);
}

// Two pointer positions far apart, one poll after the other: the brush and the
// 3-pixel stroke cover the whole way between them, not a bead at each end.
TEST_F(CanvasEdge, AFastStrokeIsContinuous) {
  struct Case {
    const char* name;
    std::string option;
    int half;  // half the stroke's width across its way
  } cases[] = {
      {"the round brush of radius 8", line_option(2) + line_option(3) + line_option(3), 8},
      {"the 3-pixel stroke", line_option(1), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.option + colour(4) +
        "move 150 100\nwait 1\ndown\nmove 550 100\nmove 550 400\nup\n"
        "wait 1\nmove 300 20\nwait 1\n");
    ribtest::PngImage end = shot("end.png");
    for (int x = 150; x <= 550; x += 10)
      for (int d = -c.half; d <= c.half; ++d) ASSERT_EQ(end.at(x, 100 + d), 4) << x << " " << d;
    for (int y = 100; y <= 400; y += 10)
      for (int d = -c.half; d <= c.half; ++d) ASSERT_EQ(end.at(550 + d, y), 4) << y << " " << d;
    EXPECT_EQ(end.at(350, 100 + c.half + 1), 15);
  }
}

// The colour index of pixel (x, y), top row first, of a 4-bit BMP file.
int bmp_pixel(const std::string& f, int x, int y) {
  auto le32 = [&f](int at) {
    return static_cast<int>(
        static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8 |
        static_cast<unsigned char>(f[at + 2]) << 16 | static_cast<unsigned char>(f[at + 3]) << 24);
  };
  const int data = le32(10), width = le32(18), height = le32(22);
  const int row_bytes = (width * 4 + 31) / 32 * 4;
  const unsigned char byte =
      static_cast<unsigned char>(f[data + (height - 1 - y) * row_bytes + x / 2]);
  return x % 2 == 0 ? byte >> 4 : byte & 15;
}

TEST_F(CanvasEdge, TheOutlineIsTheScreensAndTheSameAfterEveryCommand) {
  const std::string shots[] = {"start", "new", "loaded", "draft", "paint", "icon-left"};
  run(save_bmp("fresh.bmp") + "shot start.png\n" + menu(kNewCanvas) + save_bmp("new.bmp") +
      "shot new.png\n" + save_rib("c.rib") + load_rib("c.rib") + "shot loaded.png\n" +
      menu(kChangeMode) + "shot draft.png\n" + menu(kChangeMode) + "shot paint.png\n" +
      menu(kDrawIcon) + "shot icon.png\n" + menu(kChangeMode) + "shot icon-left.png\n");
  // Draw Icon paints the old canvas black, its outline too.
  ribtest::PngImage icon = shot("icon.png");
  EXPECT_EQ(icon.at(kCanvasLeft - 1, kCanvasTop - 1), 0);
  EXPECT_EQ(icon.at(kCanvasRight + 1, kCanvasBottom + 1), 0);
  EXPECT_EQ(icon.at(kCanvasLeft - 1, 300), 0);
  for (const char* name : {"fresh.bmp", "new.bmp"}) {
    SCOPED_TRACE(name);
    const std::string f = file(name);
    ASSERT_GT(f.size(), 200u);
    const int width = kCanvasRight - kCanvasLeft + 1, height = kCanvasBottom - kCanvasTop + 1;
    for (int x : {0, width / 2, width - 1})
      for (int y : {0, height / 2, height - 1}) EXPECT_EQ(bmp_pixel(f, x, y), 15) << x << "," << y;
  }
  for (const std::string& name : shots) {
    SCOPED_TRACE(name);
    ribtest::PngImage s = shot(name + ".png");
    for (int x = kCanvasLeft - 1; x <= kCanvasRight + 1; x += 7) {
      EXPECT_EQ(s.at(x, kCanvasTop - 1), 1) << x;
      EXPECT_EQ(s.at(x, kCanvasBottom + 1), 1) << x;
    }
    for (int y = kCanvasTop - 1; y <= kCanvasBottom + 1; y += 7) {
      EXPECT_EQ(s.at(kCanvasLeft - 1, y), 1) << y;
      EXPECT_EQ(s.at(kCanvasRight + 1, y), 1) << y;
    }
    EXPECT_EQ(s.at(kCanvasLeft, kCanvasTop), 15);
    EXPECT_EQ(s.at(kCanvasRight, kCanvasBottom), 15);
  }
}

}  // namespace
