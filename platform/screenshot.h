// Internal to the platform: PNG pictures of the screen, palette colour type, so
// that each pixel's value is its colour index and PLTE is the display palette.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes width x height colour indices 0 to 15 (row-major, a byte each) as a
// 4-bit PNG with a 16-entry palette.
bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height,
                       const uint8_t palette_rgb[16][3], std::string* error);

// The whole screen with the palette shown at this moment.
bool write_screen_png(const char* path, std::string* error);

}  // namespace platform
