// The program's own hot paths on the main canvas: redrawing every object, one
// drag step of the move tool, canvas and BMP files, and the frame expansion of
// the present path. The argument is the object count where there is one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "shell/message.h"

namespace bench {

CANVAS* make_canvas(int objects) {
  platform::reset_graphics_for_tests();
  CANVAS* canvas = new CANVAS(kCanvasTop, kCanvasLeft, kCanvasRight, kCanvasBottom, 15);
  canvas->Draw(nullptr);
  rect r = canvas->bounds();
  Lcg rng(static_cast<uint32_t>(objects));
  for (int i = 0; i < objects; ++i) {
    const int w = 4 + rng.next(80), h = 4 + rng.next(60);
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
    if (const char* given = std::getenv("RIBPAINT_BENCH_DIR"); given && *given) {
      dir = given;
      std::filesystem::create_directories(dir);
    } else {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ribpaint-bench-XXXXXX";
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::exit(1);
      }
      dir = buf.data();
      static std::string to_remove = dir;
      std::atexit([] { std::filesystem::remove_all(to_remove); });
    }
  }
  return dir;
}

}  // namespace bench

namespace {

using bench::make_canvas;

void BM_Ours_RedrawAll(benchmark::State& state) {
  CANVAS* canvas = make_canvas(static_cast<int>(state.range(0)));
  rect r = canvas->bounds();
  for (auto _ : state) {
    canvas_tools::redraw_all(*canvas, r);
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(canvas->counter);
  delete canvas;
}
BENCHMARK(BM_Ours_RedrawAll)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One drag message of the rectangle tool: the dotted box of the last message
// comes off and the box to the pointer goes on. The pointer moves between two
// corners, so every step really changes the box.
void BM_Ours_RubberBandStep(benchmark::State& state) {
  CANVAS* canvas = make_canvas(0);
  Message msg;
  msg.DrawingTool = TOOL_RECTS;
  msg.mouseButton = 1;
  msg.mouseH = 150;
  msg.mouseV = 80;
  canvas->MessageHandler(msg);  // the press
  int step = 0;
  for (auto _ : state) {
    msg.mouseH = static_cast<short>(550 + (step & 1) * 10);
    msg.mouseV = static_cast<short>(400 - (step & 1) * 10);
    ++step;
    canvas->MessageHandler(msg);
    benchmark::ClobberMemory();
  }
  if (!canvas->band.shown) state.SkipWithError("no box was shown");
  delete canvas;
}
BENCHMARK(BM_Ours_RubberBandStep)->Unit(benchmark::kMicrosecond);

// One drag message of the move tool in draft mode: the grabbed object's box is
// erased, the object moves and every object is drawn again. The pointer goes
// back and forth by 10 pixels so every step really moves the object.
void BM_Ours_MoveDragStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CANVAS* canvas = make_canvas(n - 1);
  rect r = canvas->bounds();
  Button* grabbed = new Full_Rectangle(200, 300, 340, 230, 4, &r);
  canvas->add(grabbed);
  grabbed->Draw(&r);

  Message msg;
  msg.mode = DRAFT;
  msg.DrawingTool = 8;
  msg.DrawColor = 4;
  msg.mouseButton = 1;
  msg.mouseH = 310;
  msg.mouseV = 210;
  canvas->MessageHandler(msg);  // the press: selects the top object under the pointer
  if (msg.SelectedObject != n - 1) {
    state.SkipWithError("the press did not select the grabbed object");
    delete canvas;
    return;
  }
  int step = 0;
  for (auto _ : state) {
    msg.mouseH = static_cast<short>(310 + (step & 1) * 10);
    ++step;
    canvas->MessageHandler(msg);
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(canvas->counter);
  delete canvas;
}
BENCHMARK(BM_Ours_MoveDragStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Saving also repaints every object, as the program does.
void BM_Ours_CanvasSave(benchmark::State& state) {
  CANVAS* canvas = make_canvas(static_cast<int>(state.range(0)));
  const std::string path = bench::scratch_dir() + "/save.rib";
  for (auto _ : state) canvas->SaveAsRIBFile(path.c_str());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  delete canvas;
}
BENCHMARK(BM_Ours_CanvasSave)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Each load goes into a fresh empty canvas; making it is not timed.
void BM_Ours_CanvasLoad(benchmark::State& state) {
  const std::string path = bench::scratch_dir() + "/load" + std::to_string(state.range(0)) + ".rib";
  CANVAS* source = make_canvas(static_cast<int>(state.range(0)));
  source->SaveAsRIBFile(path.c_str());
  delete source;
  long loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CANVAS* canvas = new CANVAS(bench::kCanvasTop, bench::kCanvasLeft, bench::kCanvasRight,
                                bench::kCanvasBottom, 15);
    state.ResumeTiming();
    canvas->ReadRIBFile(path.c_str());
    state.PauseTiming();
    loaded = canvas->counter;
    delete canvas;
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(loaded);
}
BENCHMARK(BM_Ours_CanvasLoad)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Ours_BmpSave(benchmark::State& state) {
  CANVAS* canvas = make_canvas(100);
  const std::string path = bench::scratch_dir() + "/save.bmp";
  for (auto _ : state) canvas->SaveAsBMP(path.c_str());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  delete canvas;
}
BENCHMARK(BM_Ours_BmpSave)->Unit(benchmark::kMicrosecond);

void BM_Ours_BmpLoad(benchmark::State& state) {
  const std::string path = bench::scratch_dir() + "/load.bmp";
  CANVAS* canvas = make_canvas(100);
  canvas->SaveAsBMP(path.c_str());
  int ok = 1;
  for (auto _ : state) ok &= canvas->ReadBMPFile(path.c_str());
  if (!ok) state.SkipWithError("the BMP file was not read");
  delete canvas;
}
BENCHMARK(BM_Ours_BmpLoad)->Unit(benchmark::kMicrosecond);

// The CPU half of presenting a frame: the whole screen through the palette
// into 32-bit pixels. The upload to the window is timed under Xvfb by
// BM_Ours_PresentFrame (bench_present.cpp).
void BM_Ours_PresentExpand(benchmark::State& state) {
  delete make_canvas(100);
  std::vector<uint32_t> frame(platform::kScreenWidth * platform::kScreenHeight);
  for (auto _ : state) {
    platform::expand_screen_argb(frame.data(), platform::kScreenWidth);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_PresentExpand)->Unit(benchmark::kMicrosecond);

}  // namespace
