// The canvas's geometric objects. Each draws itself in its colour, clipped to
// the rectangle it is given; the constructors take (top, left, right, bottom,
// colour, bounds), the first point being (left, top) and the second (right, bottom).
#pragma once
#include "widgets/frames1.h"

class Line : public Button {
 public:
  Line(int i1, int i2, int i3, int i4, int i5, rect* Bounds = nullptr);
  void Draw(rect* cliprect) override;
};

class Rectangle : public Button {
 public:
  Rectangle(int i1, int i2, int i3, int i4, int i5, rect* Bounds = nullptr);
  void Draw(rect* cliprect) override;
};

class Full_Rectangle : public Button {
 public:
  Full_Rectangle(int i1, int i2, int i3, int i4, int i5, rect* Bounds = nullptr);
};

class Ellipse : public Button {
 public:
  Ellipse(int i1, int i2, int i3, int i4, int i5, rect* Bounds = nullptr);
  void Draw(rect* cliprect) override;
};

class Full_Ellipse : public Button {
 public:
  Full_Ellipse(int i1, int i2, int i3, int i4, int i5, rect* Bounds = nullptr);
  void Draw(rect* cliprect) override;
};

// The kind of a canvas object is told by the type tag at characters 4 and 5 of
// its name ("can", the tag, the index); for lines and texts only the first
// character counts.
enum class ObjectKind { None, Line, Rectangle, FullRectangle, Ellipse, FullEllipse, Text };

ObjectKind kind_of_name(const char* name);
ObjectKind kind_of(const Button* object);

// What makes an object: its kind, box and colour; a text also has its text
// and background colour (its colour is the text colour).
struct ObjectPlan {
  ObjectKind kind;
  int top, left, right, bottom;
  int color;
  const char* text = nullptr;
  int backcolor = 0;
};

// A new object of the plan's kind; null for ObjectKind::None or no memory.
Button* make_object(const ObjectPlan& plan, rect* bounds = nullptr);

// Gives a line, rectangle, bar, ellipse or disc the geometry a new one of its
// kind would get from these constructor arguments (first point (i2, i1),
// second point (i3, i4)): the same box and end points, so it draws, saves and
// loads exactly as one drawn that way. Its name and colour stay. False, and
// nothing changed, for a text or an object of no known kind.
bool reshape_object(Button& object, int i1, int i2, int i3, int i4);

// Which way a line runs in its box, as one character that the canvas file
// keeps as the second character of the line's type tag: 'i' for a line from
// the box's top-left to its bottom-right corner, which is every line read back
// from its box alone.
char line_direction(const Button& line);
void set_line_direction(Button& line, char direction);
