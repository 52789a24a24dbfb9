// CANVAS: construction and the frame of one message. Every press, drag and
// release is classified here and handed to the current tool's action.
#include "canvas/canvas.h"

#include "canvas/canvas_tools.h"
#include "platform/graphics.h"
#include "shell/mouse.h"

CANVAS::CANVAS(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds)
    : ButtonContainer(nTop, nLeft, nRight, nBottom, nColor, Bounds) {
  SetName("can");
  offset.h = 0;
  offset.v = 0;
  at_press = false;
}

// The canvas keeps no mouse history of its own: it relies on the graphics
// current position, on the press point in oldH/oldV and on its pressed flag.
// A release that happens outside the canvas is never seen, so the canvas stays
// pressed and the release runs at the first message it gets with no button
// down, at that message's position.
// A selection lives for one press: none is left from before it, only the
// press itself can make one, and the release ends it whatever the tool.
void CANVAS::MessageHandler(Message& msg) {
  rect mybounds = bounds();
  if (!U(getx(), gety())) moveto(msg.mouseH, msg.mouseV);

  if (msg.mouseButton != 0) {
    at_press = !Pressed();
    if (at_press) {
      Press();
      msg.oldH = msg.mouseH;
      msg.oldV = msg.mouseV;
      msg.SelectedObject = -1;
    }
    if (canvas_tools::Action down = canvas_tools::down_action(msg.DrawingTool, msg.mode)) {
      down(*this, msg, mybounds);
    }
    at_press = false;
    return;
  }

  if (Pressed()) {
    UnPress();
    const int before = counter;
    if (canvas_tools::Action release = canvas_tools::release_action(msg.DrawingTool, msg.mode)) {
      release(*this, msg, mybounds);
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
