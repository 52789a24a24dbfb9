// A copy of one rectangle of the screen, kept so that a later look can tell
// whether anything has been drawn into the rectangle since. The canvas uses it
// to know that its picture is still the one its last object redraw left.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

class AreaCopy {
 public:
  // Copies the rectangle (absolute screen pixels, inclusive, cut to the screen).
  void take(int left, int top, int right, int bottom);
  // Copies again only the rows and columns of a smaller rectangle inside the
  // one taken, after drawing that was limited to it.
  void refresh(int left, int top, int right, int bottom);
  // True when a copy was taken and every pixel of it is still on the screen.
  bool unchanged() const;
  void forget();

 private:
  int left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform
