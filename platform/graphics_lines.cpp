// Straight lines, rectangle outlines and bars.
#include <cstdlib>
#include <utility>

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

// On/off pattern of DOTTED_LINE, read from bit 15 down, one bit per step.
constexpr unsigned kDottedPattern = 0xCCCC;

// Walks a line from (x0, y0) to (x1, y1) one step along its major axis at a
// time and hands every pixel to put(x, y): the centre pixel and, for thick
// lines, one neighbour on each side across the minor axis. Only the steps whose
// major coordinate lies inside c are visited, so a line of any length costs at
// most a screen's width of steps; the minor coordinate at the first visited
// step is computed directly, so clipping never changes which pixels are drawn.
template <class Put>
void walk_line(const Clip& c, long long x0, long long y0, long long x1, long long y1, bool thick,
               bool dotted, Put put) {
  const long long dx = x1 - x0, dy = y1 - y0;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long m0 = x_major ? x0 : y0, n0 = x_major ? y0 : x0;
  const long long dm = x_major ? dx : dy, dn = x_major ? dy : dx;
  const long long sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
  const long long am = dm * sm, an = dn * sn;  // am >= an >= 0
  const long long lo = x_major ? c.left : c.top, hi = x_major ? c.right : c.bottom;

  long long i_lo = sm > 0 ? lo - m0 : m0 - hi;
  long long i_hi = sm > 0 ? hi - m0 : m0 - lo;
  if (i_lo < 0) i_lo = 0;
  if (i_hi > am) i_hi = am;
  if (i_lo > i_hi) return;

  // Minor offset at step i is floor((2*i*an + am) / (2*am)): i*an/am rounded.
  long long q = 0, r = 0;
  const long long two_am = 2 * am, two_an = 2 * an;
  if (am > 0) {
    __int128 num = static_cast<__int128>(2) * i_lo * an + am;
    q = static_cast<long long>(num / two_am);
    r = static_cast<long long>(num % two_am);
  }
  for (long long i = i_lo; i <= i_hi; ++i) {
    if (!dotted || ((kDottedPattern >> (15 - (i & 15))) & 1)) {
      const long long m = m0 + sm * i, n = n0 + sn * q;
      if (x_major) {
        put(m, n);
        if (thick) {
          put(m, n - 1);
          put(m, n + 1);
        }
      } else {
        put(n, m);
        if (thick) {
          put(n - 1, m);
          put(n + 1, m);
        }
      }
    }
    r += two_an;
    if (r >= two_am && am > 0) {
      r -= two_am;
      ++q;
    }
  }
}

// The same walk for a line known to lie wholly on the screen inside the clip
// area, side pixels included: it steps a pointer instead of testing and
// addressing every pixel.
template <bool Xor>
void walk_inside(long long x0, long long y0, long long x1, long long y1, bool thick, bool dotted,
                 uint8_t colour) {
  const long long dx = x1 - x0, dy = y1 - y0;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const long long am = x_major ? dx * sx : dy * sy, an = x_major ? dy * sy : dx * sx;
  const long long major_step = x_major ? sx : sy * W, minor_step = x_major ? sy * W : sx;
  const long long side = x_major ? W : 1;
  const long long two_am = 2 * am, two_an = 2 * an;
  long long r = am;  // the remainder of walk_line at step 0
  uint8_t* p = screen + y0 * W + x0;
  auto put = [colour](uint8_t* q) {
    if (Xor)
      *q ^= colour;
    else
      *q = colour;
  };
  for (long long i = 0; i <= am; ++i) {
    if (!dotted || ((kDottedPattern >> (15 - (i & 15))) & 1)) {
      put(p);
      if (thick) {
        put(p - side);
        put(p + side);
      }
    }
    // Branch-free minor steps: their pattern is irregular and would defeat
    // branch prediction.
    r += two_an;
    const bool step = r >= two_am;
    r -= step ? two_am : 0;
    p += major_step + (step ? minor_step : 0);
  }
}

bool thick_now() { return painter.line_width == THICK_WIDTH; }
bool dotted_now() { return painter.line_style == DOTTED_LINE; }

// One stamp per pixel for the thick XOR rectangle, whose edges overlap near the
// corners: a pixel is flipped only if this call has not flipped it yet. The
// generation number avoids clearing the whole mask on every call.
uint8_t g_stamp[W * H];
uint8_t g_generation = 0;

