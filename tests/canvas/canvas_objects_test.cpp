// Text, copy and object-brush tools.
#include <cstring>
#include <string>

#include "canvas_fixture.h"
#include "platform/backend.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::dragging_tool;
using canvastest::Pixel;
using canvastest::Snapshot;
using canvastest::Tag;

class ObjectTools : public CanvasTest {
 protected:
  // Presses with the text tool at (x, y) and answers the prompt with the
  // script, then releases where the prompt left the pointer's buttons: up.
  void TypeText(int x, int y, const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform::play_script_text(script.c_str(), &error)) << error;
    Use(TOOL_TEXT, msg.mode);
    Send(x, y, 1);  // the prompt runs here, modal, until its answer
    Send(x, y, 0);  // the release places the text
  }
};

TEST_F(ObjectTools, TextIsPlacedAtThePressPointWithTheTypedText) {
  TypeText(200, 150, "move 5 5\nwait 1\ntype Hi there\nkey enter\nwait 2\n");
  ASSERT_EQ(canvas->counter, 1);
  Button* t = Kid(0);
  EXPECT_EQ(Tag(t), "sl");
  EXPECT_STREQ(t->value(), "Hi there");
  EXPECT_EQ(t->frTop, 150);
  EXPECT_EQ(t->frLeft, 200);
  EXPECT_EQ(static_cast<Slate*>(t)->GetTextColor(), 4);
  EXPECT_EQ(t->GetColor(), 15);  // the canvas colour under an empty spot
  EXPECT_STREQ(msg.filename, "canvas.qzt") << "a text is no file name";
  EXPECT_EQ(Pixel(200, 150), 15);
  EXPECT_GT(Count(203, 153, 270, 160, 4), 0);  // the text is drawn at once
}

TEST_F(ObjectTools, TheTextIsWhatWasTypedAndCancelPlacesNothing) {
  const std::string sentence = "The quick brown fox jumps over the lazy dog 0123456789";
  struct Case {
    const char* what;
    std::string script;
    const char* placed;  // null: nothing
  } cases[] = {
      {"typed no", "move 5 5\nwait 1\ntype no\nkey enter\nwait 2\n", "no"},
      {"cancelled", "move 5 5\nwait 1\ntype abc\nkey esc\nwait 2\n", nullptr},
      {"a long text", "wait 1\ntype " + sentence + "\nkey enter\nwait 2\n", sentence.c_str()},
      // The pointer rests where the prompt's CANCEL appears; Enter still answers OK.
      {"pointer over CANCEL", "wait 1\ntype lost words\nkey enter\nwait 2\n", "lost words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    TypeText(330, 249, c.script);
    ASSERT_EQ(canvas->counter, c.placed != nullptr ? 1 : 0);
    if (c.placed != nullptr) {
      EXPECT_STREQ(Kid(0)->value(), c.placed);
    }
  }
}

TEST_F(ObjectTools, ATextKeepsAsManyCharactersAsTheCanvasCanShow) {
  // The canvas is 503 pixels wide: 62 characters of 8 beside the text's padding.
  const int room = (canvas->frRight - canvas->frLeft + 1 - 6) / 8;
  const std::string typed(room + 10, 'w');
  TypeText(130, 150, "wait 1\ntype " + typed + "\nkey enter\nwait 2\n");
  ASSERT_EQ(canvas->counter, 1);
  EXPECT_EQ(std::string(Kid(0)->value()), typed.substr(0, room));
}

TEST_F(ObjectTools, TextBackgroundIsTheColourOfTheTopmostObjectUnderThePress) {
  Put(new Rectangle(100, 150, 400, 300, 2));  // outline: its inside shows white
  Put(new Ellipse(120, 300, 450, 280, 5));    // overlaps the rectangle's right part
  Put(new Line(350, 150, 250, 420, 9));       // a box far from the others
  struct Case {
    int x, y, background;
  } cases[] = {{200, 200, 2}, {350, 200, 5}, {200, 400, 9}, {500, 400, 15}};
  for (const Case& c : cases) {
    TypeText(c.x, c.y, "move 5 5\nwait 1\ntype x\nkey enter\nwait 2\n");
    Button* t = Kid(canvas->counter - 1);
    EXPECT_EQ(t->GetColor(), c.background) << c.x << "," << c.y;
    EXPECT_EQ(msg.BackColor, c.background);
  }
}

TEST_F(ObjectTools, CopyOfALineKeepsItsDirection) {
  msg.mode = DRAFT;
  Use(TOOL_LINES, DRAFT);
  Drag(200, 300, 300, 200);  // bottom-left to top-right
  ASSERT_EQ(canvas->counter, 1);
  Use(TOOL_COPY, DRAFT);
  Gesture({{250, 250}, {320, 255}, {350, 260}});  // moved by (100, 10)
  ASSERT_EQ(canvas->counter, 2);
  Button* c = Kid(1);
  EXPECT_EQ(Tag(c), "li");
  EXPECT_EQ(BoxOf(c), (Box{210, 300, 400, 310}));
  EXPECT_EQ(c->tl.h, 300);
  EXPECT_EQ(c->tl.v, 310);
  EXPECT_EQ(c->br.h, 400);
  EXPECT_EQ(c->br.v, 210);
  EXPECT_EQ(Pixel(300, 310), 4);
  EXPECT_EQ(Pixel(400, 210), 4);
  EXPECT_EQ(Pixel(300, 210), 15);
  EXPECT_EQ(msg.SelectedObject, -1);
}

TEST_F(ObjectTools, CopyMakesTheSameKindShiftedByTheDrag) {
  Put(new Rectangle(100, 150, 200, 150, 1));
  Put(new Full_Rectangle(100, 250, 300, 150, 2));
  Put(new Ellipse(100, 350, 400, 150, 3));
  Put(new Full_Ellipse(100, 450, 500, 150, 5));
  Use(TOOL_COPY, PAINT);
  const int lefts[] = {150, 250, 350, 450};
  for (int i = 0; i < 4; ++i) {
    Drag(lefts[i] + 25, 125, lefts[i] + 25, 325);  // down by 200
    Button* src = Kid(i);
    Button* copy = Kid(canvas->counter - 1);
    EXPECT_EQ(Tag(copy), Tag(src));
    EXPECT_EQ(BoxOf(copy), (Box{300, lefts[i], lefts[i] + 50, 350}));
    EXPECT_EQ(copy->GetColor(), src->GetColor());
  }
  EXPECT_EQ(canvas->counter, 8);
}

TEST_F(ObjectTools, CopyAndBrushTakeTheTopmostObjectUnderThePress) {
  Put(new Full_Rectangle(100, 150, 250, 200, 1));
  Put(new Full_Rectangle(120, 170, 270, 220, 2));
  for (int tool : {TOOL_COPY, TOOL_OBJBRUSH}) {
    SCOPED_TRACE(tool);
    Use(tool, PAINT);
    msg.SelectedObject = -1;
    Gesture({{200, 150}, {200, 300}});
    EXPECT_EQ(msg.SelectedObject, -1);
  }
  // The copy is of the upper bar; the brush then moved the upper bar itself.
  ASSERT_EQ(canvas->counter, 3);
  EXPECT_EQ(Kid(2)->GetColor(), 2);
  EXPECT_EQ(BoxOf(Kid(2)), (Box{270, 170, 270, 370}));
  EXPECT_EQ(BoxOf(Kid(1)), (Box{270, 170, 270, 370}));
  EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 150, 250, 200}));
  EXPECT_EQ(canvas->offset.h, 30);
  EXPECT_EQ(canvas->offset.v, 30);
}

