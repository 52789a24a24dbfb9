// The working screen: where the canvas, the palette, the menu and the two
// panels lie on the 640 x 480 screen, and their colours. Boxes are given as
// (top, left, right, bottom), the order of the frame constructors. The
// program builds its screen from these, and the tools beside it (the
// converter, the icon and start-up picture makers, the benchmarks, the
// fuzzers' seeds and the soak generator) place what they write or press by
// them, so a file they make holds the positions the program would store.
#pragma once

namespace layout {

constexpr int kLastColumn = 639;  // getmaxx()
constexpr int kLastRow = 479;     // getmaxy()

struct Box {
  int top, left, right, bottom;
};

// The start-up picture's canvas; the picture file gives its right and bottom.
constexpr Box kStartupCanvas{100, 150, 160, 230};
constexpr Box kCanvas{49, 118, kLastColumn - 19, kLastRow - 49};
constexpr int kCanvasColour = 15;
constexpr int kCanvasRim = 1;
// The icon-design canvas, the size of a tool icon.
constexpr Box kIconCanvas{90, 220, 250, 120};
constexpr int kIconCanvasColour = 3;

constexpr Box kPalette{kLastRow - 47, 49, kLastColumn - 19, kLastRow - 9};
constexpr int kPaletteColour = 3;

// Where a loaded picture may lie: the largest box that covers no widget of the
// working screen, one pixel clear of each. It lies below the console's first
// five text rows (the status line, which may wrap, and the lines printed after
// it, pixel rows 0 to 39, which the undo history leaves alone), right of the
// open menu and the panels (which end at column 103), above the palette, and
// reaches the screen's right edge.
constexpr int kConsoleBottom = 5 * 8 - 1;
constexpr Box kPictureArea{kConsoleBottom + 2, 105, kLastColumn, kPalette.top - 2};

constexpr int kMenuTop = 50, kMenuLeft = 2;
constexpr int kMenuColour = 3;

// The left column: the tool panel above the line options (paint mode only).
constexpr int kPanelLeft = 2;
constexpr int kToolPanelTop = 180;
constexpr int kToolPanelColour = 1;
constexpr int kLineOptionsTop = 360;
constexpr int kLineOptionsColour = 12;

}  // namespace layout
