// The zoomed view through the real program: every tool lands on the same
// screen pixels magnified as at 1x (same saved bytes, same screen), and the
// view pictures show the viewport magnified, with the grid, and the icon
// canvas at 12x in the middle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

class Zoom : public ProgramRun {};

// The viewport: the working area, where the canvas and loaded pictures lie.
constexpr layout::Box kArea = layout::kPictureArea;
constexpr int kAreaLeft = kArea.left, kAreaTop = kArea.top;
constexpr int kAreaWidth = kArea.right - kArea.left + 1;
constexpr int kAreaHeight = kArea.bottom - kArea.top + 1;

// How a zoomed run sees the screen: the keys that zoom, the level, and the
// magnified pixel at the viewport's top-left corner. Zooming in with the
// pointer on the viewport's top-left pixel keeps that pixel in the corner; an
// arrow moves the view by a quarter of the viewport.
struct View {
  const char* name;
  std::string keys;
  int zoom;
  int origin_x, origin_y;
  int base_x, base_y;  // where the gestures are made: inside what the view shows
  int below;           // a row this far below the base is shown below the viewport, if at all

  // The view position that shows screen pixel (x, y), in the middle of it.
  std::string at(int x, int y) const {
    return e2e::at(kAreaLeft + x * zoom - origin_x + zoom / 2,
                   kAreaTop + y * zoom - origin_y + zoom / 2);
  }
};

std::string zoom_keys(int presses) {
  std::string keys = "move " + at(kAreaLeft, kAreaTop) + "\n";
  for (int i = 0; i < presses; ++i) keys += "key +\n";
  return keys;
}

View unzoomed(const View& zoomed) {
  return {"1x", "", 1, kAreaLeft, kAreaTop, zoomed.base_x, zoomed.base_y, zoomed.below};
}

const View kViews[] = {
    {"2x", zoom_keys(1), 2, 2 * kAreaLeft, 2 * kAreaTop, 125, 55, 190},
    {"8x with the grid", zoom_keys(5), 8, 8 * kAreaLeft, 8 * kAreaTop, 121, 51, 42},
    {"2x panned right and down", zoom_keys(1) + "key right\nkey down\n", 2,
     2 * kAreaLeft + kAreaWidth / 4, 2 * kAreaTop + kAreaHeight / 4, 200, 110, 185},
};

// A gesture at offsets (dx, dy) from the view's base point, in the positions
// the view gives; everything it needs before (at 1x) in `setup`.
// `below` is the view's row offset that lies below the viewport: a drag
// there leaves it and goes on where the magnified picture would be.
using Place = std::function<std::string(int dx, int dy)>;
struct Gesture {
  const char* name;
  std::function<std::string(int bx, int by)> setup;
  std::function<std::string(const Place&, int below)> act;
};

std::string press_drag(const Place& p, int x1, int y1, int x2, int y2) {
  return "move " + p(x1, y1) + "\ndown\nmove " + p((x1 + x2) / 2, (y1 + y2) / 2) + "\nmove " +
         p(x2, y2) + "\nup\nwait 1\n";
}
std::string click_at(const Place& p, int x, int y) { return "click " + p(x, y) + "\nwait 1\n"; }

std::string nothing(int, int) { return ""; }
// A bar and, half over it, a rectangle, drawn at 1x.
std::string two_objects(int bx, int by) {
  return colour(4) + tool(3) + drag(bx + 2, by + 2, bx + 16, by + 14) + colour(1) + tool(2) +
         drag(bx + 9, by + 8, bx + 30, by + 24);
}
std::string in_draft(int bx, int by) { return menu(kChangeMode) + two_objects(bx, by); }
std::string black_box(int bx, int by) {
  return colour(0) + tool(2) + drag(bx + 1, by + 1, bx + 36, by + 32);
}

