// How the page's keyboard and pointer reach the program: a key as the browser
// names it turned into the codes the program reads, and a position on the
// shown picture turned back into a screen pixel. Plain functions with no
// browser in them, so the native tests check them too.
#pragma once

namespace platform::page {

// The modifier keys held with a key press.
struct Modifiers {
  bool ctrl = false, shift = false, alt = false, meta = false;
};

// Writes the codes of one key press, as the window does for the same key: a
// printable character as itself, Control with a letter as its control code
// (Control and Shift as key::ctrl_shift), the named keys as control codes or
// as kExtended and a scan code. `name` is the browser's key name ("a",
// "Enter", "ArrowLeft", "F3"). Returns how many codes were written (0, 1 or
// 2); 0 means the key is the browser's, not the program's.
int key_codes(const char* name, const Modifiers& held, int out[2]);

// The screen column (or row) shown at `offset` CSS pixels from the picture's
// left (or top) edge, when the picture is `shown_size` CSS pixels wide (or
// high) for `screen_size` screen pixels. Positions off the picture are clamped
// to the first or last pixel, as a drag that leaves the window is.
int screen_pixel(double offset, double shown_size, int screen_size);

}  // namespace platform::page
