#include "platform/screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/savefile.h"
#include "platform/screen.h"

namespace platform {

bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height,
                       const uint8_t palette_rgb[][3], std::string* error, int colours) {
  // Saved like a picture: a failed write leaves whatever was at `path` alone.
  FILE* fp = save_open(path);
  if (!fp) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    save_discard(fp);
    if (error) *error = "out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    save_discard(fp);
    if (error) *error = "libpng could not write the file";
    return false;
  }
  png_init_io(png, fp);
  // Four bits a pixel for 16 colours: the rows are given a byte a pixel and
  // packed by libpng. More colours take a byte a pixel.
  const int bits = png_bits_for(colours);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte(static_cast<size_t>(colours));
  for (int i = 0; i < colours; ++i)
    plte[static_cast<size_t>(i)] = {palette_rgb[i][0], palette_rgb[i][1], palette_rgb[i][2]};
  png_set_PLTE(png, info, plte.data(), colours);
  png_write_info(png, info);
  if (bits < 8) png_set_packing(png);
  for (int y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  errno = 0;
  if (!save_close(fp)) {
    if (error) *error = errno != 0 ? std::strerror(errno) : "the file could not be written";
    return false;
  }
  return true;
}

bool write_screen_png(const char* path, std::string* error) {
  uint8_t palette[16][3];
  for (int i = 0; i < 16; ++i) {
    Rgb c = palette_rgb(i);
    palette[i][0] = c.r;
    palette[i][1] = c.g;
    palette[i][2] = c.b;
  }
  // Indices above 15 cannot occur, but a PNG must never point past its palette.
  std::vector<uint8_t> pixels(screen_pixels(), screen_pixels() + kScreenWidth * kScreenHeight);
  for (uint8_t& p : pixels) p &= 15;
  return write_indexed_png(path, pixels.data(), kScreenWidth, kScreenHeight, palette, error);
}

}  // namespace platform
