// Axis-aligned ellipses: outlines, arcs and filled ellipses.
//
// The outline comes from the integer midpoint algorithm, run once over one
// quadrant and mirrored into the other three. A filled ellipse records, for
// every row, the innermost and outermost outline column of that walk, so the
// interior and the outline are painted as row spans. Ellipses are always drawn
// one pixel wide, in copy mode, whatever the line style and write mode.
#include <algorithm>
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

// Walks the outline of the quadrant x >= 0, y >= 0 of the ellipse with radii
// a and b, from (0, b) to (a, 0), and hands every point to visit(x, y). Within
// one row the points it visits are contiguous.
template <class Visit>
void midpoint_quadrant(long long a, long long b, Visit visit) {
  const long long a2 = a * a, b2 = b * b;
  long long x = 0, y = b;
  long long dx = 0, dy = 2 * a2 * y;
  // Decision terms are kept four times their textbook value to stay integral.
  long long d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    visit(x, y);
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
    visit(x, y);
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

// Outline columns of the quadrant, indexed by row y = 0..b: the innermost and
// outermost x the walk visits on that row.
std::vector<int> g_inner, g_outer;

void quadrant_profile(long long a, long long b) {
  g_inner.assign(static_cast<size_t>(b + 1), INT_MAX);
  g_outer.assign(static_cast<size_t>(b + 1), -1);
  midpoint_quadrant(a, b, [](long long x, long long y) {
    const int xi = static_cast<int>(x);
    if (xi < g_inner[y]) g_inner[y] = xi;
    if (xi > g_outer[y]) g_outer[y] = xi;
  });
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
    double deg =
        std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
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
  // An ellipse whose box misses the clip area paints nothing: a redraw of the
  // objects near a dragged one meets many of those.
  if (cx + a < c.left || cx - a > c.right || cy + b < c.top || cy - b > c.bottom) return;

  if (a == 0 || b == 0) {
    // A flat ellipse is a straight line (or a point); it has no inside.
    for (long long dy = -b; dy <= b; ++dy) outline_span(c, arc, cx, cy, -a, a, dy, colour);
    return;
  }

  if (!fill) {
    // The outline alone is plotted straight from the walk, four mirrored points
    // per step; clip tests are skipped when the whole ellipse is inside.
    const bool inside = arc.full && c.contains(cx - a, cy - b) && c.contains(cx + a, cy + b);
    if (inside) {
      uint8_t* centre = screen + cy * W + cx;
      midpoint_quadrant(a, b, [&](long long x, long long y) {
        centre[y * W + x] = colour;
        centre[y * W - x] = colour;
        centre[-y * W + x] = colour;
        centre[-y * W - x] = colour;
      });
    } else {
      midpoint_quadrant(a, b, [&](long long x, long long y) {
        const long long pts[4][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}};
        for (const auto& p : pts)
          if (arc.keeps(p[0], p[1])) plot(c, cx + p[0], cy + p[1], colour, false);
      });
    }
    return;
  }

  quadrant_profile(a, b);
  // Only the rows inside the clip area are visited.
  const long long first = std::max(-b, c.top - cy), last = std::min(b, c.bottom - cy);
  for (long long dy = first; dy <= last; ++dy) {
    const long long row = dy < 0 ? -dy : dy;
    const long long in = g_inner[row], out = g_outer[row];
    if (in >= 1) fill_span(c, cx - in + 1, cx + in - 1, cy + dy, fill_col);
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
