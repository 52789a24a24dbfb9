// Flood fill of the canvas: spreads over every colour but black, or over the
// clicked colour only, and never past the canvas edge.
#include "canvas/canvas.h"
#include "message/mouse.h"
#include "platform/graphics.h"
#include "widgets/viewport_scope.h"

void CANVAS::Fill(int x, int y, int color) {
  setfillstyle(SOLID_FILL, color);
  // The fill has always left clipping on after it; nothing after it draws
  // unclipped, so that stays as it is.
  const ViewportScope view(bounds(), ClipAfter::On);
  // The seed becomes relative to the canvas once the canvas is the viewport.
  x -= view.offh;
  y -= view.offv;
  // Black is the border colour, so a black fill could change nothing.
  if (color != 0) {
    mouse_cursor_off();
    floodfill(x, y, 0);
    mouse_cursor_on();
  }
}

void CANVAS::FillOneColour(int x, int y, int color) {
  setfillstyle(SOLID_FILL, color);
  // As Fill leaves it, so the two fills leave the same state behind.
  const ViewportScope view(bounds(), ClipAfter::On);
  mouse_cursor_off();
  fillcolourarea(x - view.offh, y - view.offv);
  mouse_cursor_on();
}
