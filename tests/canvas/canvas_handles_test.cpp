// Reshaping draft objects from their handles, Shift's rule, and retyping a
// text in draft mode.
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas_tools.h"
#include "canvas_fixture.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::Pixel;
using canvastest::Snapshot;

class Handles : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    Use(TOOL_MOVE, DRAFT);
  }
  // One turn of the main loop without a press: the handles come off first
  // and go on again at its end.
  void Turn(int x, int y) {
    canvas->HideHandles();
    Hover(x, y);
    canvas->ShowHandles(msg);
  }
  void PressTurn(int x, int y, int button) {
    canvas->HideHandles();
    Send(x, y, button);
    canvas->ShowHandles(msg);
  }
};

TEST_F(Handles, AReshapedObjectStaysUnderTheObjectsAboveIt) {
  Put(new Full_Rectangle(150, 200, 300, 250, 4));
  Put(new Line(100, 400, 350, 300, 1));
  Turn(250, 200);
  Turn(300, 250);
  PressTurn(300, 250, 1);
  PressTurn(380, 320, 1);
  PressTurn(380, 320, 0);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{150, 200, 380, 320}));
  canvas->HideHandles();
  EXPECT_EQ(Pixel(375, 200), 1) << "the line above the bar is painted over it";
}

// Exclusive-or with white: a handle pixel shows the inverse of the picture.
TEST_F(Handles, TheObjectUnderThePointerShowsHandlesThatComeOffExactly) {
  Put(new Full_Rectangle(150, 200, 300, 250, 4));
  Put(new Line(100, 400, 500, 300, 1));
  Put(new Slate(330, 200, "text", 1, 14, 1, 3));
  const auto before = Snapshot();
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::pair<int, int>> handles;  // none for no handles
  } cases[] = {
      {"a bar: its four corners", 250, 200, {{200, 150}, {300, 150}, {200, 250}, {300, 250}}},
      {"a line: its two ends", 450, 200, {{400, 100}, {500, 300}}},
      {"a text has none", 210, 340, {}},
      {"nothing under the pointer", 550, 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turn(c.x, c.y);
    int shown = 0;
    for (const auto& [x, y] : c.handles) {
      EXPECT_EQ(Pixel(x + 2, y), before[y * 640 + x + 2] ^ 15) << x << "," << y;
      EXPECT_EQ(Pixel(x, y), before[y * 640 + x]) << "the object's own pixel shows";
      ++shown;
    }
    EXPECT_EQ(Snapshot() == before, shown == 0);
    canvas->HideHandles();
    EXPECT_EQ(Snapshot(), before);
  }
}

// A save between turns takes the handles off for its length and puts them
// back as they were.
TEST_F(Handles, HandlesTakenOffForASaveComeBackAsTheyWere) {
  Put(new Full_Rectangle(150, 200, 300, 250, 4));
  const auto plain = Snapshot();
  Turn(250, 200);
  const auto shown = Snapshot();
  ASSERT_NE(shown, plain);
  EXPECT_TRUE(canvas->HideHandles());
  EXPECT_EQ(Snapshot(), plain);
  EXPECT_FALSE(canvas->HideHandles());
  canvas->RedrawHandles();
  EXPECT_EQ(Snapshot(), shown);
}

TEST_F(Handles, OnlyTheMoveToolInDraftModeWithNoButtonDownShowsThem) {
  Put(new Full_Rectangle(150, 200, 300, 250, 4));
  const auto before = Snapshot();
  struct Case {
    const char* name;
    int tool;
    MODE mode;
    int button;
  } cases[] = {
      {"the object brush in paint mode", TOOL_OBJBRUSH, PAINT, 0},
      {"another draft tool", TOOL_DELETE, DRAFT, 0},
      {"a button down", TOOL_MOVE, DRAFT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.tool, c.mode);
    msg.mouseH = 250;
    msg.mouseV = 200;
    msg.mouseButton = static_cast<short>(c.button);
    canvas->ShowHandles(msg);
    EXPECT_EQ(Snapshot(), before);
  }
}

// The handles stay while the pointer is on one of them outside the box; a
// press there reshapes, a press inside the box moves.
TEST_F(Handles, APressOnAHandleReshapesAndElsewhereMoves) {
  Put(new Rectangle(150, 200, 300, 250, 4));
  Turn(250, 200);
  Turn(302, 252);  // on the bottom-right handle, outside the box
  PressTurn(302, 252, 1);
  PressTurn(352, 302, 1);
  PressTurn(352, 302, 0);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{150, 200, 350, 300}));  // the handle kept its grab offset
  canvas->HideHandles();
  EXPECT_EQ(Pixel(300, 250), 15) << "the old corner is erased";
  EXPECT_EQ(Pixel(350, 300), 4);
  Turn(275, 225);
  PressTurn(275, 225, 1);
  PressTurn(285, 235, 1);
  PressTurn(285, 235, 0);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{160, 210, 360, 310}));
}

// A reshape whose drag runs off the canvas ends at the canvas's inside.
TEST_F(Handles, AReshapeStaysOnTheCanvas) {
  Put(new Full_Ellipse(150, 200, 300, 250, 4));
  Turn(250, 200);
  Turn(200, 150);
  PressTurn(200, 150, 1);
  PressTurn(0, 0, 1);
  PressTurn(0, 0, 0);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{kTop + 1, kLeft + 1, 300, 250}));
}

// In paint mode the line starts where the pointer last hovered, and Shift
// keeps it straight from there; a bar's box stays square from the press.
TEST_F(Handles, ShiftConstrainsThePaintToolsFromWhereTheyStart) {
  Use(TOOL_LINES, PAINT);
  msg.shift = 1;
  Hover(200, 200);
  Gesture({{200, 200}, {300, 215}, {400, 230}});
  EXPECT_EQ(Count(200, 200, 400, 200, 4), 201);
  EXPECT_EQ(Pixel(400, 230), 15);
  Use(TOOL_BARS, ICON_DESIGN);
  Gesture({{150, 300}, {250, 340}});
  EXPECT_EQ(BoxOf(Kid(0)), (Box{300, 150, 250, 400}));
}

TEST(Constrained, ShiftsRule) {
  const rect inside{50, 429, 119, 619};
  struct Case {
    const char* name;
    bool line;
    point anchor, p, want;
  } cases[] = {
      {"a box, wider than high", false, {200, 200}, {300, 250}, {300, 300}},
      {"a box, up and left", false, {300, 300}, {250, 180}, {180, 180}},
      {"a box, straight down", false, {300, 200}, {300, 260}, {360, 260}},
      {"a box that would leave the canvas", false, {560, 380}, {610, 200}, {619, 321}},
      {"a line, nearly horizontal", true, {200, 200}, {400, 230}, {400, 200}},
      {"a line, nearly vertical", true, {300, 350}, {320, 100}, {300, 100}},
      {"a line near 45 degrees", true, {200, 300}, {330, 180}, {330, 170}},
      {"a line at 45 degrees to the edge", true, {600, 100}, {700, 150}, {619, 119}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const point got = canvas_tools::constrained(c.anchor, c.p, c.line, inside);
    EXPECT_EQ(got.h, c.want.h);
    EXPECT_EQ(got.v, c.want.v);
  }
}

}  // namespace
