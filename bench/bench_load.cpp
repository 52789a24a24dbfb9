// How the cost of a canvas load grows with the number of objects, up to the
// most a canvas holds. Each load goes into a fresh empty canvas; the file is
// written once per size and making and deleting the canvas are not timed.
// The fitted growth (the "_BigO" and "_RMS" rows) shows whether the load is
// linear: a small RMS for O(N) means the time per object stays the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "bench/canvas_loads.h"
#include "canvas/canvas.h"
#include "widgets/frames1.h"

namespace {

void BM_Ours_CanvasLoadGrowth(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const long loaded =
      bench::time_canvas_loads(state, "growth" + std::to_string(objects) + ".rib", objects);
  if (loaded != objects) state.SkipWithError("the load did not bring back every object");
  state.SetComplexityN(objects);
}
BENCHMARK(BM_Ours_CanvasLoadGrowth)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(ButtonContainer::kMaxChildren)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The floor of a load: opening the same file, reading its bytes in one read
// into memory fresh at each iteration, as a load's would be, and closing it. A
// load of the file is given as a multiple of this.
void BM_Floor_ReadCanvasFile(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  // Appended piece by piece: the Release build warns (-Wrestrict) of the
  // inlined chain of operator+.
  std::string path = bench::scratch_dir();
  path += "/floor";
  path += std::to_string(objects);
  path += ".rib";
  CANVAS* source = bench::make_canvas(objects);
  source->SaveAsRIBFile(path.c_str());
  delete source;
  size_t size = 0;
  for (auto _ : state) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) {
      state.SkipWithError("cannot open the file");
      break;
    }
    std::fseek(fp, 0, SEEK_END);
    size = static_cast<size_t>(std::ftell(fp));
    std::rewind(fp);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    const size_t got = std::fread(bytes.get(), 1, size, fp);
    std::fclose(fp);
    benchmark::DoNotOptimize(bytes.get());
    if (got != size) state.SkipWithError("short read");
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Floor_ReadCanvasFile)
    ->Arg(1024)
    ->Arg(ButtonContainer::kMaxChildren)
    ->Unit(benchmark::kMillisecond);

// Adding children alone, the part of a load that grows the child list.
void BM_Ours_ContainerAdd(benchmark::State& state) {
  const int children = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ButtonContainer* list = new ButtonContainer(10, 10, 100, 100, 3);
    for (int i = 0; i < children; ++i) list->add(new Button(20, 20, 30, 30, 1));
    benchmark::DoNotOptimize(list->mybuttons);
    state.PauseTiming();
    delete list;  // with its children, outside the timed part
    state.ResumeTiming();
  }
  state.SetComplexityN(children);
}
BENCHMARK(BM_Ours_ContainerAdd)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(ButtonContainer::kMaxChildren)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
