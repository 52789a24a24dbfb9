// The timed loop shared by the canvas-load benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "canvas/canvas.h"

namespace bench {

// Writes a canvas file of `objects` objects to `name` in the scratch folder and
// times loading it into a fresh empty canvas at each iteration; making and
// deleting the canvas are not timed. Sets the "objects" counter and returns
// how many objects the last load brought back.
inline long time_canvas_loads(benchmark::State& state, const std::string& name, int objects) {
  const std::string path = scratch_dir() + "/" + name;
  CANVAS* source = make_canvas(objects);
  source->SaveAsRIBFile(path.c_str());
  delete source;
  long loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CANVAS* canvas =
        new CANVAS(kCanvasTop, kCanvasLeft, kCanvasRight, kCanvasBottom, kCanvasColour);
    state.ResumeTiming();
    canvas->ReadRIBFile(path.c_str());
    state.PauseTiming();
    loaded = canvas->counter;
    delete canvas;
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(loaded);
  return loaded;
}

}  // namespace bench
