// Axis-aligned ellipses: outlines, arcs and filled ellipses.
//
// The outline comes from the integer midpoint algorithm, run once over one
// quadrant. For every row it records the innermost and outermost outline column,
// so both the outline and the interior are painted as row spans, mirrored into
// the four quadrants. Ellipses are always drawn one pixel wide in copy mode.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

// Far larger than any ellipse that can touch the screen, and small enough that
// the midpoint terms stay within 64 bits.
constexpr long long kMaxRadius = 32767;

// Outline columns of the quadrant x >= 0, y >= 0, indexed by row y = 0..b.
std::vector<int> g_inner, g_outer;

void quadrant_profile(long long a, long long b) {
  g_inner.assign(static_cast<size_t>(b + 1), INT_MAX);
  g_outer.assign(static_cast<size_t>(b + 1), -1);
  auto record = [](long long x, long long y) {
    if (y < 0) return;
    int xi = static_cast<int>(x);
    if (xi < g_inner[y]) g_inner[y] = xi;
    if (xi > g_outer[y]) g_outer[y] = xi;
  };
  const long long a2 = a * a, b2 = b * b;
  long long x = 0, y = b;
  long long dx = 0, dy = 2 * a2 * y;
  // Decision terms are kept four times their textbook value to stay integral.
  long long d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    record(x, y);
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    record(x, y);
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

// Which outline pixels an arc keeps: all of them, or those whose direction from
// the centre lies between the start and end angle (degrees, counter-clockwise
// from three o'clock, as on the screen with y growing downwards).
struct ArcFilter {
  bool full = true;
  double start = 0, span = 360;

  ArcFilter(int stangle, int endangle) {
    long long diff = static_cast<long long>(endangle) - stangle;
    if (diff >= 360 || diff <= -360 || (diff != 0 && diff % 360 == 0)) return;
    full = false;
    start = static_cast<double>(((stangle % 360) + 360) % 360);
    span = static_cast<double>(((diff % 360) + 360) % 360);
  }

  bool keeps(long long dx, long long dy) const {
    if (full) return true;
    if (dx == 0 && dy == 0) return true;
    double deg = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    double rel = std::fmod(deg - start + 720.0, 360.0);
    return rel <= span;
  }
};

// Paints outline columns x1..x2 (offsets from the centre) of row dy.
void outline_span(const Clip& c, const ArcFilter& arc, long long cx, long long cy, long long x1,
                  long long x2, long long dy, uint8_t colour) {
  if (arc.full) {
    fill_span(c, cx + x1, cx + x2, cy + dy, colour);
    return;
  }
  for (long long x = x1; x <= x2; ++x)
    if (arc.keeps(x, dy)) plot(c, cx + x, cy + dy, colour, false);
}

// Draws the outline, and with fill the interior in fill_col, of the ellipse
// centred on the absolute point (cx, cy).
void draw_ellipse(long long cx, long long cy, long long a, long long b, const ArcFilter& arc,
                  bool fill, uint8_t colour, uint8_t fill_col) {
  a = std::llabs(a);
  b = std::llabs(b);
  if (a > kMaxRadius) a = kMaxRadius;
  if (b > kMaxRadius) b = kMaxRadius;
  const Clip c = draw_area();
  if (c.empty()) return;

  if (a == 0 || b == 0) {
    // A flat ellipse is a straight line (or a point); it has no inside.
    for (long long dy = -b; dy <= b; ++dy) outline_span(c, arc, cx, cy, -a, a, dy, colour);
    return;
  }

  quadrant_profile(a, b);
  // Only the rows that can reach the clip area are painted.
  long long first = c.top - cy, last = c.bottom - cy;
  for (long long dy = -b; dy <= b; ++dy) {
    if (dy < first || dy > last) continue;
    const long long row = dy < 0 ? -dy : dy;
    const long long in = g_inner[row], out = g_outer[row];
    if (fill && in >= 1) fill_span(c, cx - in + 1, cx + in - 1, cy + dy, fill_col);
    outline_span(c, arc, cx, cy, -out, -in, dy, colour);
    outline_span(c, arc, cx, cy, in, out, dy, colour);
  }
}

}  // namespace

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  draw_ellipse(abs_x(x), abs_y(y), xradius, yradius, ArcFilter(stangle, endangle), false,
               colour_index(painter.color), 0);
  platform::mark_dirty();
}

void fillellipse(int x, int y, int xradius, int yradius) {
  draw_ellipse(abs_x(x), abs_y(y), xradius, yradius, ArcFilter(0, 360), true,
               colour_index(painter.color), fill_colour());
  platform::mark_dirty();
}
