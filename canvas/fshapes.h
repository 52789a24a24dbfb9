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
