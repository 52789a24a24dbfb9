// Shared pieces of the benchmark program.
#pragma once
#include <cstdint>
#include <string>

#include "widgets/screen_layout.h"

class CANVAS;

namespace bench {

// A small fixed pseudo-random sequence, so every run draws the same scenes.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // A value in 0 .. n - 1.
  int next(int n) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

// The program's working canvas on a 640 x 480 screen, white.
constexpr int kCanvasTop = layout::kCanvas.top, kCanvasLeft = layout::kCanvas.left,
              kCanvasRight = layout::kCanvas.right, kCanvasBottom = layout::kCanvas.bottom;
constexpr int kCanvasColour = layout::kCanvasColour;

// A fresh screen and main canvas holding `objects` drawing objects of every
// kind (lines, outline and filled rectangles and ellipses, one text in ten),
// spread over the canvas by a fixed sequence and drawn once.
CANVAS* make_canvas(int objects);

// A scratch folder for the files the benchmarks write: $RIBPAINT_BENCH_DIR if
// set, else a new folder under $TMPDIR or /tmp. Removed at exit.
const std::string& scratch_dir();

void check_same_pixels();

}  // namespace bench
