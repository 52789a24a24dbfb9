// What the working screen shows and how the panels, the palette, the menu and
// the canvas work together in the real program.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas/fshapes.h"
#include "shell/tables.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/screens.h"
#include "tests/support/support.h"
#include "widgets/frames1.h"

using namespace e2e;

namespace {

class Screen : public ProgramRun {};

// Each icon of a panel shows the picture of its file, in a black outline; the
// marked one, if any, in a yellow one.
void expect_panel_icons(const ribtest::PngImage& image, int panel_top, const char* const* items,
                        int count, int marked) {
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(items[i]);
    platform::reset_graphics_for_tests();
    int left = icon_left(i), top = icon_top(panel_top, i);
    Frame face(top, left, left + 30, top + 30, 3);
    ASSERT_NE(face.ReadRIBFile((std::string(RIBPAINT_RUN_DIR) + "/" + items[i]).c_str()), 0);
    face.Outline(i == marked ? 14 : 0, 0, nullptr);
    EXPECT_TRUE(same_region(image, left, top, left + 30, top + 30));
  }
}

TEST_F(Screen, ThePanelsShowTheirIcons) {
  run("shot paint.png\n" + menu(kChangeMode) + "wait 2\nshot draft.png\n");
  ribtest::PngImage paint = shot("paint.png"), draft = shot("draft.png");
  // At start freehand with thin lines is in force, and marked; after the
  // menu's Change Mode the draft panel's first tool, delete.
  expect_panel_icons(paint, kToolTop, paintboxitems, num_of_paintbox_items, TOOL_FREEHAND);
  expect_panel_icons(paint, kLineTop, LineOptions, num_of_lineoptions, 0);
  expect_panel_icons(draft, kToolTop, draftboxitems, num_of_draftboxitems, 0);
  // Panel backgrounds: blue tools, light red line options; no line options in draft mode.
  EXPECT_EQ(paint.at(3, 182), 1);
  EXPECT_EQ(paint.at(3, 362), 12);
  EXPECT_EQ(draft.at(3, 182), 1);
  EXPECT_EQ(draft.at(10, 420), 0);
}

TEST_F(Screen, ChoosingAColourMarksItsPotAndTheIndicator) {
  run(colour(4) + "shot red.png\n" + colour(9) + "shot blue.png\n");
  ribtest::PngImage red = shot("red.png"), blue = shot("blue.png");
  const int mid = (kPotTop + kPotBottom) / 2;
  // The pot of the current colour has a white outline; the others a blue one.
  EXPECT_EQ(red.at(pot_x(4), kPotTop), 15);
  EXPECT_EQ(red.at(pot_x(0), kPotTop), 1);
  EXPECT_EQ(red.at(pot_x(9), mid), 1);
  EXPECT_EQ(red.at(kIndicatorLeft + 14, mid), 4);
  EXPECT_EQ(blue.at(pot_x(4), kPotTop), 1);
  EXPECT_EQ(blue.at(pot_x(9) + 28, mid), 15);
  EXPECT_EQ(blue.at(kIndicatorLeft + 14, mid), 9);
  EXPECT_EQ(blue.at(kIndicatorLeft, mid), 0);
}

