/*
 * Copies screen areas, finds the rectangle in which two copies differ and keeps only that
 * rectangle, packed, in its before and after states. The path runs from two ScreenCopy::take calls
 * on the same area through changed_area to a PixelPatch, whose put draws one of the states back.
 * Rows hold two pixels to a byte throughout, so rectangles are cut at byte boundaries. Screen
 * reads and writes both go through by_bands, which keeps each image block under the size limit.
 */
#include "shell/screen_patch.h"

#include <algorithm>
#include <cstring>

#include "message/mouse.h"
#include "platform/graphics.h"

namespace screen_patch {
namespace {

// An image block holds less than 64 KiB; larger areas go in bands of rows.
constexpr int kBlockLimit = 65535;
constexpr int kHeader = 4;

// A stride of 320 gives 65531 / 320 = 204 rows. The lower bound of 1 matters because by_bands
// advances by this number and would never end with 0.
int rows_per_band(int stride) { return std::max(1, (kBlockLimit - kHeader) / stride); }

// The whole screen as the viewport with clipping on, for as long as it lives,
// so that block positions are screen positions.
class WholeScreen {
 public:
  // The old viewport is saved before it is replaced; the destructor puts it back, also when a band
  // callback throws.
  WholeScreen() {
    getviewsettings(&saved_);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
  }
  ~WholeScreen() { setviewport(saved_.left, saved_.top, saved_.right, saved_.bottom, saved_.clip); }

