// The keys of the working screen: Ctrl+Z undoes, Ctrl+Y (and Ctrl+Shift+Z,
// which arrives as the same code) redoes, and Ctrl+N, O, S, E and Q do what
// the menu's New Canvas, Load RIB, Save as RIB, Save as BMP and Quit Program
// do; + (and =), -, 1, g and the arrow keys zoom, pan and show the grid of
// the view. Prompts take keys in their own loop, so none of these acts while
// one is open.
#pragma once
#include "message/message.h"
#include "shell/commands.h"
#include "shell/history.h"

enum class KeyAction { kUndo, kRedo, kMenu, kView };

struct Shortcut {
  signed char key;   // the key's code; for an extended key its scan code
  const char* name;  // as the README and the script language name it
  KeyAction action;
  short menu_index;          // for kMenu: the entry whose command runs
  void (*view)() = nullptr;  // for kView: what it does to the view
  bool extended = false;     // an extended key (an arrow), read after kExtended
};

extern const Shortcut shortcuts[];
extern const int num_of_shortcuts;

// Acts on a fresh key of the table and marks it used. A menu key only sets
// MenuSelect, so its command runs in the command's place in the turn. Undo
// and redo are ignored while a mouse button is down. Every fresh key clears
// the mark of an extended key once it has been read, as the text field does,
// so a later plain key (H is the code of Up) is never taken for one.
void take_shortcut(Message& msg, ShellWidgets& shell, History& history);

// While the canvas holds the pointer only undo acts: it takes the drag under
// way back (its dotted box, and whatever it has painted so far), and the
// canvas ignores the rest of the press up to the release.
void take_shortcut_while_pressed(Message& msg, ShellWidgets& shell, History& history);
