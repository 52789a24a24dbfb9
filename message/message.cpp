#include "message/message.h"

#include <cstdio>
#include <cstring>

#include "message/mouse.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/signals.h"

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
  middleButton = 0;
  lastMiddle = 0;
  oldH = 0;
  oldV = 0;
  DrawingTool = TOOL_FREEHAND;
  DrawColor = 0;
  BackColor = 15;
  MenuSelect = NO_MENU_ENTRY;
  SelectedObject = -1;
  std::strcpy(filename, "canvas.qzt");
  // Constructing the record is what resets the mouse driver.
  mouse_status(&mouseButton);
  Thickness = 0;
  mode = PAINT;
  quit = 0;
  shift = 0;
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
  // A termination signal asks to quit as a confirmed "Really Quit?" does; a
  // prompt that clears the flag on closing sees it set again at the next poll.
  if (platform::termination_requested()) quit = 1;
  if (quit) return 0;
  short h, v, button;
  read_mouse(&h, &v, &button);
  // The middle button has a field of its own; mouseButton keeps telling only
  // the left or the right one alone.
  constexpr short kMiddleBit = 4;
  const short middle = (button & kMiddleBit) != 0 ? 1 : 0;
  if (button != 1 && button != 2) button = 0;
  TakePointer(h, v, button, middle);
  shift = static_cast<signed char>(shift_key_held());
  return 1;
}

void Message::TakePointer(short h, short v, short button, short middle) {
  lastH = mouseH;
  lastV = mouseV;
  lastButton = mouseButton;
  lastMiddle = middleButton;
  mouseH = h;
  mouseV = v;
  mouseButton = button;
  middleButton = middle;
}

namespace {

// The most of a file name the status line shows, so the pointer's position
// stays on the line.
constexpr std::size_t kStatusNameCells = 29;

}  // namespace

std::string status_file_name(const char* name) {
  const std::string whole = name;
  if (whole.size() <= kStatusNameCells) return whole;
  const std::size_t slash = whole.rfind('/');
  const std::string last = slash == std::string::npos ? whole : whole.substr(slash + 1);
  if (last.size() <= kStatusNameCells) return last;
  return "..." + last.substr(last.size() - (kStatusNameCells - 3));
}

void Message::ShowMessage() {
  char ScreenMessage[180];
  int x = mouseH;
  int y = mouseV;
  if (mouseButton != 0) {
    x = mouseH - oldH;
    y = mouseV - oldV;
  }
  std::snprintf(ScreenMessage, sizeof ScreenMessage,
                "file is: %s, mouse x = %d, y = %d; button is %d           ",
                status_file_name(filename).c_str(), x, y, mouseButton);
  gotoxy(kStatusColumn, kStatusRow);
  con_printf("%s", ScreenMessage);
  status_shown_ = true;
}

void Message::RefreshStatus() {
  if (status_shown_) ShowMessage();
}
