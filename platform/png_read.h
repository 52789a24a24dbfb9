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
  int width = 0;
  int height = 0;
  bool indexed = false;                         // a palette image
  std::vector<uint8_t> indices;                 // indexed: width * height, row-major
  std::vector<std::array<uint8_t, 3>> palette;  // indexed: the PLTE entries
  std::vector<uint8_t> rgb;                     // otherwise: width * height * 3
};

// False with *error filled when the file cannot be opened or is no readable PNG.
bool read_png_file(const char* path, PngPicture* picture, std::string* error);

}  // namespace platform
