// The program's own hot paths on the main canvas: redrawing every object, one
// drag step of the move tool, canvas and BMP files, and the frame expansion of
// the present path. The argument is the object count where there is one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/canvas_loads.h"
#include "canvas/canvas.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "message/message.h"
#include "message/mouse.h"
#include "platform/changed_areas.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/view.h"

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

// The move tool's handles on the grabbed bar of `n` objects: the pointer has
// hovered inside it and then onto its bottom-right corner (340, 230), with the
// handles taken off and drawn again at each turn as the main loop does. Null
// (and the benchmark skipped) when the handles are not the bar's.
CANVAS* hold_bar_handle(benchmark::State& state, int n, Message& msg) {
  CANVAS* canvas = grab_bar(state, n, DRAFT, msg);
  if (canvas == nullptr) return nullptr;
  msg.mouseButton = 0;
  canvas->MessageHandler(msg);  // the release of the grab
  for (const point p : {point{310, 210}, point{340, 230}}) {
    canvas->HideHandles();
    msg.mouseH = p.h;
    msg.mouseV = p.v;
    canvas->MessageHandler(msg);
    canvas->ShowHandles(msg);
  }
  if (canvas->handles.object != n - 1) {
    state.SkipWithError("no handles on the bar");
    delete canvas;
    return nullptr;
  }
  return canvas;
}

// One turn of the main loop in which `msg` reaches the canvas.
void turn(CANVAS* canvas, Message& msg, short h, short v, short button) {
  canvas->HideHandles();
  msg.mouseH = h;
  msg.mouseV = v;
  msg.mouseButton = button;
  canvas->MessageHandler(msg);
  canvas->ShowHandles(msg);
}

// One drag message of a reshape from a handle: the dotted box of the new size
// moves with the pointer.
void BM_Ours_ResizeDragStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Message msg;
  CANVAS* canvas = hold_bar_handle(state, n, msg);
  if (canvas == nullptr) return;
  turn(canvas, msg, 340, 230, 1);  // the press on the handle
  int step = 0;
  for (auto _ : state) {
    turn(canvas, msg, static_cast<short>(350 + (step & 1) * 10), 240, 1);
    ++step;
    benchmark::ClobberMemory();
  }
  if (!canvas->reshape.active || !canvas->band.shown) state.SkipWithError("no reshape under way");
  state.counters["objects"] = static_cast<double>(canvas->counter);
  delete canvas;
}
BENCHMARK(BM_Ours_ResizeDragStep)->Arg(32767)->Unit(benchmark::kMicrosecond);

// The release of a reshape of the top object 10 pixels from where its handle
// was: the box is erased and the objects where it was and where it went are
// drawn again, in a turn of the main loop with the handles taken off and drawn
// again. The press on the handle before it is not timed. It goes back and
// forth, so every release really changes the box.
void BM_Ours_ResizeRelease(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Message msg;
  CANVAS* canvas = hold_bar_handle(state, n, msg);
  if (canvas == nullptr) return;
  Button* bar = canvas->mybuttons[n - 1];
  int step = 0;
  for (auto _ : state) {
    const short from = static_cast<short>(340 + (step & 1) * 10);
    const short to = static_cast<short>(350 - (step & 1) * 10);
    ++step;
    state.PauseTiming();
    turn(canvas, msg, from, 230, 1);
    state.ResumeTiming();
    turn(canvas, msg, to, 230, 0);
    benchmark::ClobberMemory();
  }
  if (bar->frRight != 340 && bar->frRight != 350) state.SkipWithError("the bar was not reshaped");
  state.counters["objects"] = static_cast<double>(canvas->counter);
  delete canvas;
}
BENCHMARK(BM_Ours_ResizeRelease)->Arg(32767)->Unit(benchmark::kMicrosecond);

// A hover turn with the move tool over the top object of `n`: its handles
// come off and go on again.
void BM_Ours_HandlesHoverTurn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Message msg;
  CANVAS* canvas = hold_bar_handle(state, n, msg);
  if (canvas == nullptr) return;
  int step = 0;
  for (auto _ : state) {
    turn(canvas, msg, static_cast<short>(310 + (step & 1) * 10), 210, 0);
    ++step;
    benchmark::ClobberMemory();
  }
  if (!canvas->handles.shown) state.SkipWithError("no handles shown");
  delete canvas;
}
BENCHMARK(BM_Ours_HandlesHoverTurn)->Arg(32767)->Unit(benchmark::kMicrosecond);

