// Shape objects: boxes, the Line box widening and direction, ellipse radii and
// clipped drawing.
#include <functional>
#include <memory>

#include "canvas_fixture.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::Count;
using canvastest::Pixel;

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, getmaxx(), getmaxy());
  }
};

using Maker = std::function<Button*(int, int, int, int, int)>;
struct ShapeKind {
  const char* tag;
  Maker make;
};

const ShapeKind kKinds[] = {
    {"li", [](int a, int b, int c, int d, int e) { return new Line(a, b, c, d, e); }},
    {"re", [](int a, int b, int c, int d, int e) { return new Rectangle(a, b, c, d, e); }},
    {"rf", [](int a, int b, int c, int d, int e) { return new Full_Rectangle(a, b, c, d, e); }},
    {"ee", [](int a, int b, int c, int d, int e) { return new Ellipse(a, b, c, d, e); }},
    {"ef", [](int a, int b, int c, int d, int e) { return new Full_Ellipse(a, b, c, d, e); }},
};

TEST_F(Shapes, CornersGivenBottomRightFirstAreNormalisedAndRawCornersKept) {
  for (const ShapeKind& k : kKinds) {
    SCOPED_TRACE(k.tag);
    // (top 200, left 300) first, then (right 100, bottom 50).
    std::unique_ptr<Button> s(k.make(200, 300, 100, 50, 4));
    EXPECT_STREQ(s->frName, k.tag);
    EXPECT_EQ(BoxOf(s.get()), (Box{50, 100, 300, 200}));
    EXPECT_EQ(s->tl.h, 300);
    EXPECT_EQ(s->tl.v, 200);
    EXPECT_EQ(s->br.h, 100);
    EXPECT_EQ(s->br.v, 50);
    EXPECT_EQ(s->value(), nullptr);
    EXPECT_EQ(s->GetColor(), 4);
  }
}

TEST_F(Shapes, LineBoxIsWidenedButItsEndsStay) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Box box;
  } cases[] = {
      {"vertical", 100, 50, 100, 200, {50, 100, 104, 200}},
      {"horizontal", 10, 80, 300, 80, {80, 10, 300, 84}},
      {"two columns", 100, 50, 102, 200, {50, 100, 105, 200}},
      // Narrow and short: the second step starts from the first box's right.
      {"narrow and short", 100, 100, 101, 101, {100, 100, 101, 104}},
      {"diagonal", 10, 10, 60, 40, {10, 10, 60, 40}},
      {"at the right edge", 638, 50, 638, 90, {50, 638, 639, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Line l(c.y1, c.x1, c.x2, c.y2, 1);
    EXPECT_EQ(BoxOf(&l), c.box);
    EXPECT_EQ(l.tl.h, c.x1);
    EXPECT_EQ(l.tl.v, c.y1);
    EXPECT_EQ(l.br.h, c.x2);
    EXPECT_EQ(l.br.v, c.y2);
  }
  // Clicks between the ends of a vertical line hit its widened box.
  Line v(50, 100, 100, 200, 1);
  EXPECT_FALSE(v.U(100, 120));
  EXPECT_TRUE(v.U(101, 120));
  EXPECT_TRUE(v.U(103, 120));
  EXPECT_FALSE(v.U(104, 120));
}

TEST_F(Shapes, LineIsDrawnFromFirstToSecondPointAndMoveCarriesBothEnds) {
  // Drawn bottom-left to top-right: the anti-diagonal, not the box diagonal.
  Line up(300, 200, 300, 200, 2);  // (200,300) to (300,200)
  up.Draw(nullptr);
  EXPECT_EQ(Pixel(200, 300), 2);
  EXPECT_EQ(Pixel(250, 250), 2);
  EXPECT_EQ(Pixel(300, 200), 2);
  EXPECT_EQ(Pixel(200, 200), 15);
  EXPECT_EQ(Pixel(300, 300), 15);

  // (100,50)-(102,200) has a widened box; Move carries both ends with it, so
  // the line stays 2 pixels across.
  Line l(50, 100, 102, 200, 3);
  l.Move(60, 300);
  EXPECT_EQ(BoxOf(&l), (Box{60, 300, 305, 210}));
  EXPECT_EQ(l.tl.h, 300);
  EXPECT_EQ(l.tl.v, 60);
  EXPECT_EQ(l.br.h, 302);
  EXPECT_EQ(l.br.v, 210);
  l.Draw(nullptr);
  EXPECT_EQ(Pixel(300, 60), 3);
  EXPECT_EQ(Pixel(302, 210), 3);
  EXPECT_EQ(Pixel(305, 210), 15);
}

TEST_F(Shapes, EllipseRadiiAreTruncatedInOddBoxes) {
  // Box x 100..111 (width 11) and y 100..121 (height 21): radii 5 and 10,
  // centre (105, 110): the figure stops one short of the right and bottom.
  Ellipse e(100, 100, 111, 121, 1);
  e.Draw(nullptr);
  EXPECT_EQ(Pixel(100, 110), 1);
  EXPECT_EQ(Pixel(110, 110), 1);
  EXPECT_EQ(Count(111, 100, 111, 121, 1), 0);
  EXPECT_EQ(Pixel(105, 100), 1);
  EXPECT_EQ(Pixel(105, 120), 1);
  EXPECT_EQ(Count(100, 121, 111, 121, 1), 0);
  EXPECT_EQ(Pixel(105, 110), 15);  // an outline only

  Full_Ellipse f(200, 200, 211, 221, 6);
  f.Draw(nullptr);
  EXPECT_EQ(Pixel(205, 210), 6);
  EXPECT_EQ(Pixel(210, 210), 6);
  EXPECT_EQ(Count(211, 200, 211, 221, 6), 0);
}

TEST_F(Shapes, RectangleOutlinesAndBarFillsTheBox) {
  setcolor(9);
  Rectangle r(100, 100, 150, 140, 2);
  r.Draw(nullptr);
  EXPECT_EQ(Count(100, 100, 150, 100, 2), 51);
  EXPECT_EQ(Count(100, 140, 150, 140, 2), 51);
  EXPECT_EQ(Count(101, 101, 149, 139, 2), 0);
  EXPECT_EQ(getcolor(), 9);  // the outline gives the colour back

  Full_Rectangle b(200, 200, 250, 240, 5);
  b.Draw(nullptr);
  EXPECT_EQ(Count(200, 200, 250, 240, 5), 51 * 41);
}

TEST_F(Shapes, ClippedDrawingPaintsOnlyInsideAndLeavesViewportUnclipped) {
  for (const ShapeKind& k : kKinds) {
    SCOPED_TRACE(k.tag);
    SetUp();
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    std::unique_ptr<Button> s(k.make(100, 100, 300, 300, 1));
    rect clip{150, 350, 150, 350};  // top, bottom, left, right
    s->Draw(&clip);
    const int inside = Count(150, 150, 350, 350, 1);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(Count(0, 0, getmaxx(), getmaxy(), 1), inside);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, getmaxx());
    EXPECT_EQ(vp.bottom, getmaxy());
    EXPECT_EQ(vp.clip, 0);
  }
}

}  // namespace
