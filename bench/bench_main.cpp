/*
 * Checks the pixels before anything is timed, runs the benchmarks, then closes their window before
 * the library shuts down.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace bench {
void close_window();
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::check_same_pixels();
  benchmark::RunSpecifiedBenchmarks();
  bench::close_window();
  benchmark::Shutdown();
  return 0;
}
