// The canvas's message frame and its drawing tools in paint and icon mode.
#include <cstdlib>

#include "canvas_fixture.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::Pixel;
using canvastest::Snapshot;
using canvastest::Tag;

class CanvasFrame : public CanvasTest {};

TEST_F(CanvasFrame, ConstructionNamesTheCanvasAndDrawsNothing) {
  platform::reset_graphics_for_tests();
  const auto before = Snapshot();
  CANVAS c(49, 118, 620, 430, 15);
  EXPECT_STREQ(c.frName, "can");
  EXPECT_EQ(c.offset.h, 0);
  EXPECT_EQ(c.offset.v, 0);
  EXPECT_EQ(c.counter, 0);
  EXPECT_EQ(c.value(), nullptr);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(CanvasFrame, PressDragReleaseAndHover) {
  Use(NO_TOOL, PAINT);
  Hover(200, 100);
  EXPECT_FALSE(canvas->Pressed());
  EXPECT_EQ(getx(), 200);
  EXPECT_EQ(gety(), 100);

  Send(210, 110, 1);  // press
  EXPECT_TRUE(canvas->Pressed());
  EXPECT_EQ(msg.oldH, 210);
  EXPECT_EQ(msg.oldV, 110);
  Send(250, 150, 1);  // drag: the press point stays, the position does not follow
  EXPECT_EQ(msg.oldH, 210);
  EXPECT_EQ(msg.oldV, 110);
  EXPECT_EQ(getx(), 200);
  Send(260, 160, 0);  // release
  EXPECT_FALSE(canvas->Pressed());
  EXPECT_EQ(getx(), 260);
  EXPECT_EQ(gety(), 160);
  EXPECT_EQ(canvas->counter, 0);
}

TEST_F(CanvasFrame, CurrentPositionOutsideTheCanvasJumpsToTheMouse) {
  Use(TOOL_LINES, PAINT);
  moveto(5, 5);
  Drag(200, 100, 300, 100);  // no hover: the line starts at the press point
  EXPECT_EQ(Count(200, 100, 300, 100, 4), 101);
  EXPECT_EQ(Pixel(5, 5), 0);
}

TEST_F(CanvasFrame, WhilePressedThePointerIsHeldInsideTheCanvas) {
  // The main loop gives a pressed canvas every message; the canvas brings the
  // position onto its inside, so a release outside finishes at the edge.
  Use(TOOL_RECTS, PAINT);
  Send(500, 300, 1);
  Send(630, 330, 1);
  EXPECT_TRUE(canvas->Pressed());
  Send(700, 470, 0);
  ASSERT_EQ(canvas->counter, 1);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{300, 500, kRight - 1, kBottom - 1}));
  EXPECT_FALSE(canvas->Pressed());

  // A stroke that goes out runs along the edge, never outside.
  Reset();
  Use(TOOL_FREEHAND, PAINT);
  Hover(300, 200);
  Gesture({{300, 200}, {300, 10}, {400, 5}, {400, 200}});
  EXPECT_EQ(Count(0, 0, 639, kTop, 4), 0);
  EXPECT_EQ(Count(300, kTop + 1, 400, kTop + 1, 4), 101);
  EXPECT_EQ(Pixel(400, 150), 4);
}

TEST_F(CanvasFrame, ToolNumbersOutsideTheTableDoNothing) {
  for (int tool : {-1, static_cast<int>(NUM_OF_TOOLS), 99, 1000}) {
    for (MODE mode : {PAINT, DRAFT, ICON_DESIGN}) {
      Use(tool, mode);
      const auto before = Snapshot();
      Hover(150, 150);
      Drag(200, 100, 300, 200);
      EXPECT_EQ(Snapshot(), before) << tool << " " << mode;
      EXPECT_EQ(canvas->counter, 0);
    }
  }
  // Restacking tools exist in draft mode only.
  Put(new Full_Rectangle(100, 200, 300, 200, 2));
  Put(new Full_Rectangle(120, 220, 320, 220, 3));
  for (int tool : {TOOL_RAISE, TOOL_LOWER}) {
    for (MODE mode : {PAINT, ICON_DESIGN}) {
      Use(tool, mode);
      Click(250, 150);
      EXPECT_EQ(Kid(0)->GetColor(), 2);
      EXPECT_EQ(Kid(1)->GetColor(), 3);
    }
  }
}

// The dotted box as the canvas shows it: white exclusive-or, dotted.
void DrawBand(int left, int top, int right, int bottom) {
  setcolor(15);
  setwritemode(XOR_PUT);
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  rectangle(left, top, right, bottom);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setwritemode(COPY_PUT);
}

