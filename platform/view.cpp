// The view of the screen: the zoom level and the part of the viewport shown,
// the grid, the prompt shown unmagnified, the pointer mapping, and the
// picture the backends show.
//
// Positions in the magnified picture are kept in "magnified pixels": screen
// pixel x covers magnified pixels x * zoom to x * zoom + zoom - 1. `origin` is
// the magnified pixel shown at the viewport's top-left corner, so the view
// can sit anywhere, not only on whole screen pixels, and a small canvas can
// be centred exactly.
#include "platform/view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/changed_areas.h"
#include "platform/colour_areas.h"
#include "platform/input.h"
#include "platform/view_map.h"

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;
constexpr int kNumLevels = static_cast<int>(sizeof kZoomLevels / sizeof kZoomLevels[0]);
constexpr int kLongestRun = kZoomLevels[kNumLevels - 1];

struct ViewState {
  bool area_set = false;
  Area area{0, 0, W, H};
  int level = 0;  // index into kZoomLevels
  long origin_x = 0, origin_y = 0;
  bool grid = true;
  // A press that began over the magnified viewport, until every button is up.
  bool captured = false;
  int last_buttons = 0;
  // The prompt shown at 1x, and the screen as it was when it opened.
  bool unmagnified = false;
  Area prompt{0, 0, 0, 0};
  std::vector<uint8_t> frozen = std::vector<uint8_t>(W * H);
  std::vector<uint8_t> composed = std::vector<uint8_t>(W * H);
  // The screen as `composed` was made from, while `made` holds: the next view
  // makes again only the rows that differ from it.
  std::vector<uint8_t> made_from = std::vector<uint8_t>(W * H);
  bool made = false;
  uint8_t runs[view::kViewColours][kLongestRun];  // a run of each view index

  ViewState() {
    for (int i = 0; i < view::kViewColours; ++i) std::memset(runs[i], i, kLongestRun);
  }
};
ViewState g;

int zoom() { return kZoomLevels[g.level]; }

// The view shows the screen in another way: made anew at the next look.
void view_changed() {
  g.made = false;
  mark_dirty();
}