 private:
  viewporttype saved_;
};

// Sizes are stored less one, low byte first: a width of 300 is stored as 299, the bytes 43 and 1.
void put_header(uint8_t* block, int width, int height) {
  block[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<uint8_t>((width - 1) >> 8);
  block[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<uint8_t>((height - 1) >> 8);
}

// Calls band(top, last, block) for each band of rows from `top` to `last` of
// the area, block having room for one band's image block, with the whole
// screen as the viewport and the pointer hidden.
template <class Band>
void by_bands(const Area& a, int stride, Band band) {
  const int rows = rows_per_band(stride);
  std::vector<uint8_t> block(kHeader + static_cast<size_t>(stride) * rows);
  WholeScreen whole;
  mouse_cursor_off();
  // The last band may be shorter, so callbacks must take their row count from `last` and not from
  // the band size.
  for (int y = a.top; y <= a.bottom; y += rows)
    band(y, std::min(a.bottom, y + rows - 1), block.data());
  mouse_cursor_on();
}

}  // namespace

void ScreenCopy::take(const Area& a) {
  area = a;
  // Rounded up, so in an area of odd width the last byte of a row carries only one pixel.
  stride = (a.width() + 1) / 2;
  rows.resize(static_cast<size_t>(stride) * a.height());
  by_bands(a, stride, [&](int y, int last, uint8_t* block) {
    getimage(a.left, y, a.right, last, block);
    std::memcpy(rows.data() + static_cast<size_t>(y - a.top) * stride, block + kHeader,
                static_cast<size_t>(stride) * (last - y + 1));
  });
}

// Both copies must cover the same area, since the stride and height of `before` are used for both.
// Bytes 3 to 5 differing in an area that starts at x = 10 give left 16 and right 21. Without a
// difference `changed` is left untouched.
bool changed_area(const ScreenCopy& before, const ScreenCopy& after, Area* changed) {
  const int stride = before.stride;
  const int height = before.area.height();
  auto row = [&](const ScreenCopy& c, int r) {
    return c.rows.data() + static_cast<size_t>(r) * stride;
  };
  int first = -1, last = -1, lo = stride, hi = -1;
  for (int r = 0; r < height; ++r) {
    const uint8_t* a = row(before, r);
    const uint8_t* b = row(after, r);
    if (std::memcmp(a, b, stride) == 0) continue;
    if (first < 0) first = r;
    last = r;
    // These two scans need no bound: memcmp has just shown that the row holds a differing byte.
    int i = 0;
    while (a[i] == b[i]) ++i;
    int j = stride - 1;
    while (a[j] == b[j]) --j;
    lo = std::min(lo, i);
    hi = std::max(hi, j);
  }
  if (first < 0) return false;
  const Area& whole = before.area;
  changed->left = whole.left + 2 * lo;
  // The half byte that pads an odd width would put the edge one pixel outside the area, hence the
  // limit.
  changed->right = std::min(whole.right, whole.left + 2 * hi + 1);
  changed->top = whole.top + first;
  changed->bottom = whole.top + last;
  return true;
}

// `changed` must start an even number of pixels from the left edge of the copies, as changed_area
// gives it; otherwise the bytes cut out would not line up with the pixels.
PixelPatch::PixelPatch(const ScreenCopy& before, const ScreenCopy& after, const Area& changed)
    : area_(changed), stride_((changed.width() + 1) / 2) {
  const int first_byte = (changed.left - before.area.left) / 2;
  std::vector<uint8_t> cut(static_cast<size_t>(stride_) * changed.height());
  auto cut_from = [&](const ScreenCopy& c) {
    for (int r = 0; r < changed.height(); ++r) {
      const size_t from = static_cast<size_t>(changed.top - c.area.top + r) * c.stride + first_byte;
      std::memcpy(cut.data() + static_cast<size_t>(r) * stride_, c.rows.data() + from, stride_);
    }
    return pack_runs(cut.data(), cut.size());
  };
  before_ = cut_from(before);
  after_ = cut_from(after);
}

// Unpacks everything before drawing, so packed data that does not fit the area draws nothing at
// all.
void PixelPatch::put(const std::vector<uint8_t>& packed) const {
  if (empty()) return;
  std::vector<uint8_t> rows(static_cast<size_t>(stride_) * area_.height());
  if (!unpack_runs(packed, rows.data(), rows.size())) return;
  by_bands(area_, stride_, [&](int y, int last, uint8_t* block) {
    put_header(block, area_.width(), last - y + 1);
    std::memcpy(block + kHeader, rows.data() + static_cast<size_t>(y - area_.top) * stride_,
                static_cast<size_t>(stride_) * (last - y + 1));
    putimage(area_.left, y, block, COPY_PUT);
  });
}

// Each record starts with a control byte: 0 to 127 means that many plus one bytes follow as they
// are, 128 to 255 means 3 to 130 copies of the next byte. The bytes 7 7 7 7 5 become 129 7 0 5.
std::vector<uint8_t> pack_runs(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < size) {
    size_t run = 1;
    while (i + run < size && run < 130 && data[i + run] == data[i]) ++run;
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(run + 125));
      out.push_back(data[i]);
      i += run;
      continue;
    }
    // Bytes as they are, up to the next run of three alike.
    size_t n = 0;
    while (i + n < size && n < 128) {
      // Two alike stay among the plain bytes, as a record of their own would save nothing.
      if (i + n + 2 < size && data[i + n] == data[i + n + 1] && data[i + n] == data[i + n + 2])
        break;
      ++n;
    }
    out.push_back(static_cast<uint8_t>(n - 1));
    out.insert(out.end(), data + i, data + i + n);
    i += n;
  }
  out.shrink_to_fit();
  return out;
}

// Gives false for a record cut short, for output that would overrun `size` and for output that
// falls short of it; `out` may be partly written by then.
bool unpack_runs(const std::vector<uint8_t>& packed, uint8_t* out, size_t size) {
  size_t at = 0, i = 0;
  while (i < packed.size()) {
    const int n = packed[i++];
    if (n < 128) {
      const size_t count = static_cast<size_t>(n) + 1;
      if (i + count > packed.size() || at + count > size) return false;
      std::memcpy(out + at, packed.data() + i, count);
      i += count;
      at += count;
    } else {
      const size_t count = static_cast<size_t>(n) - 125;
      if (i >= packed.size() || at + count > size) return false;
      std::memset(out + at, packed[i++], count);
      at += count;
    }
  }
  return at == size;
}

}  // namespace screen_patch
