// Internal to the window backend: key presses that bring no text, in the codes
// the program reads.
#pragma once

namespace platform {

// Translates a key press that produces no text into the codes the program reads:
// writes 1 or 2 codes (an extended key is 0 and its scan code) and returns their
// number, or 0 when the key means nothing to the program. `ctrl` is true while a
// Control key is held, `shift` while a Shift key is.
int key_codes_for(int sdl_keycode, bool ctrl, int out[2], bool shift = false);

}  // namespace platform
