// Build-time tool: draws the start-up picture and writes it as a canvas file.
//
//   mkstartup OUTFILE
//
// The picture is built the way a user would build it in the program: a canvas
// with its top-left corner where the start-up canvas is (150, 100), shape and
// text objects added to it and drawn, and the canvas writer saving it, so it
// reads back with the canvas reader, objects included. The big title is drawn
// straight onto the canvas's pixels; the text objects use the 8 x 8 font at
// size 1, the size the reader rebuilds them with.
#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/screen_layout.h"

namespace {

constexpr int kTop = layout::kStartupCanvas.top;
constexpr int kLeft = layout::kStartupCanvas.left;
constexpr int kRight = 480;   // 331 pixels wide
constexpr int kBottom = 330;  // 231 pixels high
constexpr int kBackground = 15;

// The title band, with the program's name large inside it.
constexpr int kBandTop = 110, kBandLeft = 160, kBandRight = 470, kBandBottom = 162;
constexpr int kTitleSize = 4;  // 32 x 32 pixels per character

void add_drawn(CANVAS& canvas, Button* kid) {
  rect clip = canvas.bounds();
  canvas.add(kid);
  kid->Draw(&clip);
}

void draw_title(const char* text, int color) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, kTitleSize);
  const int w = textwidth(text), h = textheight(text);
  const int x = kBandLeft + (kBandRight - kBandLeft + 1 - w) / 2;
  const int y = kBandTop + (kBandBottom - kBandTop + 1 - h) / 2;
  // A black shadow two pixels down and right, then the letters.
  setcolor(0);
  outtextxy(x + 2, y + 2, text);
  setcolor(color);
  outtextxy(x, y, text);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTFILE\n", argv[0]);
    return 2;
  }
  platform::reset_graphics_for_tests();

  auto* canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kBackground);
  canvas->Draw(nullptr);

  // Border and title band.
  add_drawn(*canvas, new Rectangle(kTop + 4, kLeft + 4, kRight - 4, kBottom - 4, 8));
  add_drawn(*canvas, new Full_Rectangle(kBandTop, kBandLeft, kBandRight, kBandBottom, 1));
  draw_title("ribpaint", 14);

  // A few of the shapes the program draws, overlapping like a sketch.
  add_drawn(*canvas, new Full_Ellipse(176, 172, 232, 232, 4));
  add_drawn(*canvas, new Ellipse(190, 214, 300, 246, 2));
  add_drawn(*canvas, new Full_Rectangle(180, 306, 352, 236, 14));
  add_drawn(*canvas, new Rectangle(198, 332, 398, 254, 1));
  add_drawn(*canvas, new Line(176, 408, 466, 252, 5));
  add_drawn(*canvas, new Line(196, 408, 446, 252, 12));
  add_drawn(*canvas, new Full_Ellipse(232, 440, 462, 250, 3));

  // The name and two lines of text as text objects.
  add_drawn(*canvas, new Slate(264, 172, "paint and draft in 16 colours", 0, kBackground, 1, 3));
  add_drawn(*canvas, new Slate(284, 172, "press a key or click to start", 8, kBackground, 1, 3));
  add_drawn(*canvas, new Slate(306, 396, "ribpaint", 1, kBackground, 1, 3));

  const SaveResult saved = canvas->SaveCanvasFile(argv[1]);
  delete canvas;
  if (!saved.saved()) {
    std::fprintf(stderr, "%s: cannot be saved: %s\n", argv[1], std::strerror(saved.error));
    return 1;
  }
  return 0;
}