const Gesture kGestures[] = {
    {"freehand", nothing,
     [](const Place& p, int) {
       return colour(2) + tool(0) + "move " + p(2, 2) + "\ndown\nmove " + p(12, 6) + "\nmove " +
              p(20, 25) + "\nmove " + p(34, 8) + "\nup\nwait 1\n";
     }},
    {"thick freehand out of the viewport and back", nothing,
     [](const Place& p, int below) {
       return colour(5) + line_option(1) + "move " + p(20, 20) + "\ndown\nmove " + p(10, below) +
              "\nmove " + p(30, 5) + "\nup\nwait 1\n";
     }},
    {"rectangle released out of the viewport", nothing,
     [](const Place& p, int below) {
       return colour(4) + tool(2) + press_drag(p, 3, 3, 30, below);
     }},
    {"line", nothing,
     [](const Place& p, int) { return colour(4) + tool(1) + press_drag(p, 3, 30, 36, 2); }},
    {"rectangle", nothing,
     [](const Place& p, int) { return colour(1) + tool(2) + press_drag(p, 36, 30, 4, 3); }},
    {"bar", nothing,
     [](const Place& p, int) { return colour(6) + tool(3) + press_drag(p, 2, 3, 30, 20); }},
    {"ellipse", nothing,
     [](const Place& p, int) { return colour(9) + tool(4) + press_drag(p, 1, 1, 38, 30); }},
    {"disc", nothing,
     [](const Place& p, int) { return colour(12) + tool(5) + press_drag(p, 5, 4, 25, 33); }},
    {"text", nothing,
     [](const Place& p, int) { return colour(0) + tool(6) + click_at(p, 3, 10) + answer("zoom"); }},
    {"copy", two_objects,
     [](const Place& p, int) { return tool(7) + press_drag(p, 6, 6, 26, 20); }},
    {"object brush", two_objects,
     [](const Place& p, int) { return tool(8) + press_drag(p, 20, 12, 34, 30); }},
    {"fill", black_box,
     [](const Place& p, int) { return colour(10) + tool(9) + click_at(p, 20, 15); }},
    {"fill of one colour", black_box,
     [](const Place& p, int) {
       return colour(10) + tool(9) + "click " + p(20, 15) + " right\nwait 1\n";
     }},
    {"colour picker", black_box,
     [](const Place& p, int) {
       return colour(10) + "click " + p(1, 1) + " middle\nwait 1\n" + tool(3) +
              press_drag(p, 5, 5, 15, 15);
     }},
    {"draft line", in_draft,
     [](const Place& p, int) { return colour(13) + tool(1) + press_drag(p, 35, 2, 3, 31); }},
    {"draft delete", in_draft, [](const Place& p, int) { return tool(0) + click_at(p, 12, 11); }},
    {"draft move", in_draft,
     [](const Place& p, int) { return tool(8) + press_drag(p, 5, 5, 20, 25); }},
    {"draft recolour", in_draft,
     [](const Place& p, int) { return colour(14) + tool(9) + click_at(p, 12, 11); }},
    {"draft raise", in_draft, [](const Place& p, int) { return tool(10) + click_at(p, 5, 5); }},
    {"draft lower", in_draft, [](const Place& p, int) { return tool(11) + click_at(p, 25, 20); }},
};

// One run: the setup at 1x, the view's keys, the gesture, then the screen and
// the canvas file.
struct Outcome {
  ribtest::PngImage screen;
  std::string file;
};

// The pointer put where both runs show the same status line: a gesture that
// ends outside the viewport leaves the pointer over other screen pixels when
// zoomed than at 1x.
constexpr const char* kAway = "move 300 20\nwait 1\n";

Outcome run_gesture(const Gesture& g, const View& v) {
  const Place place = [&v](int dx, int dy) { return v.at(v.base_x + dx, v.base_y + dy); };
  ribtest::RunDir dir("zoom");
  const std::string script = std::string(kStart) + g.setup(v.base_x, v.base_y) + v.keys +
                             g.act(place, v.below) + kAway + "shot after.png\n" +
                             save_rib("out.rib") + kQuit;
  Outcome out;
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  std::string error;
  EXPECT_TRUE(ribtest::read_png(dir.file("after.png"), &out.screen, &error)) << error;
  out.file = ribtest::read_file(dir.file("out.rib"));
  return out;
}

