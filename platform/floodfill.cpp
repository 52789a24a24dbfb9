// Flood fill by row spans.
//
// Every run the fill paints reaches from border to border (or to the edge of
// the clip area), so each stretch of a row between borders is painted whole or
// not at all. The first time the fill reaches a row, nothing of it is painted
// yet, so its runs are found on the screen itself, by searching for the border
// colour with memchr, and painted with memset; the runs are noted. Only a row
// the fill comes back to needs to know which pixels are painted already, since
// the screen's colours cannot tell (the fill colour may have been there
// before). For such a row a scratch grid with one byte per pixel is prepared:
// 1 where the pixel is a border pixel or in a noted run, 0 where it may still
// be filled; from then on each run of that row is found in the grid with
// memchr, painted and marked in it.
//
// The work list holds row segments still to be scanned, each with the
// direction it was reached from: the row it came from was filled over the
// segment already, so only the parts of a new run that reach past its parent
// are looked at in the parent's row again. There is no recursion, and since
// every pixel is filled at most once the fill always ends.
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define RIB_FILL_AVX2 1
#endif

#include "platform/graphics.h"
#include "platform/raster.h"

using namespace platform::raster;

namespace {

uint8_t g_grid[W * H];
uint32_t g_row_generation[H];  // this call's number: the grid of the row is prepared
uint32_t g_row_reached[H];     // this call's number: the row has been scanned on the screen
uint32_t g_generation = 0;

// The runs painted in rows scanned on the screen, a list per row.
struct Run {
  int xl, xr, next;
};
std::vector<Run> g_runs;
int g_first_run[H];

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

// The first column in x..xr of a screen row that is not of the border colour,
// or xr + 1.
int skip_border(const uint8_t* row, int x, int xr, uint8_t border) {
#if defined(__SSE2__)
  const __m128i bv = _mm_set1_epi8(static_cast<char>(border));
  for (; x + 16 <= xr + 1; x += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bv)));
    if (same != 0xFFFF) return x + __builtin_ctz(~same);
  }
#endif
  while (x <= xr && row[x] == border) ++x;
  return x;
}

// Paints a screen row from column x on, up to the first pixel of the border
// colour or to `right`, and returns the last column painted (x - 1 for none).
// Finding the border and storing go in one pass, so each byte is read and
// written once, as the rows of a fill are too wide to stay in the cache
// between two passes.
using FillToBorder = int (*)(uint8_t* line, int x, int right, uint8_t border, uint8_t colour);

int fill_to_border_bytes(uint8_t* line, int x, int right, uint8_t border, uint8_t colour) {
  while (x <= right && line[x] != border) line[x++] = colour;
  return x - 1;
}

int fill_to_border_16(uint8_t* line, int x, int right, uint8_t border, uint8_t colour) {
#if defined(__SSE2__)
  const __m128i bv = _mm_set1_epi8(static_cast<char>(border));
  const __m128i cv = _mm_set1_epi8(static_cast<char>(colour));
  for (; x + 16 <= right + 1; x += 16) {
    __m128i* at = reinterpret_cast<__m128i*>(line + x);
    const __m128i v = _mm_loadu_si128(at);
    const unsigned hit = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bv)));
    if (hit != 0) return fill_to_border_bytes(line, x, x + __builtin_ctz(hit) - 1, border, colour);
    _mm_storeu_si128(at, cv);
  }
#endif
  return fill_to_border_bytes(line, x, right, border, colour);
}

