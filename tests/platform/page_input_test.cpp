// The browser page's keys and pointer positions as the program reads them.
#include "platform/backends/web/page_input.h"

#include <gtest/gtest.h>

namespace {

using platform::page::key_codes;
using platform::page::Modifiers;
using platform::page::screen_pixel;

TEST(PageInput, KeysGiveTheCodesTheWindowGives) {
  const Modifiers none{}, ctrl{true}, ctrl_shift{true, true}, alt_gr{true, false, true},
      meta{false, false, false, true};
  struct Case {
    const char* key;
    Modifiers held;
    int n, first, second;
  } cases[] = {
      {"a", none, 1, 'a', 0},
      {"Z", none, 1, 'Z', 0},
      {" ", none, 1, ' ', 0},
      {"~", none, 1, '~', 0},
      {"Backspace", none, 1, 8, 0},
      {"Tab", none, 1, 9, 0},
      {"Enter", none, 1, 13, 0},
      {"Escape", none, 1, 27, 0},
      {"ArrowLeft", none, 2, 0, 75},
      {"ArrowRight", none, 2, 0, 77},
      {"ArrowUp", none, 2, 0, 72},
      {"ArrowDown", none, 2, 0, 80},
      {"Home", none, 2, 0, 71},
      {"End", none, 2, 0, 79},
      {"PageUp", none, 2, 0, 73},
      {"PageDown", none, 2, 0, 81},
      {"Insert", none, 2, 0, 82},
      {"Delete", none, 2, 0, 83},
      {"F1", none, 2, 0, 59},
      {"F9", none, 2, 0, 67},
      {"F10", none, 2, 0, 68},
      // Control with a letter, either case, is its control code; with Shift
      // too the same, except Z, which is redo's second key: the code of Ctrl+Y.
      {"a", ctrl, 1, 1, 0},
      {"Z", ctrl, 1, 26, 0},
      {"A", ctrl_shift, 1, 1, 0},
      {"Z", ctrl_shift, 1, 25, 0},
      // Control with Alt is AltGr: the character it typed.
      {"@", alt_gr, 1, '@', 0},
      // Keys the program has no code for stay the browser's.
      {"1", ctrl, 0, 0, 0},
      {"F11", none, 0, 0, 0},
      {"F12", none, 0, 0, 0},
      {"F0", none, 0, 0, 0},
      {"Shift", none, 0, 0, 0},
      {"\xc3\xa9", none, 0, 0, 0},  // é: not ASCII
      {"c", meta, 0, 0, 0},         // Command-C on a Mac
      {"", none, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int out[2] = {-1, -1};
    int n = key_codes(c.key, c.held, out);
    ASSERT_EQ(n, c.n) << "key '" << c.key << "' ctrl " << c.held.ctrl << " shift " << c.held.shift
                      << " alt " << c.held.alt;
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
