// What the user does and what the program shows agree: the marked tool is the
// tool in force, every new press acts, a drag shows its box, the canvas holds
// the pointer while pressed, and the messages are whole and true.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/screens.h"
#include "tests/support/support.h"
#include "widgets/frames1.h"

using namespace e2e;

namespace {

class Interaction : public ProgramRun {};

// A panel marks its chosen icon with a yellow outline, so the colour of the icon's top-left pixel
// is enough to tell.
bool marked(const ribtest::PngImage& image, int panel_top, int i) {
  return image.at(icon_left(i), icon_top(panel_top, i)) == 14;
}

// Pixels of `colour` in the inclusive rectangle of a screenshot.
int count(const ribtest::PngImage& image, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += image.at(x, y) == colour;
  return n;
}

// Hovers over the menu title, at y = 50 + 7, and leaves again without a button pressed; the wait
// at each place lets the program see the pointer there.
const std::string kRestOnFile = "move 30 57\nwait 1\nmove 300 440\nwait 1\n";

// Each case plays its body and then checks the final screenshot, end.png, at points that would
// have another colour if a press had been lost.
TEST_F(Interaction, PanelsAndMenuActOnEveryNewPress) {
  struct Case {
    const char* name;
    std::string body;
    std::function<void(const ribtest::PngImage&)> check;
  };
  const Case cases[] = {
      {"the marked tool draws again after the pointer rested on File",
       colour(4) + tool(TOOL_BARS) + drag(150, 100, 250, 180) + kRestOnFile +
           drag(300, 200, 400, 280),
       [](const ribtest::PngImage& end) {
         // The centres of the two bars: (150 + 250) / 2, (100 + 180) / 2 for the first, and (350,
         // 240) for the one drawn after the rest on File.
         EXPECT_EQ(end.at(200, 140), 4);
         EXPECT_EQ(end.at(350, 240), 4) << "no second bar";
         EXPECT_TRUE(marked(end, kToolTop, TOOL_BARS));
       }},
      {"the marked tool draws after a save",
       colour(4) + tool(TOOL_BARS) + menu(kSaveBmp) + answer("a.bmp") + drag(300, 200, 400, 280),
       [](const ribtest::PngImage& end) { EXPECT_EQ(end.at(350, 240), 4); }},
      {"thin, bars, thin again: the line option chooses freehand and marks it",
       line_option(0) + tool(TOOL_BARS) + line_option(0) + colour(4) + "move 300 200\n" +
           drag(300, 200, 400, 300),
       [](const ribtest::PngImage& end) {
         EXPECT_EQ(end.at(350, 250), 4);  // on the stroke
         // Inside the dragged rectangle but off its diagonal, so only a filled bar would colour
         // it.
         EXPECT_EQ(end.at(380, 220), 15) << "a bar was drawn";
         EXPECT_TRUE(marked(end, kToolTop, TOOL_FREEHAND));
         EXPECT_FALSE(marked(end, kToolTop, TOOL_BARS));
         EXPECT_TRUE(marked(end, kLineTop, 0));
       }},
      {"more grows the brush by 3 at each press",
       line_option(3) + line_option(3) + line_option(3) + colour(4) + "move 300 300\n" +
           drag(300, 300, 400, 300),
       [](const ribtest::PngImage& end) {
         // Discs of radius 9 at the samples, the middle one at (350, 300).
         EXPECT_EQ(end.at(350, 308), 4);
         // Radius 9 around row 300 ends at row 309, so 308 is painted and 311 is not. Had one of
         // the three presses been lost, radius 6 would end at 306 and leave 308 white.
         EXPECT_EQ(end.at(350, 311), 15);
         EXPECT_TRUE(marked(end, kLineTop, 3));
       }},
      {"after Change Mode the draft panel's first tool, delete, is in force and marked",
       colour(4) + tool(TOOL_BARS) + drag(150, 100, 250, 180) + menu(kChangeMode) +
           "click 200 140\nwait 1\n",
       [](const ribtest::PngImage& end) {
         // The click hit the middle of the bar drawn in paint mode; white here means that delete
         // acted without being chosen first.
         EXPECT_EQ(end.at(200, 140), 15) << "the bar was not deleted";
         EXPECT_TRUE(marked(end, kToolTop, 0));  // delete, the first icon
         EXPECT_FALSE(marked(end, kToolTop, TOOL_BARS));
       }},
      {"and back in paint mode freehand draws at once",
       tool(TOOL_BARS) + menu(kChangeMode) + tool(8) + menu(kChangeMode) + colour(4) +
           "move 300 200\n" + drag(300, 200, 400, 200),
       [](const ribtest::PngImage& end) {
         // The draft panel was left with icon 8 chosen, so both the stroke and the marks show that
         // the switch back does not carry over the old panel's choice or the bars tool chosen
         // before it.
         EXPECT_EQ(end.at(350, 200), 4);
         EXPECT_TRUE(marked(end, kToolTop, TOOL_FREEHAND));
         EXPECT_FALSE(marked(end, kToolTop, 8));
       }},
      {"New Canvas twice in a row runs twice",
       colour(4) + tool(TOOL_BARS) + drag(150, 100, 250, 180) + menu(kNewCanvas) +
           tool(TOOL_RECTS) + drag(300, 200, 400, 280) + menu(kNewCanvas) + "wait 1\n",
       [](const ribtest::PngImage& end) {
         // Every pixel inside the border must be white: 501 x 380 of them for a canvas of 503 x
         // 382. If the second New Canvas were ignored, the rectangle drawn between the two would
         // make the count fall short.
         EXPECT_EQ(
             count(end, kCanvasLeft + 1, kCanvasTop + 1, kCanvasRight - 1, kCanvasBottom - 1, 15),
             (kCanvasRight - kCanvasLeft - 1) * (kCanvasBottom - kCanvasTop - 1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.body);
    c.check(shot("end.png"));
  }
}

// Takes screenshots before, during and after a drag. The middle one must differ from the first by
// a dotted box, and the last must equal the same shape drawn directly in memory by draw_result.
TEST_F(Interaction, ADragShowsItsBoxAndLeavesTheSamePicture) {
  struct Case {
    const char* name;
    int tool;
    std::string before;                                // what is drawn before the drag
    int px, py, mx, my, rx, ry;                        // press, middle and release points
    int band_left, band_top, band_right, band_bottom;  // the box at the middle
    std::function<void()> draw_result;                 // the picture the drag must leave, in memory
  };
  // The order here is top, bottom, left, right, while the Frame further down takes top, left,
  // right, bottom.
  rect bounds{kCanvasTop, kCanvasBottom, kCanvasLeft, kCanvasRight};
  // Takes ownership of the shape: draws it once and deletes it. The rect handed to Draw is a copy,
  // so bounds stays the same for the next shape.
  auto shape = [bounds](Button* b) {
    rect r = bounds;
    b->Draw(&r);
    delete b;
  };
  auto red_bar = [bounds, shape] {
    // The source of the copy case, the same bar that its `before` script drags from (150, 250) to
    // (200, 300). The shape's arguments run y1, x1, x2, y2.
    rect r = bounds;
    shape(new Full_Rectangle(250, 150, 200, 300, 4, &r));
  };
  const Case cases[] = {
      {"rectangle", TOOL_RECTS, "", 200, 100, 260, 170, 300, 200, 200, 100, 260, 170,
       [=] {
         rect r = bounds;
         shape(new Rectangle(100, 200, 300, 200, 4, &r));
       }},
      {"bar", TOOL_BARS, "", 200, 100, 260, 170, 300, 200, 200, 100, 260, 170,
       [=] {
         rect r = bounds;
         shape(new Full_Rectangle(100, 200, 300, 200, 4, &r));
       }},
      {"ellipse", TOOL_ELLIPSES, "", 300, 200, 200, 100, 250, 120, 200, 100, 300, 200,
       [=] {
         // Dragged up and to the left: the press point (300, 200) comes first here, though the box
         // fields in the row above are sorted. The release at (250, 120) also makes the shape
         // smaller than the box at the middle.
         rect r = bounds;
         shape(new Ellipse(200, 300, 250, 120, 4, &r));
       }},
      {"disc", TOOL_DISCS, "", 200, 100, 260, 170, 300, 200, 200, 100, 260, 170,
       [=] {
         rect r = bounds;
         shape(new Full_Ellipse(100, 200, 300, 200, 4, &r));
       }},
      // The line starts where the pointer rested before the press.
      {"line", TOOL_LINES, "move 200 100\n", 200, 100, 260, 170, 300, 200, 200, 100, 260, 170,
       [] {
         // Drawn with the graphics calls themselves, which use the current colour, so setcolor has
         // to come first.
         setcolor(4);
         line(200, 100, 300, 200);
       }},
      // The copy's box is the source's box moved with the pointer.
      {"copy", TOOL_COPY, tool(TOOL_BARS) + drag(150, 250, 200, 300), 170, 270, 270, 330, 370, 400,
       250, 310, 300, 360,
       [=] {
         // The source bar stays in the picture. The pointer went from (170, 270) to (370, 400), so
         // the copy lies 200 to the right and 130 down: 150 + 200 = 350, 250 + 130 = 380.
         red_bar();
         rect r = bounds;
         shape(new Full_Rectangle(380, 350, 400, 430, 4, &r));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wait before the middle shot gives the program time to show the box while the button is
    // down. The release point differs from the middle, so a box left behind there would show in
    // the end picture.
    run(colour(4) + c.before + tool(c.tool) + (c.before.empty() ? "move 200 100\n" : "") +
        "shot before.png\nmove " + at(c.px, c.py) + "\ndown\nmove " + at(c.mx, c.my) +
        "\nwait 1\nshot middle.png\nmove " + at(c.rx, c.ry) + "\nup\nwait 1\n");
    ribtest::PngImage before = shot("before.png"), middle = shot("middle.png");
    ribtest::PngImage end = shot("end.png");
    // The dotted box: every other pixel of its edges inverted, between messages.
    int inverted = 0, edge = 0;
    // Only the top and bottom edges are sampled. Inverting is an exclusive or with 15, so the
    // result is compared with the picture before the drag: white 15 turns to 0.
    for (int x = c.band_left; x <= c.band_right; ++x) {
      for (int y : {c.band_top, c.band_bottom}) {
        ++edge;
        inverted += middle.at(x, y) == (before.at(x, y) ^ 15);
      }
    }
    // For columns 200 to 260 the two edges hold 122 pixels: more than 40 must be inverted, but not
    // all 122. The margins leave room for where the dots begin.
    EXPECT_GT(inverted, edge / 3) << "no box on the screen mid-drag";
    EXPECT_LT(inverted, edge) << "a solid box";
    // The finished picture is the shape alone, as if no box had been shown.
    platform::reset_graphics_for_tests();
    // The blank canvas goes first, as the shape has to lie on top of it.
    Frame canvas(kCanvasTop, kCanvasLeft, kCanvasRight, kCanvasBottom, 15);
    canvas.Draw(nullptr);
    c.draw_result();
    EXPECT_TRUE(
        same_region(end, kCanvasLeft + 1, kCanvasTop + 1, kCanvasRight - 1, kCanvasBottom - 1));
  }
}

// Each case presses inside the canvas, and what happens outside it before the release must neither
// paint there nor reach the panels, pots or menu.
TEST_F(Interaction, ThePressedCanvasHoldsThePointer) {
  struct Case {
    const char* name;
    std::string body;
    std::function<void(const ribtest::PngImage&)> check;
  };
  const Case cases[] = {
      {"a release outside finishes the rectangle at once, at the edge",
       colour(4) + tool(TOOL_RECTS) +
           "move 500 300\ndown\nmove 630 330\nmove 639 330\nup\nmove 560 380\nwait 1\n",
       [](const ribtest::PngImage& end) {
         // The rectangle starts at (500, 300) and its release is on row 330, so row 315 is halfway
         // down the right edge.
         EXPECT_EQ(end.at(kCanvasRight - 1, 315), 4);  // the right edge, held inside
         EXPECT_EQ(end.at(530, 330), 4);               // the bottom edge where it left
         // Had the shape ended at (560, 380), where the pointer moved after the release, its right
         // edge would pass through this point.
         EXPECT_EQ(end.at(560, 360), 15) << "finished where the pointer came back";
       }},
      {"a stroke that leaves runs along the edge, with no line joining it back",
       colour(4) + tool(TOOL_FREEHAND) + line_option(0) +
           "move 300 200\ndown\nmove 300 20\nmove 400 20\nmove 400 200\nup\nwait 1\n",
       [](const ribtest::PngImage& end) {
         // The pointer leaves upwards at x = 300 and returns at x = 400; in between the stroke is
         // held to the first row inside the border.
         EXPECT_EQ(end.at(350, kCanvasTop + 1), 4);
         // Halfway on the straight line from (300, 200) to (400, 200).
         EXPECT_EQ(end.at(350, 200), 15) << "a line joins where it left and came back";
         EXPECT_EQ(count(end, 300, 20, 400, kCanvasTop - 1, 4), 0);
       }},
      {"dragging over a colour pot keeps the shape's colour",
       colour(4) + tool(TOOL_BARS) + "move 300 300\ndown\nmove " + at(pot_x(2) + 14, kH - 28) +
           "\nwait 1\nmove 400 350\nup\nwait 1\n",
       [](const ribtest::PngImage& end) {
         // Had pot 2 been chosen on the way, the bar or the indicator would show 2 instead of 4.
         EXPECT_EQ(end.at(350, 325), 4);
         EXPECT_EQ(end.at(kIndicatorLeft + 14, (kPotTop + kPotBottom) / 2), 4);
       }},
      {"a text prompt that took the release lets the canvas go",
       tool(TOOL_TEXT) + "move 300 200\ndown\nwait 2\nup\nwait 2\nkey esc\n" + colour(2) +
           "wait 1\n",
       [](const ribtest::PngImage& end) {
         // The button goes up while the prompt is open. If the canvas still held the pointer after
         // Escape, the click on pot 2 would not change the indicator.
         EXPECT_EQ(end.at(kIndicatorLeft + 14, (kPotTop + kPotBottom) / 2), 2)
             << "the click on the pot went to the canvas";
       }},
      {"dragging over the tool panel and the menu chooses nothing",
       colour(4) + tool(TOOL_RECTS) + "move 300 300\ndown\nmove " +
           at(icon_left(TOOL_BARS) + 15, icon_top(kToolTop, TOOL_BARS) + 15) +
           "\nmove 30 57\nwait 1\nmove 400 350\nup\nwait 1\n",
       [](const ribtest::PngImage& end) {
         // The left edge is red and the centre is white, so the shape is still an outline and not
         // a bar.
         EXPECT_EQ(end.at(300, 325), 4);
         EXPECT_EQ(end.at(350, 325), 15) << "the bars tool was chosen";
         EXPECT_TRUE(marked(end, kToolTop, TOOL_RECTS));
         EXPECT_FALSE(marked(end, kToolTop, TOOL_BARS));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.body);
    c.check(shot("end.png"));
  }
}

TEST_F(Interaction, AFailedSaveSaysSoWholeInTheNotice) {
  // An empty answer is Enter alone, which closes each notice; the shots before it catch the notice
  // while it is open.
  run("shot before.png\n" + menu(kSaveBmp) + answer("nodir/x.bmp") + "shot notice.png\n" +
      answer("") + "wait 2\nshot after.png\n" + menu(kSaveRib) + answer("nodir/x.rib") +
      "shot rib-notice.png\n" + answer("") + "wait 2\n");
  for (const char* name : {"notice.png", "rib-notice.png"}) {
    SCOPED_TRACE(name);
    ribtest::PngImage notice = shot(name);
    // The message's yellow text lies inside the box's magenta rim.
    int rim = 391;
    while (rim < kW && notice.at(rim, 240) != 5) ++rim;
    // The scan along row 240 starts inside the box, past its left rim, and stops at the right one.
    // Without a rim the two counts below would prove nothing, so the test ends here.
    ASSERT_LT(rim, kW) << "no notice box";
    // Enough yellow left of the rim shows that the message is there, and none to the right shows
    // that it does not run out of the box.
    EXPECT_GT(count(notice, 200, 200, rim, 214, 14), 150);
    EXPECT_EQ(count(notice, rim + 1, 200, kW, 214, 14), 0);
  }
  // Nothing of the message is left on the text lines once the notice is gone.
  ribtest::PngImage before = shot("before.png"), after = shot("after.png");
  // The name typed stays in the status line although the save failed. The pointer is still on the
  // menu entry clicked last, at y = 50 + 7 + 14 * 4 = 113, because the answers came from the
  // keyboard.
  EXPECT_TRUE(shows_status(after, "nodir/x.bmp", 30, entry_y(kSaveBmp), 0));
  for (int y = 24; y < 40; ++y)
    for (int x = 0; x <= kW; ++x) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
}

TEST_F(Interaction, TheStatusLineTellsTheStateWhileTheTextPromptIsOpen) {
  // The bar's drag and the click at (300, 200) both leave an earlier press point behind. The
  // pointer then moves to (320, 150) with the prompt open, so a distance measured from either
  // press would not be 0.
  run(colour(4) + tool(TOOL_BARS) + drag(150, 100, 250, 180) + tool(TOOL_TEXT) +
      "move 300 200\ndown\nup\nwait 2\nmove 320 150\nwait 1\nshot prompt.png\n" + answer("hi") +
      "wait 2\n");
  // The pointer where it is, no button: not the distance from an earlier press.
  EXPECT_TRUE(shows_status(shot("prompt.png"), "canvas.qzt", 320, 150, 0));
}

}  // namespace
