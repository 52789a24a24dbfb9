// Screen areas kept for undo: a copy of an area's pixels, the smallest area in
// which two copies differ, and a patch that holds an area's pixels as they were
// before and after a change, run-length packed, and puts either back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace screen_patch {

struct Area {
  int left, top, right, bottom;  // absolute screen pixels, inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The pixels of an area, two to a byte (the left one in the high nibble), one
// row after the other, each row `stride` bytes: the rows of an image block.
struct ScreenCopy {
  Area area{0, 0, -1, -1};
  int stride = 0;
  std::vector<uint8_t> rows;

  void take(const Area& a);  // a must lie on the screen
};

// The area, widened to whole bytes of the copies, that holds every pixel in
// which two copies of the same area differ; false when they are alike.
bool changed_area(const ScreenCopy& before, const ScreenCopy& after, Area* changed);

class PixelPatch {
 public:
  PixelPatch() = default;
  // `changed` must come from changed_area of the same two copies.
  PixelPatch(const ScreenCopy& before, const ScreenCopy& after, const Area& changed);

  bool empty() const { return area_.right < area_.left; }
  const Area& area() const { return area_; }
  void put_before() const { put(before_); }
  void put_after() const { put(after_); }
  size_t bytes() const { return before_.size() + after_.size(); }

 private:
  void put(const std::vector<uint8_t>& packed) const;

  Area area_{0, 0, -1, -1};
  int stride_ = 0;
  std::vector<uint8_t> before_;  // run-length packed rows
  std::vector<uint8_t> after_;
};

// Run-length packing of bytes: a count byte n below 128 is followed by n + 1
// bytes as they are; n of 128 or more by one byte repeated n - 125 times.
std::vector<uint8_t> pack_runs(const uint8_t* data, size_t size);
// Unpacks into exactly `size` bytes; false when the packed bytes do not fill
// them exactly.
bool unpack_runs(const std::vector<uint8_t>& packed, uint8_t* out, size_t size);

}  // namespace screen_patch
