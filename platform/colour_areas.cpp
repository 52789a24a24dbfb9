// Which colours each pixel shows: the palette registers inside the picture
// areas, the usual colours elsewhere and over a cover. The rule is kept as a
// plane of one byte per pixel, made again only when the areas change, so a
// present looks up every pixel the same way: entry (view index | plane) of
// the view's colours.
#include "platform/colour_areas.h"

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

uint8_t g_plane[W * H];
std::vector<ScreenBox> g_areas;
std::vector<ScreenBox> g_covers;
unsigned g_version = 0;

bool same(const ScreenBox& a, const ScreenBox& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void fill(const ScreenBox& box, uint8_t value) {
  const int left = box.left < 0 ? 0 : box.left, right = box.right >= W ? W - 1 : box.right;
  const int top = box.top < 0 ? 0 : box.top, bottom = box.bottom >= H ? H - 1 : box.bottom;
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) std::memset(g_plane + y * W + left, value, right - left + 1);
}

void make_plane() {
  const bool everywhere = g_areas.empty();
  std::memset(g_plane, everywhere ? 0 : kUsualColours, sizeof g_plane);
  for (const ScreenBox& box : g_areas) fill(box, 0);
  if (!everywhere)
    for (const ScreenBox& box : g_covers) fill(box, kUsualColours);
  ++g_version;
  mark_dirty();
}

}  // namespace

const uint8_t* colour_plane() { return g_plane; }
unsigned colour_plane_version() { return g_version; }

void reset_colour_areas() {
  g_areas.clear();
  g_covers.clear();
  make_plane();
}

}  // namespace platform

using platform::g_areas;
using platform::g_covers;

void set_picture_areas(const ScreenBox* boxes, int count) {
  if (count < 0) count = 0;
  bool changed = static_cast<int>(g_areas.size()) != count;
  for (int i = 0; !changed && i < count; ++i) changed = !platform::same(g_areas[i], boxes[i]);
  if (!changed) return;
  g_areas.assign(boxes, boxes + count);
  platform::make_plane();
}

void cover_picture_areas(const ScreenBox& box) {
  g_covers.push_back(box);
  platform::make_plane();
}

void uncover_picture_areas() {
  if (g_covers.empty()) return;
  g_covers.pop_back();
  platform::make_plane();
}
