// Our graphics operations beside two peers doing the same pixels on a 640 x 480
// 8-bit image: libgd, and SDL2_gfx drawing through SDL's software renderer into
// an 8-bit surface; the bar also beside pixman_fill; and the memset floor that
// no rectangle fill can beat.
#include <SDL2/SDL.h>
#include <SDL2/SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>
#include <gd.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

using bench::Lcg;

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

// The fill and bar area: the inside of the main canvas, 502 x 382 pixels.
constexpr int kAreaLeft = bench::kCanvasLeft + 1, kAreaTop = bench::kCanvasTop,
              kAreaRight = bench::kCanvasRight, kAreaBottom = bench::kCanvasBottom;
constexpr int kSeedX = 370, kSeedY = 240;
constexpr const char* kText20 = "Hello, ribpaint 2024";

// ---- the libgd side ----

// A palette image whose colour indices are ours: index 0 black, then the
// other fifteen of the usual 16-colour set.
gdImagePtr gd_new() {
  gdImagePtr im = gdImageCreate(W, H);
  for (int i = 0; i < 16; ++i) {
    platform::Rgb c = platform::palette_rgb(i);
    gdImageColorAllocate(im, c.r, c.g, c.b);
  }
  return im;
}

// Our own 8 x 8 glyphs as a libgd font, so both libraries print the same pixels.
gdFont* gd_font() {
  static std::vector<char> data;
  static gdFont font;
  if (data.empty()) {
    data.resize(256 * 64);
    for (int c = 0; c < 256; ++c) {
      const uint8_t* g = platform::font_glyph(static_cast<unsigned char>(c));
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) data[c * 64 + row * 8 + col] = (g[row] >> (7 - col)) & 1;
    }
    font = gdFont{256, 0, 8, 8, data.data()};
  }
  return &font;
}

// ---- scenes, the same for both libraries ----

struct Rect {
  int left, top, right, bottom;
};

// 150 small black rectangles inside the fill area, none on the seed point.
const std::vector<Rect>& clutter() {
  static std::vector<Rect> rects;
  if (rects.empty()) {
    Lcg rng(150);
    while (rects.size() < 150) {
      int w = 4 + rng.next(28), h = 4 + rng.next(20);
      int l = kAreaLeft + rng.next(kAreaRight - kAreaLeft - w);
      int t = kAreaTop + rng.next(kAreaBottom - kAreaTop - h);
      Rect r{l, t, l + w, t + h};
      if (kSeedX >= r.left - 1 && kSeedX <= r.right + 1 && kSeedY >= r.top - 1 &&
          kSeedY <= r.bottom + 1)
        continue;
      rects.push_back(r);
    }
  }
  return rects;
}

struct Seg {
  int x1, y1, x2, y2, colour;
};
const std::vector<Seg>& lines1000() {
  static std::vector<Seg> segs;
  if (segs.empty()) {
    Lcg rng(1000);
    for (int i = 0; i < 1000; ++i) {
      Seg s;
      s.x1 = rng.next(W);
      s.y1 = rng.next(H);
      s.x2 = rng.next(W);
      s.y2 = rng.next(H);
      s.colour = 1 + rng.next(15);
      segs.push_back(s);
    }
  }
  return segs;
}

// A black screen with the fill area in white, optionally cluttered.
void ours_fill_scene(bool with_clutter) {
  platform::reset_graphics_for_tests();
  setfillstyle(SOLID_FILL, 15);
  bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  if (with_clutter) {
    setfillstyle(SOLID_FILL, 0);
    for (const Rect& r : clutter()) bar(r.left, r.top, r.right, r.bottom);
  }
}

gdImagePtr gd_fill_scene(bool with_clutter) {
  gdImagePtr im = gd_new();
  gdImageFilledRectangle(im, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, 15);
  if (with_clutter)
    for (const Rect& r : clutter()) gdImageFilledRectangle(im, r.left, r.top, r.right, r.bottom, 0);
  return im;
}

// ---- one call of each operation ----

