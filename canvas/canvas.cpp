// CANVAS: construction and the frame of one message. Every press, drag and
// release is classified here and handed to the current tool's action.
#include "canvas/canvas.h"

#include <algorithm>

#include "canvas/canvas_tools.h"
#include "message/mouse.h"
#include "platform/graphics.h"

CANVAS::CANVAS(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds)
    : ButtonContainer(nTop, nLeft, nRight, nBottom, nColor, Bounds) {
  SetName("can");
  offset.h = 0;
  offset.v = 0;
  at_press = false;
  press_button = 0;
}

namespace {

int clamped(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

// While pressed the canvas holds the pointer: the main loop gives it every
// message until the release, wherever the pointer is, and here the position
// is brought onto the canvas's inside. The drawing of a drag therefore stays
// on the canvas, and a release outside finishes it at once at the edge.
void CANVAS::HoldPointer(Message& msg) {
  msg.mouseH = static_cast<short>(clamped(msg.mouseH, frLeft + 1, frRight - 1));
  msg.mouseV = static_cast<short>(clamped(msg.mouseV, frTop + 1, frBottom - 1));
}

int CANVAS::LargestBrush() const {
  const int inside = std::min(frRight - frLeft, frBottom - frTop) - 1;
  return std::max(1, (inside - 1) / 2);
}

// The canvas keeps no mouse history of its own: it relies on the graphics
// current position, on the press point in oldH/oldV and on its pressed flag.
// A selection lives for one press: none is left from before it, only the
// press itself can make one, and the release ends it whatever the tool.
void CANVAS::CancelPress(Message& msg) {
  if (!Pressed()) return;
  canvas_tools::hide_band(*this);
  reshape.active = false;
  msg.SelectedObject = -1;
  cancelled = true;
}

void CANVAS::MessageHandler(Message& msg) {
  if (Pressed()) {
    HoldPointer(msg);
    if (msg.shift && !cancelled) canvas_tools::constrain_pointer(*this, msg);
  }
  if (cancelled) {
    if (msg.mouseButton == 0) {
      UnPress();
      cancelled = false;
    }
    moveto(msg.mouseH, msg.mouseV);
    return;
  }
  rect mybounds = bounds();
  if (!U(getx(), gety())) moveto(msg.mouseH, msg.mouseV);

  if (msg.mouseButton != 0) {
    at_press = !Pressed();
    if (at_press) {
      Press();
      press_button = msg.mouseButton;
      msg.oldH = msg.mouseH;
      msg.oldV = msg.mouseV;
      msg.SelectedObject = -1;
    }
    if (canvas_tools::Action down = canvas_tools::down_action(msg.DrawingTool, msg.mode)) {
      canvas_tools::run_action(down, msg.DrawingTool, *this, msg, mybounds);
    }
    at_press = false;
    // A prompt opened by the press (the text tool's) polls on its own and may
    // have taken the release: finish the press now, or the canvas would hold
    // the pointer and take the next press anywhere for this one.
    if (msg.mouseButton != 0) return;
  }

  if (Pressed()) {
    UnPress();
    // The drag's box goes before the shape is made, so the picture is the
    // same as if it had never been shown.
    canvas_tools::hide_band(*this);
    const int before = counter;
    if (canvas_tools::Action release =
            canvas_tools::release_action(msg.DrawingTool, msg.mode, press_button)) {
      canvas_tools::run_action(release, msg.DrawingTool, *this, msg, mybounds);
    }
    msg.SelectedObject = -1;
    // A release that made an object shows it at once, on top of the stack.
    if (counter > before) {
      mouse_cursor_off();
      mybuttons[counter - 1]->Draw(&mybounds);
      mouse_cursor_on();
    }
  }
  moveto(msg.mouseH, msg.mouseV);
}
