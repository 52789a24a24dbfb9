/*
 * Turns each pointer request into one interrupt to the mouse driver: the function number goes in
 * through AX, and the callers pick their results out of the registers that come back.
 */
#include "message/mouse.h"

#include "platform/mouse_service.h"

namespace {
REGS call_driver(unsigned short function) {
  REGS ireg{};
  ireg.x.ax = function;
  int86(MOUSE_INT, &ireg, &ireg);
  return ireg;
}
}  // namespace

int mouse_status(short* buttons) {
  REGS ireg = call_driver(0);
  *buttons = static_cast<short>(ireg.x.bx);
  return *buttons;
}

void mouse_cursor_on() { call_driver(1); }

void mouse_cursor_off() { call_driver(2); }

void read_mouse(short* col, short* row, short* button) {
  REGS ireg = call_driver(3);
  *button = static_cast<short>(ireg.x.bx);
  *col = static_cast<short>(ireg.x.cx);
  *row = static_cast<short>(ireg.x.dx);
}
