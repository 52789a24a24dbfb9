// Undo and redo: one step taken back and given again, on a main canvas that
// already holds objects. Only the undo (or the redo) is timed; the opposite
// move that sets up the next iteration is not. bytes_per_step is what the
// history keeps for the step; objects_before is the canvas's object count
// before the step was made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/graphics.h"
#include "shell/commands.h"
#include "shell/history.h"

namespace {

using Clock = std::chrono::steady_clock;

// A freehand stroke of 24 segments across the canvas, as the canvas draws it.
void stroke(Message&, ShellWidgets&) {
  bench::Lcg rng(5);
  setcolor(4);
  moveto(200, 100);
  for (int i = 0; i < 24; ++i)
    lineto(bench::kCanvasLeft + 1 + rng.next(500), bench::kCanvasTop + 1 + rng.next(380));
}

// A filled ellipse object, drawn as the canvas adds it.
void disc(Message&, ShellWidgets& shell) {
  rect r = shell.Canvas->bounds();
  Button* b = new Full_Ellipse(150, 250, 400, 300, 2, &r);
  shell.Canvas->add(b);
  b->Draw(&r);
}

const std::string& loadable_file() {
  static std::string path;
  if (path.empty()) {
    path = bench::scratch_dir() + "/undo-load.rib";
    CANVAS* source = bench::make_canvas(1000);
    source->SaveAsRIBFile(path.c_str());
    delete source;
  }
  return path;
}

// Load RIB of a 1,000-object canvas file into a canvas emptied first.
void load(Message&, ShellWidgets& shell) { shell.Canvas->ReadRIBFile(loadable_file().c_str()); }

void clear_objects(CANVAS& canvas) {
  while (canvas.counter > 0) canvas.drop(canvas.counter - 1);
  canvas.Draw(nullptr);
}

using StepFn = void (*)(Message&, ShellWidgets&);

// Times undo (forward = false) or redo of the step `make` on a canvas of
// `objects` objects.
void run_undo(benchmark::State& state, StepFn make, bool forward, bool empty_first) {
  const std::string& file = loadable_file();  // made before the canvas below
  (void)file;
  Message msg;
  ShellWidgets shell;
  shell.Canvas.reset(bench::make_canvas(static_cast<int>(state.range(0))));
  if (empty_first) clear_objects(*shell.Canvas);
  const double objects = shell.Canvas->counter;
  History history;
  history.start(shell);
  history.begin(msg, shell);
  make(msg, shell);
  if (!history.end(msg, shell)) state.SkipWithError("the step changed nothing");
  const double kept = static_cast<double>(history.bytes());
  for (auto _ : state) {
    if (forward) history.undo(msg, shell);
    const auto t0 = Clock::now();
    if (forward)
      history.redo(msg, shell);
    else
      history.undo(msg, shell);
    const auto t1 = Clock::now();
    if (!forward) history.redo(msg, shell);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["bytes_per_step"] = kept;
  state.counters["objects_before"] = objects;
}

// The second argument is 0 to time the undo, 1 to time the redo.
void BM_Ours_UndoStroke(benchmark::State& s) { run_undo(s, stroke, s.range(1) != 0, false); }
void BM_Ours_UndoShape(benchmark::State& s) { run_undo(s, disc, s.range(1) != 0, false); }
void BM_Ours_UndoNewCanvas(benchmark::State& s) { run_undo(s, new_canvas, s.range(1) != 0, false); }
void BM_Ours_UndoLoadRib(benchmark::State& s) { run_undo(s, load, s.range(1) != 0, true); }

// What a step costs the press and the release that make it: the copy of the
// screen taken before, and the comparison and keeping after. The disc itself
// is drawn outside the timing; each iteration's step is undone untimed.
void BM_Ours_UndoKeepStep(benchmark::State& state) {
  Message msg;
  ShellWidgets shell;
  shell.Canvas.reset(bench::make_canvas(static_cast<int>(state.range(0))));
  History history;
  history.start(shell);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    history.begin(msg, shell);
    const auto t1 = Clock::now();
    disc(msg, shell);
    const auto t2 = Clock::now();
    history.end(msg, shell);
    const auto t3 = Clock::now();
    history.undo(msg, shell);
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
}

#define UNDO_BENCH(name, ...) \
  BENCHMARK(name)->__VA_ARGS__->UseManualTime()->Unit(benchmark::kMicrosecond)
#define UNDO_AND_REDO(objects) ArgNames({"objects", "redo"})->Args({objects, 0})->Args({objects, 1})
UNDO_BENCH(BM_Ours_UndoStroke, UNDO_AND_REDO(1000));
UNDO_BENCH(BM_Ours_UndoShape, UNDO_AND_REDO(1000));
UNDO_BENCH(BM_Ours_UndoNewCanvas, UNDO_AND_REDO(1000)->Args({32767, 0})->Args({32767, 1}));
UNDO_BENCH(BM_Ours_UndoLoadRib, UNDO_AND_REDO(0));
UNDO_BENCH(BM_Ours_UndoKeepStep, Arg(1000));

}  // namespace
