// The key codes the program reads from getch and finds in Message::keys. Most
// keys are one code; a key with no character of its own (an arrow, Home, a
// function key, ...) is two: kExtended, then its scan code from `scan`.
#pragma once

namespace key {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;

// The printable characters, typed into prompts as themselves.
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

// The first code of an extended key.
constexpr int kExtended = 0;

// The second code of an extended key.
namespace scan {
constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace scan

// Control held with a letter gives the letter's control code, as a terminal
// does: Ctrl+A is 1, Ctrl+Z is 26, with or without Shift.
constexpr int ctrl(char letter) {
  return letter >= 'a' && letter <= 'z' ? letter - 'a' + 1 : letter - 'A' + 1;
}
// Control and Shift with a letter give the same code as Control alone, except
// Ctrl+Shift+Z: the usual second key for redo, it gives the code of Ctrl+Y.
constexpr int ctrl_shift(char letter) {
  return letter == 'z' || letter == 'Z' ? ctrl('y') : ctrl(letter);
}
// The codes of one key as a backend hands them on: `out` gets one code, or
// kExtended and the scan code; the result is how many.
inline int single_code(int code, int out[2]) {
  out[0] = code;
  return 1;
}
inline int extended_codes(int scan_code, int out[2]) {
  out[0] = kExtended;
  out[1] = scan_code;
  return 2;
}

constexpr int kCtrlFirst = ctrl('a');
constexpr int kCtrlLast = ctrl('z');

}  // namespace key
