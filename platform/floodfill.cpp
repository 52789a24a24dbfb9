// Flood fill by row spans.
//
// The fill works on a scratch grid with one byte per screen pixel: 1 where the
// pixel is a border pixel or has already been filled by this call, 0 where it
// may still be filled. The screen's own colours cannot tell filled pixels apart,
// because the fill colour may already be present in the region. Rows of the grid
// are prepared the first time the fill reaches them, so a small fill in a large
// viewport pays only for the rows it touches. Each run of fillable pixels is
// found with memchr, painted with memset and marked in the grid. The work list
// holds row segments still to be scanned, each with the direction it was
// reached from: the row it came from was filled over the segment already, so
// only the parts of a new run that reach past its parent are looked at in the
// parent's row again. There is no recursion, and since every pixel is filled at
// most once the fill always ends.
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

uint8_t g_grid[W * H];
uint32_t g_row_generation[H];
uint32_t g_generation = 0;

// Row y is to be scanned between xl and xr; row y - dy was filled over them.
struct Segment {
  int y, xl, xr, dy;
};
std::vector<Segment> g_stack;
size_t g_depth = 0;

inline void push(int y, int xl, int xr, int dy) {
  if (g_depth == g_stack.size()) g_stack.resize(g_stack.empty() ? 1024 : g_stack.size() * 2);
  g_stack[g_depth++] = Segment{y, xl, xr, dy};
}

// Marks the border pixels of row y within the columns of c.
void prepare_row(const Clip& c, int y, int border) {
  uint8_t* __restrict grid = g_grid + y * W + c.left;
  const uint8_t* __restrict src = screen + y * W + c.left;
  const int n = c.right - c.left + 1;
  if (border < 0 || border > 15) {
    std::memset(grid, 0, static_cast<size_t>(n));
  } else {
    // Eight pixels at a time: a byte of x is zero exactly where the pixel has
    // the border colour, and the expression below turns each zero byte into 1
    // and every other byte into 0 without carries between bytes.
    const uint8_t b = static_cast<uint8_t>(border);
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kHigh = 0x8080808080808080ULL;
    const uint64_t pattern = 0x0101010101010101ULL * b;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time: the compare gives 0xFF where the pixel has the
    // border colour, and the mask keeps 1 of it.
    const __m128i bv = _mm_set1_epi8(static_cast<char>(b)), one = _mm_set1_epi8(1);
    for (; i + 16 <= n; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(grid + i),
                       _mm_and_si128(_mm_cmpeq_epi8(v, bv), one));
    }
#endif
    for (; i + 8 <= n; i += 8) {
      uint64_t x;
      std::memcpy(&x, src + i, 8);
      x ^= pattern;
      const uint64_t marks = (~(((x & kLow7) + kLow7) | x) & kHigh) >> 7;
      std::memcpy(grid + i, &marks, 8);
    }
    for (; i < n; ++i) grid[i] = src[i] == b;
  }
  g_row_generation[y] = g_generation;
}

}  // namespace

void floodfill(int x, int y, int border) {
  const Clip c = draw_area();
  const long long sx = abs_x(x), sy = abs_y(y);
  if (c.empty() || !c.contains(sx, sy)) return;
  if (screen[sy * W + sx] == border) return;

  if (++g_generation == 0) {
    std::memset(g_row_generation, 0, sizeof g_row_generation);
    g_generation = 1;
  }
  auto row = [&](int ry) {
    if (g_row_generation[ry] != g_generation) prepare_row(c, ry, border);
    return g_grid + ry * W;
  };

  const uint8_t colour = fill_colour();
  // Paints the run xl..xr of row y and marks it filled.
  auto paint = [&](uint8_t* grid, int y, int xl, int xr) {
    const size_t n = static_cast<size_t>(xr - xl + 1);
    fill_bytes(grid + xl, 1, n);
    fill_bytes(screen + y * W + xl, colour, n);
  };
  // The end of the fillable run that starts at x, going right.
  auto run_end = [&](const uint8_t* grid, int x) {
    const void* stop = std::memchr(grid + x, 1, static_cast<size_t>(c.right - x + 1));
    return stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - grid) - 1 : c.right;
  };
  // The start of the fillable run that ends at x, going left.
  auto run_start = [&](const uint8_t* grid, int x) {
    const void* stop = memrchr(grid + c.left, 1, static_cast<size_t>(x - c.left));
    return stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - grid) + 1 : c.left;
  };

  g_depth = 0;
  {
    const int y = static_cast<int>(sy);
    uint8_t* grid = row(y);
    const int xl = run_start(grid, static_cast<int>(sx)), xr = run_end(grid, static_cast<int>(sx));
    paint(grid, y, xl, xr);
    push(y + 1, xl, xr, 1);
    push(y - 1, xl, xr, -1);
  }
  while (g_depth > 0) {
    const Segment s = g_stack[--g_depth];
    if (s.y < c.top || s.y > c.bottom) continue;
    uint8_t* grid = row(s.y);
    int x = s.xl;
    while (x <= s.xr) {
      const void* p = std::memchr(grid + x, 0, static_cast<size_t>(s.xr - x + 1));
      if (!p) break;
      x = static_cast<int>(static_cast<const uint8_t*>(p) - grid);
      // Only a run that begins at the segment's left end can reach further left.
      const int a = x == s.xl ? run_start(grid, x) : x;
      const int b = run_end(grid, x);
      paint(grid, s.y, a, b);
      push(s.y + s.dy, a, b, s.dy);
      // Where the run reaches past its parent, the parent's row is new ground.
      if (a < s.xl) push(s.y - s.dy, a, s.xl - 1, -s.dy);
      if (b > s.xr) push(s.y - s.dy, s.xr + 1, b, -s.dy);
      x = b + 2;
    }
  }
  platform::mark_dirty();
}
