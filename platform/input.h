// The input state shared by the window and the script player: the queue of key
// codes that kbhit/getch read in graphics mode, and the mouse position and
// button bits that the mouse service reports.
#pragma once
#include <cstdint>

namespace platform::input {

// Button bits as the mouse service reports them.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;

// Keyboard queue. An extended key is queued as 0 followed by its scan code.
void push_key(int code);
void push_extended(int scan_code);
bool key_waiting();
int pop_key();  // -1 when the queue is empty

// The pointer as the program sees it at the latest poll.
int pointer_x();
int pointer_y();
int buttons();

// Immediate changes, for the script player: seen by the very next read.
void set_pointer(int x, int y);
void set_buttons(int bits);

// Changes that arrive from a window between polls. A pointer motion only
// replaces the latest position; a button change is queued together with the
// position it happened at, and each poll takes at most one of them, so a press
// and release that both arrive between two polls are still seen as two states.
void note_motion(int x, int y);
void note_buttons(int x, int y, int bits);
// One button going down or up. A left press with Alt held stands for the
// middle button, until the left button is released, for a mouse that has no
// middle button. False when it changes nothing (a release of a button that
// is not down).
bool note_button(int x, int y, int bit, bool down, bool alt);
void begin_poll();       // moves one queued button change (or the latest motion) into view
bool changes_pending();  // a queued button change is still waiting for a poll
int latest_buttons();    // the button bits after every queued change

// The Shift key, held or not: the drawing tools read it as they read the
// buttons. The script player and the backends set it as it changes.
bool shift_held();
void set_shift(bool held);

// Empties the queues, releases every button and puts the pointer at (0, 0).
void reset();

}  // namespace platform::input
