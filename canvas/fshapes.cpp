// The canvas's geometric objects: lines, outline and filled rectangles, outline
// and filled ellipses. Each is a Button with a type tag and its own Draw.
#include "canvas/fshapes.h"

#include "platform/graphics.h"
#include "widgets/viewport_scope.h"

namespace {

// Centre and radii of the ellipse inscribed in a frame's box; odd extents are
// truncated, so the figure stops one pixel short of the far edges.
struct Inscribed {
  int x, y, xradius, yradius;
};

Inscribed inscribed(Frame& f) {
  int top, left, bottom, right;
  f.Position(top, left);
  f.Size(bottom, right);
  Inscribed e;
  e.xradius = (right - left) / 2;
  e.yradius = (bottom - top) / 2;
  e.x = left + e.xradius;
  e.y = top + e.yradius;
  return e;
}

}  // namespace

Line::Line(int i1, int i2, int i3, int i4, int i5, rect* Bounds)
    : Button(i1, i2, i3, i4, i5, Bounds) {
  SetName("li");
  // A thin line's box would be too narrow for the strict hit test, so it is
  // widened; the end points stay where they were given. The second step
  // starts again from the first box's right edge, so a line that is both
  // narrow and short only ends up taller.
  const rect me = bounds();
  if (me.right - me.left < 3) ReSize(me.bottom, me.right + 3);
  if (me.bottom - me.top < 3) ReSize(me.bottom + 3, me.right);
}

void Line::Draw(rect* cliprect) {
  setcolor(frColor);
  const ViewportScope scope(cliprect, ClipAfter::Off);
  line(tl.h - scope.offh, tl.v - scope.offv, br.h - scope.offh, br.v - scope.offv);
}

Rectangle::Rectangle(int i1, int i2, int i3, int i4, int i5, rect* Bounds)
    : Button(i1, i2, i3, i4, i5, Bounds) {
  SetName("re");
}

void Rectangle::Draw(rect* cliprect) { Outline(frColor, 0, cliprect); }

Full_Rectangle::Full_Rectangle(int i1, int i2, int i3, int i4, int i5, rect* Bounds)
    : Button(i1, i2, i3, i4, i5, Bounds) {
  SetName("rf");
}

Ellipse::Ellipse(int i1, int i2, int i3, int i4, int i5, rect* Bounds)
    : Button(i1, i2, i3, i4, i5, Bounds) {
  SetName("ee");
}

void Ellipse::Draw(rect* cliprect) {
  const Inscribed e = inscribed(*this);
  setcolor(frColor);
  const ViewportScope scope(cliprect, ClipAfter::Off);
  ellipse(e.x - scope.offh, e.y - scope.offv, 0, 360, e.xradius, e.yradius);
}

Full_Ellipse::Full_Ellipse(int i1, int i2, int i3, int i4, int i5, rect* Bounds)
    : Button(i1, i2, i3, i4, i5, Bounds) {
  SetName("ef");
}

void Full_Ellipse::Draw(rect* cliprect) {
  const Inscribed e = inscribed(*this);
  setcolor(frColor);
  setfillstyle(SOLID_FILL, frColor);
  const ViewportScope scope(cliprect, ClipAfter::Off);
  fillellipse(e.x - scope.offh, e.y - scope.offv, e.xradius, e.yradius);
}
