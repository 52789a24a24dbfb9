/*
 * Keeps each object's painted extent, cut to the screen, and lists its slot in every grid cell
 * that extent touches. A rebuild sizes and fills the grid; an update moves one slot between cells;
 * a query gathers slots from the cells under an area and keeps those that overlap it. Slots are
 * positions in the object list, so once that list changes they no longer hold, which is what
 * matches() detects.
 */
#include "canvas/object_index.h"

#include <algorithm>
#include <bit>

namespace {

using Box = ObjectIndex::Box;

Box cut(const Box& a, const Box& to) {
  return {std::max(a.left, to.left), std::max(a.top, to.top), std::min(a.right, to.right),
          std::min(a.bottom, to.bottom)};
}

// Edges are included, so boxes sharing one column, say right 10 and left 10, overlap.
bool overlap(const Box& a, const Box& b) { return !cut(a, b).empty(); }

}  // namespace

void ObjectIndex::rebuild(int width, int height, Button* const* objects, int count,
                          Box (*extent)(Button*), unsigned long list_changes) {
  width_ = width;
  height_ = height;
  // Rounds up to cover a partial last cell: width 640 gives 20 columns, 641 gives 21.
  columns_ = ((width - 1) >> kCellShift) + 1;
  rows_ = ((height - 1) >> kCellShift) + 1;
  cells_.resize(static_cast<size_t>(columns_) * rows_);
  for (std::vector<int>& c : cells_) c.clear();
  const Box screen{0, 0, width - 1, height - 1};
  extents_.resize(count);
  for (int i = 0; i < count; ++i) {
    extents_[i] = cut(extent(objects[i]), screen);
    enter(i);
  }
  marks_.assign((extents_.size() + 63) / 64, 0);
  list_changes_ = list_changes;
  built_ = true;
}

bool ObjectIndex::matches(unsigned long list_changes, int count) const {
  return built_ && list_changes == list_changes_ && count == static_cast<int>(extents_.size());
}

ObjectIndex::Box ObjectIndex::cells_of(const Box& extent) const {
  return {extent.left >> kCellShift, extent.top >> kCellShift, extent.right >> kCellShift,
          extent.bottom >> kCellShift};
}

void ObjectIndex::enter(int slot) {
  const Box& e = extents_[slot];
  // An object wholly off the screen has an empty extent and is in no cell.
  if (e.empty()) return;
  const Box c = cells_of(e);
  for (int row = c.top; row <= c.bottom; ++row)
    for (int column = c.left; column <= c.right; ++column) cell(column, row).push_back(slot);
}

// The order within a cell does not matter: a query sorts by marking.
void ObjectIndex::leave(int slot) {
  const Box& e = extents_[slot];
  if (e.empty()) return;
  const Box c = cells_of(e);
  for (int row = c.top; row <= c.bottom; ++row) {
    for (int column = c.left; column <= c.right; ++column) {
      std::vector<int>& list = cell(column, row);
      auto at = std::find(list.begin(), list.end(), slot);
      if (at == list.end()) continue;
      *at = list.back();
      list.pop_back();
    }
  }
}

void ObjectIndex::update(int slot, const Box& extent) {
  if (!built_ || slot < 0 || slot >= static_cast<int>(extents_.size())) return;
  // Must come before the new extent is stored, since the old one tells which cells list the slot.
  leave(slot);
  extents_[slot] = cut(extent, Box{0, 0, width_ - 1, height_ - 1});
  enter(slot);
}

int ObjectIndex::slot_of(Button* const* list, int count, const Button* object) {
  if (last_slot_ >= 0 && last_slot_ < count && list[last_slot_] == object) return last_slot_;
  const auto at = std::find(list, list + count, object);
  last_slot_ = at != list + count ? static_cast<int>(at - list) : -1;
  return last_slot_;
}

// Every object of a cell the area meets is marked once, however many cells
// list it; reading the marks in order of the bits gives the stacking order.
const std::vector<int>& ObjectIndex::meeting(const Box& wanted) {
  found_.clear();
  const Box area = cut(wanted, Box{0, 0, width_ - 1, height_ - 1});
  if (!built_ || area.empty()) return found_;
  const Box c = cells_of(area);
  // If no cell lists a slot, low stays past the end and the loop below does not run.
  size_t low = marks_.size(), high = 0;
  for (int row = c.top; row <= c.bottom; ++row) {
    for (int column = c.left; column <= c.right; ++column) {
      for (int slot : cell(column, row)) {
        const size_t word = static_cast<size_t>(slot) >> 6;
        marks_[word] |= uint64_t{1} << (slot & 63);
        low = std::min(low, word);
        high = std::max(high, word);
      }
    }
  }
  for (size_t word = low; word <= high && word < marks_.size(); ++word) {
    // Each step clears the lowest set bit, so slots come out ascending; slot 70 is bit 6 of word
    // 1.
    for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
      const int slot = static_cast<int>(word * 64 + std::countr_zero(bits));
      // Sharing a cell is not enough: columns 0 to 5 and 20 to 25 both lie in cell 0.
      if (overlap(extents_[slot], area)) found_.push_back(slot);
    }
    // The next query relies on finding all marks zero.
    marks_[word] = 0;
  }
  // The next call overwrites this list.
  return found_;
}