void ours_fill(int colour) {
  setfillstyle(SOLID_FILL, colour);
  floodfill(kSeedX, kSeedY, 0);
}
void gd_fill(gdImagePtr im, int colour) { gdImageFillToBorder(im, kSeedX, kSeedY, 0, colour); }

void ours_bar(int colour) {
  setfillstyle(SOLID_FILL, colour);
  bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
}
void gd_bar(gdImagePtr im, int colour) {
  gdImageFilledRectangle(im, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, colour);
}

// 400 x 300 across: radii 200 and 150 around the screen's middle.
void ours_fillellipse(int colour) {
  setcolor(colour);
  setfillstyle(SOLID_FILL, colour);
  fillellipse(320, 240, 200, 150);
}
void gd_fillellipse(gdImagePtr im, int colour) {
  gdImageFilledEllipse(im, 320, 240, 400, 300, colour);
}

void ours_ellipse(int colour) {
  setcolor(colour);
  ellipse(320, 240, 0, 360, 200, 150);
}
void gd_ellipse(gdImagePtr im, int colour) { gdImageEllipse(im, 320, 240, 400, 300, colour); }

void ours_lines() {
  for (const Seg& s : lines1000()) {
    setcolor(s.colour);
    line(s.x1, s.y1, s.x2, s.y2);
  }
}
void gd_lines(gdImagePtr im) {
  for (const Seg& s : lines1000()) gdImageLine(im, s.x1, s.y1, s.x2, s.y2, s.colour);
}

void ours_text(int colour) {
  setcolor(colour);
  outtextxy(100, 200, kText20);
}
void gd_text(gdImagePtr im, int colour) {
  gdImageString(im, gd_font(), 100, 200,
                reinterpret_cast<unsigned char*>(const_cast<char*>(kText20)), colour);
}

// ---- the SDL2_gfx side: SDL's software renderer on an 8-bit surface ----

struct GfxImage {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Our 8 x 8 glyphs in SDL2_gfx's font layout: 8 bytes a character, bit 7 left.
const uint8_t* gfx_font() {
  static std::vector<uint8_t> data;
  if (data.empty()) {
    data.resize(256 * 8);
    for (int c = 0; c < 256; ++c)
      std::memcpy(&data[c * 8], platform::font_glyph(static_cast<unsigned char>(c)), 8);
  }
  return data.data();
}

// A black surface whose palette holds our 16 colours at our indices (the
// other 240 entries black), so a colour maps to our index.
GfxImage gfx_new() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[256] = {};
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb c = platform::palette_rgb(i);
    colours[i] = SDL_Color{c.r, c.g, c.b, 255};
  }
  SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
  SDL_FillRect(s, nullptr, 0);
  gfxPrimitivesSetFont(gfx_font(), 8, 8);
  return {s, SDL_CreateSoftwareRenderer(s)};
}

void gfx_free(GfxImage im) {
  SDL_DestroyRenderer(im.renderer);
  SDL_FreeSurface(im.surface);
}

platform::Rgb rgb(int colour) { return platform::palette_rgb(colour); }

void gfx_bar(GfxImage im, int colour) {
  const platform::Rgb c = rgb(colour);
  boxRGBA(im.renderer, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, c.r, c.g, c.b, 255);
}
void gfx_fillellipse(GfxImage im, int colour) {
  const platform::Rgb c = rgb(colour);
  filledEllipseRGBA(im.renderer, 320, 240, 200, 150, c.r, c.g, c.b, 255);
}
void gfx_ellipse(GfxImage im, int colour) {
  const platform::Rgb c = rgb(colour);
  ellipseRGBA(im.renderer, 320, 240, 200, 150, c.r, c.g, c.b, 255);
}
void gfx_lines(GfxImage im) {
  for (const Seg& s : lines1000()) {
    const platform::Rgb c = rgb(s.colour);
    lineRGBA(im.renderer, s.x1, s.y1, s.x2, s.y2, c.r, c.g, c.b, 255);
  }
}
void gfx_text(GfxImage im, int colour) {
  const platform::Rgb c = rgb(colour);
  stringRGBA(im.renderer, 100, 200, kText20, c.r, c.g, c.b, 255);
}