TEST_F(ObjectTools, CopyOfTextTakesTheSourceBackgroundAsTextColour) {
  Put(new Slate(100, 150, "word", 1, 14, 1, 3));
  msg.DrawColor = 5;
  Use(TOOL_COPY, PAINT);
  Drag(160, 105, 160, 205);
  ASSERT_EQ(canvas->counter, 2);
  auto* copy = static_cast<Slate*>(Kid(1));
  EXPECT_EQ(Tag(copy), "sl");
  EXPECT_STREQ(copy->value(), "word");
  EXPECT_EQ(copy->GetTextColor(), 14);
  EXPECT_EQ(copy->GetColor(), 5);
  EXPECT_EQ(copy->frTop, 200);
  EXPECT_EQ(copy->frLeft, 150);
}

TEST_F(ObjectTools, CopyOverEmptyCanvasOnlyClearsTheSelection) {
  Use(TOOL_COPY, PAINT);
  msg.SelectedObject = 3;  // stale: no such object
  const auto before = Snapshot();
  Drag(300, 300, 350, 350);
  EXPECT_EQ(canvas->counter, 0);
  EXPECT_EQ(msg.SelectedObject, -1);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ObjectTools, ALeftOverSelectionIsNotReused) {
  Put(new Full_Rectangle(100, 150, 200, 150, 1));
  Put(new Full_Rectangle(300, 150, 200, 350, 2));
  msg.SelectedObject = 0;
  Use(TOOL_COPY, PAINT);
  Drag(175, 325, 375, 325);  // pressed over object 1: the copy is of object 1
  ASSERT_EQ(canvas->counter, 3);
  EXPECT_EQ(Kid(2)->GetColor(), 2);
  EXPECT_EQ(BoxOf(Kid(2)), (Box{300, 350, 400, 350}));
}

