// Redrawing the canvas's objects after one of them moved. Internal to the canvas.
//
// Objects paint fixed colours over fixed pixels, so drawing all of them in
// stacking order leaves every pixel an object covers in the colour of its top
// object, and every other pixel as it was. When nothing but objects has been
// drawn on the canvas since the last such redraw, that already holds outside
// the area a moved object left and the area it came to; repainting only the
// objects there, clipped to it, gives exactly the pixels of redrawing all.
// Anything else drawn in between (a stroke, a fill, a stamp trail, a prompt)
// shows as a change of the remembered picture, and then all objects are drawn.
#pragma once
#include "canvas/canvas.h"

namespace canvas_tools {

// A rectangle holding every pixel the object's Draw can paint: its box, and for
// a line its end points, for a text its whole string.
rect drawn_extent(Button* object);

// How a move of one object began: whether the canvas still showed the last
// redraw's picture, where the object was drawn and whether its box is erased.
struct MoveStep {
  bool picture_current;
  rect before;     // the object's drawn extent before the move
  rect box;        // its box before the move
  bool box_erase;  // the step erases the whole box (not only the shape)
  int slot;        // the object's place in the stack, when the picture is current
};

// Call before erasing the object.
MoveStep begin_move(CANVAS& canvas, Button* object, bool box_erase);
// Call once the object is erased and moved: repaints the objects over the area
// it left and the area it came to, or every object when the canvas no longer
// showed the last redraw's picture.
void finish_move(CANVAS& canvas, rect& mybounds, const MoveStep& step, Button* object);

// A drag step of `object` to the given top-left corner would change nothing:
// the object is there, the last step already handled it there, and nothing has
// been drawn on the canvas since.
bool step_already_shown(CANVAS& canvas, Button* object, int top, int left);

// Remembers a stamp of `object` where it now is, drawn outside any redraw: the
// canvas's pixels no longer show every object on top of everything else.
void remember_stamp(CANVAS& canvas, Button* object, rect& mybounds);

}  // namespace canvas_tools
