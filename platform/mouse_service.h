// The mouse driver service, reached like software interrupt 0x33: fill a register
// block with the function number in ax, call int86, read the results back.
//   ax = 0  reset: ax = 0xFFFF (driver present), bx = number of buttons
//   ax = 1  show pointer (the pointer is visible while the show count is 0)
//   ax = 2  hide pointer
//   ax = 3  position and buttons: bx = button bits (1 left, 2 right, 4 middle),
//           cx = column, dx = row, in screen pixels
// The backend draws the pointer over the picture it presents, never into the
// screen memory.
#pragma once

struct WORDREGS {
  unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
union REGS {
  WORDREGS x;
};

constexpr int MOUSE_INT = 0x33;
int int86(int intno, REGS* inregs, REGS* outregs);

namespace platform {
bool mouse_pointer_visible();
}
