// The key table of the working screen: each key's script name gives its code,
// each menu key runs the entry it is meant for, and taking a key marks it
// used.
#include "shell/shortcuts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/script.h"
#include "shell/tables.h"

namespace {

TEST(Shortcuts, EveryKeyIsNamedAsScriptsNameItAndRunsItsEntry) {
  struct Want {
    const char* name;
    const char* entry;  // the menu caption, or null for undo and redo
  } wants[] = {
      {"ctrl+z", nullptr},        {"ctrl+y", nullptr},       {"ctrl+n", "New Canvas"},
      {"ctrl+o", "Load RIB"},     {"ctrl+s", "Save as RIB"}, {"ctrl+e", "Save as BMP"},
      {"ctrl+q", "Quit Program"},
  };
  ASSERT_EQ(num_of_shortcuts, static_cast<int>(std::size(wants)));
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    const Shortcut* s = nullptr;
    for (int i = 0; i < num_of_shortcuts; ++i)
      if (std::strcmp(shortcuts[i].name, w.name) == 0) s = &shortcuts[i];
    ASSERT_NE(s, nullptr);
    int codes[2] = {0, 0};
    ASSERT_EQ(platform::script::key_from_name(s->name, codes), 1);
    EXPECT_EQ(codes[0], s->key);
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

}  // namespace
