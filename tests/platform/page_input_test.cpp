// The browser page's keys and pointer positions as the program reads them.
#include "platform/backends/web/page_input.h"

#include <gtest/gtest.h>

namespace {

using platform::page::key_codes;
using platform::page::screen_pixel;

TEST(PageInput, KeysGiveTheCodesTheWindowGives) {
  struct Case {
    const char* key;
    bool ctrl, alt, meta;
    int n, first, second;
  } cases[] = {
      {"a", false, false, false, 1, 'a', 0},
      {"Z", false, false, false, 1, 'Z', 0},
      {" ", false, false, false, 1, ' ', 0},
      {"~", false, false, false, 1, '~', 0},
      {"Backspace", false, false, false, 1, 8, 0},
      {"Tab", false, false, false, 1, 9, 0},
      {"Enter", false, false, false, 1, 13, 0},
      {"Escape", false, false, false, 1, 27, 0},
      {"ArrowLeft", false, false, false, 2, 0, 75},
      {"ArrowRight", false, false, false, 2, 0, 77},
      {"ArrowUp", false, false, false, 2, 0, 72},
      {"ArrowDown", false, false, false, 2, 0, 80},
      {"Home", false, false, false, 2, 0, 71},
      {"End", false, false, false, 2, 0, 79},
      {"PageUp", false, false, false, 2, 0, 73},
      {"PageDown", false, false, false, 2, 0, 81},
      {"Insert", false, false, false, 2, 0, 82},
      {"Delete", false, false, false, 2, 0, 83},
      {"F1", false, false, false, 2, 0, 59},
      {"F10", false, false, false, 2, 0, 68},
      // Control with a letter, either case, is its control code.
      {"a", true, false, false, 1, 1, 0},
      {"Z", true, false, false, 1, 26, 0},
      // Control with Alt is AltGr: the character it typed.
      {"@", true, true, false, 1, '@', 0},
      // Keys the program has no code for stay the browser's.
      {"1", true, false, false, 0, 0, 0},
      {"F11", false, false, false, 0, 0, 0},
      {"F12", false, false, false, 0, 0, 0},
      {"Shift", false, false, false, 0, 0, 0},
      {"\xc3\xa9", false, false, false, 0, 0, 0},  // é: not ASCII
      {"c", false, false, true, 0, 0, 0},          // Command-C on a Mac
      {"", false, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int out[2] = {-1, -1};
    int n = key_codes(c.key, c.ctrl, c.alt, c.meta, out);
    ASSERT_EQ(n, c.n) << "key '" << c.key << "' ctrl " << c.ctrl << " alt " << c.alt;
    if (n >= 1) {
      EXPECT_EQ(out[0], c.first) << "key '" << c.key << "'";
    }
    if (n == 2) {
      EXPECT_EQ(out[1], c.second) << "key '" << c.key << "'";
    }
  }
}

TEST(PageInput, PositionsOnThePictureMapBackToScreenPixels) {
  struct Case {
    double offset, shown;
    int screen, want;
  } cases[] =
      {
          {0, 640, 640, 0},        {639, 640, 640, 639},   {639.9, 640, 640, 639},
          {0, 1280, 640, 0},       {1.9, 1280, 640, 0},    {2, 1280, 640, 1},
          {1279, 1280, 640, 639},  {959, 960, 480, 479},   {300, 1920, 640, 100},
          {302.9, 1920, 640, 100}, {303, 1920, 640, 101},   // 3x: each pixel 3 wide
          {-1, 1280, 640, 0},      {-500, 1280, 640, 0},    // left of the picture
          {1280, 1280, 640, 639},  {5000, 1280, 640, 639},  // right of it
          {100, 320, 640, 200},                             // shown smaller than the screen
          {10, 0, 640, 0},                                  // nothing shown yet
      };
  for (const Case& c : cases)
    EXPECT_EQ(screen_pixel(c.offset, c.shown, c.screen), c.want)
        << "offset " << c.offset << " on " << c.shown << " for " << c.screen;
}

}  // namespace
