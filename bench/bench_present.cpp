// Presenting one frame in the real window at 2x scale: the expansion through
// the palette, the texture upload and the scaled copy to the window. Needs a
// display (Xvfb in bench/startup.sh); without one the benchmark is skipped.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/input_backends.h"
#include "platform/screen.h"

namespace {

bool g_window_tried = false;
bool g_window_ok = false;
std::string g_renderer_name;

bool open_window() {
  if (g_window_tried) return g_window_ok;
  g_window_tried = true;
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) return false;
  platform::Options& o = platform::options();
  o.backend = platform::BackendKind::kWindow;
  o.scale = 2;
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  g_window_ok = graphresult() == grOk;
  if (g_window_ok) {
    SDL_Window* w = SDL_GetWindowFromID(1);
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    SDL_RendererInfo info;
    if (r && SDL_GetRendererInfo(r, &info) == 0) g_renderer_name = info.name;
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    g_renderer_name += " " + std::to_string(ww) + "x" + std::to_string(wh);
  }
  return g_window_ok;
}

void BM_Ours_PresentFrame(benchmark::State& state) {
  if (!open_window()) {
    state.SkipWithError("no display: run under Xvfb (bench/startup.sh does)");
    return;
  }
  uint8_t* s = platform::screen_pixels_mut();
  int colour = 1;
  for (auto _ : state) {
    // A changed picture every frame, as during a drag.
    s[(colour * 7919) % (platform::kScreenWidth * platform::kScreenHeight)] = static_cast<uint8_t>(colour & 15);
    ++colour;
    platform::sdl_present_now();
  }
  state.SetLabel(g_renderer_name);
}
BENCHMARK(BM_Ours_PresentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace bench {
void close_window() {
  if (g_window_ok) closegraph();
}
}  // namespace bench
