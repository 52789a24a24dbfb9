// Reshaping draft objects: the handles of the object under the pointer, the
// drag that moves one of them, and Shift's rule that keeps boxes square and
// lines straight.
#include <algorithm>
#include <cstdlib>

#include "canvas/canvas_redraw.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "message/mouse.h"
#include "platform/graphics.h"
#include "widgets/viewport_scope.h"

namespace canvas_tools {

namespace {

// A handle is a small square centred on its point; a press within it takes
// the handle.
constexpr int kHandleReach = 2;
// Exclusive-or with white shows on any colour and comes off exactly.
constexpr int kHandleColour = 15;

// Where an object's handles are: a line's two ends, first end first, or the
// corners of a box in the order top-left, top-right, bottom-left,
// bottom-right, so that handle 3 - i is opposite handle i. Texts have none.
int handle_points(Button* object, point at[4]) {
  switch (kind_of(object)) {
    case ObjectKind::Line:
      at[0] = object->tl;
      at[1] = object->br;
      return 2;
    case ObjectKind::Rectangle:
    case ObjectKind::FullRectangle:
    case ObjectKind::Ellipse:
    case ObjectKind::FullEllipse:
      at[0] = point{object->frLeft, object->frTop};
      at[1] = point{object->frRight, object->frTop};
      at[2] = point{object->frLeft, object->frBottom};
      at[3] = point{object->frRight, object->frBottom};
      return 4;
    default:
      return 0;
  }
}

bool is_line(Button* object) { return kind_of(object) == ObjectKind::Line; }

// The remembered handles still belong to the object at their index, where
// they were.
bool handles_current(CANVAS& canvas) {
  const CANVAS::Handles& h = canvas.handles;
  if (h.object < 0 || h.object >= canvas.counter) return false;
  point at[4];
  if (handle_points(canvas.mybuttons[h.object], at) != h.count) return false;
  for (int i = 0; i < h.count; ++i)
    if (at[i].h != h.at[i].h || at[i].v != h.at[i].v) return false;
  return true;
}

// The handle of the remembered ones under the point, or -1.
int handle_under(CANVAS& canvas, int x, int y) {
  if (!handles_current(canvas)) return -1;
  for (int i = 0; i < canvas.handles.count; ++i) {
    const point p = canvas.handles.at[i];
    if (std::abs(x - p.h) <= kHandleReach && std::abs(y - p.v) <= kHandleReach) return i;
  }
  return -1;
}

int topmost_under(CANVAS& canvas, int x, int y) {
  for (int k = canvas.counter - 1; k >= 0; --k)
    if (canvas.mybuttons[k]->U(x, y)) return k;
  return -1;
}

void draw_handles(CANVAS& canvas) {
  const rect box = canvas.bounds();
  mouse_cursor_off();
  const int colour = getcolor();
  setcolor(kHandleColour);
  setwritemode(XOR_PUT);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  {
    const ViewportScope clip(box, ClipAfter::Off);
    for (int i = 0; i < canvas.handles.count; ++i) {
      const int x = canvas.handles.at[i].h - clip.offh, y = canvas.handles.at[i].v - clip.offv;
      // Two nested outlines: a square with the object's own pixel in the middle.
      rectangle(x - kHandleReach, y - kHandleReach, x + kHandleReach, y + kHandleReach);
      rectangle(x - 1, y - 1, x + 1, y + 1);
    }
  }
  setwritemode(COPY_PUT);
  setcolor(colour);
  mouse_cursor_on();
}

// The inside of the canvas, where the pointer is held while it is pressed.
rect inside_of(CANVAS& canvas) {
  return rect{static_cast<short>(canvas.frTop + 1), static_cast<short>(canvas.frBottom - 1),
              static_cast<short>(canvas.frLeft + 1), static_cast<short>(canvas.frRight - 1)};
}

short clamped(int value, int low, int high) {
  return static_cast<short>(std::max(low, std::min(value, high)));
}

// Where the dragged handle is now: it keeps its offset from the pointer, on
// the canvas's inside, and under Shift's rule.
point moving_handle(CANVAS& canvas, const Message& msg, Button* object) {
  const rect inside = inside_of(canvas);
  point p{clamped(msg.mouseH + canvas.reshape.grab.h, inside.left, inside.right),
          clamped(msg.mouseV + canvas.reshape.grab.v, inside.top, inside.bottom)};
  if (msg.shift) p = constrained(canvas.reshape.fixed, p, is_line(object), inside);
  return p;
}

}  // namespace

point constrained(point anchor, point p, bool line, const rect& inside) {
  const int dx = p.h - anchor.h, dy = p.v - anchor.v;
  const int ax = std::abs(dx), ay = std::abs(dy);
  // Within 22.5 degrees of an axis a line lies along it (tan 22.5 = 0.414).
  if (line && ay * 1000 <= ax * 414) return point{p.h, anchor.v};
  if (line && ax * 1000 <= ay * 414) return point{anchor.h, p.v};
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int room_x = sx > 0 ? inside.right - anchor.h : anchor.h - inside.left;
  const int room_y = sy > 0 ? inside.bottom - anchor.v : anchor.v - inside.top;
  const int d = std::max(0, std::min({std::max(ax, ay), room_x, room_y}));
  return point{static_cast<short>(anchor.h + sx * d), static_cast<short>(anchor.v + sy * d)};
}

// The shape tools keep their box square from the press point; the lines tool
// keeps its line straight from where it starts: the current position in paint
// and icon mode, the press point in draft mode.
void constrain_pointer(CANVAS& canvas, Message& msg) {
  const int tool = msg.DrawingTool;
  const bool box = tool >= TOOL_RECTS && tool <= TOOL_DISCS;
  if (!box && tool != TOOL_LINES) return;
  point anchor{msg.oldH, msg.oldV};
  if (tool == TOOL_LINES && msg.mode != DRAFT)
    anchor = point{static_cast<short>(getx()), static_cast<short>(gety())};
  const point p =
      constrained(anchor, point{msg.mouseH, msg.mouseV}, tool == TOOL_LINES, inside_of(canvas));
  msg.mouseH = p.h;
  msg.mouseV = p.v;
}

bool start_reshape(CANVAS& canvas, Message& msg) {
  const int i = handle_under(canvas, msg.mouseH, msg.mouseV);
  if (i < 0) return false;
  const CANVAS::Handles& h = canvas.handles;
  CANVAS::Reshape& r = canvas.reshape;
  r.active = true;
  r.handle = i;
  r.fixed = h.count == 2 ? h.at[1 - i] : h.at[3 - i];
  r.grab =
      point{static_cast<short>(h.at[i].h - msg.mouseH), static_cast<short>(h.at[i].v - msg.mouseV)};
  msg.SelectedObject = static_cast<short>(h.object);
  return true;
}

// The dotted box from the handle that stays to the one dragged: the new box,
// or the box of the line's new ends.
void reshape_band(CANVAS& canvas, Message& msg) {
  if (!has_selection(canvas, msg)) return;
  const point p = moving_handle(canvas, msg, canvas.mybuttons[msg.SelectedObject]);
  const point f = canvas.reshape.fixed;
  show_band(canvas, rect{f.v, p.v, f.h, p.h});
}

// The object takes the geometry of one drawn from the handle that stays to
// where the dragged one is, a line keeping which end is its first. Its old box
// is erased and the objects repainted, as a move step does.
void finish_reshape(CANVAS& canvas, Message& msg, rect& mybounds) {
  canvas.reshape.active = false;
  if (!has_selection(canvas, msg)) return;
  Button* object = canvas.mybuttons[msg.SelectedObject];
  const point p = moving_handle(canvas, msg, object);
  const point f = canvas.reshape.fixed;
  const bool first_end_moves = is_line(object) && canvas.reshape.handle == 0;
  const point first = first_end_moves ? p : f, second = first_end_moves ? f : p;
  // A release where the handle already is changes nothing.
  point now[4];
  if (handle_points(object, now) > canvas.reshape.handle && p.h == now[canvas.reshape.handle].h &&
      p.v == now[canvas.reshape.handle].v)
    return;
  const MoveStep step = begin_move(canvas, object, true);
  const int tempcol = object->GetColor();
  box_erase(canvas, object, mybounds);
  object->ChangeColor(tempcol);
  reshape_object(*object, first.v, first.h, second.h, second.v);
  finish_move(canvas, mybounds, step, object);
  // The handles follow the object, so the pointer, on the handle it dragged,
  // still holds them.
  canvas.handles.object = msg.SelectedObject;
  canvas.handles.count = handle_points(object, canvas.handles.at);
}

}  // namespace canvas_tools

