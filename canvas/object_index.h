// Where on the screen each of the canvas's objects can paint, kept in a grid of
// square cells over the screen: each cell lists the objects whose drawn extent
// meets it, so a repaint of a small area looks only at the objects near it
// instead of at every object. Objects are known by their place in the stack.
#pragma once
#include <cstdint>
#include <vector>

class Button;

class ObjectIndex {
 public:
  // A rectangle in plain ints, edges included: extents of far-off objects may
  // not fit a short.
  struct Box {
    int left, top, right, bottom;
    bool empty() const { return left > right || top > bottom; }
  };

  // Lists every object of `objects` anew, where `extent` says it can paint,
  // on a screen of the given size; `list_changes` is the container's count of
  // changes to its list at the time.
  void rebuild(int width, int height, Button* const* objects, int count, Box (*extent)(Button*),
               unsigned long list_changes);
  // Object `slot` now paints within `extent`.
  void update(int slot, const Box& extent);
  // True when the index was built for a list of `count` objects that has not
  // changed since.
  bool matches(unsigned long list_changes, int count) const;
  // The place of `object` in `list`, or -1; the place last asked for is
  // tried first, as a drag asks for the same object at every step.
  int slot_of(Button* const* list, int count, const Button* object);
  // The objects whose extent meets `area`, bottom of the stack first.
  const std::vector<int>& meeting(const Box& area);

 private:
  static constexpr int kCellShift = 5;  // cells of 32 x 32 pixels

  std::vector<int>& cell(int column, int row) { return cells_[row * columns_ + column]; }
  Box cells_of(const Box& extent) const;  // the cell columns and rows the extent meets
  void enter(int slot);
  void leave(int slot);

  bool built_ = false;
  unsigned long list_changes_ = 0;
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  int last_slot_ = -1;
  std::vector<std::vector<int>> cells_;
  std::vector<Box> extents_;     // per object, cut to the screen
  std::vector<uint64_t> marks_;  // one bit per object, set while gathering a query
  std::vector<int> found_;
};
