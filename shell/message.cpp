/*
 * Polls the keyboard and the mouse into one shared record and prints that record as a status line.
 * GetMessage overwrites the key and pointer fields in place, so a caller must act on them before
 * polling again.
 */
#include "shell/message.h"

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "shell/mouse.h"

Message::Message() {
  special_key = 0;
  keys = 1;
  key_used_up = 1;
  current = 0;
  mouseH = 0;
  mouseV = 0;
  lastH = 0;
  lastV = 0;
  lastButton = 0;
  oldH = 0;
  oldV = 0;
  DrawingTool = 0;
  DrawColor = 0;
  BackColor = 15;
  MenuSelect = 99;
  SelectedObject = -1;
  std::strcpy(filename, "canvas.qzt");
  // Constructing the record is what resets the mouse driver.
  mouse_status(&mouseButton);
  Thickness = 0;
  mode = PAINT;
  quit = 0;
}

int Message::GetMessage() {
  platform::poll_input();
  if (kbhit()) {
    key_used_up = 0;
    keys = static_cast<signed char>(getch());
    if (keys == key::kExtended) {
      special_key = 1;
      keys = static_cast<signed char>(getch());
    }
  }
  // Tested after the key is read, so the poll that ends the loop still leaves the mouse fields as
  // they were.
  if (quit) return 0;
  read_mouse(&mouseH, &mouseV, &mouseButton);
  if (mouseButton != 1 && mouseButton != 2) mouseButton = 0;
  return 1;
}

void Message::ShowMessage() {
  char ScreenMessage[180];
  int x = mouseH;
  int y = mouseV;
  // While a button is held the line shows the distance from the anchor: oldH 100 and mouseH 130
  // print x = 30.
  if (mouseButton != 0) {
    x = mouseH - oldH;
    y = mouseV - oldV;
  }
  std::snprintf(ScreenMessage, sizeof ScreenMessage,
                "file is: %s, mouse x = %d, y = %d; button is %d           ", filename, x, y,
                mouseButton);
  gotoxy(2, 3);
  con_printf("%s", ScreenMessage);
}
