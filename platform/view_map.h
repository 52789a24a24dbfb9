// Internal to the platform: what the backends and the mouse service need of
// the view (platform/view.h): the one mapping from a view position to the
// screen pixel it stands for, the wheel, and the view itself as colour
// indices to be shown.
#pragma once
#include <cstdint>

#include "platform/screen.h"

namespace platform::view {

// Indices of the view: 0 to 15 the screen's colours, kGridIndex + i the grid
// line drawn over colour i; kUsualIndex + any of those: the same in the usual
// colours instead of the registers, where a picture's own colours do not show
// (the colour plane, platform/screen.h, ORed in by whoever shows the view).
constexpr int kGridIndex = 16;
constexpr int kUsualIndex = 32;
constexpr int kViewColours = 64;

struct ScreenPoint {
  int x, y;
};

// The screen pixel that the pointer at view position (x, y) stands for, with
// `buttons` the button bits of the same poll. A press over the magnified
// viewport keeps its mapping until every button is up, so a drag that leaves
// the viewport goes on where the magnified picture would be, and the canvas
// keeps it to its edge as at 1x.
ScreenPoint pointer_to_screen(int x, int y, int buttons);

// The wheel turned over view position (x, y): `steps` levels in (above 0) or
// out. Over anything but the viewport, or while a prompt is open, it does
// nothing and gives false: the wheel is not the view's there.
bool wheel(int x, int y, int steps);

// The view as colour indices, kScreenWidth x kScreenHeight, row-major: the
// screen itself while nothing is magnified, else a picture made from it.
const uint8_t* view_pixels();

// The colour shown for each view index.
void view_colours(Rgb out[kViewColours]);

// Back to 1x, no viewport, grid on, no prompt: as at start.
void reset();

}  // namespace platform::view
