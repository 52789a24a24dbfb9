// Reshaping draft objects from their handles, Shift's rule, and retyping a
// text in draft mode.
#include <string>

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

}  // namespace
