// The program's own writers, used to make files for the fuzzers and the
// robustness tests: canvases in the canvas format (empty, or with one object of
// every kind), the same pixels in the picture format, and BMP exports.
#pragma once
#include <string>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/screen_layout.h"

namespace ribfuzz {

// Scribbles inside the rectangle so the pixel pieces are not all one colour.
inline void scribble(int top, int left, int right, int bottom) {
  setcolor(4);
  line(left, top, right, bottom);
  setcolor(1);
  line(left, bottom, right, top);
  setfillstyle(SOLID_FILL, 14);
  bar(left + (right - left) / 4, top + (bottom - top) / 4, left + (right - left) / 2,
      top + (bottom - top) / 2);
}

// Adds one object of every kind the canvas file stores, each drawn once so the
// pixel pieces show it as the program would.
inline void add_objects(CANVAS* canvas, int top, int left, int right, int bottom) {
  int w = right - left, h = bottom - top;
  rect clip = canvas->bounds();
  Button* kids[] = {
      new Line(top + 2, left + 2, left + w / 2, top + h / 2, 4),
      new Rectangle(top + h / 3, left + w / 5, left + w / 2, top + h / 2, 1),
      new Full_Rectangle(top + h / 2, left + w / 2, right - 2, bottom - 2, 2),
      new Ellipse(top + 3, left + w / 2, right - 3, top + h / 2, 5),
      new Full_Ellipse(top + h / 2, left + 3, left + w / 3, bottom - 3, 12),
      new Slate(top + 4, left + 4, "Hi", 0, 15, 1, 3),
  };
  for (Button* kid : kids) {
    canvas->add(kid);
    kid->Draw(&clip);
  }
}

// Where a file is written from: a canvas rectangle and its colour.
struct Placement {
  int top, left, right, bottom, color;
};
constexpr Placement kMainCanvas{layout::kCanvas.top, layout::kCanvas.left, layout::kCanvas.right,
                                layout::kCanvas.bottom, layout::kCanvasColour};
constexpr Placement kIconCanvas{layout::kIconCanvas.top, layout::kIconCanvas.left,
                                layout::kIconCanvas.right, layout::kIconCanvas.bottom,
                                layout::kIconCanvasColour};
// A small canvas of odd width: a short file whose every prefix is cheap to try.
constexpr Placement kSmallCanvas{60, 130, 147, 71, 11};

enum class Format { Canvas, Picture, Bmp };

// Draws a canvas at `at` on a fresh screen (with every kind of object when
// asked) and saves it in `format` to `path`.
inline void write_seed(const Placement& at, bool with_objects, Format format,
                       const std::string& path) {
  platform::reset_graphics_for_tests();
  auto* canvas = new CANVAS(at.top, at.left, at.right, at.bottom, at.color);
  canvas->Draw(nullptr);
  scribble(at.top, at.left, at.right, at.bottom);
  if (with_objects) add_objects(canvas, at.top, at.left, at.right, at.bottom);
  switch (format) {
    case Format::Canvas:
      canvas->SaveAsRIBFile(path.c_str());
      break;
    case Format::Picture:
      canvas->Frame::SaveAsRIBFile(path.c_str());
      break;
    case Format::Bmp:
      canvas->Frame::SaveAsBMP(path.c_str());
      break;
  }
  delete canvas;
}

}  // namespace ribfuzz
