/*
 * Looks a key up in one table and carries out the first row that fits, either in an ordinary turn
 * or during a press the canvas still holds. Both entry points skip a key already marked used and
 * mark the one they take. View rows act at once, menu rows leave a number in the message, and undo
 * and redo go to the history.
 */
#include "shell/shortcuts.h"

#include "canvas/canvas.h"
#include "platform/keys.h"
#include "platform/view.h"

namespace {

constexpr signed char ctrl(char letter) { return static_cast<signed char>(key::ctrl(letter)); }

void pan_left() { platform::pan_view(-1, 0); }
void pan_right() { platform::pan_view(1, 0); }
void pan_up() { platform::pan_view(0, -1); }
void pan_down() { platform::pan_view(0, 1); }

}  // namespace

// Menu numbers are positions in menuitems: ctrl+s holds 5, and menuitems[5] is "Save as RIB".
const Shortcut shortcuts[] = {
    {ctrl('z'), "ctrl+z", KeyAction::kUndo, 0},
    {ctrl('y'), "ctrl+y", KeyAction::kRedo, 0},
    {ctrl('n'), "ctrl+n", KeyAction::kMenu, 1},  // New Canvas
    {ctrl('o'), "ctrl+o", KeyAction::kMenu, 3},  // Load RIB
    {ctrl('s'), "ctrl+s", KeyAction::kMenu, 5},  // Save as RIB
    {ctrl('e'), "ctrl+e", KeyAction::kMenu, 4},  // Save as BMP
    {ctrl('q'), "ctrl+q", KeyAction::kMenu, 6},  // Quit Program
    {'+', "+", KeyAction::kView, 0, platform::zoom_in},
    {'=', "=", KeyAction::kView, 0, platform::zoom_in},  // + without Shift
    {'-', "-", KeyAction::kView, 0, platform::zoom_out},
    {'1', "1", KeyAction::kView, 0, platform::zoom_reset},
    {'g', "g", KeyAction::kView, 0, platform::toggle_grid},
    {key::scan::kLeft, "left", KeyAction::kView, 0, pan_left, true},
    {key::scan::kRight, "right", KeyAction::kView, 0, pan_right, true},
    {key::scan::kUp, "up", KeyAction::kView, 0, pan_up, true},
    {key::scan::kDown, "down", KeyAction::kView, 0, pan_down, true},
};
const int num_of_shortcuts = sizeof shortcuts / sizeof shortcuts[0];

void take_shortcut(Message& msg, ShellWidgets& shell, History& history) {
  if (msg.key_used_up != 0) return;
  const bool extended = msg.special_key != 0;
  // Cleared before the search, so an extended key with no row here drops its mark too.
  msg.special_key = 0;
  for (const Shortcut& s : shortcuts) {
    if (s.key != msg.keys || s.extended != extended) continue;
    // Marked before the button test below, so an undo ignored during a press still counts as used.
    msg.key_used_up = 1;
    if (s.action == KeyAction::kMenu) {
      msg.MenuSelect = s.menu_index;
    } else if (s.action == KeyAction::kView) {
      // Called without a null test, so each kView row must name a function.
      s.view();
    } else if (msg.mouseButton == 0) {
      if (s.action == KeyAction::kUndo)
        history.undo(msg, shell);
      else
        history.redo(msg, shell);
    }
    return;
  }
}

// Keys other than undo stay unmarked, and special_key is left alone.
void take_shortcut_while_pressed(Message& msg, ShellWidgets& shell, History& history) {
  if (msg.key_used_up != 0) return;
  for (const Shortcut& s : shortcuts) {
    if (s.key != msg.keys || s.action != KeyAction::kUndo) continue;
    msg.key_used_up = 1;
    shell.Canvas->CancelPress(msg);
    // The step of the press closes with what the drag did so far; undoing
    // it puts the screen and the objects back as they were at the press.
    if (history.end(msg, shell)) history.undo(msg, shell);
    return;
  }
}