#if defined(RIB_FILL_AVX2)
__attribute__((target("avx2"))) int fill_to_border_32(uint8_t* line, int x, int right,
                                                      uint8_t border, uint8_t colour) {
  const __m256i bv = _mm256_set1_epi8(static_cast<char>(border));
  const __m256i cv = _mm256_set1_epi8(static_cast<char>(colour));
  const __m256i lanes =
      _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                       22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  for (; x + 32 <= right + 1; x += 32) {
    __m256i* at = reinterpret_cast<__m256i*>(line + x);
    const __m256i v = _mm256_loadu_si256(at);
    const unsigned hit = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, bv)));
    if (hit != 0) {
      // The lanes before the border take the colour; the others are written
      // back as they were.
      const int n = __builtin_ctz(hit);
      const __m256i before = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(n)), lanes);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(v, cv, before));
      return x + n - 1;
    }
    _mm256_storeu_si256(at, cv);
  }
  return fill_to_border_16(line, x, right, border, colour);
}
#endif

// Chosen once, for the processor the program runs on.
FillToBorder choose_fill_to_border() {
#if defined(RIB_FILL_AVX2)
  if (__builtin_cpu_supports("avx2")) return fill_to_border_32;
#endif
  return fill_to_border_16;
}
const FillToBorder fill_to_border = choose_fill_to_border();

}  // namespace

void floodfill(int x, int y, int border) {
  const Clip c = draw_area();
  const long long sx = abs_x(x), sy = abs_y(y);
  if (c.empty() || !c.contains(sx, sy)) return;
  if (screen[sy * W + sx] == border) return;

  if (++g_generation == 0) {
    std::memset(g_row_generation, 0, sizeof g_row_generation);
    std::memset(g_row_reached, 0, sizeof g_row_reached);
    g_generation = 1;
  }
  g_runs.clear();
  // No pixel has the colour 0xFF, so a border outside the colours stops nothing.
  const uint8_t border_byte = border >= 0 && border <= 15 ? static_cast<uint8_t>(border) : 0xFF;
  auto row = [&](int ry) {
    if (g_row_generation[ry] != g_generation) {
      prepare_row(c, ry, border);
      uint8_t* grid = g_grid + ry * W;
      if (g_row_reached[ry] == g_generation)
        for (int k = g_first_run[ry]; k >= 0; k = g_runs[k].next)
          std::memset(grid + g_runs[k].xl, 1, static_cast<size_t>(g_runs[k].xr - g_runs[k].xl + 1));
    }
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
    if (x > c.left && grid[x - 1]) return x;
    const void* stop = memrchr(grid + c.left, 1, static_cast<size_t>(x - c.left));
    return stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - grid) + 1 : c.left;
  };

  // The start of the run that ends at x on a screen row, stopping at the
  // border colour.
  auto border_start = [&](const uint8_t* line, int x) {
    if (x <= c.left) return c.left;
    if (line[x - 1] == border_byte) return x;  // the common case, without a call
    const void* stop = memrchr(line + c.left, border_byte, static_cast<size_t>(x - c.left));
    return stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - line) + 1 : c.left;
  };
  // Pushes the rows next to a run just painted: the next row on, and the
  // parent's row where the run reaches past the parent segment.
  auto spread = [&](const Segment& s, int a, int b) {
    // The next row is usually the next one scanned: start bringing it in.
    // A prefetch never faults, so a row just off the screen needs no test;
    // the address is worked out as a number, not as a pointer past the screen.
    const uintptr_t next = reinterpret_cast<uintptr_t>(screen) + (s.y + s.dy) * W;
    for (int k = a; k <= b; k += 64) __builtin_prefetch(reinterpret_cast<const void*>(next + k));
    push(s.y + s.dy, a, b, s.dy);
    if (a < s.xl) push(s.y - s.dy, a, s.xl - 1, -s.dy);
    if (b > s.xr) push(s.y - s.dy, s.xr + 1, b, -s.dy);
  };
  // A row the fill reaches for the first time: its runs come from the screen.
  // Only a run that begins at the segment's left end can reach further left.
  // A run is painted rightwards from where it is found in the one pass of
  // fill_to_border, and leftwards only when it begins at the segment's left
  // end and reaches past it. The common row, whose run is the run of the row
  // before, is one such pass, and the next row follows in the same loop
  // without going through the work list.
  auto scan_screen = [&](Segment s) {
    for (;;) {
      uint8_t* line = screen + s.y * W;
      g_row_reached[s.y] = g_generation;
      g_first_run[s.y] = -1;
      bool same_as_parent = false;
      int x = line[s.xl] != border_byte ? s.xl : skip_border(line, s.xl, s.xr, border_byte);
      for (; x <= s.xr; x = skip_border(line, x, s.xr, border_byte)) {
        const int a = x == s.xl ? border_start(line, x) : x;
        const int b = fill_to_border(line, x, c.right, border_byte, colour);
        if (a < x) fill_bytes(line + a, colour, static_cast<size_t>(x - a));
        g_runs.push_back(Run{a, b, g_first_run[s.y]});
        g_first_run[s.y] = static_cast<int>(g_runs.size()) - 1;
        // The run is the parent's: the only run of the segment, and it would
        // push the next row alone, to be taken straight off the stack again.
        same_as_parent = a == s.xl && b == s.xr;
        if (same_as_parent) break;
        spread(s, a, b);
        x = b + 2;
      }
      if (!same_as_parent) return;
      const int next = s.y + s.dy;
      if (next < c.top || next > c.bottom || g_row_generation[next] == g_generation ||
          g_row_reached[next] == g_generation) {
        spread(s, s.xl, s.xr);
        return;
      }
      const uintptr_t ahead = reinterpret_cast<uintptr_t>(screen) + (next + s.dy) * W;
      for (int k = s.xl; k <= s.xr; k += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + k));
      s.y = next;
    }
  };

  g_depth = 0;
  {
    // The seed's run, as if reached from a row above that had just this pixel.
    const int y = static_cast<int>(sy);
    push(y, static_cast<int>(sx), static_cast<int>(sx), 1);
  }
  while (g_depth > 0) {
    const Segment s = g_stack[--g_depth];
    if (s.y < c.top || s.y > c.bottom) continue;
    if (g_row_generation[s.y] != g_generation && g_row_reached[s.y] != g_generation) {
      scan_screen(s);
      continue;
    }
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
      spread(s, a, b);
      x = b + 2;
    }
  }
  platform::mark_dirty();
}

