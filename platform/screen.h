// What the backends and the tests see of the graphics screen: the raw picture,
// the palette registers and a flag that tells whether anything was drawn since
// the last look. Program code above the platform never includes this.
#pragma once
#include <cstdint>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Row-major colour indices, kScreenWidth * kScreenHeight bytes, values 0..15.
const uint8_t* screen_pixels();
uint8_t* screen_pixels_mut();  // for tests that prepare a picture directly

struct Rgb {
  uint8_t r, g, b;
};
// The colour currently shown for colour index i (0..15).
Rgb palette_rgb(int index);

// Where the usual colours show instead of the registers (see set_picture_areas
// in graphics.h): per pixel, row-major, 0 where the registers show and
// kUsualColours elsewhere, ORed into a view index (platform/view_map.h).
constexpr uint8_t kUsualColours = 32;
const uint8_t* colour_plane();
// Changes whenever the picture areas or their covers change.
unsigned colour_plane_version();

// True when the picture or the palette changed since the last call; clears the flag.
bool take_dirty();
void mark_dirty();

// Puts the screen, palette and every piece of drawing state back as initgraph
// leaves them, without any backend. Unit tests call this before each case.
void reset_graphics_for_tests();

// True between a successful initgraph and closegraph (and after the reset above).
bool graphics_mode_active();

// The 8 x 8 glyph of character code c: 8 rows, top first, bit 7 the leftmost pixel.
const uint8_t* font_glyph(unsigned char c);

}  // namespace platform
