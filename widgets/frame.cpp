// Frame: geometry, validation against the screen, and clipped drawing.
#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "widgets/frames1.h"
#include "widgets/viewport_scope.h"

Frame::Frame(int top, int left, int right, int bottom, int Color)
    : Frame(top, left, right, bottom, Color, "fm") {}

Frame::Frame(int top, int left, int right, int bottom, int Color, const char* name)
    : frUnder(nullptr) {
  // The raw corners are kept so that a shape can tell which way it was drawn.
  tl.h = static_cast<short>(left);
  tl.v = static_cast<short>(top);
  br.h = static_cast<short>(right);
  br.v = static_cast<short>(bottom);
  CheckCoOrds(top, left, right, bottom);
  CheckColor(Color);
  frTop = static_cast<short>(top);
  frLeft = static_cast<short>(left);
  frRight = static_cast<short>(right);
  frBottom = static_cast<short>(bottom);
  frColor = static_cast<short>(Color);
  frName[0] = '\0';
  SetName(name);
}

// Every field is listed: a field added to Frame is copied here too.
Frame::Frame(const Frame& other)
    : frTop(other.frTop),
      frLeft(other.frLeft),
      frRight(other.frRight),
      frBottom(other.frBottom),
      frColor(other.frColor),
      frUnder(nullptr),
      tl(other.tl),
      br(other.br) {
  std::memcpy(frName, other.frName, sizeof frName);
}

Frame::~Frame() { delete[] frUnder; }

void Frame::SetName(const char* name) {
  if (name == nullptr) name = "";
  std::strncpy(frName, name, 8);
  frName[8] = '\0';
}

// The two axes are deliberately handled in a different order; frames on
// screen and in stored files depend on exactly these results.
void Frame::CheckCoOrds(int& top, int& left, int& right, int& bottom) {
  const int maxx = getmaxx();
  const int maxy = getmaxy();
  int t;
  if (right < left) {
    t = right;
    right = left;
    left = t;
  }
  if (bottom < top) {
    t = bottom;
    bottom = top;
    top = t;
  }

  if (left >= maxx) left = maxx - 1;
  if (left <= 0) left = 1;
  if (right == left) right = left + 1;
  if (right <= 0) right = 1;
  if (right >= maxx) right = maxx;

  // A top edge on or below the last row only comes from damaged files; the
  // steps below would then leave the top below the bottom, so bound it first.
  if (top >= maxy) top = maxy - 1;
  if (bottom >= maxy) bottom = maxy - 1;
  if (top <= 0) top = 1;
  if (bottom <= 0) bottom = 1;
  if (bottom == top) bottom = top + 1;
  if (bottom >= maxy) bottom = maxy;
}

int Frame::CheckColor(int& Color) {
  if (Color > getmaxcolor()) {
    Color = getmaxcolor();
    return 2;
  }
  if (Color < 0) {
    Color = 0;
    return -1;
  }
  return 0;
}

void Frame::ReSize(int newBottom, int newRight, rect* Bounds) {
  int top = frTop;
  int left = frLeft;
  CheckCoOrds(top, left, newRight, newBottom);
  frTop = static_cast<short>(top);
  frLeft = static_cast<short>(left);
  frBottom = static_cast<short>(newBottom);
  frRight = static_cast<short>(newRight);
}

rect whole_screen_area() {
  return rect{1, static_cast<short>(getmaxy() - 1), 1, static_cast<short>(getmaxx())};
}

bool area_holds(const rect& area, int width, int height) {
  return width >= 1 && height >= 1 && width <= area.right - area.left + 1 &&
         height <= area.bottom - area.top + 1;
}

namespace {

bool fits_at(const rect& area, int left, int top, int szh, int szv) {
  return left >= area.left && top >= area.top && left + szh <= area.right &&
         top + szv <= area.bottom;
}

}  // namespace

// Cutting a picture at the area's edge would lose its right or bottom part at
// the next save, so a picture that does not fit where the frame is moves, and
// one that fits nowhere is not taken.
bool Frame::TakeSize(int szh, int szv, const point* stored, const rect& area) {
  // A frame is at least two pixels each way, however small the picture.
  szh = std::max(szh, 1);
  szv = std::max(szv, 1);
  if (!area_holds(area, szh + 1, szv + 1)) return false;
  int left = frLeft;
  int top = frTop;
  if (!fits_at(area, left, top, szh, szv)) {
    if (stored != nullptr && fits_at(area, stored->h, stored->v, szh, szv)) {
      left = stored->h;
      top = stored->v;
    } else {
      left = std::max<int>(area.left, std::min(left, area.right - szh));
      top = std::max<int>(area.top, std::min(top, area.bottom - szv));
    }
  }
  if (left == frLeft && top == frTop && frRight - frLeft == szh && frBottom - frTop == szv)
    return true;
  frLeft = static_cast<short>(left);
  frTop = static_cast<short>(top);
  ReSize(top + szv, left + szh, nullptr);
  return true;
}

void Frame::Move(int newTop, int newLeft) {
  const int dh = newLeft - frLeft;
  const int dv = newTop - frTop;
  // The corners go with the box, so a line keeps its shape and direction
  // wherever it moves, also one narrower than the box it was widened to.
  tl.h = static_cast<short>(tl.h + dh);
  tl.v = static_cast<short>(tl.v + dv);
  br.h = static_cast<short>(br.h + dh);
  br.v = static_cast<short>(br.v + dv);
  frRight = static_cast<short>(frRight + dh);
  frBottom = static_cast<short>(frBottom + dv);
  frTop = static_cast<short>(newTop);
  frLeft = static_cast<short>(newLeft);
}

void Frame::Position(int& top, int& left) {
  top = frTop;
  left = frLeft;
}

void Frame::Size(int& bottom, int& right) {
  bottom = frBottom;
  right = frRight;
}

rect Frame::bounds() {
  rect r;
  r.top = frTop;
  r.bottom = frBottom;
  r.left = frLeft;
  r.right = frRight;
  return r;
}

int Frame::U(int x, int y) {
  return (frLeft < x && x < frRight && frTop < y && y < frBottom) ? 1 : 0;
}

int Frame::GetColor() { return frColor; }

void Frame::ChangeColor(int newcol) {
  if (newcol >= 0 && newcol <= getmaxcolor()) frColor = static_cast<short>(newcol);
}

// Clipped drawing leaves clipping off afterwards, whatever it was: callers
// rely on that.
void Frame::Draw(rect* cliprect) {
  setfillstyle(SOLID_FILL, frColor);
  const ViewportScope view(cliprect, ClipAfter::Off);
  bar(frLeft - view.offh, frTop - view.offv, frRight - view.offh, frBottom - view.offv);
}

void Frame::Outline(int BorderColor, int XorP, rect* cliprect) {
  const int envcolor = getcolor();
  CheckColor(BorderColor);
  setcolor(BorderColor);
  setwritemode(XorP != 0 ? XOR_PUT : COPY_PUT);
  const ViewportScope view(cliprect, ClipAfter::Off);
  rectangle(frLeft - view.offh, frTop - view.offv, frRight - view.offh, frBottom - view.offv);
  setcolor(envcolor);
  setwritemode(COPY_PUT);
}

void Frame::Flicker() {
  Outline(15, 1, nullptr);
  Outline(15, 1, nullptr);
}
