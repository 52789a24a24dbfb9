// Graphics mode, the painter state, viewports, single pixels and the palette.
#include "platform/graphics.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/colour_areas.h"
#include "platform/raster.h"
#include "platform/screen.h"
#include "platform/view_map.h"

namespace platform::raster {
// The one drawing state: the setters below write it and the drawing calls read it. A fresh
// graphics mode replaces it whole, so no setting outlives a new initgraph.
Painter painter;
// One byte per pixel, row after row: pixel (x, y) is at y * W + x. The bytes are colour indexes
// 0..15; floodfill relies on no pixel holding 0xFF.
uint8_t screen[W * H];
// Volatile makes each call load the pointer anew, so the compiler cannot assume the target is
// memset and expand the call in place.
void* (*volatile fill_bytes)(void*, int, size_t) = std::memset;
}  // namespace platform::raster

using namespace platform::raster;

namespace {

constexpr std::array<platform::Rgb, 16> kDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

std::array<platform::Rgb, 16> g_palette = kDefaultPalette;

// Starts true, so the first take_dirty reports a change even if nothing was drawn.
bool g_dirty = true;
bool g_active = false;
int g_result = grOk;
std::string g_open_error;  // the backend's own words for the last failed initgraph

// The state a fresh graphics mode starts in.
void reset_state() {
  painter = Painter{};
  g_palette = kDefaultPalette;
  std::memset(screen, 0, sizeof screen);
  platform::reset_colour_areas();
  g_active = true;
  platform::view::reset();
  platform::mark_dirty();
}

// Without the limits the cast would wrap: 300 would become 44 instead of 255.
uint8_t clamp_component(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// ---- platform/screen.h ----

namespace platform {

const uint8_t* screen_pixels() { return screen; }
uint8_t* screen_pixels_mut() { return screen; }

// The mask wraps the index into the table: 16 reads entry 0 and -1 reads entry 15.
Rgb palette_rgb(int index) { return g_palette[index & 15]; }
Rgb usual_rgb(int index) { return kDefaultPalette[index & 15]; }

// Reading clears the flag, so a second call with no drawing in between returns false.
bool take_dirty() {
  bool was = g_dirty;
  g_dirty = false;
  return was;
}

void mark_dirty() { g_dirty = true; }

void reset_graphics_for_tests() {
  reset_state();
  g_result = grOk;
}

bool graphics_mode_active() { return g_active; }

}  // namespace platform

// ---- graphics mode ----

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
  const char* message = nullptr;
  // A failed open changes only the error state here: painter, pixels and g_active stay as they
  // were. The message is copied because grapherrormsg hands it out later.
  if (!platform::backend_open(&message)) {
    g_open_error = message ? message : "";
    g_result = grNotDetected;
    if (graphdriver) *graphdriver = grNotDetected;
    return;
  }
  reset_state();
  g_result = grOk;
}

// Reports a result once: the read sets it back to grOk, so a caller that needs the code again must
// keep it.
int graphresult() {
  int r = g_result;
  g_result = grOk;
  return r;
}

const char* grapherrormsg(int errorcode) {
  switch (errorcode) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialized (use initgraph)";
    case grNotDetected:
      // The returned pointer is into g_open_error and holds only until the next failed initgraph
      // assigns it.
      return g_open_error.empty() ? "Graphics hardware not detected" : g_open_error.c_str();
    default:
      return "Unknown graphics error";
  }
}

void closegraph() {
  // A second call does nothing. The pixels, painter and palette are left as they are; initgraph
  // resets them.
  if (!g_active) return;
  platform::backend_close();
  g_active = false;
}

int getmaxx() { return W - 1; }
int getmaxy() { return H - 1; }
int getmaxcolor() { return 15; }

// ---- drawing state ----

void setcolor(int color) { painter.color = colour_index(color); }
int getcolor() { return painter.color; }

void setwritemode(int mode) {
  if (mode == COPY_PUT || mode == XOR_PUT) painter.write_mode = mode;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  // Only the two built-in styles and the two widths exist; anything else
  // leaves the corresponding setting as it was.
  if (linestyle == SOLID_LINE || linestyle == DOTTED_LINE) painter.line_style = linestyle;
  if (thickness == NORM_WIDTH || thickness == THICK_WIDTH) painter.line_width = thickness;
}

void setfillstyle(int pattern, int color) {
  // An unknown pattern keeps the old one, but the colour is taken all the same.
  if (pattern == EMPTY_FILL || pattern == SOLID_FILL) painter.fill_pattern = pattern;
  painter.fill_color = colour_index(color);
}

void getviewsettings(viewporttype* viewport) {
  if (viewport) *viewport = painter.view;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  // An inverted rectangle is refused; one that reaches off the screen is kept
  // as given, since drawing is always cut to the screen anyway.
  if (left > right || top > bottom) return;
  painter.view = viewporttype{left, top, right, bottom, clip ? 1 : 0};
}

void moveto(int x, int y) {
  painter.cp_x = abs_x(x);
  painter.cp_y = abs_y(y);
}

// The position is stored in screen coordinates, so a new viewport leaves it in place but changes
// the answer: cp_x 110 reads as 10 with left 100, and as 60 with left 50.
int getx() { return static_cast<int>(painter.cp_x - painter.view.left); }
int gety() { return static_cast<int>(painter.cp_y - painter.view.top); }

// ---- pixels ----

unsigned getpixel(int x, int y) {
  long long ax = abs_x(x), ay = abs_y(y);
  // Outside the draw area the answer is 0, the same as for a pixel of colour 0.
  if (!draw_area().contains(ax, ay)) return 0;
  return screen[ay * W + ax];
}

void putpixel(int x, int y, int color) {
  long long ax = abs_x(x), ay = abs_y(y);
  if (!draw_area().contains(ax, ay)) return;
  // Stores the colour directly; the write mode plays no part here.
  screen[ay * W + ax] = colour_index(color);
  platform::mark_dirty();
}

// ---- palette ----

void getpalette(palettetype* palette) {
  if (!palette) return;
  palette->size = 16;
  // The entries are colour indexes, each its own number, so changes by setrgbpalette do not show
  // here.
  for (int i = 0; i < 16; ++i) palette->colors[i] = static_cast<signed char>(i);
}

void setrgbpalette(int colornum, int red, int green, int blue) {
  if (colornum < 0 || colornum > 15) return;
  // Pixels hold indexes, so those already drawn in this colour change too without being rewritten;
  // hence the redraw.
  g_palette[colornum] =
      platform::Rgb{clamp_component(red), clamp_component(green), clamp_component(blue)};
  platform::mark_dirty();
}

void resetpalette() {
  g_palette = kDefaultPalette;
  platform::mark_dirty();
}

void getrgbpalette(int colornum, int* red, int* green, int* blue) {
  // An index outside 0..15 wraps here, while setrgbpalette ignores it. All three pointers must be
  // valid.
  const platform::Rgb c = platform::palette_rgb(colornum);
  *red = c.r;
  *green = c.g;
  *blue = c.b;
}
