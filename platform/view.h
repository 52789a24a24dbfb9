// The view: how the 640 x 480 screen is shown. The screen stays the picture of
// record; the view shows all of it at 1x except one rectangle, the viewport,
// which can show a part of itself magnified, nearest-neighbour, with a pixel
// grid at the larger levels. The pointer over the viewport stands for the
// screen pixel shown under it, so everything that reads the mouse works on
// screen pixels at every level.
#pragma once

namespace platform {

// The zoom levels, smallest first.
inline constexpr int kZoomLevels[] = {1, 2, 3, 4, 6, 8, 12, 16};
// The grid shows from this level up, while it is on.
constexpr int kGridFromLevel = 4;

// The rectangle of the screen (inclusive edges) that zooms; the view goes
// back to 1x. Before this is called nothing zooms.
void set_view_area(int left, int top, int right, int bottom);

// One level in or out, around the pointer when it is over the viewport (the
// screen pixel under it stays under it), otherwise around the viewport's
// centre.
void zoom_in();
void zoom_out();
// Back to 1x.
void zoom_reset();
// Moves the magnified part by a quarter of the viewport, in steps of -1, 0 or
// 1 across and down.
void pan_view(int across, int down);
// The grid on and off (it is on at start).
void toggle_grid();
// The largest level at which the screen rectangle fits the viewport, centred
// on it.
void fit_view(int left, int top, int right, int bottom);

// The level in force.
int zoom_level();

// While a prompt is open over the viewport its rectangle shows at 1x and the
// magnified picture around it stays as it was when the prompt opened. Only
// one is kept; showing the next replaces it.
void show_unmagnified(int left, int top, int right, int bottom);
void end_unmagnified();

}  // namespace platform
