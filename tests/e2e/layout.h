// Script fragments for the end-to-end runs, with screen positions computed
// from the working screen's layout: the menu title at (2, 50) with entries 14
// pixels high, the tool panel at (2, 180) and the line options at (2, 360) with
// 30 x 30 icons two to a row 34 pixels apart, and the colour pots along the
// bottom at x = 53 + 32 * i.
#pragma once
#include <string>

namespace e2e {

constexpr int kW = 639;  // last column
constexpr int kH = 479;  // last row

// The working canvas.
constexpr int kCanvasTop = 49, kCanvasLeft = 118, kCanvasRight = kW - 19, kCanvasBottom = kH - 49;
// The icon-design canvas.
constexpr int kIconTop = 90, kIconLeft = 220, kIconRight = 250, kIconBottom = 120;

// Top-left corner of icon i of a panel whose top is panel_top.
inline int icon_left(int i) { return i % 2 == 0 ? 4 : 37; }
inline int icon_top(int panel_top, int i) { return panel_top + 34 * (i / 2); }

inline std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Chooses tool i (paint or draft panel). An icon stays marked after another
// part changed the tool (the menu, a line option) until the pointer is inside
// the panel but off the icon, and a marked icon ignores clicks; so the pointer
// first rests in the gap between the two columns.
inline std::string tool(int i) {
  return "move " + at(35, icon_top(180, i) + 15) + "\nclick " +
         at(icon_left(i) + 15, icon_top(180, i) + 15) + "\n";
}
// Chooses line option i, in the same way.
inline std::string line_option(int i) {
  return "move " + at(35, icon_top(360, i) + 15) + "\nclick " +
         at(icon_left(i) + 15, icon_top(360, i) + 15) + "\n";
}
// Pot i spans x 53 + 32i .. 81 + 32i, y H-43 .. H-13.
inline int pot_x(int c) { return 53 + 32 * c; }
constexpr int kPotTop = kH - 43, kPotBottom = kH - 13;
constexpr int kIndicatorLeft = 49 + 526, kIndicatorRight = 49 + 554;
inline std::string colour(int c) { return "click " + at(pot_x(c) + 14, kH - 28) + "\n"; }

// Menu entry j is the band 50 + 14j .. 64 + 14j.
inline int entry_y(int j) { return 57 + 14 * j; }
// Opens the File menu and chooses entry j. Holding the button on the title for
// two polls lets the menu choose its title and reopen, so any entry, even the
// one chosen last, can be chosen again.
inline std::string menu(int j) {
  return "move " + at(30, 57) + "\ndown\nwait 1\nwait 1\nup\nmove " + at(30, entry_y(j)) +
         "\ndown\nup\n";
}
// Answers the open prompt with text and Enter; the waits cover the prompt's
// own polls before and after its loop.
inline std::string answer(const std::string& text) {
  std::string s = "wait 2\n";
  if (!text.empty()) s += "type " + text + "\n";
  return s + "key enter\nwait 3\n";
}
inline std::string cancel() { return "wait 2\nkey esc\nwait 3\n"; }

// Press at (x1, y1), drag through the middle to (x2, y2), release.
inline std::string drag(int x1, int y1, int x2, int y2) {
  return "move " + at(x1, y1) + "\ndown\nmove " + at((x1 + x2) / 2, (y1 + y2) / 2) + "\nmove " +
         at(x2, y2) + "\nup\nwait 1\n";
}

// Dismisses the start-up picture.
const char* const kStart = "wait 2\nkey space\nwait 1\n";
// Escape, then OK on "Really Quit?", with the pointer away from the prompt.
const char* const kQuit = "move 300 20\nkey esc\nwait 2\nkey enter\nwait 5\n";

// Menu indices.
enum Entry {
  kNewCanvas = 1,
  kLoadBmp,
  kLoadRib,
  kSaveBmp,
  kSaveRib,
  kQuitProgram,
  kDrawIcon,
  kChangeMode
};

// The file commands, answered with `name`.
inline std::string save_rib(const std::string& name) { return menu(kSaveRib) + answer(name); }
inline std::string save_bmp(const std::string& name) { return menu(kSaveBmp) + answer(name); }
inline std::string load_rib(const std::string& name) { return menu(kLoadRib) + answer(name); }
inline std::string load_bmp(const std::string& name) { return menu(kLoadBmp) + answer(name); }

}  // namespace e2e