TEST(ZoomedTools, EveryGestureSavesTheSameBytesAsAt1x) {
  for (const View& v : kViews) {
    for (const Gesture& g : kGestures) {
      SCOPED_TRACE(std::string(g.name) + " at " + v.name);
      const Outcome plain = run_gesture(g, unzoomed(v));
      const Outcome zoomed = run_gesture(g, v);
      ASSERT_FALSE(plain.file.empty());
      EXPECT_TRUE(plain.file == zoomed.file) << "the canvas files differ";
      EXPECT_TRUE(plain.screen.indices == zoomed.screen.indices) << "the screens differ";
    }
  }
}

// Checks every pixel of the viewport in `view` against the screen magnified
// `zoom` times from `origin`, with the grid on the first row and column of
// every screen pixel when asked for, and the rest of the view against the
// screen at 1x.
::testing::AssertionResult magnified(const ribtest::PngImage& view, const ribtest::PngImage& screen,
                                     int zoom, int origin_x, int origin_y, bool grid) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_area = x >= kAreaLeft && x < kAreaLeft + kAreaWidth && y >= kAreaTop &&
                           y < kAreaTop + kAreaHeight;
      int want = screen.at(x, y);
      if (in_area) {
        const int mx = origin_x + x - kAreaLeft, my = origin_y + y - kAreaTop;
        want = screen.at(mx / zoom, my / zoom);
        if (grid && (mx % zoom == 0 || my % zoom == 0)) want += 16;
      }
      if (view.at(x, y) != want)
        return ::testing::AssertionFailure() << "view pixel " << x << "," << y << " is "
                                             << int(view.at(x, y)) << ", not " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(Zoom, TheViewShowsTheViewportMagnifiedWithTheGridFrom4x) {
  run(colour(4) + tool(3) + drag(125, 55, 140, 70) + colour(1) + tool(4) + drag(120, 52, 300, 200) +
      zoom_keys(1) + "wait 1\nshot screen.png\nview two.png\n" + "key +\nkey +\nkey +\nkey +\n" +
      "wait 1\nview eight.png\nkey g\nwait 1\nview eight-plain.png\nkey 1\nwait 1\n" +
      "view one.png\n");
  const ribtest::PngImage screen = shot("screen.png");
  const ribtest::PngImage two = shot("two.png"), eight = shot("eight.png");
  ASSERT_EQ(two.width, 640);
  ASSERT_EQ(two.height, 480);
  ASSERT_EQ(eight.palette.size(), 32u);
  EXPECT_TRUE(magnified(two, screen, 2, 2 * kAreaLeft, 2 * kAreaTop, false));
  EXPECT_TRUE(magnified(eight, screen, 8, 8 * kAreaLeft, 8 * kAreaTop, true));
  EXPECT_TRUE(magnified(shot("eight-plain.png"), screen, 8, 8 * kAreaLeft, 8 * kAreaTop, false));
  EXPECT_TRUE(magnified(shot("one.png"), screen, 1, kAreaLeft, kAreaTop, false));
  // The grid's colour differs from the colour it lies over, on every colour.
  for (int c = 0; c < 16; ++c) EXPECT_NE(eight.palette[c], eight.palette[16 + c]) << c;
}

