// Reading PNG files of any kind, for the file converter. A palette image keeps
// its colour indices and palette; every other kind (grey, RGB, with or without
// alpha, 16 bits per sample) comes as 8-bit RGB, with any transparency laid
// over white.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PngPicture {
  int width = 0;  // of the pixels kept: the whole picture unless asked otherwise
  int height = 0;
  bool indexed = false;                         // a palette image
  std::vector<uint8_t> indices;                 // indexed: width * height, row-major
  std::vector<std::array<uint8_t, 3>> palette;  // indexed: the PLTE entries
  std::vector<uint8_t> palette_alpha;           // indexed: tRNS, one per entry, if any
  std::vector<uint8_t> rgb;                     // otherwise: width * height * 3
  int stored_width = 0, stored_height = 0;      // the picture in the file
  int bits_per_pixel = 0;                       // as stored: bit depth times channels
  bool has_alpha = false;                       // an alpha channel or tRNS (not indexed)
};

// False with *error filled when the file cannot be opened or is no readable PNG.
// The whole file is read; only the top-left keep_width x keep_height pixels
// are kept.
bool read_png_file(const char* path, PngPicture* picture, std::string* error,
                   int keep_width = 1 << 14, int keep_height = 1 << 14);

// A colour with alpha laid over white, as the readers show transparency.
inline uint8_t over_white(uint8_t c, uint8_t alpha) {
  return static_cast<uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace platform
