// The colour palette: sixteen colour pots in a row and an indicator button
// that shows the current drawing colour.
#include "message/mouse.h"
#include "widgets/frames1.h"

ColorPot::ColorPot(int top, int left, int right, int bottom, int Color, rect* Bounds)
    : Button(top, left, right, bottom, Color, Bounds) {}

// A pot acts once per press: it stays pressed until a poll over it shows no
// button down, so holding the button or dragging off it chooses nothing more.
void ColorPot::MessageHandler(Message& msg) {
  if (msg.mouseButton != 0 && !Pressed()) {
    mouse_cursor_off();
    const int c = GetColor();
    if (c != msg.DrawColor) {
      Outline(15, 0, nullptr);
      msg.DrawColor = static_cast<short>(c);
    }
    Press();
    mouse_cursor_on();
  } else if (msg.mouseButton == 0 && Pressed()) {
    UnPress();
  }
}

PALETTE::PALETTE(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds)
    : ButtonContainer(nTop, nLeft, nRight, nBottom, nColor, Bounds) {
  Draw(nullptr);
  Outline(15, 0, nullptr);
  rect clip = bounds();
  int x = nLeft + 4;
  // A pot's index is its colour, so the palette stops at a child it could not
  // add rather than shift the ones after it.
  for (int i = 0; i < 16; ++i) {
    ColorPot* pot = new ColorPot(nTop + 4, x, x + 28, nBottom - 4, i);
    if (!add(pot)) return;
    pot->Draw(&clip);
    pot->Outline(1, 0, nullptr);
    x += 32;
  }
  x += 10;
  Button* indicator = new Button(nTop + 4, x, x + 28, nBottom - 4, 0);
  if (!add(indicator)) return;
  indicator->Draw(&clip);
  indicator->Outline(1, 0, nullptr);
}

void PALETTE::MessageHandler(Message& msg) {
  const int old = msg.DrawColor;
  const int pots = counter - 1;  // the last child is the indicator
  for (int i = 0; i < pots; ++i) {
    if (mybuttons[i]->U(msg.mouseH, msg.mouseV)) mybuttons[i]->MessageHandler(msg);
    // The previous colour's pot loses its white mark; drawing it again on a
    // later pass puts the same pixels down and is harmless.
    if (msg.DrawColor != old && old >= 0 && old < pots) mybuttons[old]->Outline(1, 0, nullptr);
  }
  if (pots < 0) return;
  Button* indicator = mybuttons[pots];
  if (indicator->GetColor() != msg.DrawColor) {
    indicator->ChangeColor(msg.DrawColor);
    rect clip = bounds();
    indicator->Draw(&clip);
    indicator->Outline(0, 0, nullptr);
  }
}