// Only the press selects: a press on empty canvas that is dragged across an
// object neither copies nor moves it.
TEST_F(ObjectTools, APressThatHitsNothingSelectsNothing) {
  for (MODE mode : {PAINT, DRAFT}) {
    for (int tool : {static_cast<int>(TOOL_COPY), static_cast<int>(dragging_tool(mode))}) {
      SCOPED_TRACE(testing::Message() << "tool " << tool << " mode " << mode);
      Reset();
      Put(new Full_Rectangle(100, 150, 200, 150, 1));
      Use(tool, mode);
      Gesture({{400, 300}, {175, 125}, {175, 200}, {300, 250}});
      EXPECT_EQ(msg.SelectedObject, -1);
      ASSERT_EQ(canvas->counter, 1);
      EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 150, 200, 150}));
      EXPECT_EQ(Count(kLeft + 1, kTop + 1, kRight - 1, kBottom - 1, 1), 51 * 51);
    }
  }
}

// Grab bar A with the move tool and let go outside the canvas, where the
// canvas never hears of it; choose delete and come back over empty canvas
// (the release runs there and deletes nothing); choose move again and drag
// bar B. B moves, A stays where the first drag left it.
TEST_F(ObjectTools, ASelectionEndsWithItsPressWhereverTheReleaseIs) {
  Button* a = Put(new Full_Rectangle(100, 150, 200, 150, 1));
  Button* b = Put(new Full_Rectangle(300, 150, 200, 350, 2));
  Use(TOOL_MOVE, DRAFT);
  Send(175, 125, 1);
  Send(185, 135, 1);
  EXPECT_EQ(msg.SelectedObject, 0);
  Use(TOOL_DELETE, DRAFT);
  Hover(400, 200);
  EXPECT_EQ(msg.SelectedObject, -1);
  ASSERT_EQ(canvas->counter, 2);
  const Box a_left_at = BoxOf(a);
  Use(TOOL_MOVE, DRAFT);
  Drag(175, 325, 275, 325);
  EXPECT_EQ(BoxOf(a), a_left_at);
  EXPECT_EQ(BoxOf(b), (Box{300, 250, 300, 350}));
}

TEST_F(ObjectTools, ObjectBrushLeavesATrailAndPutDownRedrawsEverything) {
  Put(new Ellipse(100, 150, 210, 160, 2));  // centre (180, 130), radii 30, 30
  Put(new Full_Rectangle(300, 400, 500, 380, 3));
  Use(TOOL_OBJBRUSH, PAINT);
  Gesture({{180, 130}, {180, 200}, {180, 270}});
  // Stamps at the press, at each drag and the object put down at the release.
  EXPECT_EQ(Pixel(150, 130), 2);  // the original image stays
  EXPECT_EQ(Pixel(150, 200), 2);  // a stamp of the trail
  EXPECT_EQ(Pixel(150, 270), 2);  // the object at its final place
  EXPECT_EQ(BoxOf(Kid(0)), (Box{240, 150, 210, 300}));
  EXPECT_EQ(msg.SelectedObject, -1);
  EXPECT_EQ(canvas->counter, 2);

  // A freehand stroke across the bar is painted over by the next put down.
  msg.DrawColor = 9;
  Use(TOOL_FREEHAND, PAINT);
  msg.Thickness = 0;
  Hover(380, 340);
  Gesture({{520, 340}});
  EXPECT_EQ(Pixel(450, 340), 9);
  Use(TOOL_OBJBRUSH, PAINT);
  Drag(180, 270, 190, 270);
  EXPECT_EQ(Pixel(450, 340), 3);
  EXPECT_EQ(Pixel(390, 340), 9);  // outside every object the stroke stays
}

TEST_F(ObjectTools, ObjectBrushOverEmptyCanvasDoesNothing) {
  Put(new Full_Rectangle(100, 150, 200, 150, 1));
  Use(TOOL_OBJBRUSH, PAINT);
  const auto before = Snapshot();
  Drag(400, 300, 450, 350);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(msg.SelectedObject, -1);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 150, 200, 150}));
}

// Put down paints over where the object was last drawn. For a text object
// that is its whole box: no letters are left there, in either mode.
TEST_F(ObjectTools, PutDownLeavesNoGhostOfATextsLetters) {
  for (MODE mode : {PAINT, DRAFT}) {
    SCOPED_TRACE(mode);
    Reset();
    Slate* text = static_cast<Slate*>(Put(new Slate(100, 150, "word", 1, 14, 1, 3)));
    const int width = text->frRight - text->frLeft, height = text->frBottom - text->frTop;
    Use(dragging_tool(mode), mode);
    Send(160, 105, 1);
    Send(160, 205, 1);  // last drawn with its top at 200
    Send(160, 305, 0);  // put down with its top at 300
    EXPECT_EQ(text->frTop, 300);
    for (int colour : {1, 14})
      EXPECT_EQ(Count(150, 200, 150 + width, 200 + height, colour), 0) << colour;
    EXPECT_GT(Count(150, 300, 150 + width, 300 + height, 1), 0);
  }
}

}  // namespace
