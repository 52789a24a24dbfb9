// The input state the window fills between polls, the mouse service over it,
// and the window's key translation.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/backends/window/window_keys.h"
#include "platform/input.h"
#include "platform/mouse_service.h"

namespace in = platform::input;

namespace {

REGS call(unsigned short ax) {
  REGS r{};
  r.x.ax = ax;
  int86(MOUSE_INT, &r, &r);
  return r;
}

class InputQueue : public ::testing::Test {
 protected:
  void SetUp() override { in::reset(); }
  void TearDown() override { in::reset(); }
};

TEST_F(InputQueue, AFastClickIsNeverMergedAway) {
  // Press and release both arrive before the next poll, then the pointer moves on.
  in::note_motion(100, 50);
  in::note_buttons(100, 50, in::kLeft);
  in::note_buttons(101, 50, 0);
  in::note_motion(300, 200);
  in::begin_poll();
  EXPECT_EQ(in::buttons(), in::kLeft);
  EXPECT_EQ(in::pointer_x(), 100);
  in::begin_poll();
  EXPECT_EQ(in::buttons(), 0);
  EXPECT_EQ(in::pointer_x(), 101);
  in::begin_poll();  // no change left: the latest motion
  EXPECT_EQ(in::buttons(), 0);
  EXPECT_EQ(in::pointer_x(), 300);
  EXPECT_EQ(in::pointer_y(), 200);
}

// Alt held at a left press makes it the middle button until that release,
// whatever Alt does meanwhile; a release of a button that is not down is
// nothing.
TEST_F(InputQueue, ALeftPressWithAltIsTheMiddleButton) {
  struct Step {
    int bit;
    bool down, alt;
    bool changed;
    int bits_after;
  } steps[] = {
      {in::kLeft, true, true, true, in::kMiddle},  // Alt+left: the middle button
      {in::kRight, true, false, true, in::kMiddle | in::kRight},
      {in::kRight, false, false, true, in::kMiddle},
      {in::kLeft, false, false, true, 0},            // Alt let go first: still its release
      {in::kLeft, false, false, false, 0},           // nothing is down
      {in::kLeft, true, false, true, in::kLeft},     // without Alt: the left button
      {in::kLeft, false, true, true, 0},             // Alt at the release changes nothing
      {in::kMiddle, true, true, true, in::kMiddle},  // the middle button is itself
      {in::kMiddle, false, false, true, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(in::note_button(10, 20, s.bit, s.down, s.alt), s.changed);
    EXPECT_EQ(in::latest_buttons(), s.bits_after);
  }
}

TEST_F(InputQueue, PositionsAreClampedToTheScreen) {
  in::note_motion(-5, 900);
  in::begin_poll();
  EXPECT_EQ(in::pointer_x(), 0);
  EXPECT_EQ(in::pointer_y(), 479);
  in::note_buttons(1000, -1, in::kRight);
  in::begin_poll();
  EXPECT_EQ(in::pointer_x(), 639);
  EXPECT_EQ(in::pointer_y(), 0);
}

TEST_F(InputQueue, KeysComeOutInOrderWithExtendedKeysAsTwoCodes) {
  in::push_key('a');
  in::push_extended(83);
  in::push_key(13);
  int got[4];
  for (int& g : got) g = in::pop_key();
  EXPECT_EQ(got[0], 'a');
  EXPECT_EQ(got[1], 0);
  EXPECT_EQ(got[2], 83);
  EXPECT_EQ(got[3], 13);
  EXPECT_FALSE(in::key_waiting());
  EXPECT_EQ(in::pop_key(), -1);
}

TEST_F(InputQueue, AFullQueueNeverSplitsAnExtendedKey) {
  for (int i = 0; i < 10000; ++i) in::push_key('x');
  in::pop_key();  // room for one code only
  in::push_extended(75);
  int n = 0;
  int last = -1;
  while (in::key_waiting()) {
    last = in::pop_key();
    ++n;
  }
  EXPECT_GT(n, 0);
  EXPECT_NE(last, 0);  // a lone 0 would swallow the program's next key
}

TEST_F(InputQueue, MouseServiceResetShowHideAndRead) {
  REGS r = call(0);
  EXPECT_EQ(r.x.ax, 0xFFFF);
  EXPECT_GE(r.x.bx, 2);
  EXPECT_FALSE(platform::mouse_pointer_visible());  // a reset driver starts hidden
  call(1);
  EXPECT_TRUE(platform::mouse_pointer_visible());
  call(1);  // the count stops at 0, so one hide hides again
  call(2);
  EXPECT_FALSE(platform::mouse_pointer_visible());
  call(2);
  call(1);
  EXPECT_FALSE(platform::mouse_pointer_visible());  // two hides need two shows
  call(1);
  EXPECT_TRUE(platform::mouse_pointer_visible());
  call(0);
  EXPECT_FALSE(platform::mouse_pointer_visible());

  in::set_pointer(123, 456);
  in::set_buttons(in::kLeft | in::kMiddle);
  r = call(3);
  EXPECT_EQ(r.x.cx, 123);
  EXPECT_EQ(r.x.dx, 456);
  EXPECT_EQ(r.x.bx, 5);
}

// Ctrl+Shift+Z is the second key for redo and gives the code of Ctrl+Y; Shift
// leaves every other Control letter as it is.
TEST(WindowKeys, ShiftChangesOnlyControlZ) {
  struct Case {
    int sdl;
    bool ctrl, shift;
    int code;
  } cases[] = {
      {SDLK_z, true, true, 25}, {SDLK_z, true, false, 26}, {SDLK_y, true, true, 25},
      {SDLK_n, true, true, 14}, {SDLK_z, false, true, 0},
  };
  for (const Case& c : cases) {
    int out[2] = {0, 0};
    const int n = platform::key_codes_for(c.sdl, c.ctrl, out, c.shift);
    EXPECT_EQ(n, c.code != 0 ? 1 : 0) << "key " << c.sdl;
    if (n == 1) {
      EXPECT_EQ(out[0], c.code) << "key " << c.sdl;
    }
  }
}

TEST(WindowKeys, KeysWithoutTextBecomeOldKeyboardCodes) {
  struct Case {
    int sdl;
    bool ctrl;
    int n, first, second;
  } cases[] = {
      {SDLK_BACKSPACE, false, 1, 8, 0}, {SDLK_TAB, false, 1, 9, 0},
      {SDLK_RETURN, false, 1, 13, 0},   {SDLK_KP_ENTER, false, 1, 13, 0},
      {SDLK_ESCAPE, false, 1, 27, 0},   {SDLK_LEFT, false, 2, 0, 75},
      {SDLK_RIGHT, false, 2, 0, 77},    {SDLK_UP, false, 2, 0, 72},
      {SDLK_DOWN, false, 2, 0, 80},     {SDLK_HOME, false, 2, 0, 71},
      {SDLK_END, false, 2, 0, 79},      {SDLK_PAGEUP, false, 2, 0, 73},
      {SDLK_PAGEDOWN, false, 2, 0, 81}, {SDLK_INSERT, false, 2, 0, 82},
      {SDLK_DELETE, false, 2, 0, 83},   {SDLK_F1, false, 2, 0, 59},
      {SDLK_F10, false, 2, 0, 68},      {SDLK_a, true, 1, 1, 0},
      {SDLK_z, true, 1, 26, 0},         {SDLK_a, false, 0, 0, 0},
      {SDLK_F12, false, 0, 0, 0},       {SDLK_LSHIFT, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int out[2] = {-1, -1};
    int n = platform::key_codes_for(c.sdl, c.ctrl, out);
    ASSERT_EQ(n, c.n) << "key " << c.sdl;
    if (n >= 1) {
      EXPECT_EQ(out[0], c.first) << "key " << c.sdl;
    }
    if (n == 2) {
      EXPECT_EQ(out[1], c.second) << "key " << c.sdl;
    }
  }
}

}  // namespace
