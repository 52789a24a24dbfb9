// The comparison program of bench/startup.sh: the least an SDL2 program must do
// to show a 1280 x 960 picture the way our window does (window surface, no
// renderer), and then redraw on every input event as cheaply as it can.
//
// Like ribpaint it starts SDL with an empty Compose table (XCOMPOSEFILE
// /dev/null, unless one is set), so the X library's reading of the locale's
// table is in neither start-up.
//
// With MINIMAL_EXIT_AFTER_FIRST_PRESENT=1 it ends right after its first frame,
// as ribpaint does with RIBPAINT_EXIT_AFTER_FIRST_PRESENT=1. Otherwise a motion
// moves a 16 x 16 white square to the pointer and a click flips a square at
// the point clicked between red and black, each shown by one update of just the
// squares that changed.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 1280, kHeight = 960, kBox = 16;

SDL_Rect fill(SDL_Surface* s, int x, int y, Uint32 colour) {
  SDL_Rect r{x - kBox / 2, y - kBox / 2, kBox, kBox};
  SDL_FillRect(s, &r, colour);
  return r;
}

}  // namespace

int main() {
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (w == nullptr) return 1;
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (s == nullptr) return 1;
  const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0), white = SDL_MapRGB(s->format, 255, 255, 255),
               red = SDL_MapRGB(s->format, 255, 0, 0);
  SDL_FillRect(s, nullptr, black);
  SDL_UpdateWindowSurface(w);
  const char* once = std::getenv("MINIMAL_EXIT_AFTER_FIRST_PRESENT");
  if (once != nullptr && *once == '1') _exit(0);

  int px = -100, py = -100;
  bool lit = false;
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) break;
    SDL_Rect changed[2];
    int n = 0;
    if (e.type == SDL_MOUSEMOTION) {
      changed[n++] = fill(s, px, py, black);
      px = e.motion.x;
      py = e.motion.y;
      changed[n++] = fill(s, px, py, white);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      // Raised over another window: drawn again whole, the box where it was.
      SDL_FillRect(s, nullptr, black);
      fill(s, px, py, white);
      SDL_UpdateWindowSurface(w);
      continue;
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
      lit = !lit;
      changed[n++] = fill(s, e.button.x, e.button.y, lit ? red : black);
    } else {
      continue;
    }
    // Boxes cut at the window edge would be refused whole; send them clipped.
    const SDL_Rect window{0, 0, kWidth, kHeight};
    int sent = 0;
    for (int i = 0; i < n; ++i)
      if (SDL_IntersectRect(&changed[i], &window, &changed[sent])) ++sent;
    if (sent > 0) SDL_UpdateWindowSurfaceRects(w, changed, sent);
  }
  SDL_Quit();
  return 0;
}
