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
    msg.DrawColor = static_cast<short>(GetColor());
    Press();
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
  const int pots = counter - 1;  // the last child is the indicator
  for (int i = 0; i < pots; ++i)
    if (mybuttons[i]->U(msg.mouseH, msg.mouseV)) mybuttons[i]->MessageHandler(msg);
  ShowColour(msg.DrawColor);
}

// The indicator's colour is the colour shown, so the white mark is on that
// colour's pot (none at start, when the indicator is black and no pot is
// marked).
void PALETTE::ShowColour(int colour) {
  const int pots = counter - 1;
  if (pots < 0) return;
  Button* indicator = mybuttons[pots];
  const int shown = indicator->GetColor();
  if (shown == colour) return;
  mouse_cursor_off();
  if (shown >= 0 && shown < pots) mybuttons[shown]->Outline(1, 0, nullptr);
  if (colour >= 0 && colour < pots) mybuttons[colour]->Outline(15, 0, nullptr);
  indicator->ChangeColor(colour);
  rect clip = bounds();
  indicator->Draw(&clip);
  indicator->Outline(0, 0, nullptr);
  mouse_cursor_on();
}
