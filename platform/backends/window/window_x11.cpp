// The few X calls the window needs: SDL's full screen relies on a window
// manager, and on a bare X server it leaves the window as it was while
// reporting it at the display's size.
#include "platform/backends/window/window_x11.h"

#include <SDL2/SDL_syswm.h>

namespace platform::window {
namespace {

bool x11_handles(SDL_Window* window, Display** display, Window* xwindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return *display != nullptr;
#else
  return false;
#endif
}

}  // namespace

bool x11_real_size(SDL_Window* window, int* w, int* h) {
  Display* d;
  Window xw;
  if (!x11_handles(window, &d, &xw)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, xw, &a)) return false;
  *w = a.width;
  *h = a.height;
  return true;
}

// A window manager that follows the desktop conventions announces itself with
// a child window named on the root window.
bool x11_window_manager_running(SDL_Window* window) {
  Display* d;
  Window xw;
  if (!x11_handles(window, &d, &xw)) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &after, &data) == Success &&
               type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

bool x11_move_resize(SDL_Window* window, const SDL_Rect& where) {
  Display* d;
  Window xw;
  if (!x11_handles(window, &d, &xw)) return false;
  XMoveResizeWindow(d, xw, where.x, where.y, static_cast<unsigned>(where.w),
                    static_cast<unsigned>(where.h));
  XRaiseWindow(d, xw);
  XFlush(d);
  return true;
}

}  // namespace platform::window
