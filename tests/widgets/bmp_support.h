// Helpers of the BMP tests: file bytes, little-endian fields, pictures on the
// in-memory screen, and BMP files made byte by byte.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/frames1.h"

namespace bmptest {

using Bytes = std::vector<uint8_t>;

inline std::string scratch(const std::string& stem) {
  return "/tmp/ribbmp-" + stem + "-" + std::to_string(getpid()) + ".bmp";
}

inline Bytes slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void spit(const std::string& path, const Bytes& bytes, size_t n = SIZE_MAX) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(n < bytes.size() ? n : bytes.size()));
}

inline uint32_t get32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
inline uint16_t get16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
inline void put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

inline uint8_t px(int x, int y) {
  return platform::screen_pixels()[y * platform::kScreenWidth + x];
}

inline Bytes screen_copy() {
  const uint8_t* p = platform::screen_pixels();
  return Bytes(p, p + platform::kScreenWidth * platform::kScreenHeight);
}

// A picture where neighbouring pixels differ in every direction, so that a
// pixel painted in the wrong place or a swapped nibble shows.
inline void paint_pattern(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) putpixel(x, y, (x * 7 + y * 3 + (x * y) % 5) % 16);
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline Rgb shown(int index) {
  platform::Rgb c = platform::palette_rgb(index);
  return Rgb{c.r, c.g, c.b};
}

// A 4-bit file made by hand: headers, `ncolors` palette records (colour i is
// (i, 2i, 3i) in red, green, blue) and `rows` rows of `rowlen` bytes filled
// with `fill`.
inline Bytes make_bmp(uint32_t width, uint32_t height, int rows, int rowlen, uint8_t fill = 0x12,
                      uint16_t bpp = 4, uint32_t ncolors = 16) {
  const uint32_t offset = 54 + 4 * ncolors;
  Bytes b(offset + size_t(rows) * rowlen, fill);
  for (size_t i = 0; i < offset; ++i) b[i] = 0;
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, offset);
  put32(b, 14, 40);
  put32(b, 18, width);
  put32(b, 22, height);
  put16(b, 26, 1);
  put16(b, 28, bpp);
  put32(b, 46, ncolors);
  for (uint32_t i = 0; i < ncolors; ++i) {
    b[54 + 4 * i + 0] = uint8_t(3 * i);
    b[54 + 4 * i + 1] = uint8_t(2 * i);
    b[54 + 4 * i + 2] = uint8_t(i);
  }
  return b;
}

// Runs a shell command; true when it exits with 0.
inline bool sh(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }
inline bool have(const char* tool) {
  return sh(std::string("command -v ") + tool + " >/dev/null 2>&1");
}

// A binary PPM (P6, maxval 255) read into rows of colours; empty on failure.
struct Ppm {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline Ppm read_ppm(const std::string& path) {
  Ppm out;
  Bytes b = slurp(path);
  size_t pos = 0;
  auto token = [&]() {
    std::string t;
    while (pos < b.size()) {
      if (b[pos] == '#') {
        while (pos < b.size() && b[pos] != '\n') ++pos;
      } else if (isspace(b[pos])) {
        if (!t.empty()) break;
        ++pos;
      } else {
        t += char(b[pos++]);
      }
    }
    return t;
  };
  if (token() != "P6") return out;
  int w = std::stoi(token()), h = std::stoi(token()), maxval = std::stoi(token());
  ++pos;  // the single white space after maxval
  if (maxval != 255 || b.size() < pos + size_t(w) * h * 3) return out;
  out.width = w;
  out.height = h;
  for (size_t i = 0; i < size_t(w) * h; ++i)
    out.pixels.push_back(Rgb{b[pos + 3 * i], b[pos + 3 * i + 1], b[pos + 3 * i + 2]});
  return out;
}

}  // namespace bmptest