uint8_t next_generation() {
  if (++g_generation == 0) {
    std::memset(g_stamp, 0, sizeof g_stamp);
    g_generation = 1;
  }
  return g_generation;
}

}  // namespace

namespace platform::raster {

void draw_line(const Clip& c, long long x0, long long y0, long long x1, long long y1,
               uint8_t colour, bool xor_mode) {
  if (c.empty()) return;
  const bool thick = thick_now(), dotted = dotted_now();
  if (!xor_mode && !thick && !dotted && y0 == y1) {
    fill_span(c, x0, x1, y0, colour);
    return;
  }
  // A line that lies wholly inside the area, side pixels included, needs no
  // clip test per pixel.
  const int margin = thick ? 1 : 0;
  const Clip inner{c.left + margin, c.top + margin, c.right - margin, c.bottom - margin};
  if (inner.contains(x0, y0) && inner.contains(x1, y1)) {
    if (xor_mode)
      walk_inside<true>(x0, y0, x1, y1, thick, dotted, colour);
    else
      walk_inside<false>(x0, y0, x1, y1, thick, dotted, colour);
    return;
  }
  walk_line(c, x0, y0, x1, y1, thick, dotted,
            [&](long long x, long long y) { plot(c, x, y, colour, xor_mode); });
}

}  // namespace platform::raster

void line(int x1, int y1, int x2, int y2) {
  draw_line(draw_area(), abs_x(x1), abs_y(y1), abs_x(x2), abs_y(y2), colour_index(painter.color),
            painter.write_mode == XOR_PUT);
  platform::mark_dirty();
}

void lineto(int x, int y) {
  const long long ax = abs_x(x), ay = abs_y(y);
  draw_line(draw_area(), painter.cp_x, painter.cp_y, ax, ay, colour_index(painter.color),
            painter.write_mode == XOR_PUT);
  painter.cp_x = ax;
  painter.cp_y = ay;
  platform::mark_dirty();
}

void rectangle(int left, int top, int right, int bottom) {
  long long l = abs_x(left), t = abs_y(top), r = abs_x(right), b = abs_y(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const Clip c = draw_area();
  const uint8_t colour = colour_index(painter.color);
  const bool xor_mode = painter.write_mode == XOR_PUT;

  // The edges are split so that no pixel belongs to two of them: full top and
  // bottom rows, and the side columns between them.
  struct Edge {
    long long x0, y0, x1, y1;
  };
  Edge edges[4];
  int n = 0;
  edges[n++] = {l, t, r, t};
  if (b > t) edges[n++] = {l, b, r, b};
  if (b - t >= 2) {
    edges[n++] = {l, t + 1, l, b - 1};
    if (r > l) edges[n++] = {r, t + 1, r, b - 1};
  }

  if (xor_mode && thick_now()) {
    // Thick edges still overlap near the corners; flip each pixel once.
    const uint8_t gen = next_generation();
    for (int i = 0; i < n; ++i)
      walk_line(c, edges[i].x0, edges[i].y0, edges[i].x1, edges[i].y1, true, dotted_now(),
                [&](long long x, long long y) {
                  if (!c.contains(x, y)) return;
                  const long long k = y * W + x;
                  if (g_stamp[k] == gen) return;
                  g_stamp[k] = gen;
                  screen[k] ^= colour;
                });
  } else {
    for (int i = 0; i < n; ++i)
      draw_line(c, edges[i].x0, edges[i].y0, edges[i].x1, edges[i].y1, colour, xor_mode);
  }
  platform::mark_dirty();
}

void bar(int left, int top, int right, int bottom) {
  long long l = abs_x(left), t = abs_y(top), r = abs_x(right), b = abs_y(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const Clip c = draw_area();
  if (l < c.left) l = c.left;
  if (r > c.right) r = c.right;
  if (t < c.top) t = c.top;
  if (b > c.bottom) b = c.bottom;
  if (l > r || t > b) return;
  const uint8_t colour = fill_colour();
  const size_t n = static_cast<size_t>(r - l + 1);
  for (uint8_t* row = screen + t * W + l; t <= b; ++t, row += W) fill_bytes(row, colour, n);
  platform::mark_dirty();
}