TEST_F(CanvasFrame, TheDragBoxStaysBetweenMessagesAndTheShapeIsAsWithoutIt) {
  struct Case {
    int tool;
    MODE mode;
    Button* (*shape)(rect* bounds);  // what the release must leave, alone
  };
  const Case cases[] = {
      {TOOL_LINES, DRAFT, [](rect* b) -> Button* { return new Line(100, 200, 300, 200, 4, b); }},
      {TOOL_RECTS, PAINT,
       [](rect* b) -> Button* { return new Rectangle(100, 200, 300, 200, 4, b); }},
      {TOOL_BARS, DRAFT,
       [](rect* b) -> Button* { return new Full_Rectangle(100, 200, 300, 200, 4, b); }},
      {TOOL_ELLIPSES, ICON_DESIGN,
       [](rect* b) -> Button* { return new Ellipse(100, 200, 300, 200, 4, b); }},
      {TOOL_DISCS, PAINT,
       [](rect* b) -> Button* { return new Full_Ellipse(100, 200, 300, 200, 4, b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Reset();
    // Something under the box, so that a box not taken off exactly shows.
    Put(new Full_Rectangle(150, 250, 350, 180, 9));
    const auto blank = Snapshot();
    Use(c.tool, c.mode);
    const int colour = getcolor();
    Send(200, 100, 1);
    Send(260, 170, 1);
    EXPECT_EQ(getcolor(), colour) << "the box leaves the drawing colour alone";
    DrawBand(200, 100, 260, 170);
    EXPECT_EQ(Snapshot(), blank) << "one box, where the last message put it";
    DrawBand(200, 100, 260, 170);
    Send(300, 200, 1);
    Send(300, 200, 1);  // the same place again: the box stays
    DrawBand(200, 100, 300, 200);
    EXPECT_EQ(Snapshot(), blank) << "the earlier box is gone";
    DrawBand(200, 100, 300, 200);
    Send(300, 200, 0);

    const auto released = Snapshot();
    Reset();
    rect bounds = canvas->bounds();
    Put(new Full_Rectangle(150, 250, 350, 180, 9));
    Button* alone = c.shape(&bounds);
    alone->Draw(&bounds);
    delete alone;
    EXPECT_EQ(released, Snapshot());
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);  // a later tool must still draw solid
  }
}

TEST_F(CanvasFrame, TheCopyDragShowsTheBoxWhereTheCopyGoes) {
  Put(new Full_Rectangle(100, 200, 260, 150, 9));
  const auto blank = Snapshot();
  Use(TOOL_COPY, PAINT);
  Send(220, 120, 1);
  Send(320, 250, 1);
  // The source's box, moved by the drag, clipped to the canvas.
  setviewport(kLeft, kTop, kRight, kBottom, 1);
  DrawBand(200 + 100 - kLeft, 100 + 130 - kTop, 260 + 100 - kLeft, 150 + 130 - kTop);
  setviewport(0, 0, 639, 479, 1);
  EXPECT_EQ(Snapshot(), blank);
  setviewport(kLeft, kTop, kRight, kBottom, 1);
  DrawBand(200 + 100 - kLeft, 100 + 130 - kTop, 260 + 100 - kLeft, 150 + 130 - kTop);
  setviewport(0, 0, 639, 479, 1);
  // Dragged on until the box reaches past the canvas: nothing outside changes.
  const auto inside = Snapshot();
  Send(600, 420, 1);
  Send(600, 420, 0);
  ASSERT_EQ(canvas->counter, 2);
  EXPECT_EQ(BoxOf(Kid(1)), (Box{400, 580, 640 - 1, 450}));
  const auto after = Snapshot();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < kLeft || x > kRight || y < kTop || y > kBottom) {
        ASSERT_EQ(after[y * 640 + x], inside[y * 640 + x]) << x << "," << y;
      }
}

struct ShapeCase {
  int tool;
  const char* tag;
  // Probes relative to the box (200,100)-(300,200): a point on the outline and
  // the centre.
  int edge_color;
  int centre_color;
};

TEST_F(CanvasFrame, ShapeToolsAddAnObjectInEveryModeAndDrawIt) {
  const ShapeCase cases[] = {
      {2, "re", 4, 15},
      {3, "rf", 4, 4},
      {4, "ee", 4, 15},
      {5, "ef", 4, 4},
  };
  for (const ShapeCase& c : cases) {
    for (MODE mode : {PAINT, DRAFT, ICON_DESIGN}) {
      SCOPED_TRACE(testing::Message() << c.tag << " mode " << mode);
      Reset();
      Use(c.tool, mode);
      Gesture({{300, 200}, {250, 150}, {200, 100}});  // bottom-right to top-left
      ASSERT_EQ(canvas->counter, 1);
      EXPECT_EQ(Tag(Kid(0)), c.tag);
      EXPECT_EQ(std::string(Kid(0)->frName), std::string("can") + c.tag + "00");
      EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 200, 300, 200}));
      EXPECT_EQ(Kid(0)->GetColor(), 4);
      EXPECT_EQ(Pixel(200, 150), c.edge_color);  // left edge, middle row
      EXPECT_EQ(Pixel(250, 150), c.centre_color);
    }
  }
}