TEST_F(Zoom, DrawIconShowsTheIconCanvasAt12xInTheMiddle) {
  run(menu(kDrawIcon) + "wait 1\n" + colour(14) + tool(3) +
      // Screen pixels (224, 94) to (235, 105) of the icon canvas, at 12x.
      "move 240 104\ndown\nmove 372 236\nup\nwait 1\nshot screen.png\nview icon.png\n" +
      menu(kChangeMode) + "wait 1\nview after.png\nshot after-screen.png\n");
  const ribtest::PngImage screen = shot("screen.png"), icon = shot("icon.png");
  const int side = (kIconRight - kIconLeft + 1) * 12;  // 372
  const int left = kAreaLeft + (kAreaWidth - side) / 2, top = kAreaTop + (kAreaHeight - side) / 2;
  EXPECT_TRUE(magnified(icon, screen, 12, (kIconLeft * 12) - (left - kAreaLeft),
                        (kIconTop * 12) - (top - kAreaTop), true));
  // The icon canvas's colour from edge to edge of its magnified square, and
  // the black screen around it.
  EXPECT_EQ(icon.at(left + 5, top + 5), 3);
  EXPECT_EQ(icon.at(left + side - 2, top + side - 2), 3);
  EXPECT_EQ(icon.at(left - 2, top + 5), 0);
  EXPECT_EQ(icon.at(left + side + 1, top + 5), 0);
  // The drag made a yellow bar of the screen pixels it went over.
  EXPECT_EQ(screen.at(225, 95), 14);
  EXPECT_EQ(screen.at(234, 104), 14);
  EXPECT_EQ(screen.at(238, 108), 3);
  EXPECT_EQ(screen.at(221, 92), 3);
  // Change Mode gives a full-size canvas, shown at 1x.
  EXPECT_TRUE(shot("after.png").indices == shot("after-screen.png").indices);
}

TEST_F(Zoom, UndoRedoAndNewCanvasShowTheCanvasAsTheCommandsDo) {
  run(menu(kDrawIcon) + "wait 1\nkey ctrl+z\nwait 2\nview undone.png\nshot undone-screen.png\n" +
      "key ctrl+y\nwait 2\nview redone.png\nshot redone-screen.png\n" + menu(kNewCanvas) +
      "wait 1\nview new.png\nshot new-screen.png\n");
  EXPECT_TRUE(shot("undone.png").indices == shot("undone-screen.png").indices);
  const int side = (kIconRight - kIconLeft + 1) * 12;
  EXPECT_TRUE(magnified(shot("redone.png"), shot("redone-screen.png"), 12,
                        kIconLeft * 12 - (kAreaWidth - side) / 2,
                        kIconTop * 12 - (kAreaHeight - side) / 2, true));
  // New Canvas, also from icon design, gives a full-size canvas at 1x.
  EXPECT_TRUE(shot("new.png").indices == shot("new-screen.png").indices);
}

// A prompt over the magnified viewport shows at 1x, and the magnified picture
// around it is the canvas as it was before the prompt opened.
TEST_F(Zoom, APromptShowsUnmagnifiedOverTheZoomedCanvas) {
  run(zoom_keys(1) + menu(kSaveRib) + "wait 2\nview prompt.png\nshot prompt-screen.png\n" +
      cancel() + "view after.png\n");
  const ribtest::PngImage view = shot("prompt.png"), screen = shot("prompt-screen.png");
  // The prompt's box, 200 to 390 across and 200 to 280 down, as on the screen.
  for (int y = 200; y <= 280; ++y)
    for (int x = 200; x <= 390; ++x) ASSERT_EQ(view.at(x, y), screen.at(x, y)) << x << "," << y;
  // Every view pixel outside the box that shows a screen pixel of the box, at
  // 2x from the corner, is of the canvas as it was: white.
  int checked = 0;
  for (int y = kAreaTop; y < kAreaTop + kAreaHeight; ++y) {
    for (int x = kAreaLeft; x < kAreaLeft + kAreaWidth; ++x) {
      const int sx = (2 * kAreaLeft + x - kAreaLeft) / 2, sy = (2 * kAreaTop + y - kAreaTop) / 2;
      const bool in_box = x >= 200 && x <= 390 && y >= 200 && y <= 280;
      if (in_box || sx < 200 || sx > 390 || sy < 200 || sy > 280) continue;
      ASSERT_EQ(view.at(x, y), 15) << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
  EXPECT_EQ(shot("after.png").at(500, 400), 15);
}

}  // namespace
