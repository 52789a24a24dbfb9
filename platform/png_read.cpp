#include "platform/png_read.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Pictures this large are refused before any pixel memory is taken.
constexpr png_uint_32 kMaxSide = 1u << 14;

void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Lays a pixel with alpha over white.
uint8_t over_white(uint8_t c, uint8_t alpha) {
  return static_cast<uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
}

// After png_read_info: ask libpng for either packed 8-bit indices or 8-bit RGBA.
void set_up_transforms(png_structp png, png_infop info, PngPicture* picture) {
  const int colour = png_get_color_type(png, info);
  picture->indexed = colour == PNG_COLOR_TYPE_PALETTE;
  if (picture->indexed) {
    png_set_packing(png);
    png_colorp plte = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &plte, &n);
    for (int i = 0; i < n; ++i)
      picture->palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
    // Transparent palette entries are still taken by their colour: a palette
    // picture is copied index for index.
    return;
  }
  png_set_expand(png);
  png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

bool read_rows(FILE* fp, PngPicture* picture, std::string* error) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = "out of memory";
    return false;
  }
  std::vector<uint8_t> buffer;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, fp);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  set_up_transforms(png, info, picture);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  picture->width = static_cast<int>(png_get_image_width(png, info));
  picture->height = static_cast<int>(png_get_image_height(png, info));
  const size_t stride = png_get_rowbytes(png, info);
  buffer.resize(stride * static_cast<size_t>(picture->height));
  for (int y = 0; y < picture->height; ++y)
    rows.push_back(buffer.data() + stride * static_cast<size_t>(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  const size_t pixels = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height);
  if (picture->indexed) {
    picture->indices = std::move(buffer);
    return true;
  }
  picture->rgb.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* rgba = &buffer[i * 4];
    for (int c = 0; c < 3; ++c) picture->rgb[i * 3 + c] = over_white(rgba[c], rgba[3]);
  }
  return true;
}

}  // namespace

bool read_png_file(const char* path, PngPicture* picture, std::string* error) {
  *picture = PngPicture{};
  std::string message;
  FILE* fp = std::fopen(path, "rb");
  if (!fp) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  unsigned char signature[8];
  const bool is_png = std::fread(signature, 1, sizeof signature, fp) == sizeof signature &&
                      png_sig_cmp(signature, 0, sizeof signature) == 0;
  bool read = false;
  if (!is_png) {
    message = "not a PNG file";
  } else {
    std::rewind(fp);
    read = read_rows(fp, picture, &message);
  }
  std::fclose(fp);
  if (!read && error) *error = message;
  return read;
}

}  // namespace platform
