// Draft-mode editing: delete, line objects, move, recolour, raise and lower.
#include <string>
#include <vector>

#include "canvas_fixture.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::Pixel;
using canvastest::Snapshot;
using canvastest::Tag;

class Draft : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    msg.mode = DRAFT;
  }
  // Three overlapping bars P (colour 1), Q (2) and R (3), each covering (250, 200).
  void ThreeOverlapping() {
    Put(new Full_Rectangle(150, 200, 300, 250, 1));
    Put(new Full_Rectangle(170, 220, 320, 270, 2));
    Put(new Full_Rectangle(190, 240, 340, 290, 3));
  }
  std::vector<int> Colours() {
    std::vector<int> out;
    for (int i = 0; i < canvas->counter; ++i) out.push_back(Kid(i)->GetColor());
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < canvas->counter; ++i) out.push_back(Kid(i)->frName);
    return out;
  }
};

TEST_F(Draft, ThreeOverlappingObjectsDeleteRaiseLower) {
  struct Case {
    int tool;
    std::vector<int> order;
    std::vector<std::string> names;
    int seen;  // the colour on top at the point afterwards
  } cases[] = {
      {TOOL_DELETE, {2, 3}, {"canrf00", "canrf01"}, 3},
      {TOOL_RAISE, {3, 2, 1}, {"canrf02", "canrf01", "canrf00"}, 1},
      {TOOL_LOWER, {2, 1, 3}, {"canrf01", "canrf00", "canrf02"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Reset();
    msg.mode = DRAFT;
    ThreeOverlapping();
    Use(c.tool, DRAFT);
    Click(250, 200);
    EXPECT_EQ(Colours(), c.order);
    EXPECT_EQ(Names(), c.names);  // restacking keeps names, delete renumbers
    EXPECT_EQ(Pixel(250, 200), c.seen);
  }
}

TEST_F(Draft, DeleteErasesTheWholeBoxAndRedrawsTheRest) {
  Put(new Ellipse(100, 150, 250, 200, 5));
  Put(new Full_Rectangle(150, 220, 300, 260, 2));
  setcolor(9);
  line(130, 150, 290, 150);  // paint-mode pixels under both boxes
  Use(TOOL_DELETE, DRAFT);
  Click(160, 150);  // inside the ellipse's box only
  ASSERT_EQ(canvas->counter, 1);
  EXPECT_EQ(Tag(Kid(0)), "rf");
  EXPECT_STREQ(Kid(0)->frName, "canrf00");
  EXPECT_EQ(Count(150, 100, 250, 200, 5), 0);
  EXPECT_EQ(Pixel(160, 150), 15);  // the stroke under the erased box is gone
  EXPECT_EQ(Pixel(240, 150), 2);   // the bar was painted again
  EXPECT_EQ(Pixel(140, 150), 9);   // outside the erased box it stays
}

TEST_F(Draft, ReleaseOverEmptyCanvasChangesNothing) {
  ThreeOverlapping();
  for (int tool : {TOOL_DELETE, TOOL_RECOLOUR, TOOL_RAISE, TOOL_LOWER}) {
    Use(tool, DRAFT);
    const auto before = Snapshot();
    Click(500, 400);
    EXPECT_EQ(Snapshot(), before) << tool;
    EXPECT_EQ(Colours(), (std::vector<int>{1, 2, 3}));
  }
}

TEST_F(Draft, RaiseOfTheTopObjectRedrawsLowerOfTheBottomDoesNothing) {
  Put(new Full_Rectangle(100, 150, 200, 150, 1));
  Put(new Full_Rectangle(300, 300, 400, 400, 2));
  // A stray pixel inside the bottom object's box shows whether a redraw ran.
  putpixel(160, 110, 9);
  Use(TOOL_LOWER, DRAFT);
  Click(175, 125);  // only the bottom object is here
  EXPECT_EQ(Pixel(160, 110), 9);
  EXPECT_EQ(Colours(), (std::vector<int>{1, 2}));
  Use(TOOL_RAISE, DRAFT);
  Click(350, 350);  // only the top object is here: it swaps with itself
  EXPECT_EQ(Pixel(160, 110), 1);
  EXPECT_EQ(Colours(), (std::vector<int>{1, 2}));
}

TEST_F(Draft, RaiseAndLowerWithNoObjectsDoNothing) {
  for (int tool : {TOOL_RAISE, TOOL_LOWER}) {
    Use(tool, DRAFT);
    Click(300, 300);
    EXPECT_EQ(canvas->counter, 0);
  }
}

TEST_F(Draft, RecolourChangesEveryObjectUnderThePoint) {
  ThreeOverlapping();
  Put(new Full_Rectangle(350, 400, 500, 420, 7));
  msg.DrawColor = 12;
  Use(TOOL_RECOLOUR, DRAFT);
  Click(260, 210);
  EXPECT_EQ(Colours(), (std::vector<int>{12, 12, 12, 7}));
  EXPECT_EQ(Pixel(335, 285), 12);  // the top bar, repainted
  EXPECT_EQ(Pixel(205, 155), 12);  // the bottom one, where it shows
  EXPECT_EQ(Pixel(500, 200), 15);  // and no fill ran
}

TEST_F(Draft, RecolourOfTextSetsItsBackground) {
  Put(new Slate(200, 200, "abc", 1, 14, 1, 3));
  msg.DrawColor = 10;
  Use(TOOL_RECOLOUR, DRAFT);
  Click(205, 205);
  EXPECT_EQ(Kid(0)->GetColor(), 10);
  EXPECT_EQ(static_cast<Slate*>(Kid(0))->GetTextColor(), 1);
}

TEST_F(Draft, LineToolMakesALineObjectFromPressToRelease) {
  Use(TOOL_LINES, DRAFT);
  Hover(150, 150);
  Drag(400, 300, 200, 100);  // right to left, upward
  ASSERT_EQ(canvas->counter, 1);
  Button* l = Kid(0);
  EXPECT_EQ(Tag(l), "li");
  EXPECT_EQ(l->tl.h, 400);
  EXPECT_EQ(l->tl.v, 300);
  EXPECT_EQ(l->br.h, 200);
  EXPECT_EQ(l->br.v, 100);
  EXPECT_EQ(BoxOf(l), (Box{100, 200, 400, 300}));
  EXPECT_EQ(Pixel(400, 300), 4);
  EXPECT_EQ(Pixel(300, 200), 4);
  EXPECT_EQ(Pixel(150, 150), 15);  // nothing from the hover position
}

TEST_F(Draft, MoveWipesAStrokeWhereverTheBoxPassed) {
  Put(new Full_Rectangle(100, 150, 200, 150, 6));  // a 51 x 51 bar
  setcolor(9);
  line(300, 80, 300, 400);  // a freehand stroke from paint mode
  Use(TOOL_MOVE, DRAFT);
  Gesture({{175, 125}, {275, 125}, {375, 125}, {475, 125}});
  EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 450, 500, 150}));
  EXPECT_EQ(msg.SelectedObject, -1);
  EXPECT_EQ(Count(300, 100, 300, 150, 9), 0);  // wiped inside the path
  EXPECT_EQ(Pixel(300, 90), 9);                // kept above it
  EXPECT_EQ(Pixel(300, 160), 9);               // and below it
  EXPECT_EQ(Count(450, 100, 500, 150, 6), 51 * 51);
  EXPECT_EQ(Count(150, 100, 440, 150, 6), 0);  // no trail in draft mode
}

