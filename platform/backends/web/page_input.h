// How the page's keyboard and pointer reach the program: a key as the browser
// names it turned into the codes the program reads, and a position on the
// shown picture turned back into a screen pixel. Plain functions with no
// browser in them, so the native tests check them too.
#pragma once
#include <functional>

namespace platform::page {

// The modifier keys held with a key press.
struct Modifiers {
  bool ctrl = false, shift = false, alt = false, meta = false;
};

// Which keys the program takes beyond the characters and the editing keys.
struct KeyUse {
  bool prompt_open = false;                    // Tab switches the prompt's OK and CANCEL
  std::function<bool(int code)> control_code;  // the program acts on this control code
};

// Writes the codes of one key press the program takes, as the window does
// for the same key: a printable character as itself, the editing keys
// (Backspace, Enter, Escape, the arrows, Delete) as control codes or as
// kExtended and a scan code, Tab while a prompt is open, and Control with a
// letter as its control code (Control and Shift as key::ctrl_shift) when the
// program acts on it. The browser keeps Ctrl+N, Ctrl+W and Ctrl+T for itself,
// so Alt with those letters gives the same codes. `name` is the browser's key
// name ("a", "Enter", "ArrowLeft", "F5"). Returns how many codes were written
// (0, 1 or 2); 0 means the key is the browser's, not the program's.
int key_codes(const char* name, const Modifiers& held, const KeyUse& use, int out[2]);

// The screen column (or row) shown at `offset` CSS pixels from the picture's
// left (or top) edge, when the picture is `shown_size` CSS pixels wide (or
// high) for `screen_size` screen pixels. Positions off the picture are clamped
// to the first or last pixel, as a drag that leaves the window is.
int screen_pixel(double offset, double shown_size, int screen_size);

}  // namespace platform::page
