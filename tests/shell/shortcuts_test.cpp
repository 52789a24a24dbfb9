// The key table of the working screen: each key's script name gives its code,
// each menu key runs the entry it is meant for, and taking a key marks it
// used.
#include "shell/shortcuts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/screen.h"
#include "platform/script.h"
#include "platform/view.h"
#include "shell/tables.h"

namespace {

TEST(Shortcuts, EveryKeyIsNamedAsScriptsNameItAndRunsItsEntry) {
  struct Want {
    const char* name;
    const char* entry;  // the menu caption, or null for undo, redo and the view keys
  } wants[] = {
      {"ctrl+z", nullptr},
      {"ctrl+y", nullptr},
      {"ctrl+n", "New Canvas"},
      {"ctrl+o", "Load RIB"},
      {"ctrl+s", "Save as RIB"},
      {"ctrl+e", "Save as BMP"},
      {"ctrl+q", "Quit Program"},
      {"+", nullptr},
      {"=", nullptr},
      {"-", nullptr},
      {"1", nullptr},
      {"g", nullptr},
      {"left", nullptr},
      {"right", nullptr},
      {"up", nullptr},
      {"down", nullptr},
  };
  ASSERT_EQ(num_of_shortcuts, static_cast<int>(std::size(wants)));
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    const Shortcut* s = nullptr;
    for (int i = 0; i < num_of_shortcuts; ++i)
      if (std::strcmp(shortcuts[i].name, w.name) == 0) s = &shortcuts[i];
    ASSERT_NE(s, nullptr);
    int codes[2] = {0, 0};
    ASSERT_EQ(platform::script::key_from_name(s->name, codes), s->extended ? 2 : 1);
    EXPECT_EQ(codes[s->extended ? 1 : 0], s->key);
    if (w.entry == nullptr) {
      EXPECT_NE(s->action, KeyAction::kMenu);
    } else {
      ASSERT_EQ(s->action, KeyAction::kMenu);
      EXPECT_STREQ(menuitems[s->menu_index], w.entry);
    }
  }
  // Ctrl+Shift+Z is the same key as Ctrl+Y.
  int shifted[2] = {0, 0}, y[2] = {0, 0};
  ASSERT_EQ(platform::script::key_from_name("ctrl+shift+z", shifted), 1);
  ASSERT_EQ(platform::script::key_from_name("ctrl+y", y), 1);
  EXPECT_EQ(shifted[0], y[0]);
}

// A menu key only chooses the entry; a used key, or a key of no row, does
// nothing; undo with nothing to undo still uses the key up.
TEST(Shortcuts, TakingAKeyUsesItUp) {
  struct Case {
    signed char key;
    signed char used_up;
    short menu_after;
    signed char used_up_after;
  } cases[] = {
      {14, 0, 1, 1},               // Ctrl+N: New Canvas
      {14, 1, NO_MENU_ENTRY, 1},   // the same key, already used
      {'a', 0, NO_MENU_ENTRY, 0},  // no row: left for others
      {26, 0, NO_MENU_ENTRY, 1},   // Ctrl+Z with an empty history
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Message msg;
    msg.keys = c.key;
    msg.key_used_up = c.used_up;
    msg.mouseButton = 0;
    ShellWidgets shell;
    History history;
    take_shortcut(msg, shell, history);
    EXPECT_EQ(msg.MenuSelect, c.menu_after);
    EXPECT_EQ(msg.key_used_up, c.used_up_after);
  }
}

// The view keys act on the view; an arrow is read only as the extended key
// it is, and once a key has been read its mark is gone, so the letter of the
// same code that follows (H is the code of Up) is a plain key.
TEST(Shortcuts, ViewKeysZoomAndPanAndArrowsAreNotTheirLetters) {
  platform::reset_graphics_for_tests();
  platform::set_view_area(118, 49, 620, 430);
  struct Case {
    signed char key;
    signed char special;
    int level_after;
    signed char used_up_after;
  } cases[] = {
      {'+', 0, 2, 1},  // one level in
      {'=', 0, 3, 1},  // the same key without Shift
      {'-', 0, 2, 1},  // one level out
      {'1', 0, 1, 1},  // back to 1x
      {'+', 0, 2, 1},  //
      {72, 1, 2, 1},   // Up: pans, the level stays
      {72, 0, 2, 0},   // H: no row, left for others
      {61, 1, 2, 0},   // F3 has the code of '=' and is not it
      {'1', 0, 1, 1},  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Message msg;
    msg.keys = c.key;
    msg.special_key = c.special;
    msg.key_used_up = 0;
    msg.mouseButton = 0;
    ShellWidgets shell;
    History history;
    take_shortcut(msg, shell, history);
    EXPECT_EQ(platform::zoom_level(), c.level_after);
    EXPECT_EQ(msg.key_used_up, c.used_up_after);
    EXPECT_EQ(msg.special_key, 0);
  }
}

}  // namespace
