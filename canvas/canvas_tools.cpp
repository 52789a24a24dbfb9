// The tool table and the drawing tools: freehand strokes, lines, the rubber
// band, the four shape tools and fill.
#include "canvas/canvas_tools.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "canvas/fshapes.h"
#include "message/mouse.h"
#include "platform/graphics.h"
#include "widgets/viewport_scope.h"

namespace canvas_tools {

// One row per tool, in the order of TOOL; the columns are the modes PAINT,
// DRAFT and ICON_DESIGN. Icon design draws like paint mode, lines included,
// and a draft panel's tool draws there as the paint tool of its slot does.
constexpr ToolRow kToolTable[kTools] = {
    {TOOL_FREEHAND, {stroke_step, nullptr, stroke_step}, {nullptr, nullptr, nullptr}, true},
    // In draft mode lines become Line objects.
    {TOOL_LINES,
     {rubber_band, rubber_band, rubber_band},
     {line_to_release, add_line_object, line_to_release},
     true},
    // The shape tools, alike in every mode; the dotted box hides the pointer
    // itself, and the canvas the new object's drawing.
    {TOOL_RECTS,
     {rubber_band, rubber_band, rubber_band},
     {add_rectangle, add_rectangle, add_rectangle},
     false},
    {TOOL_BARS,
     {rubber_band, rubber_band, rubber_band},
     {add_full_rectangle, add_full_rectangle, add_full_rectangle},
     false},
    {TOOL_ELLIPSES,
     {rubber_band, rubber_band, rubber_band},
     {add_ellipse, add_ellipse, add_ellipse},
     false},
    {TOOL_DISCS,
     {rubber_band, rubber_band, rubber_band},
     {add_full_ellipse, add_full_ellipse, add_full_ellipse},
     false},
    {TOOL_TEXT,
     {text_prompt, text_prompt, text_prompt},
     {place_text, place_text, place_text},
     false},
    {TOOL_COPY,
     {copy_band, copy_band, copy_band},
     {copy_selected, copy_selected, copy_selected},
     false},
    {TOOL_OBJBRUSH,
     {select_and_stamp, nullptr, select_and_stamp},
     {put_down, nullptr, put_down},
     true},
    {TOOL_FILL, {nullptr, nullptr, nullptr}, {fill_release, nullptr, fill_release}, true},
    // The draft tools.
    {TOOL_DELETE, {nullptr, nullptr, stroke_step}, {nullptr, delete_bottommost, nullptr}, true},
    {TOOL_MOVE,
     {nullptr, select_and_drag, select_and_stamp},
     {nullptr, release_move, put_down},
     true},
    {TOOL_RECOLOUR, {nullptr, nullptr, nullptr}, {nullptr, recolour, fill_release}, true},
    {TOOL_RAISE, {nullptr, nullptr, nullptr}, {nullptr, raise_object, nullptr}, true},
    {TOOL_LOWER, {nullptr, nullptr, nullptr}, {nullptr, lower_object, nullptr}, true},
};

static_assert(std::size(kToolTable) == NUM_OF_TOOLS, "one row per tool");

// The cells where a press made with the right button ends otherwise than one
// made with the left. The fill tool then fills only the clicked colour, in
// every mode where it fills (in icon design the draft panel's slot fills as
// well); in draft mode that slot recolours with either button.
struct RightButtonCell {
  TOOL tool;
  MODE mode;
  Action release;
};
constexpr int kRightButton = 2;
constexpr RightButtonCell kRightButtonCells[] = {
    {TOOL_FILL, PAINT, fill_one_colour_release},
    {TOOL_FILL, ICON_DESIGN, fill_one_colour_release},
    {TOOL_RECOLOUR, ICON_DESIGN, fill_one_colour_release},
};

constexpr bool keyed_by_tool() {
  for (int t = 0; t < kTools; ++t)
    if (kToolTable[t].tool != t) return false;
  return true;
}
static_assert(keyed_by_tool(), "the rows in the order of TOOL");

namespace {
bool in_table(int tool, int mode) {
  return tool >= 0 && tool < kTools && mode >= 0 && mode < kModes;
}
}  // namespace

Action down_action(int tool, int mode) {
  return in_table(tool, mode) ? kToolTable[tool].down[mode] : nullptr;
}

Action release_action(int tool, int mode) {
  return in_table(tool, mode) ? kToolTable[tool].release[mode] : nullptr;
}

Action release_action(int tool, int mode, int button) {
  if (button == kRightButton)
    for (const RightButtonCell& cell : kRightButtonCells)
      if (cell.tool == tool && cell.mode == mode) return cell.release;
  return release_action(tool, mode);
}

void run_action(Action action, int tool, CANVAS& canvas, Message& msg, rect& mybounds) {
  const bool hide = tool >= 0 && tool < kTools && kToolTable[tool].hides_pointer;
  if (hide) mouse_cursor_off();
  action(canvas, msg, mybounds);
  if (hide) mouse_cursor_on();
}

bool has_selection(const CANVAS& canvas, const Message& msg) {
  return msg.SelectedObject >= 0 && msg.SelectedObject < canvas.counter;
}

void add_object(CANVAS& canvas, Button* object) { canvas.add(object); }

void box_erase(CANVAS& canvas, Button* object, rect& mybounds) {
  object->ChangeColor(canvas.frColor);
  object->Button::Draw(&mybounds);
}

namespace {

// Calls stamp(x, y) at every pixel of the straight way from (x0, y0) to
// (x1, y1), both ends included, one step along the longer axis at a time.
template <class Stamp>
void along_the_way(int x0, int y0, int x1, int y1, Stamp stamp) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  for (;;) {
    stamp(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The radius of the brush a thickness gives: 0 for the thin line, 1 for the
// 3-pixel stroke, the thickness itself from 2 on, never more than fits.
int brush_radius(const CANVAS& canvas, int thickness) {
  if (thickness < 1) return 0;
  return std::min(thickness, canvas.LargestBrush());
}

}  // namespace

// Thickness 0 draws a thin stroke, 1 a 3-pixel one, 2 or more a round brush of
// that radius. A brush is stamped at every pixel of the way from the last
// position to the pointer, so a fast stroke is as solid as a slow one. Every
// stroke is clipped to the canvas.
void stroke_step(CANVAS& canvas, Message& msg, rect& mybounds) {
  setcolor(msg.DrawColor);
  const int from_h = getx(), from_v = gety();
  const int radius = brush_radius(canvas, msg.Thickness);
  {
    const ViewportScope clip(mybounds, ClipAfter::Off);
    if (radius == 0) {
      setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
      line(from_h - clip.offh, from_v - clip.offv, msg.mouseH - clip.offh, msg.mouseV - clip.offv);
    } else {
      setfillstyle(SOLID_FILL, msg.DrawColor);
      along_the_way(from_h, from_v, msg.mouseH, msg.mouseV, [&](int x, int y) {
        fillellipse(x - clip.offh, y - clip.offv, radius, radius);
      });
    }
  }
  moveto(msg.mouseH, msg.mouseV);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

namespace {

// Exclusive-or with white inverts every colour, so the box shows on any
// picture, and drawing it a second time takes it off exactly.
constexpr int kBandColour = 15;

// The box is clipped to the canvas: outside it the status line and the
// panels may be drawn over between two messages, which would spoil the
// second exclusive-or.
void draw_band(const rect& box, const rect& canvas) {
  mouse_cursor_off();
  viewporttype view;
  getviewsettings(&view);
  setviewport(canvas.left, canvas.top, canvas.right, canvas.bottom, 1);
  const int colour = getcolor();
  setcolor(kBandColour);
  setwritemode(XOR_PUT);
  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  rectangle(box.left - canvas.left, box.top - canvas.top, box.right - canvas.left,
            box.bottom - canvas.top);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setwritemode(COPY_PUT);
  setcolor(colour);
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  mouse_cursor_on();
}

bool same_box(const rect& a, const rect& b) {
  return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

}  // namespace

void show_band(CANVAS& canvas, const rect& box) {
  if (canvas.band.shown && same_box(canvas.band.box, box)) return;
  hide_band(canvas);
  draw_band(box, canvas.bounds());
  canvas.band = {true, box};
}

void hide_band(CANVAS& canvas) {
  if (!canvas.band.shown) return;
  draw_band(canvas.band.box, canvas.bounds());
  canvas.band.shown = false;
}

// The box from the press point to the pointer stays on the screen until the
// next message of the drag replaces it or the release takes it off.
void rubber_band(CANVAS& canvas, Message& msg, rect&) {
  show_band(canvas, rect{msg.oldV, msg.mouseV, msg.oldH, msg.mouseH});
}

// The copy's box: the selected object's box moved with the pointer, where
// the release will put the copy.
void copy_band(CANVAS& canvas, Message& msg, rect& mybounds) {
  select_topmost(canvas, msg, mybounds);
  if (!has_selection(canvas, msg)) return;
  Button* source = canvas.mybuttons[msg.SelectedObject];
  int top, left, bottom, right;
  source->Position(top, left);
  source->Size(bottom, right);
  const int dh = msg.mouseH - msg.oldH;
  const int dv = msg.mouseV - msg.oldV;
  show_band(canvas, rect{static_cast<short>(top + dv), static_cast<short>(bottom + dv),
                         static_cast<short>(left + dh), static_cast<short>(right + dh)});
}

// The line runs from the current position, which followed the mouse until the
// press, to the release point.
void line_to_release(CANVAS&, Message& msg, rect& mybounds) {
  setcolor(msg.DrawColor);
  const int from_h = getx(), from_v = gety();
  {
    const ViewportScope clip(mybounds, ClipAfter::Off);
    line(from_h - clip.offh, from_v - clip.offv, msg.mouseH - clip.offh, msg.mouseV - clip.offv);
  }
  moveto(msg.mouseH, msg.mouseV);
}

// The press and release points are two opposite corners; the shape normalises
// them into its box. The frame draws the new object.
void add_from_press_to_release(CANVAS& canvas, const Message& msg, rect& mybounds,
                               ObjectKind kind) {
  const ObjectPlan plan{kind, msg.oldV, msg.oldH, msg.mouseH, msg.mouseV, msg.DrawColor};
  Button* object = make_object(plan, &mybounds);
  if (object != nullptr) add_object(canvas, object);
}

void add_rectangle(CANVAS& canvas, Message& msg, rect& mybounds) {
  add_from_press_to_release(canvas, msg, mybounds, ObjectKind::Rectangle);
}

void add_full_rectangle(CANVAS& canvas, Message& msg, rect& mybounds) {
  add_from_press_to_release(canvas, msg, mybounds, ObjectKind::FullRectangle);
}

void add_ellipse(CANVAS& canvas, Message& msg, rect& mybounds) {
  add_from_press_to_release(canvas, msg, mybounds, ObjectKind::Ellipse);
}

void add_full_ellipse(CANVAS& canvas, Message& msg, rect& mybounds) {
  add_from_press_to_release(canvas, msg, mybounds, ObjectKind::FullEllipse);
}

void fill_one_colour_release(CANVAS& canvas, Message& msg, rect&) {
  canvas.FillOneColour(msg.mouseH, msg.mouseV, msg.DrawColor);
}

void fill_release(CANVAS& canvas, Message& msg, rect&) {
  canvas.Fill(msg.mouseH, msg.mouseV, msg.DrawColor);
}

}  // namespace canvas_tools
