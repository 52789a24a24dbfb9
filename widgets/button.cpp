// Button: a frame that receives the shared Message and remembers a press.
#include "message/mouse.h"
#include "platform/graphics.h"
#include "widgets/frames1.h"

Button::Button(int top, int left, int right, int bottom, int Color, rect* Bounds)
    : Frame(top, left, right, bottom, Color), State(0) {
  SetName("bt");
}

void Button::Draw(rect* cliprect) { Frame::Draw(cliprect); }

// While a button stays down over it, calls alternate between taking the
// drawing colour and releasing, so a held button blinks through its redraws.
void Button::MessageHandler(Message& msg) {
  if (msg.mouseButton != 0 && !Pressed()) {
    mouse_cursor_off();
    ChangeColor(msg.DrawColor);
    Draw(nullptr);
    Press();
    moveto(msg.mouseH, msg.mouseV);
    mouse_cursor_on();
  } else {
    UnPress();
  }
}

char* Button::value() { return nullptr; }

void Button::Press() { State = 1; }

void Button::UnPress() { State = 0; }

int Button::Pressed() { return State != 0 ? 1 : 0; }

bool Button::NewLeftPress(const Message& msg) {
  if (msg.mouseButton != 1 || !U(msg.mouseH, msg.mouseV)) return false;
  return msg.lastButton != 1 || !U(msg.lastH, msg.lastV);
}
