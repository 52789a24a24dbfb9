// The scenes and scratch folder the benchmarks share; also linked into the
// tool that writes canvas files for bench/startup.sh.
#include "bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace bench {

// The caller owns the canvas and deletes it.
CANVAS* make_canvas(int objects) {
  platform::reset_graphics_for_tests();
  CANVAS* canvas = new CANVAS(kCanvasTop, kCanvasLeft, kCanvasRight, kCanvasBottom, kCanvasColour);
  canvas->Draw(nullptr);
  rect r = canvas->bounds();
  // Seeded by the count, so equal counts give equal scenes; a larger scene does not begin with a
  // smaller one's objects.
  Lcg rng(static_cast<uint32_t>(objects));
  for (int i = 0; i < objects; ++i) {
    const int w = 4 + rng.next(80), h = 4 + rng.next(60);
    // The range shrinks with w, so left + w is at most kCanvasRight - 2; top + h likewise stays
    // above the bottom edge.
    const int left = kCanvasLeft + 1 + rng.next(kCanvasRight - kCanvasLeft - w - 2);
    const int top = kCanvasTop + 1 + rng.next(kCanvasBottom - kCanvasTop - h - 2);
    const int colour = rng.next(15);
    Button* b;
    switch (i % 10) {
      case 0:
      case 5:
        b = new Line(top, left, left + w, top + h, colour, &r);
        break;
      case 1:
      case 6:
        b = new Rectangle(top, left, left + w, top + h, colour, &r);
        break;
      case 2:
        b = new Full_Rectangle(top, left, left + w, top + h, colour, &r);
        break;
      case 3:
      case 7:
        b = new Ellipse(top, left, left + w, top + h, colour, &r);
        break;
      case 4:
      case 8:
        b = new Full_Ellipse(top, left, left + w, top + h, colour, &r);
        break;
      default:
        b = new Slate(top, left, "note", colour, 15, 1, 3, &r);
        break;
    }
    canvas->add(b);
    b->Draw(&r);
  }
  return canvas;
}

const std::string& scratch_dir() {
  static std::string dir;
  if (dir.empty()) {
    // A folder named by the environment is created if absent and stays after exit; only the
    // temporary one below is removed.
    if (const char* given = std::getenv("RIBPAINT_BENCH_DIR"); given && *given) {
      dir = given;
      std::filesystem::create_directories(dir);
    } else {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ribpaint-bench-XXXXXX";
      // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a
      // null.
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::exit(1);
      }
      dir = buf.data();
      // Static, so the lambda needs no capture and converts to the plain function pointer atexit
      // takes. Constructed before the registration, it is destroyed only after the handler has
      // run.
      static std::string to_remove = dir;
      std::atexit([] { std::filesystem::remove_all(to_remove); });
    }
  }
  return dir;
}

}  // namespace bench
