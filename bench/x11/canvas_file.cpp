// Writes the canvas file bench/startup.sh loads for its drag latencies: the
// benchmarks' scene of N - 1 objects with a bar on top at screen (300, 200) to
// (340, 230), the object the drags grab.
//
//   canvas_file N PATH
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
  bar->Draw(&r);                   // the file keeps the canvas's pixels as well as its objects
  canvas->SaveAsRIBFile(argv[2]);  // reports its own failures on the console
  std::printf("%d objects\n", canvas->counter);
  delete canvas;
  std::error_code e;
  return std::filesystem::file_size(argv[2], e) > 0 && !e ? 0 : 1;
}
