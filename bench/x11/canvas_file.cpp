// Writes the canvas file bench/startup.sh loads for its drag latencies: the
// benchmarks' scene of N - 1 objects with a bar on top at screen (300, 200) to
// (340, 230), the object the drags grab. The bar is the only thing in its
// colour, red, so the watched edge of the moved bar is never lengthened by a
// red object beside it: the scene's red objects are made light red.
//
//   canvas_file N PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: canvas_file OBJECTS PATH\n");
    return 2;
  }
  const int n = std::atoi(argv[1]);
  constexpr int kBarColour = 4, kInstead = 12;
  CANVAS* canvas = bench::make_canvas(n - 1);
  rect r = canvas->bounds();
  for (int i = 0; i < canvas->counter; ++i) {
    Button* b = canvas->mybuttons[i];
    if (b->GetColor() == kBarColour) b->ChangeColor(kInstead);
    if (Slate* text = dynamic_cast<Slate*>(b); text && text->GetTextColor() == kBarColour)
      text->TextColor = kInstead;
  }
  canvas->add(new Full_Rectangle(200, 300, 340, 230, kBarColour, &r));
  // The file keeps the canvas's pixels as well as its objects.
  canvas_tools::redraw_all(*canvas, r);
  const SaveResult saved = canvas->SaveCanvasFile(argv[2]);
  std::printf("%d objects\n", canvas->counter);
  delete canvas;
  if (saved.saved()) return 0;
  std::fprintf(stderr, "%s: cannot be saved: %s\n", argv[2], std::strerror(saved.error));
  return 1;
}