// ---- pixman_fill on the same 8-bit picture ----

struct PixmanImage {
  std::vector<uint32_t> words = std::vector<uint32_t>(W * H / 4);
  uint8_t* pixels() { return reinterpret_cast<uint8_t*>(words.data()); }
};

void pixman_bar(PixmanImage& im, int colour) {
  pixman_fill(im.words.data(), W / 4, 8, kAreaLeft, kAreaTop, kAreaRight - kAreaLeft + 1,
              kAreaBottom - kAreaTop + 1, static_cast<uint32_t>(colour));
}

// ---- benchmarks ----

// Every call paints in the other of two colours, so no call finds its work
// already done. The scene is made once, outside the timing.
void ours_plain_scene() { platform::reset_graphics_for_tests(); }
void ours_canvas_scene() { ours_fill_scene(false); }
void ours_clutter_scene() { ours_fill_scene(true); }
gdImagePtr gd_canvas_scene() { return gd_fill_scene(false); }
gdImagePtr gd_clutter_scene() { return gd_fill_scene(true); }

template <void (*scene)(), void (*op)(int)>
void run_ours(benchmark::State& state) {
  scene();
  int colour = 4;
  for (auto _ : state) {
    op(colour);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
}

template <gdImagePtr (*scene)(), void (*op)(gdImagePtr, int)>
void run_gd(benchmark::State& state) {
  gdImagePtr im = scene();
  int colour = 4;
  for (auto _ : state) {
    op(im, colour);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
  gdImageDestroy(im);
}

template <void (*op)(GfxImage, int)>
void run_gfx(benchmark::State& state) {
  GfxImage im = gfx_new();
  int colour = 4;
  for (auto _ : state) {
    op(im, colour);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
  gfx_free(im);
}

void BM_Pixman_BarCanvas(benchmark::State& state) {
  PixmanImage im;
  int colour = 4;
  for (auto _ : state) {
    pixman_bar(im, colour);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Pixman_BarCanvas);

// The 1000 lines have their own fixed colours.
void ours_lines_op(int) { ours_lines(); }
void gd_lines_op(gdImagePtr im, int) { gd_lines(im); }
void gfx_lines_op(GfxImage im, int) { gfx_lines(im); }

BENCHMARK(run_gfx<gfx_bar>)->Name("BM_Gfx_BarCanvas");
BENCHMARK(run_gfx<gfx_fillellipse>)->Name("BM_Gfx_FillEllipse");
BENCHMARK(run_gfx<gfx_ellipse>)->Name("BM_Gfx_Ellipse");
BENCHMARK(run_gfx<gfx_lines_op>)->Name("BM_Gfx_Lines1000");
BENCHMARK(run_gfx<gfx_text>)->Name("BM_Gfx_Text20");

BENCHMARK(run_ours<ours_canvas_scene, ours_fill>)->Name("BM_Ours_FloodFillCanvas");
BENCHMARK(run_gd<gd_canvas_scene, gd_fill>)->Name("BM_Gd_FloodFillCanvas");
BENCHMARK(run_ours<ours_clutter_scene, ours_fill>)->Name("BM_Ours_FloodFillClutter");
BENCHMARK(run_gd<gd_clutter_scene, gd_fill>)->Name("BM_Gd_FloodFillClutter");
BENCHMARK(run_ours<ours_plain_scene, ours_bar>)->Name("BM_Ours_BarCanvas");
BENCHMARK(run_gd<gd_new, gd_bar>)->Name("BM_Gd_BarCanvas");

// The floor: the C library's memset, row by row. Called through a pointer the
// compiler cannot see through, so it is not replaced by its own inline fill.
void* (*volatile g_library_memset)(void*, int, size_t) = std::memset;

void BM_Floor_Memset(benchmark::State& state) {
  std::vector<uint8_t> image(W * H);
  uint8_t colour = 4;
  for (auto _ : state) {
    uint8_t* p = image.data();
    for (int y = kAreaTop; y <= kAreaBottom; ++y)
      g_library_memset(p + y * W + kAreaLeft, colour, kAreaRight - kAreaLeft + 1);
    colour ^= 4 ^ 2;
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor_Memset);

// The floor of a fill: what any fill of the canvas scene must do at least,
// reading each row of the screen buffer to its border with the library's
// memchr and writing it with its memset, over the same bytes as the fill.
void* (*volatile g_library_memchr)(const void*, int, size_t) = [](const void* s, int c, size_t n) {
  return const_cast<void*>(std::memchr(s, c, n));
};

void BM_Floor_ReadWrite(benchmark::State& state) {
  ours_canvas_scene();
  uint8_t* screen = platform::screen_pixels_mut();
  uint8_t colour = 4;
  for (auto _ : state) {
    for (int y = kAreaTop; y <= kAreaBottom; ++y) {
      uint8_t* row = screen + y * W + kAreaLeft;
      const void* border = g_library_memchr(row, 0, static_cast<size_t>(W - kAreaLeft));
      const size_t n = border ? static_cast<size_t>(static_cast<const uint8_t*>(border) - row) : 0;
      g_library_memset(row, colour, n);
    }
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor_ReadWrite);

BENCHMARK(run_ours<ours_plain_scene, ours_fillellipse>)->Name("BM_Ours_FillEllipse");
BENCHMARK(run_gd<gd_new, gd_fillellipse>)->Name("BM_Gd_FillEllipse");
BENCHMARK(run_ours<ours_plain_scene, ours_ellipse>)->Name("BM_Ours_Ellipse");
BENCHMARK(run_gd<gd_new, gd_ellipse>)->Name("BM_Gd_Ellipse");
BENCHMARK(run_ours<ours_plain_scene, ours_lines_op>)->Name("BM_Ours_Lines1000");
BENCHMARK(run_gd<gd_new, gd_lines_op>)->Name("BM_Gd_Lines1000");
BENCHMARK(run_ours<ours_plain_scene, ours_text>)->Name("BM_Ours_Text20");
BENCHMARK(run_gd<gd_new, gd_text>)->Name("BM_Gd_Text20");

// Growth with area: square fills and bars with the side as the argument, all
// inside the fill area.
void ours_square_scene(int side) {
  platform::reset_graphics_for_tests();
  setfillstyle(SOLID_FILL, 15);
  bar(kAreaLeft, kAreaTop, kAreaLeft + side - 1, kAreaTop + side - 1);
}

void BM_Ours_FloodFillSquare(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  ours_square_scene(side);
  int colour = 4;
  for (auto _ : state) {
    setfillstyle(SOLID_FILL, colour);
    floodfill(kAreaLeft, kAreaTop, 0);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
  state.counters["px"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_Ours_FloodFillSquare)->Arg(48)->Arg(96)->Arg(191)->Arg(382);

void BM_Gd_FloodFillSquare(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  gdImagePtr im = gd_new();
  gdImageFilledRectangle(im, kAreaLeft, kAreaTop, kAreaLeft + side - 1, kAreaTop + side - 1, 15);
  int colour = 4;
  for (auto _ : state) {
    gdImageFillToBorder(im, kAreaLeft, kAreaTop, 0, colour);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
  state.counters["px"] = static_cast<double>(side) * side;
  gdImageDestroy(im);
}
BENCHMARK(BM_Gd_FloodFillSquare)->Arg(48)->Arg(96)->Arg(191)->Arg(382);

void BM_Ours_BarSquare(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  platform::reset_graphics_for_tests();
  int colour = 4;
  for (auto _ : state) {
    setfillstyle(SOLID_FILL, colour);
    bar(kAreaLeft, kAreaTop, kAreaLeft + side - 1, kAreaTop + side - 1);
    colour ^= 4 ^ 2;
    benchmark::ClobberMemory();
  }
  state.counters["px"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_Ours_BarSquare)->Arg(48)->Arg(96)->Arg(191)->Arg(382);

}  // namespace

namespace bench {

namespace {

// Pixels where an 8-bit picture (rows `pitch` bytes apart) differs from ours,
// and how many ours set.
void report_peer(const char* peer, const char* name, const uint8_t* pixels, int pitch) {
  const uint8_t* s = platform::screen_pixels();
  long differ = 0, painted = 0, theirs = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      differ += s[y * W + x] != pixels[y * pitch + x];
      painted += s[y * W + x] != 0;
      theirs += pixels[y * pitch + x] != 0;
    }
  std::fprintf(stderr,
               "same-pixels check %-17s %7ld pixels set by ours, %5ld differ from %s (%ld set "
               "there)\n",
               name, painted, differ, peer, theirs);
}

// The same check against SDL2_gfx for every operation it has, and pixman for the bar.
void check_peer_pixels() {
  struct Case {
    const char* name;
    void (*ours)();
    void (*gfx)(GfxImage);
  };
  const Case cases[] = {
      {"BarCanvas", [] { ours_bar(4); }, [](GfxImage im) { gfx_bar(im, 4); }},
      {"FillEllipse", [] { ours_fillellipse(4); }, [](GfxImage im) { gfx_fillellipse(im, 4); }},
      {"Ellipse", [] { ours_ellipse(4); }, [](GfxImage im) { gfx_ellipse(im, 4); }},
      {"Lines1000", [] { ours_lines(); }, [](GfxImage im) { gfx_lines(im); }},
      {"Text20", [] { ours_text(4); }, [](GfxImage im) { gfx_text(im, 4); }},
  };
  for (const Case& c : cases) {
    platform::reset_graphics_for_tests();
    GfxImage im = gfx_new();
    c.ours();
    c.gfx(im);
    report_peer("SDL2_gfx", c.name, static_cast<const uint8_t*>(im.surface->pixels),
                im.surface->pitch);
    gfx_free(im);
  }
  platform::reset_graphics_for_tests();
  PixmanImage im;
  ours_bar(4);
  pixman_bar(im, 4);
  report_peer("pixman_fill", "BarCanvas", im.pixels(), W);
}

}  // namespace

// Runs every operation once in each library on fresh pictures and reports how
// many pixels differ, so a ratio is never taken between unequal amounts of work.
void check_same_pixels() {
  struct Case {
    const char* name;
    void (*ours)();
    void (*gd)(gdImagePtr);
    bool fill_scene, with_clutter;
  };
  const Case cases[] = {
      {"FloodFillCanvas", [] { ours_fill(4); }, [](gdImagePtr im) { gd_fill(im, 4); }, true, false},
      {"FloodFillClutter", [] { ours_fill(4); }, [](gdImagePtr im) { gd_fill(im, 4); }, true, true},
      {"BarCanvas", [] { ours_bar(4); }, [](gdImagePtr im) { gd_bar(im, 4); }, false, false},
      {"FillEllipse", [] { ours_fillellipse(4); }, [](gdImagePtr im) { gd_fillellipse(im, 4); },
       false, false},
      {"Ellipse", [] { ours_ellipse(4); }, [](gdImagePtr im) { gd_ellipse(im, 4); }, false, false},
      {"Lines1000", [] { ours_lines(); }, [](gdImagePtr im) { gd_lines(im); }, false, false},
      {"Text20", [] { ours_text(4); }, [](gdImagePtr im) { gd_text(im, 4); }, false, false},
  };
  for (const Case& c : cases) {
    gdImagePtr im;
    if (c.fill_scene) {
      ours_fill_scene(c.with_clutter);
      im = gd_fill_scene(c.with_clutter);
    } else {
      platform::reset_graphics_for_tests();
      im = gd_new();
    }
    c.ours();
    c.gd(im);
    const uint8_t* s = platform::screen_pixels();
    long differ = 0, painted = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        differ += s[y * W + x] != im->pixels[y][x];
        painted += s[y * W + x] != 0;
      }
    std::fprintf(stderr,
                 "same-pixels check %-17s %7ld pixels set by ours, %5ld differ from libgd\n",
                 c.name, painted, differ);
    gdImageDestroy(im);
  }
  check_peer_pixels();
}

}  // namespace bench
