// Presenting one frame in the real window at 2x scale: the expansion through
// the palette, the texture upload and the scaled copy to the window. Needs a
// display (Xvfb in bench/startup.sh); without one the benchmark is skipped.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/backends/backends.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/screen.h"
#include "platform/view.h"

namespace {

bool g_window_tried = false;
bool g_window_ok = false;
std::string g_renderer_name;

bool open_window() {
  if (g_window_tried) return g_window_ok;
  g_window_tried = true;
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) return false;
  platform::options().scale = 2;
  platform::use_backend(platform::window_backend);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  g_window_ok = graphresult() == grOk;
  if (g_window_ok) {
    SDL_Window* w = SDL_GetWindowFromID(1);
    g_renderer_name = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    g_renderer_name += ' ';
    g_renderer_name += std::to_string(ww);
    g_renderer_name += 'x';
    g_renderer_name += std::to_string(wh);
  }
  return g_window_ok;
}

// Argument 1: every pixel of the picture changes between frames (the worst
// case, a whole new picture); 0: a 16 x 16 patch changes, as one step of a
// stroke or a drag of a small object does.
void BM_Ours_PresentFrame(benchmark::State& state) {
  if (!open_window()) {
    state.SkipWithError("no display: run under Xvfb (bench/startup.sh does)");
    return;
  }
  const bool whole = state.range(0) != 0;
  uint8_t* s = platform::screen_pixels_mut();
  int colour = 1;
  for (auto _ : state) {
    if (whole) {
      std::memset(s, colour & 15, platform::kScreenWidth * platform::kScreenHeight);
    } else {
      for (int y = 200; y < 216; ++y)
        std::memset(s + y * platform::kScreenWidth + 300, colour & 15, 16);
    }
    ++colour;
    platform::current_backend().present();
  }
  state.SetLabel(g_renderer_name);
}
BENCHMARK(BM_Ours_PresentFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The viewport (the working canvas's box) is the working screen's zoomed
// area.
constexpr int kAreaLeft = 118, kAreaTop = 49, kAreaRight = 620, kAreaBottom = 430;

// Zooms in with the pointer on the viewport's top-left pixel until the level
// is `level`.
void zoom_to(int level) {
  platform::set_view_area(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  platform::input::set_pointer(kAreaLeft, kAreaTop);
  while (platform::zoom_level() < level) platform::zoom_in();
}

// Argument: the zoom level. Every pixel of the viewport changes between
// frames, so at every level the whole viewport is made and sent; at 8x and
// more the grid is drawn too.
void BM_Ours_PresentZoom(benchmark::State& state) {
  if (!open_window()) {
    state.SkipWithError("no display: run under Xvfb (bench/startup.sh does)");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  zoom_to(level);
  if (platform::zoom_level() != level) {
    state.SkipWithError("no such zoom level");
    return;
  }
  uint8_t* s = platform::screen_pixels_mut();
  int colour = 1;
  for (auto _ : state) {
    for (int y = kAreaTop; y <= kAreaBottom; ++y)
      std::memset(s + y * platform::kScreenWidth + kAreaLeft, colour & 15,
                  kAreaRight - kAreaLeft + 1);
    ++colour;
    platform::current_backend().present();
  }
  platform::set_view_area(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  state.SetLabel(g_renderer_name);
}
BENCHMARK(BM_Ours_PresentZoom)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace bench {
void close_window() {
  if (g_window_ok) closegraph();
}
}  // namespace bench
