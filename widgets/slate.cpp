// Slate: a one-line text field of a fixed number of character cells, edited
// from the keyboard fields of the shared Message.
#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "widgets/frames1.h"
#include "widgets/viewport_scope.h"

Slate::Slate(int Top, int Left, const char* TEXT, int textcol, int backcol, int chSize, int Padding,
             rect* Bounds)
    : Button(Top, Left, Left + 20, Top + 20, backcol, Bounds) {
  if (TEXT == nullptr) TEXT = "";
  padding = static_cast<short>(Padding);
  int tc = textcol;
  CheckColor(tc);
  TextColor = static_cast<short>(tc);
  // Text in the background colour would be invisible: show black on white.
  if (frColor == TextColor) {
    TextColor = 0;
    frColor = 15;
  }
  CharSize = static_cast<short>(chSize);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  ReSize(Top + textheight(TEXT) + 2 * Padding, Left + textwidth(TEXT) + 2 * Padding, nullptr);
  const int cell = textwidth("M");
  windowsize = static_cast<short>(cell > 0 ? textwidth(TEXT) / cell : 0);
  Text = TEXT;
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  SetName("sl");
  current = 0;
}

Slate::~Slate() {}

void Slate::Draw(rect* cliprect) {
  Button::Draw(cliprect);
  setcolor(TextColor);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  const char* text = Text.get() != nullptr ? Text.get() : "";
  {
    const ViewportScope view(cliprect, ClipAfter::Off);
    outtextxy(frLeft + padding - view.offh, frTop + padding - view.offv, text);
  }
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

void Slate::MessageHandler(Message& msg) {
  if (msg.key_used_up == 0) {
    Press();
    // Several rows may apply to one key; they are tried in this order.
    if (msg.keys == key::kBackspace) {
      if (current > 0) {
        if (current - 1 < Text.len()) Text.splice(current - 1, 1);
        current = static_cast<short>(current - 1);
      }
      msg.key_used_up = 1;
    }
    if (msg.keys >= key::kFirstPrintable && msg.keys <= key::kLastPrintable &&
        msg.special_key == 0) {
      const int at = current < Text.len() ? current : Text.len();
      Text.insert(at, static_cast<char>(msg.keys));
      if (current < windowsize) current = static_cast<short>(current + 1);
      msg.key_used_up = 1;
    }
    if (msg.special_key != 0 && msg.keys == key::scan::kLeft) {
      if (current > 0) current = static_cast<short>(current - 1);
    }
    if (msg.special_key != 0 && msg.keys == key::scan::kRight) {
      if (current < windowsize - 1) current = static_cast<short>(current + 1);
    }
    if (msg.special_key != 0 && msg.keys == key::scan::kDelete) {
      if (current < Text.len()) Text.splice(current, 1);
    }
    if (msg.special_key != 0) {
      msg.special_key = 0;
      msg.key_used_up = 1;
    }
  }

  // Typing into the last cell scrolls: the first character is lost for good.
  if (current == windowsize) {
    Text.shiftleft();
    current = static_cast<short>(current - 1);
  }
  if (current < 0) current = 0;
  // A field of no cells keeps no text at all.
  if ((current < windowsize || windowsize == 0) && Text.len() >= windowsize)
    Text.splice(windowsize, Text.len());

  if (Pressed()) {
    mouse_cursor_off();
    Draw(nullptr);
    setcolor(TextColor == 12 ? 11 : 12);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
    const int shown = current < Text.len() ? current : Text.len();
    char* before = Text.subchrs(0, shown);
    const int x = frLeft + padding + (before != nullptr ? textwidth(before) : 0);
    delete[] before;
    outtextxy(x, frTop + padding, "_");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    UnPress();
    mouse_cursor_on();
  }
}

char* Slate::value() {
  if (Text.get() == nullptr) Text.set("");
  Text.fit();
  return Text.get();
}

int Slate::GetTextColor() { return TextColor; }
