// Script fragments for the end-to-end runs, with screen positions computed
// from the working screen's layout (widgets/screen_layout.h): the menu title at
// (2, 50) with entries 14 pixels high, the tool panel at (2, 180) and the line
// options at (2, 360) with 30 x 30 icons two to a row 34 pixels apart, and the
// colour pots along the bottom at x = 53 + 32 * i.
#pragma once
#include <string>

#include "widgets/screen_layout.h"

namespace e2e {

constexpr int kW = layout::kLastColumn;
constexpr int kH = layout::kLastRow;

// The working canvas.
constexpr int kCanvasTop = layout::kCanvas.top, kCanvasLeft = layout::kCanvas.left,
              kCanvasRight = layout::kCanvas.right, kCanvasBottom = layout::kCanvas.bottom;
// The icon-design canvas.
constexpr int kIconTop = layout::kIconCanvas.top, kIconLeft = layout::kIconCanvas.left,
              kIconRight = layout::kIconCanvas.right, kIconBottom = layout::kIconCanvas.bottom;
constexpr int kToolTop = layout::kToolPanelTop, kLineTop = layout::kLineOptionsTop;

// Top-left corner of icon i of a panel whose top is panel_top.
inline int icon_left(int i) { return layout::kPanelLeft + (i % 2 == 0 ? 2 : 35); }
inline int icon_top(int panel_top, int i) { return panel_top + 34 * (i / 2); }

inline std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Chooses tool i (paint or draft panel) with one click on its icon.
inline std::string tool(int i) {
  return "click " + at(icon_left(i) + 15, icon_top(kToolTop, i) + 15) + "\n";
}
// Chooses line option i in the same way.
inline std::string line_option(int i) {
  return "click " + at(icon_left(i) + 15, icon_top(kLineTop, i) + 15) + "\n";
}
// Pot i spans x 53 + 32i .. 81 + 32i, y H-43 .. H-13.
constexpr int kPaletteLeft = layout::kPalette.left;
inline int pot_x(int c) { return kPaletteLeft + 4 + 32 * c; }
constexpr int kPotTop = layout::kPalette.top + 4, kPotBottom = layout::kPalette.bottom - 4;
constexpr int kIndicatorLeft = kPaletteLeft + 526, kIndicatorRight = kPaletteLeft + 554;
inline std::string colour(int c) { return "click " + at(pot_x(c) + 14, kH - 28) + "\n"; }

// Menu entry j is the band 50 + 14j .. 64 + 14j.
inline int entry_y(int j) { return layout::kMenuTop + 7 + 14 * j; }
// Opens the File menu with a click on its title and chooses entry j with a
// click on it; any entry, also the one chosen last.
inline std::string menu(int j) {
  return "click " + at(30, entry_y(0)) + "\nclick " + at(30, entry_y(j)) + "\n";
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

// Draw Icon opens the icon canvas magnified; the key 1 puts the view back at
// 1x, so that the positions that follow are the icon canvas's screen pixels.
inline std::string icon_at_1x() { return menu(kDrawIcon) + "key 1\n"; }

// The file commands, answered with `name`.
inline std::string save_rib(const std::string& name) { return menu(kSaveRib) + answer(name); }
inline std::string save_bmp(const std::string& name) { return menu(kSaveBmp) + answer(name); }
inline std::string load_rib(const std::string& name) { return menu(kLoadRib) + answer(name); }
inline std::string load_bmp(const std::string& name) { return menu(kLoadBmp) + answer(name); }

}  // namespace e2e