// The fill of one colour: row runs of the seed's colour, a work list of
// runs whose neighbour rows are still to be looked at. Painted pixels take
// the fill colour, which differs from the seed's, so the screen itself tells
// what is filled already and no grid is needed.
namespace {

struct ColourRun {
  int y, xl, xr;
};

}  // namespace

void fillcolourarea(int x, int y) {
  const Clip c = draw_area();
  const long long sx = abs_x(x), sy = abs_y(y);
  if (c.empty() || !c.contains(sx, sy)) return;
  const uint8_t seed = screen[sy * W + sx];
  const uint8_t colour = fill_colour();
  if (seed == colour) return;

  std::vector<ColourRun> work;
  // Paints the run of the seed's colour through (px, py) and notes it.
  auto paint_run = [&](int px, int py) {
    uint8_t* line = screen + py * W;
    int xl = px, xr = px;
    while (xl > c.left && line[xl - 1] == seed) --xl;
    while (xr < c.right && line[xr + 1] == seed) ++xr;
    fill_bytes(line + xl, colour, static_cast<size_t>(xr - xl + 1));
    work.push_back(ColourRun{py, xl, xr});
  };
  paint_run(static_cast<int>(sx), static_cast<int>(sy));
  while (!work.empty()) {
    const ColourRun r = work.back();
    work.pop_back();
    for (const int ny : {r.y - 1, r.y + 1}) {
      if (ny < c.top || ny > c.bottom) continue;
      const uint8_t* line = screen + ny * W;
      // Only the columns of the run itself: the area is 4-connected.
      for (int px = r.xl; px <= r.xr; ++px)
        if (line[px] == seed) paint_run(px, ny);
    }
  }
  platform::mark_dirty();
}