void CANVAS::ShowHandles(const Message& msg) {
  const bool wanted = msg.mode == DRAFT && msg.DrawingTool == TOOL_MOVE && !Pressed() &&
                      msg.mouseButton == 0 && U(msg.mouseH, msg.mouseV);
  if (!wanted) {
    handles.object = -1;
    return;
  }
  // The handles shown stay while the pointer is on one of them, also where it
  // has left the object's box; otherwise they are the topmost object's.
  if (canvas_tools::handle_under(*this, msg.mouseH, msg.mouseV) < 0) {
    handles.object = canvas_tools::topmost_under(*this, msg.mouseH, msg.mouseV);
    handles.count =
        handles.object < 0 ? 0 : canvas_tools::handle_points(mybuttons[handles.object], handles.at);
  }
  if (handles.count == 0) {
    handles.object = -1;
    return;
  }
  canvas_tools::draw_handles(*this);
  handles.shown = true;
}

bool CANVAS::HideHandles() {
  if (!handles.shown) return false;
  handles.shown = false;
  // Drawn where they were remembered: exclusive-or takes them off exactly,
  // even when the object has changed since.
  canvas_tools::draw_handles(*this);
  return true;
}

void CANVAS::RedrawHandles() {
  if (handles.shown || handles.object < 0 || handles.count == 0) return;
  canvas_tools::draw_handles(*this);
  handles.shown = true;
}
