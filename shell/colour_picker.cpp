/*
 * Turns a new middle press over the canvas into a drawing colour by reading the pixel back from
 * the screen itself.
 */
#include "shell/colour_picker.h"

#include "canvas/canvas.h"
#include "message/mouse.h"
#include "platform/graphics.h"

namespace {

// The colour of the screen pixel (x, y), whatever viewport is in force.
int screen_colour(int x, int y) {
  viewporttype before;
  getviewsettings(&before);
  // getpixel counts from the viewport's corner, so screen coordinates need a viewport that starts
  // at 0, 0.
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  // A pointer left showing could be read in place of the picture's pixel.
  mouse_cursor_off();
  const int colour = static_cast<int>(getpixel(x, y));
  mouse_cursor_on();
  setviewport(before.left, before.top, before.right, before.bottom, before.clip);
  return colour;
}

}  // namespace

void take_colour_under_pointer(Message& msg, const ShellWidgets& shell) {
  if (!msg.NewMiddlePress() || shell.Canvas == nullptr) return;
  if (!shell.Canvas->U(msg.mouseH, msg.mouseV)) return;
  msg.DrawColor = static_cast<short>(screen_colour(msg.mouseH, msg.mouseV));
}
