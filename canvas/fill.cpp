// Flood fill of the canvas: spreads over every colour but black, and never
// past the canvas edge.
#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "shell/mouse.h"

void CANVAS::Fill(int x, int y, int color) {
  setfillstyle(SOLID_FILL, color);
  const rect r = bounds();
  viewporttype view;
  getviewsettings(&view);
  // The seed becomes relative to the canvas once the canvas is the viewport.
  x -= r.left - view.left;
  y -= r.top - view.top;
  setviewport(r.left, r.top, r.right, r.bottom, 1);
  // Black is the border colour, so a black fill could change nothing.
  if (color != 0) {
    mouse_cursor_off();
    floodfill(x, y, 0);
    mouse_cursor_on();
  }
  setviewport(view.left, view.top, view.right, view.bottom, 1);
}
