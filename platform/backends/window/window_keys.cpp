// The keys that SDL reports as key presses rather than text, in the codes the
// program reads: control characters, and kExtended plus a scan code for the
// keys that have no character.
#include "platform/backends/window/window_keys.h"

#include <SDL2/SDL_keycode.h>

#include "platform/keys.h"

namespace platform {
namespace {

struct KeyCode {
  SDL_Keycode sdl;
  int code;
  bool extended;  // code is the scan code that follows kExtended
};

constexpr KeyCode kKeys[] = {
    {SDLK_BACKSPACE, key::kBackspace, false}, {SDLK_TAB, key::kTab, false},
    {SDLK_RETURN, key::kEnter, false},        {SDLK_KP_ENTER, key::kEnter, false},
    {SDLK_ESCAPE, key::kEscape, false},       {SDLK_LEFT, key::scan::kLeft, true},
    {SDLK_RIGHT, key::scan::kRight, true},    {SDLK_UP, key::scan::kUp, true},
    {SDLK_DOWN, key::scan::kDown, true},      {SDLK_HOME, key::scan::kHome, true},
    {SDLK_END, key::scan::kEnd, true},        {SDLK_PAGEUP, key::scan::kPgUp, true},
    {SDLK_PAGEDOWN, key::scan::kPgDn, true},  {SDLK_INSERT, key::scan::kInsert, true},
    {SDLK_DELETE, key::scan::kDelete, true},
};

}  // namespace

int key_codes_for(int sdl_keycode, bool ctrl, int out[2], bool shift) {
  for (const KeyCode& k : kKeys)
    if (k.sdl == sdl_keycode)
      return k.extended ? key::extended_codes(k.code, out) : key::single_code(k.code, out);
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F10)
    return key::extended_codes(key::scan::kF1 + (sdl_keycode - SDLK_F1), out);
  // Control with a letter gives its control code; no text event comes for these.
  if (ctrl && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    const char letter = static_cast<char>(sdl_keycode);
    return key::single_code(shift ? key::ctrl_shift(letter) : key::ctrl(letter), out);
  }
  return 0;
}

}  // namespace platform