TEST_F(CanvasFrame, ClickWithoutMovementMakesABoxAtLeastOnePixelWide) {
  for (int tool = 2; tool <= 5; ++tool) {
    Use(tool, PAINT);
    Click(200, 100);
    Button* b = Kid(canvas->counter - 1);
    EXPECT_EQ(BoxOf(b), (Box{100, 200, 201, 101})) << tool;
  }
}

TEST_F(CanvasFrame, FreehandStrokeWidths) {
  struct Case {
    int thickness;
    int top, bottom;  // rows the horizontal stroke covers at x = 220
  } cases[] = {{0, 200, 200}, {1, 199, 201}};
  for (const Case& c : cases) {
    Reset();
    Use(TOOL_FREEHAND, PAINT);
    msg.Thickness = static_cast<signed char>(c.thickness);
    Hover(200, 200);
    Gesture({{200, 200}, {240, 200}});
    EXPECT_EQ(Count(220, 190, 220, 210, 4), c.bottom - c.top + 1) << c.thickness;
    EXPECT_EQ(Pixel(220, c.top), 4);
    EXPECT_EQ(Pixel(220, c.bottom), 4);
    EXPECT_EQ(canvas->counter, 0);
  }
}

// However far apart two samples are, the brush is stamped all the way between
// them: the stroke is as wide between the samples as at them.
TEST_F(CanvasFrame, BrushStrokesAreContinuous) {
  struct Case {
    const char* name;
    int thickness;
    int x1, y1, x2, y2;  // two samples, far apart
    int across;          // pixels of the stroke across it, between the samples
  } cases[] = {
      {"radius 5, horizontal", 5, 200, 200, 260, 200, 11},
      {"radius 5, diagonal", 5, 200, 150, 320, 270, 0},
      {"radius 20, steep", 20, 300, 100, 320, 380, 41},
      {"the 3-pixel stroke, diagonal", 1, 200, 150, 320, 270, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Use(TOOL_FREEHAND, PAINT);
    msg.Thickness = static_cast<signed char>(c.thickness);
    Hover(c.x1, c.y1);
    Gesture({{c.x1, c.y1}, {c.x2, c.y2}});
    // Every pixel of the way between the samples, and its neighbours up to
    // the radius across the way, is painted.
    const int r = c.thickness == 1 ? 1 : c.thickness;
    for (int i = 0; i <= 16; ++i) {
      const int x = c.x1 + (c.x2 - c.x1) * i / 16, y = c.y1 + (c.y2 - c.y1) * i / 16;
      ASSERT_EQ(Pixel(x, y), 4) << x << "," << y;
      const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
      for (int d = -r / 2; d <= r / 2; ++d)
        ASSERT_EQ(steep ? Pixel(x + d, y) : Pixel(x, y + d), 4) << x << "," << y << " " << d;
    }
    if (c.across > 0) {
      const int mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
      const bool steep = c.x1 != c.x2 && std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
      const int across =
          steep ? Count(mx - 60, my, mx + 60, my, 4) : Count(mx, my - 60, mx, my + 60, 4);
      EXPECT_EQ(across, c.across);
    }
  }
}

// Strokes, brushes and paint-mode lines never paint outside the canvas, also
// when the brush is larger than the room left to the edge.
TEST_F(CanvasFrame, StrokesStayInsideTheCanvas) {
  struct Case {
    const char* name;
    int tool, thickness;
    int x1, y1, x2, y2;
  } cases[] = {
      {"radius 2 at the right edge", TOOL_FREEHAND, 2, 619, 100, 619, 300},
      {"radius 125 along the left edge", TOOL_FREEHAND, 125, 119, 60, 119, 420},
      {"the 3-pixel stroke along the top", TOOL_FREEHAND, 1, 130, 50, 600, 50},
      {"the 3-pixel stroke along the bottom", TOOL_FREEHAND, 1, 130, 429, 600, 429},
      {"a line along the bottom edge", TOOL_LINES, 0, 130, 429, 600, 429},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 639, 479);  // the screen around the canvas, blue
    canvas->Draw(nullptr);
    Use(c.tool, PAINT);
    msg.Thickness = static_cast<signed char>(c.thickness);
    Hover(c.x1, c.y1);
    Gesture({{c.x1, c.y1}, {(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2}, {c.x2, c.y2}});
    EXPECT_GT(Count(kLeft, kTop, kRight, kBottom, 4), 0);
    EXPECT_EQ(Count(0, 0, 639, kTop - 1, 1), 640 * kTop);
    EXPECT_EQ(Count(0, kBottom + 1, 639, 479, 1), 640 * (479 - kBottom));
    EXPECT_EQ(Count(0, kTop, kLeft - 1, kBottom, 1), kLeft * (kBottom - kTop + 1));
    EXPECT_EQ(Count(kRight + 1, kTop, 639, kBottom, 1), (639 - kRight) * (kBottom - kTop + 1));
  }
}

TEST_F(CanvasFrame, TheLargestBrushFitsTheCanvas) {
  EXPECT_EQ(canvas->LargestBrush(), (kBottom - kTop - 2) / 2);
  CANVAS icon(90, 220, 250, 120, 3);
  EXPECT_EQ(icon.LargestBrush(), 14);  // a disc 29 pixels across in the 29 inside
}

TEST_F(CanvasFrame, FreehandStartsWhereTheMouseLastHovered) {
  Use(TOOL_FREEHAND, ICON_DESIGN);
  Hover(150, 300);
  Gesture({{250, 300}});
  EXPECT_EQ(Count(150, 300, 250, 300, 4), 101);
}

TEST_F(CanvasFrame, FreehandDrawsNothingInDraftMode) {
  Use(TOOL_FREEHAND, DRAFT);
  const auto before = Snapshot();
  Hover(150, 300);
  Gesture({{200, 300}, {250, 300}});
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(CanvasFrame, LinesToolDrawsFromHoverPositionInPaintAndIconMode) {
  for (MODE mode : {PAINT, ICON_DESIGN}) {
    SCOPED_TRACE(mode);
    Reset();
    Use(TOOL_LINES, mode);
    msg.Thickness = 1;  // does not apply to lines
    Hover(150, 250);
    Drag(200, 100, 350, 250);
    EXPECT_EQ(Count(150, 250, 350, 250, 4), 201);
    EXPECT_EQ(Count(150, 249, 350, 249, 4), 0);
    EXPECT_EQ(canvas->counter, 0);
  }
}

TEST_F(CanvasFrame, FillToolFloodsInPaintAndIconMode) {
  for (MODE mode : {PAINT, ICON_DESIGN}) {
    Reset();
    Use(TOOL_FILL, mode);
    msg.DrawColor = 10;
    Click(300, 300);
    EXPECT_EQ(Count(kLeft, kTop, kRight, kBottom, 10), (kRight - kLeft + 1) * (kBottom - kTop + 1));
  }
}

}  // namespace

// A canvas whose list can take no more objects: every tool that makes one
// must throw away what the list refused (the sanitizer build sees a leak
// otherwise), and nothing new is drawn.
TEST_F(CanvasFrame, ToolsOnAFullCanvasAddNothingAndLoseNothing) {
  constexpr int kFull = 0x7FFF;
  canvas->mybuttons = new Button*[kFull];
  // Built directly: adding them one by one would take a while. The copy tool
  // finds them under the press point.
  for (int i = 0; i < kFull; ++i) {
    canvas->mybuttons[i] = new Full_Rectangle(100, 200, 300, 200, 2);
    canvas->mybuttons[i]->SetName("canrf00");
  }
  canvas->counter = kFull;
  for (MODE mode : {PAINT, DRAFT}) {
    for (int tool : {TOOL_LINES, TOOL_RECTS, TOOL_BARS, TOOL_ELLIPSES, TOOL_DISCS, TOOL_COPY}) {
      if (tool == 1 && mode == PAINT) continue;  // lines are pixels in paint mode
      SCOPED_TRACE(testing::Message() << "tool " << tool << " mode " << mode);
      Use(tool, mode);
      const auto before = Snapshot();
      Drag(250, 150, 400, 300);
      EXPECT_EQ(canvas->counter, kFull);
      EXPECT_EQ(Snapshot(), before);
    }
  }
}
