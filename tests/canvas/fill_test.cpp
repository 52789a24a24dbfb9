// Flood fill of the canvas: bounded by black and the canvas edge.
#include "canvas_fixture.h"

namespace {

using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::Pixel;
using canvastest::Snapshot;

class Fill : public CanvasTest {
 protected:
  // Everything outside the canvas, which a fill must never touch.
  int OutsideCount(int color) {
    return Count(0, 0, getmaxx(), getmaxy(), color) - Count(kLeft, kTop, kRight, kBottom, color);
  }
};

TEST_F(Fill, ClosedBlackOutlineFillsExactlyItsInterior) {
  setcolor(0);
  rectangle(200, 100, 300, 200);
  canvas->Fill(250, 150, 4);
  EXPECT_EQ(Count(201, 101, 299, 199, 4), 99 * 99);
  EXPECT_EQ(Count(200, 100, 300, 200, 0), 4 * 100);
  EXPECT_EQ(Pixel(199, 150), 15);
  EXPECT_EQ(Pixel(301, 150), 15);
}

TEST_F(Fill, CanvasWithoutBlackIsFilledWholeUpToItsEdges) {
  // Other colours and objects are flooded too; the screen outside is not.
  Put(new Full_Rectangle(100, 200, 300, 250, 2));
  Put(new Ellipse(300, 300, 400, 380, 9));
  setfillstyle(SOLID_FILL, 7);
  bar(0, 0, getmaxx(), kTop - 1);
  canvas->Fill(150, 300, 12);
  const int area = (kRight - kLeft + 1) * (kBottom - kTop + 1);
  EXPECT_EQ(Count(kLeft, kTop, kRight, kBottom, 12), area);
  EXPECT_EQ(OutsideCount(12), 0);
  EXPECT_EQ(Count(0, 0, getmaxx(), kTop - 1, 7), (getmaxx() + 1) * kTop);
  // Pixels only: the objects keep their colours.
  EXPECT_EQ(Kid(0)->GetColor(), 2);
  EXPECT_EQ(Kid(1)->GetColor(), 9);
}

TEST_F(Fill, FloodsAcrossAnOutlineThatIsNotBlack) {
  setcolor(1);
  rectangle(200, 100, 300, 200);
  canvas->Fill(150, 300, 5);
  EXPECT_EQ(Pixel(250, 150), 5);
  EXPECT_EQ(Pixel(200, 150), 5);
}

TEST_F(Fill, BlackFillsNothing) {
  const auto before = Snapshot();
  canvas->Fill(250, 150, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(Fill, ViewportComesBackWithClippingOn) {
  for (int color : {0, 3}) {
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    canvas->Fill(250, 150, color);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, getmaxx());
    EXPECT_EQ(vp.bottom, getmaxy());
    EXPECT_EQ(vp.clip, 1);
  }
}

}  // namespace