long floor_div(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool inside(const Area& a, int x, int y) {
  return x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
}

// The pointer at (x, y) stands for a magnified pixel.
bool magnifies(int x, int y) {
  return g.area_set && inside(g.area, x, y) && !(g.unmagnified && inside(g.prompt, x, y));
}

// The origin kept so that the magnified picture never shows beyond the
// viewport's own rectangle of the screen.
void clamp_origin() {
  const long z = zoom();
  g.origin_x = std::clamp<long>(g.origin_x, g.area.x * z, (g.area.x + g.area.w) * z - g.area.w);
  g.origin_y = std::clamp<long>(g.origin_y, g.area.y * z, (g.area.y + g.area.h) * z - g.area.h);
}

// Changes the level keeping the screen pixel at view position (x, y) under it,
// at the same place within that pixel.
void zoom_around(int new_level, int x, int y) {
  new_level = std::clamp(new_level, 0, kNumLevels - 1);
  if (!g.area_set || new_level == g.level) return;
  const long z = zoom(), nz = kZoomLevels[new_level];
  const long dx = x - g.area.x, dy = y - g.area.y;
  const long mx = g.origin_x + dx, my = g.origin_y + dy;
  const long px = floor_div(mx, z), py = floor_div(my, z);
  g.origin_x = px * nz + (mx - px * z) * nz / z - dx;
  g.origin_y = py * nz + (my - py * z) * nz / z - dy;
  g.level = new_level;
  clamp_origin();
  view_changed();
}

// Around the pointer when it is over the viewport, else around its centre.
void zoom_by(int levels) {
  int x = input::pointer_x(), y = input::pointer_y();
  if (!inside(g.area, x, y)) {
    x = g.area.x + g.area.w / 2;
    y = g.area.y + g.area.h / 2;
  }
  zoom_around(g.level + levels, x, y);
}

bool grid_shown() { return g.grid && zoom() >= kGridFromLevel; }

// One row of the viewport from screen row `src_row`: each screen pixel as a
// run of `zoom` view pixels, starting part-way into the first. On a grid row
// every pixel is the grid's; otherwise, with the grid, the first column of
// each screen pixel is. Each run is written as one store of kLongestRun
// bytes, which the next run partly writes over, up to the last ones, which
// must stop at the viewport's right edge.
void magnify_row(uint8_t* dst, const uint8_t* src_row, bool grid_row, bool grid_columns) {
  const int z = zoom();
  const int w = g.area.w;
  long sx = floor_div(g.origin_x, z);
  // View pixels of the first screen pixel that lie left of the viewport.
  int into = static_cast<int>(g.origin_x - sx * z);
  for (int c = 0; c < w; ++sx, into = 0) {
    const int colour = src_row[sx] & 15;
    const int grid = view::kGridIndex + colour;
    const uint8_t* run = g.runs[grid_row ? grid : colour];
    if (c + kLongestRun <= w)
      std::memcpy(dst + c, run, kLongestRun);
    else
      std::memcpy(dst + c, run, static_cast<size_t>(w - c));
    if (grid_columns && into == 0) dst[c] = static_cast<uint8_t>(grid);
    c += z - into;
  }
}

// The viewport's part of the view, from `src` (the screen, or the screen as
// it was when a prompt opened): every row, or with `only` the rows that show
// a screen row marked there. Rows that show the same screen row alike are
// copied from the one above.
void magnify(const uint8_t* src, const bool* only) {
  const int z = zoom();
  const bool grid = grid_shown();
  long prev_row = -1;
  bool prev_grid = false;
  for (int r = 0; r < g.area.h; ++r) {
    const long my = g.origin_y + r;
    const long sy = floor_div(my, z);
    const bool grid_row = grid && my - sy * z == 0;
    uint8_t* dst = g.composed.data() + static_cast<long>(g.area.y + r) * W + g.area.x;
    if (only && !only[sy]) {
      prev_row = -1;
      continue;
    }
    if (sy == prev_row && grid_row == prev_grid)
      std::memcpy(dst, dst - W, static_cast<size_t>(g.area.w));
    else
      magnify_row(dst, src + sy * W, grid_row, grid);
    prev_row = sy;
    prev_grid = grid_row;
  }
}

// Everything of the screen outside the viewport, at 1x: on every row, or
// with `only` on the rows marked there.
void copy_around_viewport(const uint8_t* screen, const bool* only) {
  const Area& a = g.area;
  uint8_t* out = g.composed.data();
  for (int y = 0; y < H; ++y) {
    if (only && !only[y]) continue;
    const long row = static_cast<long>(y) * W;
    if (y < a.y || y >= a.y + a.h) {
      std::memcpy(out + row, screen + row, W);
      continue;
    }
    std::memcpy(out + row, screen + row, static_cast<size_t>(a.x));
    const long right = row + a.x + a.w;
    std::memcpy(out + right, screen + right, static_cast<size_t>(W - a.x - a.w));
  }
}

// Marks the rows of the screen that differ from what the view was made from,
// and takes them over. False when none does.
bool changed_rows(const uint8_t* screen, bool (&rows)[H]) {
  bool any = false;
  for (int y = 0; y < H; ++y) {
    const long at = static_cast<long>(y) * W;
    rows[y] = std::memcmp(screen + at, g.made_from.data() + at, W) != 0;
    if (rows[y]) std::memcpy(g.made_from.data() + at, screen + at, W);
    any |= rows[y];
  }
  return any;
}

void copy_prompt(const uint8_t* screen) {
  const Area& p = g.prompt;
  for (int y = p.y; y < p.y + p.h; ++y) {
    const long at = static_cast<long>(y) * W + p.x;
    std::memcpy(g.composed.data() + at, screen + at, static_cast<size_t>(p.w));
  }
}

// The magnified colour of a grid line over `c`: halfway to black on a light
// colour, halfway to white on a dark one, so it shows on every colour the
// palette may hold.
Rgb grid_colour(Rgb c) {
  const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  auto toward = [&](uint8_t v) {
    return static_cast<uint8_t>(luma >= 128 ? v * 11 / 20 : v + (255 - v) * 9 / 20);
  };
  return {toward(c.r), toward(c.g), toward(c.b)};
}

// The rectangle (inclusive edges) as an area on the screen; empty when it
// lies off the screen.
Area area_of(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, W - 1);
  bottom = std::min(bottom, H - 1);
  return Area{left, top, std::max(0, right - left + 1), std::max(0, bottom - top + 1)};
}

}  // namespace

