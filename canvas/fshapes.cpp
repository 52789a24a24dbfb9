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

namespace {

struct KindTag {
  char first;
  char second;  // 0: any
  ObjectKind kind;
};

constexpr KindTag kKindTags[] = {
    {'e', 'e', ObjectKind::Ellipse},   {'e', 'f', ObjectKind::FullEllipse},
    {'r', 'e', ObjectKind::Rectangle}, {'r', 'f', ObjectKind::FullRectangle},
    {'l', 0, ObjectKind::Line},        {'s', 0, ObjectKind::Text},
};

}  // namespace

ObjectKind kind_of_name(const char* name) {
  if (name[0] == '\0' || name[1] == '\0' || name[2] == '\0' || name[3] == '\0')
    return ObjectKind::None;
  for (const KindTag& t : kKindTags) {
    if (t.first == name[3] && (t.second == 0 || t.second == name[4])) return t.kind;
  }
  return ObjectKind::None;
}

ObjectKind kind_of(const Button* object) { return kind_of_name(object->frName); }

Button* make_object(const ObjectPlan& s, rect* bounds) {
  switch (s.kind) {
    case ObjectKind::Line:
      return new Line(s.top, s.left, s.right, s.bottom, s.color, bounds);
    case ObjectKind::Rectangle:
      return new Rectangle(s.top, s.left, s.right, s.bottom, s.color, bounds);
    case ObjectKind::FullRectangle:
      return new Full_Rectangle(s.top, s.left, s.right, s.bottom, s.color, bounds);
    case ObjectKind::Ellipse:
      return new Ellipse(s.top, s.left, s.right, s.bottom, s.color, bounds);
    case ObjectKind::FullEllipse:
      return new Full_Ellipse(s.top, s.left, s.right, s.bottom, s.color, bounds);
    case ObjectKind::Text:
      return new Slate(s.top, s.left, s.text != nullptr ? s.text : "", s.color, s.backcolor, 1, 3,
                       bounds);
    case ObjectKind::None:
      break;
  }
  return nullptr;
}

bool reshape_object(Button& object, int i1, int i2, int i3, int i4) {
  const ObjectKind kind = kind_of(&object);
  if (kind == ObjectKind::Text || kind == ObjectKind::None) return false;
  Button* model = make_object(ObjectPlan{kind, i1, i2, i3, i4, object.GetColor()});
  if (model == nullptr) return false;
  object.frTop = model->frTop;
  object.frLeft = model->frLeft;
  object.frRight = model->frRight;
  object.frBottom = model->frBottom;
  object.tl = model->tl;
  object.br = model->br;
  delete model;
  return true;
}

// ---- line directions ----
//
// On each axis a line either spans its box from edge to edge, one way or the
// other, or, when it was narrower than 3 pixels and its box was widened, runs
// 0, 1 or 2 pixels from the box's near edge. Per axis that is a flip bit and
// an extent code (0: edge to edge, 1 to 3: an extent of 0 to 2); the six bits
// pick one of 64 characters, the first of which is the tag every line had.

namespace {

constexpr char kDirections[] = "ijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh+-";
static_assert(sizeof kDirections - 1 == 64, "one character for each of the six bits' values");

struct AxisCode {
  bool ok;
  int flip;    // the first end is the far one
  int extent;  // 0: edge to edge; 1..3: 0..2 pixels from the near edge
};

AxisCode encode_axis(int first, int second, int lo, int hi) {
  if (first == lo && second == hi) return {true, 0, 0};
  if (first == hi && second == lo) return {true, 1, 0};
  const int lower = first < second ? first : second;
  const int span = first < second ? second - first : first - second;
  if (lower == lo && span <= 2) return {true, first > second ? 1 : 0, span + 1};
  return {false, 0, 0};
}

void decode_axis(int flip, int extent, int lo, int hi, short& first, short& second) {
  const int far = extent == 0 ? hi : lo + extent - 1;
  first = static_cast<short>(flip ? far : lo);
  second = static_cast<short>(flip ? lo : far);
}

}  // namespace

char line_direction(const Button& line) {
  const AxisCode x = encode_axis(line.tl.h, line.br.h, line.frLeft, line.frRight);
  const AxisCode y = encode_axis(line.tl.v, line.br.v, line.frTop, line.frBottom);
  if (!x.ok || !y.ok) return kDirections[0];
  return kDirections[x.flip | y.flip << 1 | x.extent << 2 | y.extent << 4];
}

void set_line_direction(Button& line, char direction) {
  int code = 0;
  for (int i = 0; i < 64; ++i)
    if (kDirections[i] == direction) code = i;
  decode_axis(code & 1, (code >> 2) & 3, line.frLeft, line.frRight, line.tl.h, line.br.h);
  decode_axis((code >> 1) & 1, (code >> 4) & 3, line.frTop, line.frBottom, line.tl.v, line.br.v);
}
