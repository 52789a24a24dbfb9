// Draft-mode editing: delete, line objects, move, recolour and restacking
// (reshaping from the handles is canvas_handles.cpp).
// Erasing never restores what lay under an object; every edit is followed by
// a redraw of all objects, or of those where a move changed the picture when
// that gives the same pixels (canvas_redraw.h).
#include "canvas/canvas_redraw.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"

namespace canvas_tools {

namespace {

// First object under the point, searching upward from index `from`; -1 if none.
int bottommost(CANVAS& canvas, int x, int y, int from = 0) {
  for (int k = from; k < canvas.counter; ++k) {
    if (canvas.mybuttons[k]->U(x, y)) return k;
  }
  return -1;
}

}  // namespace

// The bottom object under the point goes, not the one seen on top.
void delete_bottommost(CANVAS& canvas, Message& msg, rect& mybounds) {
  const int k = bottommost(canvas, msg.mouseH, msg.mouseV);
  if (k < 0) return;
  box_erase(canvas, canvas.mybuttons[k], mybounds);
  canvas.drop(k);
  redraw_all(canvas, mybounds);
}

// A line object keeps the press point and the release point as its ends.
void add_line_object(CANVAS& canvas, Message& msg, rect& mybounds) {
  add_from_press_to_release(canvas, msg, mybounds, ObjectKind::Line);
}

// Each drag message wipes the object's whole box, moves it and repaints the
// objects, so whatever pixels the box passes over are lost. A message at a
// place already handled changes nothing and draws nothing.
void select_and_drag(CANVAS& canvas, Message& msg, rect& mybounds) {
  // A press on a handle reshapes instead: the drag shows the new box only.
  if (canvas.at_press) canvas.reshape.active = start_reshape(canvas, msg);
  if (canvas.reshape.active) {
    reshape_band(canvas, msg);
    return;
  }
  select_topmost(canvas, msg, mybounds);
  if (!has_selection(canvas, msg)) return;
  Button* object = canvas.mybuttons[msg.SelectedObject];
  const int top = msg.mouseV - canvas.offset.v, left = msg.mouseH - canvas.offset.h;
  if (step_already_shown(canvas, object, top, left)) return;
  const MoveStep step = begin_move(canvas, object, true);
  const int tempcol = object->GetColor();
  box_erase(canvas, object, mybounds);
  object->ChangeColor(tempcol);
  object->Move(top, left);
  finish_move(canvas, mybounds, step, object);
}

void release_move(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (canvas.reshape.active)
    finish_reshape(canvas, msg, mybounds);
  else
    put_down(canvas, msg, mybounds);
}

// Every object under the point takes the drawing colour, not only the top one.
void recolour(CANVAS& canvas, Message& msg, rect& mybounds) {
  for (int k = 0; k < canvas.counter; ++k) {
    Button* b = canvas.mybuttons[k];
    if (!b->U(msg.mouseH, msg.mouseV)) continue;
    b->ChangeColor(msg.DrawColor);
    b->Draw(&mybounds);
  }
}

// The bottommost object under the point swaps places with the top object.
void raise_object(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (canvas.counter <= 0) return;
  const int k = bottommost(canvas, msg.mouseH, msg.mouseV);
  if (k < 0) return;
  const int top = canvas.counter - 1;
  Button* temp = canvas.mybuttons[top];
  canvas.mybuttons[top] = canvas.mybuttons[k];
  canvas.mybuttons[k] = temp;
  redraw_all(canvas, mybounds);
}

// The lowest object under the point above the bottom one swaps places with
// the bottom object; the bottom object itself is never looked at.
void lower_object(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (canvas.counter <= 0) return;
  const int k = bottommost(canvas, msg.mouseH, msg.mouseV, 1);
  if (k < 0) return;
  Button* temp = canvas.mybuttons[0];
  canvas.mybuttons[0] = canvas.mybuttons[k];
  canvas.mybuttons[k] = temp;
  redraw_all(canvas, mybounds);
}

}  // namespace canvas_tools
