// Writes the canvas file bench/startup.sh loads for its drag latencies: the
// benchmarks' scene of N - 1 objects with a bar on top at screen (300, 200) to
// (340, 230), the object the drags grab.
//
//   canvas_file N PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "canvas/fshapes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: canvas_file OBJECTS PATH\n");
    return 2;
  }
  const int n = std::atoi(argv[1]);
  CANVAS* canvas = bench::make_canvas(n - 1);
  rect r = canvas->bounds();
  Button* bar = new Full_Rectangle(200, 300, 340, 230, 4, &r);
  canvas->add(bar);
  bar->Draw(&r);  // the file keeps the canvas's pixels as well as its objects
  const SaveResult saved = canvas->SaveCanvasFile(argv[2]);
  std::printf("%d objects\n", canvas->counter);
  delete canvas;
  if (saved.saved()) return 0;
  std::fprintf(stderr, "%s: cannot be saved: %s\n", argv[2], std::strerror(saved.error));
  return 1;
}