TEST_F(Screen, TheRealToolsDrawObjectsInTheChosenColour) {
  run(colour(4) + tool(2) + drag(300, 200, 200, 100) +  // rectangle, dragged backwards
      colour(2) + tool(3) + drag(320, 100, 400, 200) +  // bar
      colour(1) + tool(4) + drag(420, 100, 520, 200) +  // ellipse
      colour(14) + tool(6) + "move 150 300\ndown\nup\n" + answer("Hi there") + "wait 2\n");
  ribtest::PngImage end = shot("end.png");

  // Each object as the canvas would draw it, clipped to the canvas.
  platform::reset_graphics_for_tests();
  rect bounds{kCanvasTop, kCanvasBottom, kCanvasLeft, kCanvasRight};
  Frame canvas(kCanvasTop, kCanvasLeft, kCanvasRight, kCanvasBottom, 15);
  canvas.Draw(nullptr);
  Rectangle(100, 200, 300, 200, 4, &bounds).Draw(&bounds);
  Full_Rectangle(100, 320, 400, 200, 2, &bounds).Draw(&bounds);
  Ellipse(100, 420, 520, 200, 1, &bounds).Draw(&bounds);
  Slate(300, 150, "Hi there", 14, 15, 1, 3, &bounds).Draw(&bounds);
  EXPECT_TRUE(same_region(end, 190, 90, 530, 210));
  EXPECT_TRUE(same_region(end, 140, 290, 240, 320));
  // And a few pixels by colour, in case both drawings went wrong the same way.
  EXPECT_EQ(end.at(250, 100), 4);
  EXPECT_EQ(end.at(200, 150), 4);
  EXPECT_EQ(end.at(250, 150), 15);
  EXPECT_EQ(end.at(360, 150), 2);
  EXPECT_EQ(end.at(420, 150), 1);
  EXPECT_EQ(end.at(470, 150), 15);
  EXPECT_EQ(end.at(150, 300), 15);
}

TEST_F(Screen, TheMenuSuspendsTheToolAndGivesBackTheMarkedOne) {
  // Open the menu and leave it: it closes at once, and the rectangle tool
  // chosen before draws again, as its marked icon says.
  run(colour(4) + tool(2) + "shot start.png\nclick 30 57\nwait 1\nshot open.png\nmove 200 140\n" +
      "wait 1\nshot closed.png\n" + drag(200, 140, 300, 220));
  ribtest::PngImage start = shot("start.png"), open = shot("open.png");
  ribtest::PngImage closed = shot("closed.png"), end = shot("end.png");
  const int last_top = 50 + 14 * kChangeMode;
  EXPECT_EQ(open.at(30, last_top), 0);              // an entry's black outline...
  EXPECT_EQ(open.at(98, entry_y(kChangeMode)), 3);  // ...on the cyan list
  EXPECT_EQ(start.at(98, entry_y(kChangeMode)), 0);
  EXPECT_EQ(closed.at(98, entry_y(kChangeMode)), 0);  // the screen under it is back
  // The rectangle icon stayed marked throughout.
  for (const ribtest::PngImage* image : {&start, &open, &closed, &end})
    EXPECT_EQ(image->at(icon_left(2), icon_top(kToolTop, 2)), 14);
  EXPECT_EQ(end.at(250, 140), 4);
  EXPECT_EQ(end.at(250, 180), 15);
}

// Grab bar A with the move tool, let go outside the canvas, choose delete,
// come back over empty canvas, choose move and drag bar B: B moves and A stays
// where the first drag left it. The first selection ended with its press.
TEST_F(Screen, TheMoveToolTakesTheObjectUnderItsOwnPress) {
  run(menu(kChangeMode) + colour(4) + tool(3) + drag(150, 100, 250, 180) + colour(2) + tool(3) +
      drag(150, 300, 250, 380) + tool(8) + "move 200 140\ndown\nmove 205 145\nmove 60 140\nup\n" +
      tool(0) + "move 400 250\nwait 1\n" + tool(8) + drag(200, 340, 400, 340) +
      "wait 1\nshot moved.png\n");
  ribtest::PngImage moved = shot("moved.png");
  EXPECT_EQ(moved.at(160, 320), 15);  // B left its place
  EXPECT_EQ(moved.at(360, 320), 2);   // and lies 200 pixels to the right
  // A went with the pointer held at the canvas's left edge (119): grabbed 50
  // pixels in, it now spans 69..169, and nothing else took it along.
  EXPECT_EQ(moved.at(140, 140), 4);
  EXPECT_EQ(moved.at(200, 140), 15);
  EXPECT_EQ(moved.at(400, 140), 15);
}

}  // namespace
