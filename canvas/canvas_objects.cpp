// Tools that work on whole objects: text, copy and the object brush.
#include <cstring>
#include <new>

#include "canvas/canvas_redraw.h"
#include "canvas/canvas_tools.h"
#include "canvas/fshapes.h"
#include "message/mouse.h"
#include "platform/graphics.h"

namespace canvas_tools {

namespace {

constexpr int kNoColour = 99;
constexpr int kTextCells = 21;
constexpr int kTextPadding = 3;

// A text keeps as many characters as fit across the canvas, so that all of
// it can be seen once it is placed.
int longest_text(const CANVAS& canvas) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int cell = textwidth("M");
  const int room = canvas.frRight - canvas.frLeft + 1 - 2 * kTextPadding;
  return cell > 0 && room >= cell ? room / cell : 1;
}

}  // namespace

namespace {

// In draft mode a press on a text object retypes it: the prompt starts with
// its text, and Enter puts the new text in its place, the box following the
// new length; Escape, CANCEL or an empty answer keep it. The old box is
// erased and the objects repainted, as a move step does.
bool retype_text(CANVAS& canvas, Message& msg, rect& mybounds) {
  int k = canvas.counter - 1;
  while (k >= 0 && !canvas.mybuttons[k]->U(msg.mouseH, msg.mouseV)) --k;
  if (k < 0 || kind_of(canvas.mybuttons[k]) != ObjectKind::Text) return false;
  Slate* old = dynamic_cast<Slate*>(canvas.mybuttons[k]);
  if (old == nullptr) return false;
  canvas.text_retyped = true;

  dialogbox prompt("Enter text:", kTextCells, longest_text(canvas));
  prompt.Prefill(old->value());
  prompt.dialogbox::Draw(nullptr);
  prompt.dialogbox::MessageHandler(msg);
  if (!msg.answer.confirmed || msg.answer.text.empty()) return true;

  Slate* fresh =
      new (std::nothrow) Slate(old->frTop, old->frLeft, msg.answer.text.c_str(), old->TextColor,
                               old->frColor, old->CharSize, old->padding, &mybounds);
  if (fresh == nullptr) return true;
  fresh->SetName(old->frName);
  mouse_cursor_off();
  const MoveStep step = begin_move(canvas, old, true);
  box_erase(canvas, old, mybounds);
  canvas.mybuttons[k] = fresh;
  delete old;
  finish_move(canvas, mybounds, step, fresh);
  mouse_cursor_on();
  return true;
}

}  // namespace

// The new text takes as background the colour of the topmost object under the
// press point, or the canvas colour. The prompt is modal and returns with no
// button down, so the canvas's next message is the release that places it.
void text_prompt(CANVAS& canvas, Message& msg, rect& mybounds) {
  canvas.text_retyped = false;
  if (msg.mode == DRAFT && retype_text(canvas, msg, mybounds)) return;
  msg.BackColor = kNoColour;
  for (int i = 0; i < canvas.counter; ++i) {
    if (canvas.mybuttons[i]->U(msg.mouseH, msg.mouseV))
      msg.BackColor = static_cast<short>(canvas.mybuttons[i]->GetColor());
  }
  if (msg.BackColor == kNoColour) msg.BackColor = canvas.frColor;

  dialogbox* Tbox = new dialogbox("Enter text:", kTextCells, longest_text(canvas));
  Tbox->Draw(nullptr);
  Tbox->MessageHandler(msg);
  delete Tbox;
}

// A cancelled prompt places nothing; any text confirmed is placed as typed.
void place_text(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (canvas.text_retyped || !msg.answer.confirmed) return;
  add_object(canvas, new Slate(msg.oldV, msg.oldH, msg.answer.text.c_str(), msg.DrawColor,
                               msg.BackColor, 1, kTextPadding, &mybounds));
}

