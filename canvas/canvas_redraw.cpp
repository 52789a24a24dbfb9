// Full and partial redraws of the canvas's objects, and the picture the last
// one left, by which a drag step knows whether a partial redraw is exact.
#include "canvas/canvas_redraw.h"

#include <algorithm>
#include <cstring>

#include "canvas/canvas_tools.h"
#include "platform/graphics.h"

namespace canvas_tools {

namespace {

using Area = ObjectIndex::Box;

Area area_of(const rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Area box_of(const Frame* f) { return {f->frLeft, f->frTop, f->frRight, f->frBottom}; }

Area join(const Area& a, const Area& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Area cut(const Area& a, const Area& to) {
  return {std::max(a.left, to.left), std::max(a.top, to.top), std::min(a.right, to.right),
          std::min(a.bottom, to.bottom)};
}

bool overlap(const Area& a, const Area& b) { return !cut(a, b).empty(); }

// Only called with areas already cut to the canvas, which lies on the screen.
rect to_rect(const Area& a) {
  return {static_cast<short>(a.top), static_cast<short>(a.bottom), static_cast<short>(a.left),
          static_cast<short>(a.right)};
}

bool same_box(const rect& a, const rect& b) {
  return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

// A thin line's pixels lie between its end points; a thick one reaches one
// pixel further to each side.
Area line_extent(const Frame* f) {
  const Area ends{std::min(f->tl.h, f->br.h) - 1, std::min(f->tl.v, f->br.v) - 1,
                  std::max(f->tl.h, f->br.h) + 1, std::max(f->tl.v, f->br.v) + 1};
  return join(box_of(f), ends);
}

// The text starts inside the padding and need not end inside the box: a box
// cut at the screen edge keeps its size when the text is moved back in. The
// font is never drawn smaller than size 1.
Area text_extent(Slate* s) {
  const char* text = s->Text.get() != nullptr ? s->Text.get() : "";
  const long long size = std::max<short>(s->CharSize, 1);
  const long long width = 8 * size * static_cast<long long>(std::strlen(text));
  const long long left = s->frLeft + s->padding, top = s->frTop + s->padding;
  const long long right = std::min<long long>(left + width - 1, 1 << 20);
  const Area glyphs{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(top + 8 * size - 1)};
  return join(box_of(s), glyphs);
}

// Anything of a kind not known here may paint anywhere on the canvas.
constexpr Area kAnywhere{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};

Area extent_of(Button* object) {
  switch (object->frName[3]) {  // the type tag: characters 4 and 5 of the name
    case 'r':
    case 'e':
      return box_of(object);
    case 'l':
      return line_extent(object);
    case 's':
      if (Slate* s = dynamic_cast<Slate*>(object)) return text_extent(s);
      return kAnywhere;
    default:
      return kAnywhere;
  }
}

Area screen_area() { return {0, 0, getmaxx(), getmaxy()}; }

// Draws, in stacking order, every object that can paint inside the area,
// clipped to it; the area lies inside the canvas, and the index is current.
void repaint(CANVAS& canvas, const Area& area) {
  rect clip = to_rect(area);
  for (int slot : canvas.picture.index.meeting(area)) canvas.mybuttons[slot]->Draw(&clip);
  canvas.picture.pixels.refresh(area.left, area.top, area.right, area.bottom);
}

bool picture_unchanged(CANVAS& canvas) {
  return canvas.picture.objects == canvas.counter && canvas.picture.pixels.unchanged();
}

// The extents of all objects are worked out here, while every object is drawn
// anyway, so that a drag step need not look at every object again.
void index_objects(CANVAS& canvas) {
  canvas.picture.index.rebuild(getmaxx() + 1, getmaxy() + 1, canvas.mybuttons, canvas.counter,
                               extent_of, canvas.list_changes);
}

void remember_picture(CANVAS& canvas, rect& mybounds, bool objects_on_top) {
  canvas.picture.pixels.take(mybounds.left, mybounds.top, mybounds.right, mybounds.bottom);
  canvas.picture.objects_on_top = objects_on_top;
  canvas.picture.objects = canvas.counter;
  canvas.picture.held = nullptr;
}

}  // namespace

rect drawn_extent(Button* object) { return to_rect(cut(extent_of(object), screen_area())); }

void redraw_all(CANVAS& canvas, rect& mybounds) {
  for (int i = 0; i < canvas.counter; ++i) canvas.mybuttons[i]->Draw(&mybounds);
  remember_picture(canvas, mybounds, true);
  index_objects(canvas);
}

// The index must know every object where it is: a list changed since it was
// built (a load, an undo) calls for a full redraw, which builds it anew.
MoveStep begin_move(CANVAS& canvas, Button* object, bool box_erase) {
  ObjectIndex& index = canvas.picture.index;
  const bool current = canvas.picture.objects_on_top && picture_unchanged(canvas) &&
                       index.matches(canvas.list_changes, canvas.counter);
  const int slot = current ? index.slot_of(canvas.mybuttons, canvas.counter, object) : -1;
  return {current && slot >= 0, drawn_extent(object), object->bounds(), box_erase, slot};
}

void finish_move(CANVAS& canvas, rect& mybounds, const MoveStep& step, Button* object) {
  if (!step.picture_current) {
    redraw_all(canvas, mybounds);
  } else {
    canvas.picture.index.update(step.slot, extent_of(object));
    const Area inside = area_of(mybounds);
    const Area before = cut(area_of(step.before), inside);
    const Area after = cut(area_of(drawn_extent(object)), inside);
    // Two overlapping areas are painted as one, so no object is drawn twice.
    if (overlap(before, after)) {
      repaint(canvas, join(before, after));
    } else {
      if (!before.empty()) repaint(canvas, before);
      if (!after.empty()) repaint(canvas, after);
    }
  }
  // Once the box it now stands on has been erased, a further step to the same
  // place would repaint the same pixels.
  canvas.picture.held = step.box_erase ? object : nullptr;
  canvas.picture.held_box = step.box;
}

bool step_already_shown(CANVAS& canvas, Button* object, int top, int left) {
  if (canvas.picture.held != object) return false;
  if (object->frTop != top || object->frLeft != left) return false;
  return same_box(canvas.picture.held_box, object->bounds()) && picture_unchanged(canvas);
}

void remember_stamp(CANVAS& canvas, Button* object, rect& mybounds) {
  remember_picture(canvas, mybounds, false);
  canvas.picture.held = object;
  canvas.picture.held_box = object->bounds();
}

}  // namespace canvas_tools
