#include "platform/changed_areas.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

// Changed rows closer than this join one area: sending a few unchanged rows
// costs less than another rectangle.
constexpr int kRowGap = 8;

int right(const Area& a) { return a.x + a.w; }
int bottom(const Area& a) { return a.y + a.h; }

Area merged(const Area& a, const Area& b) {
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(right(a), right(b)) - x, std::max(bottom(a), bottom(b)) - y};
}

long area_of(const Area& a) { return static_cast<long>(a.w) * a.h; }

bool touch(const Area& a, const Area& b) {
  return a.x <= right(b) && b.x <= right(a) && a.y <= bottom(b) + kRowGap &&
         b.y <= bottom(a) + kRowGap;
}

// Bands of changed rows, each as wide as its rows' changes.
std::vector<Area> changed_bands(const uint8_t* now, const uint8_t* shown) {
  std::vector<Area> bands;
  for (int y = 0; y < H; ++y) {
    const uint8_t* a = now + y * W;
    const uint8_t* b = shown + y * W;
    if (std::memcmp(a, b, W) == 0) continue;
    int l = 0, r = W - 1;
    while (a[l] == b[l]) ++l;
    while (a[r] == b[r]) --r;
    const Area row{l, y, r - l + 1, 1};
    if (!bands.empty() && y - bottom(bands.back()) < kRowGap)
      bands.back() = merged(bands.back(), row);
    else
      bands.push_back(row);
  }
  return bands;
}

// Joins areas that overlap or nearly do, until none do.
void join_touching(std::vector<Area>* areas) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < areas->size() && !joined; ++i)
      for (size_t j = i + 1; j < areas->size() && !joined; ++j)
        if (touch((*areas)[i], (*areas)[j])) {
          (*areas)[i] = merged((*areas)[i], (*areas)[j]);
          areas->erase(areas->begin() + static_cast<long>(j));
          joined = true;
        }
  }
}

// Joins the pair that grows the sent area least, until few enough are left.
void join_down_to(std::vector<Area>* areas, size_t most) {
  while (areas->size() > most) {
    size_t bi = 0, bj = 1;
    long best = -1;
    for (size_t i = 0; i < areas->size(); ++i)
      for (size_t j = i + 1; j < areas->size(); ++j) {
        const long growth =
            area_of(merged((*areas)[i], (*areas)[j])) - area_of((*areas)[i]) - area_of((*areas)[j]);
        if (best < 0 || growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    (*areas)[bi] = merged((*areas)[bi], (*areas)[bj]);
    areas->erase(areas->begin() + static_cast<long>(bj));
  }
}

// The part of a box on the screen; false when none of it is.
bool clip_to_screen(Area* a) {
  const int x0 = std::max(a->x, 0), y0 = std::max(a->y, 0);
  const int x1 = std::min(right(*a), W), y1 = std::min(bottom(*a), H);
  if (x1 <= x0 || y1 <= y0) return false;
  *a = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

std::vector<Area> changed_areas(const uint8_t* now, const uint8_t* shown,
                                const std::vector<Area>& also) {
  std::vector<Area> areas = changed_bands(now, shown);
  for (Area box : also)
    if (clip_to_screen(&box)) areas.push_back(box);
  join_touching(&areas);
  join_down_to(&areas, kMaxAreas);
  return areas;
}

}  // namespace platform