// Only the press chooses: a press that hits nothing selects nothing for the
// rest of its drag, and one that hits keeps its object to the release.
void select_topmost(CANVAS& canvas, Message& msg, rect&) {
  if (!canvas.at_press) return;
  for (int k = canvas.counter - 1; k >= 0; --k) {
    Button* b = canvas.mybuttons[k];
    if (!b->U(msg.mouseH, msg.mouseV)) continue;
    msg.SelectedObject = static_cast<short>(k);
    int top, left;
    b->Position(top, left);
    canvas.offset.h = static_cast<short>(msg.mouseH - left);
    canvas.offset.v = static_cast<short>(msg.mouseV - top);
    return;
  }
}

// The copy is the selected object's box shifted by the drag, made anew from
// its type tag. A line copy takes the source's end points shifted the same
// way, so it is the same line, moved; a text copy takes the source's
// background as its text colour and the drawing colour as its background.
void copy_selected(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (has_selection(canvas, msg)) {
    Button* s = canvas.mybuttons[msg.SelectedObject];
    int t, l, b, r;
    s->Position(t, l);
    s->Size(b, r);
    const int relH = msg.oldH - l;
    const int relV = msg.oldV - t;
    const int top = msg.mouseV - relV;
    const int left = msg.mouseH - relH;
    b = top + b - t;
    r = left + r - l;
    const int newcol = s->GetColor();

    const char* text = s->value();
    ObjectPlan plan{kind_of(s),   top, left, r, b, newcol, text != nullptr ? text : "",
                    msg.DrawColor};
    Button* copy = make_object(plan, &mybounds);
    if (copy != nullptr && plan.kind == ObjectKind::Line) {
      copy->tl =
          point{static_cast<short>(s->tl.h + left - l), static_cast<short>(s->tl.v + top - t)};
      copy->br =
          point{static_cast<short>(s->br.h + left - l), static_cast<short>(s->br.v + top - t)};
    }
    if (copy != nullptr) add_object(canvas, copy);
  }
  msg.SelectedObject = -1;
}

namespace {

// Moves the selected object so that the grabbed point stays under the mouse.
void follow_mouse(CANVAS& canvas, Message& msg, Button* object) {
  object->Move(msg.mouseV - canvas.offset.v, msg.mouseH - canvas.offset.h);
}

// Paints the object's own shape in the canvas colour and gives it back its
// colour. A text field fills its whole box, so its box is its shape; drawn
// recoloured it would change only its background and leave its letters.
void shape_erase(CANVAS& canvas, Button* object, rect& mybounds) {
  const int tempcol = object->GetColor();
  if (kind_of(object) == ObjectKind::Text) {
    box_erase(canvas, object, mybounds);
  } else {
    object->ChangeColor(canvas.frColor);
    object->Draw(&mybounds);
  }
  object->ChangeColor(tempcol);
}

}  // namespace

// Earlier images are not erased: dragging leaves a trail of stamps. A stamp
// where the last one was, with nothing drawn since, would change nothing.
void select_and_stamp(CANVAS& canvas, Message& msg, rect& mybounds) {
  select_topmost(canvas, msg, mybounds);
  if (!has_selection(canvas, msg)) return;
  Button* object = canvas.mybuttons[msg.SelectedObject];
  if (step_already_shown(canvas, object, msg.mouseV - canvas.offset.v,
                         msg.mouseH - canvas.offset.h))
    return;
  follow_mouse(canvas, msg, object);
  object->Draw(&mybounds);
  remember_stamp(canvas, object, mybounds);
}

// The object's own shape is painted over in the canvas colour where it was
// last drawn, then it goes to the release point and everything is painted
// again in stacking order (or only where it changed, canvas_redraw.h).
void put_down(CANVAS& canvas, Message& msg, rect& mybounds) {
  if (!has_selection(canvas, msg)) return;
  canvas.touched.add(msg.SelectedObject);
  Button* object = canvas.mybuttons[msg.SelectedObject];
  const MoveStep step = begin_move(canvas, object, false);
  shape_erase(canvas, object, mybounds);
  follow_mouse(canvas, msg, object);
  finish_move(canvas, mybounds, step, object);
  msg.SelectedObject = -1;
}

}  // namespace canvas_tools
