// Flood fill by row spans.
//
// The fill works on a scratch grid with one byte per screen pixel: 1 where the
// pixel is a border pixel or has already been filled by this call, 0 where it
// may still be filled. The screen's own colours cannot tell filled pixels apart,
// because the fill colour may already be present in the region. Rows of the grid
// are prepared the first time the fill reaches them, so a small fill in a large
// viewport pays only for the rows it touches. Each run of fillable pixels is
// found with memchr, painted with memset and marked in the grid, and seeds for
// the rows above and below go onto an explicit stack: there is no recursion,
// and since every pixel is filled at most once the fill always ends.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

uint8_t g_grid[W * H];
uint32_t g_row_generation[H];
uint32_t g_generation = 0;

struct Seed {
  int x, y;
};
std::vector<Seed> g_stack;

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
  g_stack.clear();
  g_stack.push_back({static_cast<int>(sx), static_cast<int>(sy)});
  while (!g_stack.empty()) {
    const Seed s = g_stack.back();
    g_stack.pop_back();
    uint8_t* grid = row(s.y);
    if (grid[s.x]) continue;

    // Widen the seed to the whole run of fillable pixels around it.
    const void* stop = memrchr(grid + c.left, 1, static_cast<size_t>(s.x - c.left));
    const int xl = stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - grid) + 1 : c.left;
    stop = std::memchr(grid + s.x, 1, static_cast<size_t>(c.right - s.x + 1));
    const int xr = stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - grid) - 1 : c.right;
    const size_t n = static_cast<size_t>(xr - xl + 1);
    std::memset(grid + xl, 1, n);
    std::memset(screen + s.y * W + xl, colour, n);

    // One seed for every fillable run that touches this run from above or below.
    for (int ny = s.y - 1; ny <= s.y + 1; ny += 2) {
      if (ny < c.top || ny > c.bottom) continue;
      const uint8_t* next = row(ny);
      int i = xl;
      while (i <= xr) {
        const void* p = std::memchr(next + i, 0, static_cast<size_t>(xr - i + 1));
        if (!p) break;
        i = static_cast<int>(static_cast<const uint8_t*>(p) - next);
        g_stack.push_back({i, ny});
        p = std::memchr(next + i, 1, static_cast<size_t>(xr - i + 1));
        if (!p) break;
        i = static_cast<int>(static_cast<const uint8_t*>(p) - next);
      }
    }
  }
  platform::mark_dirty();
}
