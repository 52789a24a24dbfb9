// Expected screens for the end-to-end runs, built on the in-memory screen:
// a region of a screenshot against the same region drawn here, and the status
// line as the program prints it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/screen.h"
#include "tests/support/support.h"

namespace e2e {

// Pixels of the in-memory screen against the same region of a screenshot.
inline ::testing::AssertionResult same_region(const ribtest::PngImage& image, int left, int top,
                                              int right, int bottom) {
  const uint8_t* screen = platform::screen_pixels();
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (image.at(x, y) != screen[y * platform::kScreenWidth + x])
        return ::testing::AssertionFailure()
               << "at " << x << "," << y << ": shot " << int(image.at(x, y)) << ", expected "
               << int(screen[y * platform::kScreenWidth + x]);
  return ::testing::AssertionSuccess();
}

// A fresh in-memory screen with only the status line for this state on it.
inline void draw_status_line(const char* name, int x, int y, int button) {
  platform::reset_graphics_for_tests();
  gotoxy(2, 3);
  char line[180];
  std::snprintf(line, sizeof line, "file is: %s, mouse x = %d, y = %d; button is %d           ",
                name, x, y, button);
  con_printf("%s", line);
}

// The status line's pixel rows of a screenshot against that state.
inline ::testing::AssertionResult shows_status(const ribtest::PngImage& image, const char* name,
                                               int x, int y, int button) {
  draw_status_line(name, x, y, button);
  return same_region(image, 0, 16, 639, 23);
}

}  // namespace e2e
