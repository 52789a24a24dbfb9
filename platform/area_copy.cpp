// A copy of one screen rectangle, compared row by row at memory speed.
#include "platform/area_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/raster.h"

using namespace platform::raster;

namespace platform {

namespace {

struct Span {
  int left, top, right, bottom;
  bool empty() const { return left > right || top > bottom; }
  int width() const { return right - left + 1; }
};

// The overlap of two inclusive rectangles. When they don't meet, an edge pair comes out crossed,
// which is what empty() tests.
Span cut(Span s, const Span& to) {
  return {std::max(s.left, to.left), std::max(s.top, to.top), std::min(s.right, to.right),
          std::min(s.bottom, to.bottom)};
}

}  // namespace

void AreaCopy::take(int left, int top, int right, int bottom) {
  const Span s = cut({left, top, right, bottom}, {0, 0, W - 1, H - 1});
  if (s.empty()) {
    // A rectangle wholly off the screen also drops the copy held before, so unchanged() can't
    // answer for an old place.
    forget();
    return;
  }
  left_ = s.left;
  top_ = s.top;
  right_ = s.right;
  bottom_ = s.bottom;
  pixels_.resize(static_cast<size_t>(s.width()) * static_cast<size_t>(s.bottom - s.top + 1));
  // Needs the four edges and the buffer size set first, since refresh cuts to those edges and
  // gives up on an empty buffer.
  refresh(left_, top_, right_, bottom_);
}

void AreaCopy::refresh(int left, int top, int right, int bottom) {
  const Span whole{left_, top_, right_, bottom_};
  const Span s = cut({left, top, right, bottom}, whole);
  if (s.empty() || pixels_.empty()) return;
  for (int y = s.top; y <= s.bottom; ++y) {
    // Rows lie a full copy width apart, however narrow the refresh: with columns 10 to 19 taken
    // from row 5, column 12 of row 7 is at 2 * 10 + 2 = 22.
    uint8_t* to = pixels_.data() + static_cast<size_t>(y - top_) * whole.width() + (s.left - left_);
    std::memcpy(to, screen + y * W + s.left, static_cast<size_t>(s.width()));
  }
}

bool AreaCopy::unchanged() const {
  if (pixels_.empty()) return false;
  const size_t width = static_cast<size_t>(right_ - left_ + 1);
  const uint8_t* from = pixels_.data();
  for (int y = top_; y <= bottom_; ++y, from += width) {
    if (std::memcmp(from, screen + y * W + left_, width) != 0) return false;
  }
  return true;
}

void AreaCopy::forget() {
  pixels_.clear();
  left_ = top_ = 0;
  right_ = bottom_ = -1;
}

}  // namespace platform
