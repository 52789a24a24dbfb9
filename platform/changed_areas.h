// Which parts of the screen a frame must send, for the backends that show it
// (the window and the browser page).
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

struct Area {
  int x, y, w, h;  // screen pixels; w and h are at least 1
};

// At most this many areas go out in one update.
constexpr int kMaxAreas = 8;

// The areas where `now` differs from `shown` (both whole screens of colour
// indices), together with the boxes in `also` (the pointer where it was and
// where it is now), as a few separate rectangles: what lies far apart is sent
// apart, what lies close together or overlaps is sent as one. Every changed
// pixel and every box is covered; nothing changed gives no areas.
std::vector<Area> changed_areas(const uint8_t* now, const uint8_t* shown,
                                const std::vector<Area>& also);

}  // namespace platform
