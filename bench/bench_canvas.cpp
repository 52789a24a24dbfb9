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
#include "bench/canvas_loads.h"
#include "canvas/canvas.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "message/message.h"
#include "platform/graphics.h"
#include "platform/present.h"
#include "platform/screen.h"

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

// A canvas of `n` objects whose top one, a bar, is grabbed by a press of tool
// 8 in the given mode; null (and the benchmark skipped) if the press missed.
CANVAS* grab_bar(benchmark::State& state, int n, MODE mode, Message& msg) {
  CANVAS* canvas = make_canvas(n - 1);
  rect r = canvas->bounds();
  Button* grabbed = new Full_Rectangle(200, 300, 340, 230, 4, &r);
  canvas->add(grabbed);
  grabbed->Draw(&r);
  msg.mode = mode;
  msg.DrawingTool = mode == DRAFT ? TOOL_MOVE : TOOL_OBJBRUSH;
  msg.DrawColor = 4;
  msg.mouseButton = 1;
  msg.mouseH = 310;
  msg.mouseV = 210;
  canvas->MessageHandler(msg);  // the press: selects the top object under the pointer
  if (msg.SelectedObject != n - 1) {
    state.SkipWithError("the press did not select the grabbed object");
    delete canvas;
    return nullptr;
  }
  return canvas;
}

// Drag messages of tool 8 with the pointer going back and forth by `stride`
// pixels (0: held still). With `forget`, the canvas forgets the picture of its
// last redraw before each message, so every step repaints all objects, as
// every step did before drags repainted only where the object moved.
void drag_steps(benchmark::State& state, MODE mode, int stride, bool forget) {
  const int n = static_cast<int>(state.range(0));
  Message msg;
  CANVAS* canvas = grab_bar(state, n, mode, msg);
  if (canvas == nullptr) return;
  int step = 0;
  for (auto _ : state) {
    msg.mouseH = static_cast<short>(310 + (step & 1) * stride);
    ++step;
    if (forget) canvas->picture.pixels.forget();
    canvas->MessageHandler(msg);
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(canvas->counter);
  delete canvas;
}

// One drag message of the move tool in draft mode: the grabbed object's box is
// erased, the object moves and the objects where it was and where it went are
// drawn again.
void BM_Ours_MoveDragStep(benchmark::State& state) { drag_steps(state, DRAFT, 10, false); }
BENCHMARK(BM_Ours_MoveDragStep)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_Ours_MoveDragStepAllObjects(benchmark::State& state) { drag_steps(state, DRAFT, 10, true); }
BENCHMARK(BM_Ours_MoveDragStepAllObjects)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

// The button held still: every message is at the place already handled.
void BM_Ours_MoveHeldStill(benchmark::State& state) { drag_steps(state, DRAFT, 0, false); }
BENCHMARK(BM_Ours_MoveHeldStill)->Arg(32767)->Unit(benchmark::kMicrosecond);

// The object brush in paint mode: one stamp per message.
void BM_Ours_BrushDragStep(benchmark::State& state) { drag_steps(state, PAINT, 10, false); }
BENCHMARK(BM_Ours_BrushDragStep)->Arg(32767)->Unit(benchmark::kMicrosecond);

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
  const int objects = static_cast<int>(state.range(0));
  bench::time_canvas_loads(state, "load" + std::to_string(objects) + ".rib", objects);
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
