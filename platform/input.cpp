/*
 * Buffers keys and mouse events between their arrival and the program's reads. Window events do
 * not touch the visible pointer state: they wait as queued button changes or one latest motion
 * until begin_poll copies one of them into view. The immediate setters write the visible state
 * directly. Button logic works from the bits after the whole queue, which can be ahead of what the
 * program sees.
 */
#include "platform/input.h"

#include <cstddef>
#include <deque>

namespace platform::input {
namespace {

struct ButtonChange {
  int x, y, bits;
};

// Bounded so a program that never reads its keys cannot grow the queue forever.
constexpr std::size_t kMaxKeys = 4096;
constexpr std::size_t kMaxChanges = 1024;

std::deque<int> g_keys;
std::deque<ButtonChange> g_changes;
int g_x = 0, g_y = 0, g_bits = 0;    // what the program sees
int g_motion_x = 0, g_motion_y = 0;  // latest motion from the window
int g_latest_bits = 0;               // after every queued change
bool g_motion_seen = false;
bool g_shift = false;
bool g_left_is_middle = false;  // the left button went down with Alt held

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void push_key(int code) {
  if (g_keys.size() >= kMaxKeys) return;
  // The mask keeps codes in 0..255, so none can be mistaken for the -1 of an empty queue.
  g_keys.push_back(code & 0xFF);
}

void push_extended(int scan_code) {
  // Both codes or neither: a lone 0 would swallow the next ordinary key.
  if (g_keys.size() + 2 > kMaxKeys) return;
  g_keys.push_back(0);
  g_keys.push_back(scan_code & 0xFF);
}

bool key_waiting() { return !g_keys.empty(); }

int pop_key() {
  if (g_keys.empty()) return -1;
  int code = g_keys.front();
  g_keys.pop_front();
  return code;
}

int pointer_x() { return g_x; }
int pointer_y() { return g_y; }
int buttons() { return g_bits; }

void set_pointer(int x, int y) {
  g_x = clamp(x, 0, 639);
  g_y = clamp(y, 0, 479);
  // A motion still pending now repeats this position, so the next poll cannot pull the pointer
  // back.
  g_motion_x = g_x;
  g_motion_y = g_y;
}

void set_buttons(int bits) {
  g_bits = bits & 7;
  g_latest_bits = g_bits;
}

void note_motion(int x, int y) {
  g_motion_x = clamp(x, 0, 639);
  g_motion_y = clamp(y, 0, 479);
  g_motion_seen = true;
}

void note_buttons(int x, int y, int bits) {
  bits &= 7;
  if (bits == g_latest_bits) return;
  g_latest_bits = bits;
  // Dropping the oldest change keeps the last queued bits equal to g_latest_bits.
  if (g_changes.size() >= kMaxChanges) g_changes.pop_front();
  g_changes.push_back({clamp(x, 0, 639), clamp(y, 0, 479), bits});
}

bool note_button(int x, int y, int bit, bool down, bool alt) {
  if (bit == kLeft) {
    // Alt counts only at the press. If it is let go before the button, the release still clears
    // kMiddle (4), the bit that the press set.
    if (down) g_left_is_middle = alt;
    if (g_left_is_middle) bit = kMiddle;
    if (!down) g_left_is_middle = false;
  }
  if (!down && !(g_latest_bits & bit)) return false;
  note_buttons(x, y, down ? g_latest_bits | bit : g_latest_bits & ~bit);
  return true;
}

void begin_poll() {
  if (!g_changes.empty()) {
    ButtonChange c = g_changes.front();
    g_changes.pop_front();
    g_x = c.x;
    g_y = c.y;
    g_bits = c.bits;
    // A pending motion stays marked and is applied by the first poll that finds no button change
    // queued.
    return;
  }
  if (g_motion_seen) {
    g_x = g_motion_x;
    g_y = g_motion_y;
    g_motion_seen = false;
  }
}

bool changes_pending() { return !g_changes.empty(); }
int latest_buttons() { return g_latest_bits; }

bool shift_held() { return g_shift; }
void set_shift(bool held) { g_shift = held; }

void reset() {
  g_shift = false;
  g_keys.clear();
  g_changes.clear();
  g_x = g_y = g_bits = 0;
  g_motion_x = g_motion_y = 0;
  g_latest_bits = 0;
  g_motion_seen = false;
  g_left_is_middle = false;
}

}  // namespace platform::input
