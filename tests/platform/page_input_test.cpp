// The browser page's keys and pointer positions as the program reads them.
#include "platform/backends/web/page_input.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using platform::page::key_codes;
using platform::page::KeyUse;
using platform::page::Modifiers;
using platform::page::screen_pixel;

TEST(PageInput, ThePictureTakesOnlyTheKeysTheProgramUses) {
  const Modifiers none{}, ctrl{true}, ctrl_shift{true, true}, alt_gr{true, false, true},
      meta{false, false, false, true}, shift{false, true}, alt{false, false, true},
      alt_shift{false, true, true};
  // The program acts on Ctrl+Z, Ctrl+Y and Ctrl+N, as a table of shortcuts would.
  const auto shortcut = [](int code) {
    return code == key::ctrl('z') || code == key::ctrl('y') || code == key::ctrl('n');
  };
  const KeyUse working{false, shortcut}, prompt{true, shortcut}, none_use{};
  struct Case {
    const char* key;
    Modifiers held;
    const KeyUse* use;
    int n, first, second;
  } cases[] = {
      {"a", none, &working, 1, 'a', 0},
      {"Z", shift, &working, 1, 'Z', 0},
      {" ", none, &working, 1, ' ', 0},
      {"~", none, &working, 1, '~', 0},
      {"+", none, &working, 1, '+', 0},
      {"Backspace", none, &working, 1, 8, 0},
      {"Enter", none, &working, 1, 13, 0},
      {"Escape", none, &working, 1, 27, 0},
      {"ArrowLeft", none, &working, 2, 0, 75},
      {"ArrowRight", none, &working, 2, 0, 77},
      {"ArrowUp", none, &working, 2, 0, 72},
      {"ArrowDown", none, &working, 2, 0, 80},
      {"Delete", none, &working, 2, 0, 83},
      // Tab switches OK and CANCEL in a prompt; elsewhere it moves the focus
      // on, and Shift+Tab always moves it back.
      {"Tab", none, &prompt, 1, 9, 0},
      {"Tab", none, &working, 0, 0, 0},
      {"Tab", shift, &prompt, 0, 0, 0},
      // Control with a letter the program acts on, either case, is its control
      // code; with Shift the same, except Z, which is redo's second key.
      {"z", ctrl, &working, 1, 26, 0},
      {"Z", ctrl, &working, 1, 26, 0},
      {"Y", ctrl_shift, &working, 1, 25, 0},
      {"Z", ctrl_shift, &working, 1, 25, 0},
      // Alt gives the Control keys that the browser keeps for itself.
      {"n", alt, &working, 1, 14, 0},
      {"N", alt, &working, 1, 14, 0},
      {"z", alt, &working, 0, 0, 0},
      {"n", alt_shift, &working, 0, 0, 0},
      // Control with Alt is AltGr: the character it typed.
      {"@", alt_gr, &working, 1, '@', 0},
      // The browser's own keys: reload, find, the address bar, back, the
      // function keys and the page keys, and what the program does not use.
      {"F5", none, &working, 0, 0, 0},
      {"r", ctrl, &working, 0, 0, 0},
      {"f", ctrl, &working, 0, 0, 0},
      {"l", ctrl, &working, 0, 0, 0},
      {"ArrowLeft", alt, &working, 0, 0, 0},
      {"ArrowLeft", ctrl, &working, 0, 0, 0},
      {"Home", none, &working, 0, 0, 0},
      {"PageDown", none, &working, 0, 0, 0},
      {"F1", none, &working, 0, 0, 0},
      {"1", ctrl, &working, 0, 0, 0},
      {"Shift", none, &working, 0, 0, 0},
      {"\xc3\xa9", none, &working, 0, 0, 0},  // é: not ASCII
      {"c", meta, &working, 0, 0, 0},         // Command-C on a Mac
      {"", none, &working, 0, 0, 0},
      {"z", ctrl, &none_use, 0, 0, 0},  // no program to act on it yet
  };
  for (const Case& c : cases) {
    int out[2] = {-1, -1};
    int n = key_codes(c.key, c.held, *c.use, out);
    ASSERT_EQ(n, c.n) << "key '" << c.key << "' ctrl " << c.held.ctrl << " shift " << c.held.shift
                      << " alt " << c.held.alt << " prompt " << c.use->prompt_open;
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