void set_view_area(int left, int top, int right, int bottom) {
  const Area a = area_of(left, top, right, bottom);
  g.area_set = a.w > 0 && a.h > 0;
  g.area = g.area_set ? a : Area{0, 0, W, H};
  g.level = 0;
  g.origin_x = g.area.x;
  g.origin_y = g.area.y;
  view_changed();
}

void zoom_in() { zoom_by(1); }
void zoom_out() { zoom_by(-1); }

void zoom_reset() {
  if (g.level == 0) return;
  g.level = 0;
  clamp_origin();
  view_changed();
}

void pan_view(int across, int down) {
  const long x = g.origin_x, y = g.origin_y;
  g.origin_x += static_cast<long>(std::clamp(across, -1, 1)) * g.area.w / 4;
  g.origin_y += static_cast<long>(std::clamp(down, -1, 1)) * g.area.h / 4;
  clamp_origin();
  // At an edge, or at 1x, the view stays, and nothing needs showing again.
  if (g.origin_x != x || g.origin_y != y) view_changed();
}

void toggle_grid() {
  g.grid = !g.grid;
  view_changed();
}

void fit_view(int left, int top, int right, int bottom) {
  if (!g.area_set) return;
  const Area r = area_of(left, top, right, bottom);
  if (r.w == 0 || r.h == 0) return;
  int level = 0;
  for (int i = 0; i < kNumLevels; ++i)
    if (static_cast<long>(r.w) * kZoomLevels[i] <= g.area.w &&
        static_cast<long>(r.h) * kZoomLevels[i] <= g.area.h)
      level = i;
  g.level = level;
  // The rectangle's left edge lands half the room to spare in from the
  // viewport's, and so with its top edge.
  const long z = zoom();
  g.origin_x = r.x * z - (g.area.w - r.w * z) / 2;
  g.origin_y = r.y * z - (g.area.h - r.h * z) / 2;
  clamp_origin();
  view_changed();
}

int zoom_level() { return zoom(); }

void show_unmagnified(int left, int top, int right, int bottom) {
  g.prompt = area_of(left, top, right, bottom);
  g.unmagnified = g.prompt.w > 0 && g.prompt.h > 0;
  if (g.unmagnified) std::memcpy(g.frozen.data(), screen_pixels(), g.frozen.size());
}

void end_unmagnified() {
  if (!g.unmagnified) return;
  g.unmagnified = false;
  view_changed();
}

namespace view {

ScreenPoint pointer_to_screen(int x, int y, int buttons) {
  if (buttons != 0 && g.last_buttons == 0) g.captured = magnifies(x, y);
  g.last_buttons = buttons;
  ScreenPoint p{x, y};
  if (g.captured || magnifies(x, y)) {
    const long z = zoom();
    p.x = static_cast<int>(std::clamp<long>(floor_div(g.origin_x + x - g.area.x, z), 0, W - 1));
    p.y = static_cast<int>(std::clamp<long>(floor_div(g.origin_y + y - g.area.y, z), 0, H - 1));
  }
  if (buttons == 0) g.captured = false;
  return p;
}

bool wheel(int x, int y, int steps) {
  if (!magnifies(x, y) || g.unmagnified) return false;
  zoom_around(g.level + std::clamp(steps, -kNumLevels, kNumLevels), x, y);
  return true;
}

const uint8_t* view_pixels() {
  const uint8_t* screen = screen_pixels();
  if (!g.area_set || zoom() == 1) return screen;
  if (g.unmagnified) {
    magnify(g.frozen.data(), nullptr);
    copy_around_viewport(screen, nullptr);
    copy_prompt(screen);
    g.made = false;
  } else if (!g.made) {
    magnify(screen, nullptr);
    copy_around_viewport(screen, nullptr);
    std::memcpy(g.made_from.data(), screen, g.made_from.size());
    g.made = true;
  } else if (bool rows[H]; changed_rows(screen, rows)) {
    magnify(screen, rows);
    copy_around_viewport(screen, rows);
  }
  return g.composed.data();
}

void view_colours(Rgb out[kViewColours]) {
  for (int i = 0; i < 16; ++i) {
    out[i] = palette_rgb(i);
    out[kGridIndex + i] = grid_colour(out[i]);
    out[kUsualIndex + i] = usual_rgb(i);
    out[kUsualIndex + kGridIndex + i] = grid_colour(out[kUsualIndex + i]);
  }
}

void reset() {
  g = ViewState{};
  mark_dirty();
}

}  // namespace view
}  // namespace platform
