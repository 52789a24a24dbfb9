// The body every reader fuzz target shares: run the reader on the input and
// stop with a report when it painted outside its frame or left the frame with
// edges no screen rectangle can have.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "fuzz/reader_harness.h"

namespace ribfuzz {

inline int fuzz_one(Reader reader, const uint8_t* data, size_t size, const char* stem,
                    int extra_right = 0) {
  static const std::string path = scratch_path(stem);
  Outcome out = run_reader(reader, data, size, path, extra_right);
  const rect& r = out.final;
  if (out.stray > 0) {
    fprintf(stderr, "reader painted %ld pixels outside its frame %d,%d-%d,%d; first at (%d,%d)\n",
            out.stray, r.left, r.top, r.right, r.bottom, out.first_x, out.first_y);
    abort();
  }
  if (r.top > r.bottom || r.left > r.right || r.top < 0 || r.left < 0 ||
      r.right >= platform::kScreenWidth || r.bottom >= platform::kScreenHeight) {
    fprintf(stderr, "frame left as %d,%d-%d,%d\n", r.left, r.top, r.right, r.bottom);
    abort();
  }
  return 0;
}

}  // namespace ribfuzz