// One freehand message of the round brush of radius `range(0)` whose pointer
// jumped 400 pixels across the canvas since the last message: the brush is
// stamped at every pixel of the way.
void BM_Ours_RoundBrushJump(benchmark::State& state) {
  CANVAS* canvas = make_canvas(0);
  Message msg;
  msg.mode = PAINT;
  msg.DrawingTool = TOOL_FREEHAND;
  msg.Thickness = static_cast<signed char>(state.range(0));
  msg.DrawColor = 4;
  msg.mouseH = 150;
  msg.mouseV = 100;
  msg.mouseButton = 0;
  canvas->MessageHandler(msg);  // the hover where the stroke starts
  msg.mouseButton = 1;
  canvas->MessageHandler(msg);  // the press
  int step = 0;
  for (auto _ : state) {
    msg.mouseH = static_cast<short>((step & 1) ? 150 : 550);
    msg.mouseV = static_cast<short>((step & 1) ? 100 : 400);
    msg.DrawColor = static_cast<short>(1 + (step & 7));
    ++step;
    canvas->MessageHandler(msg);
    benchmark::ClobberMemory();
  }
  delete canvas;
}
BENCHMARK(BM_Ours_RoundBrushJump)->Arg(2)->Arg(20)->Arg(125)->Unit(benchmark::kMicrosecond);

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
    platform::expand_view_argb(frame.data(), platform::kScreenWidth);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_PresentExpand)->Unit(benchmark::kMicrosecond);

// A freehand drag at a zoom level (the argument), in a new colour each step,
// back and forth over the same 40 x 20 screen pixels at every level: the
// pointer goes 40 * level view pixels across. With `present`, each step also
// does the window's CPU work for it: the view made, compared with the last
// frame shown and its changed areas expanded.
void zoomed_drag(benchmark::State& state, bool present) {
  CANVAS* canvas = make_canvas(100);
  const rect r = canvas->bounds();
  const int level = static_cast<int>(state.range(0));
  platform::set_view_area(r.left, r.top, r.right, r.bottom);
  platform::input::set_pointer(150, 100);
  while (platform::zoom_level() < level) platform::zoom_in();
  Message msg;
  msg.DrawingTool = TOOL_FREEHAND;
  const uint8_t* first = platform::view::view_pixels();
  std::vector<uint8_t> shown(first, first + platform::kScreenWidth * platform::kScreenHeight);
  std::vector<uint32_t> frame(platform::kScreenWidth * platform::kScreenHeight);
  uint32_t colours[platform::view::kViewColours] = {};
  platform::input::set_buttons(platform::input::kLeft);
  long pixels_sent = 0;
  int step = 0;
  for (auto _ : state) {
    platform::input::set_pointer(150 + (step & 1) * 40 * level, 100 + (step & 1) * 20 * level);
    msg.DrawColor = static_cast<short>(1 + step % 14);
    ++step;
    read_mouse(&msg.mouseH, &msg.mouseV, &msg.mouseButton);
    canvas->MessageHandler(msg);
    if (present) {
      const uint8_t* view = platform::view::view_pixels();
      for (const platform::Area& a : platform::changed_areas(view, shown.data(), {})) {
        platform::expand_area(frame.data(), platform::kScreenWidth, view, a, colours);
        pixels_sent += static_cast<long>(a.w) * a.h;
      }
      std::memcpy(shown.data(), view, shown.size());
    }
    benchmark::ClobberMemory();
  }
  platform::input::set_buttons(0);
  platform::set_view_area(r.left, r.top, r.right, r.bottom);
  if (present)
    state.counters["pixels_sent"] =
        benchmark::Counter(static_cast<double>(pixels_sent), benchmark::Counter::kAvgIterations);
  delete canvas;
}

// The drag message alone: the pointer read through the view and the stroke.
void BM_Ours_ZoomedDragStep(benchmark::State& state) { zoomed_drag(state, false); }
BENCHMARK(BM_Ours_ZoomedDragStep)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same with the CPU half of showing it, which the window does at most
// once a display frame.
void BM_Ours_ZoomedDragPresent(benchmark::State& state) { zoomed_drag(state, true); }
BENCHMARK(BM_Ours_ZoomedDragPresent)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// Making the view at a zoom level (the argument) after one pixel of the
// viewport changed.
void BM_Ours_ViewCompose(benchmark::State& state) {
  delete make_canvas(100);
  platform::set_view_area(bench::kCanvasLeft, bench::kCanvasTop, bench::kCanvasRight,
                          bench::kCanvasBottom);
  platform::input::set_pointer(300, 200);
  while (platform::zoom_level() < state.range(0)) platform::zoom_in();
  uint8_t* pixel = platform::screen_pixels_mut() + 200 * platform::kScreenWidth + 300;
  for (auto _ : state) {
    *pixel = static_cast<uint8_t>((*pixel + 1) & 15);
    benchmark::DoNotOptimize(platform::view::view_pixels());
    benchmark::ClobberMemory();
  }
  platform::set_view_area(bench::kCanvasLeft, bench::kCanvasTop, bench::kCanvasRight,
                          bench::kCanvasBottom);
}
BENCHMARK(BM_Ours_ViewCompose)->Arg(1)->Arg(2)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
