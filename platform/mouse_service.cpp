// The mouse driver of interrupt 0x33, functions 0 to 3, over the shared input
// state. The driver keeps a show count: the pointer is visible while it is 0.
#include "platform/mouse_service.h"

#include "platform/input.h"
#include "platform/view_map.h"

namespace {

// A freshly reset driver has the pointer hidden once.
int g_show_count = -1;

}  // namespace

int int86(int intno, REGS* inregs, REGS* outregs) {
  REGS in = *inregs;  // the blocks may be the same one
  REGS out = in;
  if (intno == MOUSE_INT) {
    switch (in.x.ax) {
      case 0:  // reset
        g_show_count = -1;
        out.x.ax = 0xFFFF;
        out.x.bx = 3;
        break;
      case 1:  // show pointer; the count never rises above 0
        if (g_show_count < 0) ++g_show_count;
        break;
      case 2:  // hide pointer
        --g_show_count;
        break;
      case 3: {  // position and buttons: the screen pixel the pointer stands for
        const int bits = platform::input::buttons();
        const platform::view::ScreenPoint p = platform::view::pointer_to_screen(
            platform::input::pointer_x(), platform::input::pointer_y(), bits);
        out.x.bx = static_cast<unsigned short>(bits);
        out.x.cx = static_cast<unsigned short>(p.x);
        out.x.dx = static_cast<unsigned short>(p.y);
        break;
      }
      default:
        break;
    }
  }
  *outregs = out;
  return out.x.ax;
}

namespace platform {
bool mouse_pointer_visible() { return g_show_count >= 0; }
}  // namespace platform
