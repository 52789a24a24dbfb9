// Runs one picture reader of the program on a byte string, on the in-memory
// screen, and reports what it did: its result, the frame's rectangle afterwards
// and every pixel it changed outside that rectangle. The fuzz targets and the
// regression replay both go through here, so a file that once broke a reader is
// checked the same way forever.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "platform/screen.h"
#include "widgets/frames1.h"
#include "widgets/screen_layout.h"

namespace ribfuzz {

enum class Reader { Bmp, RibPicture, RibCanvas };

struct Outcome {
  int result = 0;
  rect final{};      // the frame's rectangle after the read
  long stray = 0;    // pixels changed outside the allowed area
  int first_x = -1;  // the first of them, row by row
  int first_y = -1;
};

// A folder in memory when there is one: the fuzzers write a file per input.
inline std::string scratch_path(const char* stem) {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
  if (!dir) dir = getenv("TMPDIR");
  if (!dir) dir = "/tmp";
  return std::string(dir) + "/" + stem + "-" + std::to_string(getpid()) + ".bin";
}

inline bool write_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  bool ok = size == 0 || fwrite(data, 1, size, fp) == size;
  return fclose(fp) == 0 && ok;
}

// A pattern where neighbouring pixels differ, so a stray strip of any single
// colour shows up almost everywhere it lands. Rows are copied whole: the
// fuzzers instrument every comparison of this file, and a loop per pixel
// would cost more than the reader under test.
inline void paint_pattern() {
  uint8_t* px = platform::screen_pixels_mut();
  uint8_t row[platform::kScreenWidth + 16];
  for (int x = 0; x < platform::kScreenWidth + 16; ++x) row[x] = uint8_t(x % 16);
  for (int y = 0; y < platform::kScreenHeight; ++y)
    memcpy(px + y * platform::kScreenWidth, row + (3 * y) % 16, platform::kScreenWidth);
}

// Where each reader is used by the program: pictures load into the icon-sized
// frame of icon design, BMP and canvas files into the main canvas.
inline rect home_rect(Reader reader) {
  const layout::Box& home = reader == Reader::RibPicture ? layout::kIconCanvas : layout::kCanvas;
  return rect{static_cast<short>(home.top), static_cast<short>(home.bottom),
              static_cast<short>(home.left), static_cast<short>(home.right)};
}

// Counts pixels that differ from `before` outside `area` widened by
// `extra_right` columns on its right side. Spans are compared with memcmp
// first; only a span that differs is walked pixel by pixel.
inline void count_span(const uint8_t* now, const uint8_t* before, int y, int x0, int x1,
                       Outcome& out) {
  if (x0 > x1) return;
  size_t at = size_t(y) * platform::kScreenWidth;
  if (memcmp(now + at + x0, before + at + x0, size_t(x1 - x0 + 1)) == 0) return;
  for (int x = x0; x <= x1; ++x) {
    if (now[at + x] == before[at + x]) continue;
    if (out.stray++ == 0) {
      out.first_x = x;
      out.first_y = y;
    }
  }
}

inline void count_stray(const std::vector<uint8_t>& before, const rect& area, int extra_right,
                        Outcome& out) {
  const uint8_t* now = platform::screen_pixels();
  const int last = platform::kScreenWidth - 1;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    if (y < area.top || y > area.bottom) {
      count_span(now, before.data(), y, 0, last, out);
    } else {
      count_span(now, before.data(), y, 0, std::min<int>(area.left - 1, last), out);
      count_span(now, before.data(), y, std::max(0, area.right + extra_right + 1), last, out);
    }
  }
}

// Reads `data` with `reader` through a file at `path`. `extra_right` allows the
// BMP reader its one column right of the frame (it paints the zero byte that
// ends every row there).
inline Outcome run_reader(Reader reader, const uint8_t* data, size_t size, const std::string& path,
                          int extra_right = 0) {
  Outcome out;
  platform::reset_graphics_for_tests();
  paint_pattern();
  if (!write_file(path, data, size)) {
    fprintf(stderr, "cannot write %s\n", path.c_str());
    abort();
  }
  std::vector<uint8_t> before(
      platform::screen_pixels(),
      platform::screen_pixels() + platform::kScreenWidth * platform::kScreenHeight);
  rect home = home_rect(reader);
  Frame* frame = nullptr;
  switch (reader) {
    case Reader::Bmp: {
      auto* canvas = new CANVAS(home.top, home.left, home.right, home.bottom, 15);
      out.result = canvas->Frame::ReadBMPFile(path.c_str());
      frame = canvas;
      break;
    }
    case Reader::RibPicture:
      frame = new Frame(home.top, home.left, home.right, home.bottom, 3);
      out.result = frame->ReadRIBFile(path.c_str());
      break;
    case Reader::RibCanvas: {
      auto* canvas = new CANVAS(home.top, home.left, home.right, home.bottom, 15);
      out.result = canvas->ReadRIBFile(path.c_str());
      frame = canvas;
      break;
    }
  }
  out.final = rect{frame->frTop, frame->frBottom, frame->frLeft, frame->frRight};
  count_stray(before, out.final, reader == Reader::Bmp ? extra_right : 0, out);
  delete frame;
  unlink(path.c_str());
  return out;
}

}  // namespace ribfuzz
