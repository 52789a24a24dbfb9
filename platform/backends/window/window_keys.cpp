// The keys that SDL reports as key presses rather than text, in the codes of
// the old keyboard: control characters, and 0 plus a scan code for the keys
// that have no character.
#include "platform/backends/window/window_keys.h"

#include <SDL2/SDL_keycode.h>

namespace platform {

int key_codes_for(int sdl_keycode, bool ctrl, int out[2]) {
  auto one = [&](int code) {
    out[0] = code;
    return 1;
  };
  auto extended = [&](int scan) {
    out[0] = 0;
    out[1] = scan;
    return 2;
  };
  switch (sdl_keycode) {
    case SDLK_BACKSPACE:
      return one(8);
    case SDLK_TAB:
      return one(9);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return one(13);
    case SDLK_ESCAPE:
      return one(27);
    case SDLK_LEFT:
      return extended(75);
    case SDLK_RIGHT:
      return extended(77);
    case SDLK_UP:
      return extended(72);
    case SDLK_DOWN:
      return extended(80);
    case SDLK_HOME:
      return extended(71);
    case SDLK_END:
      return extended(79);
    case SDLK_PAGEUP:
      return extended(73);
    case SDLK_PAGEDOWN:
      return extended(81);
    case SDLK_INSERT:
      return extended(82);
    case SDLK_DELETE:
      return extended(83);
    default:
      break;
  }
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F10)
    return extended(59 + (sdl_keycode - SDLK_F1));
  // Control with a letter gives its control code, as a terminal does; no text
  // event comes for these.
  if (ctrl && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z)
    return one(1 + (sdl_keycode - SDLK_a));
  return 0;
}

}  // namespace platform
