// Small pictures written as text rows, for the graphics tests: '.' is colour 0,
// '1'..'9' and 'a'..'f' are colours 1 to 15. Coordinates are absolute pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace gfxtest {

inline int colour_of(char c) {
  if (c == '.') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  return c - 'a' + 10;
}

inline char char_of(int v) { return v == 0 ? '.' : "0123456789abcdef"[v & 15]; }

// Paints the rows with their top-left corner at (x, y).
inline void paint(int x, int y, const std::vector<std::string>& rows) {
  uint8_t* s = platform::screen_pixels_mut();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      s[(y + r) * platform::kScreenWidth + x + c] = static_cast<uint8_t>(colour_of(rows[r][c]));
}

// The rectangle (l, t)-(r, b), inclusive, as rows joined by newlines.
inline std::string picture(int l, int t, int r, int b) {
  const uint8_t* s = platform::screen_pixels();
  std::string out;
  for (int y = t; y <= b; ++y) {
    for (int x = l; x <= r; ++x) out += char_of(s[y * platform::kScreenWidth + x]);
    out += '\n';
  }
  return out;
}

inline std::string rows(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

// The rectangle (l, t)-(r, b) compared with the expected rows. On a
// difference both pictures are written to files named after the test, in the
// working folder, so that they can be compared side by side.
inline ::testing::AssertionResult shows(int l, int t, int r, int b,
                                        const std::vector<std::string>& expected) {
  const std::string want = rows(expected);
  const std::string got = picture(l, t, r, b);
  if (got == want) return ::testing::AssertionSuccess();
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string stem = std::string("picture-") + info->test_suite_name() + "." + info->name() +
                           "-" + std::to_string(l) + "-" + std::to_string(t);
  std::ofstream(stem + ".expected.txt") << want;
  std::ofstream(stem + ".actual.txt") << got;
  return ::testing::AssertionFailure()
         << "the picture at (" << l << "," << t << ")-(" << r << "," << b << ") differs; see "
         << stem << ".expected.txt and .actual.txt\nexpected:\n"
         << want << "actual:\n"
         << got;
}

// A copy of the whole screen, for before/after comparisons.
inline std::vector<uint8_t> snapshot() {
  const uint8_t* s = platform::screen_pixels();
  return std::vector<uint8_t>(s, s + platform::kScreenWidth * platform::kScreenHeight);
}

// Fills the screen with a fixed pseudo-random picture of all 16 colours.
inline void noise(uint32_t seed = 12345) {
  uint8_t* s = platform::screen_pixels_mut();
  for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i) {
    seed = seed * 1664525u + 1013904223u;
    s[i] = static_cast<uint8_t>(seed >> 28);
  }
}

// Number of pixels of colour v in the rectangle (l, t)-(r, b).
inline int count(int l, int t, int r, int b, int v) {
  const uint8_t* s = platform::screen_pixels();
  int n = 0;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) n += s[y * platform::kScreenWidth + x] == v;
  return n;
}

}  // namespace gfxtest