TEST_F(Draft, AfterADeleteCopiesStillKnowTheirKinds) {
  Put(new Full_Rectangle(100, 150, 200, 150, 1));
  Put(new Ellipse(100, 250, 300, 150, 2));
  Put(new Rectangle(100, 350, 400, 150, 3));
  Use(TOOL_DELETE, DRAFT);
  Click(175, 125);
  ASSERT_EQ(canvas->counter, 2);
  Use(TOOL_COPY, DRAFT);
  Drag(275, 125, 275, 325);
  Drag(375, 125, 375, 325);
  ASSERT_EQ(canvas->counter, 4);
  EXPECT_EQ(Tag(Kid(2)), "ee");
  EXPECT_EQ(Tag(Kid(3)), "re");
}

}  // namespace

namespace {

// Copy (in either mode) and move give the same line, shifted by the drag:
// the same direction, and a narrow line keeps its width inside its box.
TEST_F(Draft, ALineKeepsItsShapeThroughCopyAndMove) {
  struct Case {
    const char* name;
    int tool;
    MODE mode;
    int x1, y1, x2, y2;  // the line's ends
  } cases[] = {
      {"vertical, copied", TOOL_COPY, DRAFT, 300, 100, 300, 250},
      {"vertical upward, copied in paint mode", TOOL_COPY, PAINT, 300, 250, 300, 100},
      {"two pixels wide, moved", TOOL_MOVE, DRAFT, 340, 100, 342, 250},
      {"one pixel wide, upward, moved", TOOL_MOVE, DRAFT, 341, 250, 340, 100},
      {"horizontal, right to left, copied", TOOL_COPY, DRAFT, 400, 200, 150, 200},
      {"steep, right to left, moved", TOOL_MOVE, DRAFT, 400, 60, 390, 300},
      {"diagonal, up and left, copied", TOOL_COPY, DRAFT, 450, 300, 200, 100},
  };
  constexpr int dh = 40, dv = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Button* source = Put(new Line(c.y1, c.x1, c.x2, c.y2, 4));
    const Box box = BoxOf(source);
    Use(c.tool, c.mode);
    const int grab_h = (box.left + box.right) / 2, grab_v = (box.top + box.bottom) / 2;
    Drag(grab_h, grab_v, grab_h + dh, grab_v + dv);
    ASSERT_EQ(canvas->counter, c.tool == TOOL_COPY ? 2 : 1);
    Button* line = Kid(canvas->counter - 1);
    EXPECT_EQ(Tag(line), "li");
    EXPECT_EQ(BoxOf(line), (Box{box.top + dv, box.left + dh, box.right + dh, box.bottom + dv}));
    EXPECT_EQ(line->tl.h, c.x1 + dh);
    EXPECT_EQ(line->tl.v, c.y1 + dv);
    EXPECT_EQ(line->br.h, c.x2 + dh);
    EXPECT_EQ(line->br.v, c.y2 + dv);
    EXPECT_EQ(Pixel(c.x1 + dh, c.y1 + dv), 4);
    EXPECT_EQ(Pixel(c.x2 + dh, c.y2 + dv), 4);
  }
}

}  // namespace
