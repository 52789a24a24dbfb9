// Internal to the platform: PNG pictures of the screen, palette colour type, so
// that each pixel's value is its colour index and PLTE is the display palette.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes width x height colour indices (row-major, a byte each) with a
// palette of `colours` entries (at most 256), every index below `colours`:
// a 4-bit PNG for up to 16 colours, an 8-bit one for more.
bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height,
                       const uint8_t palette_rgb[][3], std::string* error, int colours = 16);

// The bits a pixel of such a PNG.
constexpr int png_bits_for(int colours) { return colours <= 16 ? 4 : 8; }

// The whole screen with the palette shown at this moment.
bool write_screen_png(const char* path, std::string* error);

// The view as the window shows it at scale 1: the screen with its viewport
// magnified and the grid, 32 colours (the 16 of the screen, then the grid's
// colour over each of them).
bool write_view_png(const char* path, std::string* error);

}  // namespace platform
