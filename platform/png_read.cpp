/*
 * Decodes a PNG through libpng into palette indices or 8-bit RGB, keeping only the top-left part
 * asked for. read_png_file opens the file and checks its signature, then read_rows drives libpng:
 * header, transforms, rows, end of file. Errors inside libpng leave through on_png_error, which
 * jumps back into read_rows, so the libpng structures are freed there and the file is closed by
 * read_png_file.
 */
#include "platform/png_read.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Pictures this large are refused before any pixel memory is taken.
constexpr png_uint_32 kMaxSide = 1u << 14;

// libpng requires that an error handler does not return. The message is copied into the string
// given to png_create_read_struct before the jump to the setjmp in read_rows.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// After png_read_info: ask libpng for either packed 8-bit indices or 8-bit RGBA.
void set_up_transforms(png_structp png, png_infop info, PngPicture* picture) {
  const int colour = png_get_color_type(png, info);
  picture->indexed = colour == PNG_COLOR_TYPE_PALETTE;
  if (picture->indexed) {
    // Spreads 1, 2 and 4-bit indices to one byte each, which the one-byte step in read_rows
    // depends on.
    png_set_packing(png);
    png_colorp plte = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &plte, &n);
    for (int i = 0; i < n; ++i)
      picture->palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
    png_bytep trans = nullptr;
    int ntrans = 0;
    if (png_get_tRNS(png, info, &trans, &ntrans, nullptr) != 0 && trans != nullptr) {
      // tRNS may be shorter than the palette, and entries past its end are opaque: four colours
      // with tRNS 0, 128 give 0, 128, 255, 255.
      picture->palette_alpha.assign(static_cast<size_t>(n), 255);
      for (int i = 0; i < ntrans && i < n; ++i) picture->palette_alpha[i] = trans[i];
    }
    return;
  }
  png_set_expand(png);
  png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // Pictures without transparency come as plain RGB, the others as RGBA.
  picture->has_alpha =
      (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  if (picture->has_alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

bool read_rows(FILE* fp, PngPicture* picture, std::string* error, int keep_width, int keep_height) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = "out of memory";
    return false;
  }
  // Declared before setjmp, so the error jump does not pass over its construction.
  std::vector<uint8_t> buffer;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, fp);
  // Must come before png_read_info, which checks the size in the header against these limits.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  picture->stored_width = static_cast<int>(png_get_image_width(png, info));
  picture->stored_height = static_cast<int>(png_get_image_height(png, info));
  // Taken before the transforms are applied, so it describes the file: 16-bit RGBA gives 16 * 4 =
  // 64, though its samples are later cut to 8 bits.
  picture->bits_per_pixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
  set_up_transforms(png, info, picture);
  // An interlaced file takes several passes over the same rows, each adding pixels, so the kept
  // rows must stay in the buffer between passes.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int width = picture->stored_width, height = picture->stored_height;
  picture->width = std::min(width, keep_width);
  picture->height = std::min(height, keep_height);
  // Rows past the kept ones are read into one spare row, so the whole file is
  // checked without holding it all.
  const size_t stride = png_get_rowbytes(png, info);
  // Rows are stored at the file's full width, even when fewer columns are kept. The extra row also
  // gives libpng somewhere to write when no rows are kept.
  buffer.resize(stride * (static_cast<size_t>(picture->height) + 1));
  png_bytep spare = buffer.data() + stride * static_cast<size_t>(picture->height);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y)
      png_read_row(png,
                   y < picture->height ? buffer.data() + stride * static_cast<size_t>(y) : spare,
                   nullptr);
  // Reads on to the end chunk, so a file cut short after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  const size_t kept = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height);
  const size_t step = picture->indexed ? 1 : picture->has_alpha ? 4 : 3;
  std::vector<uint8_t> pixels;
  pixels.reserve(kept * step);
  for (int y = 0; y < picture->height; ++y) {
    const uint8_t* row = buffer.data() + stride * static_cast<size_t>(y);
    pixels.insert(pixels.end(), row, row + static_cast<size_t>(picture->width) * step);
  }
  if (picture->indexed) {
    picture->indices = std::move(pixels);
    return true;
  }
  if (!picture->has_alpha) {
    picture->rgb = std::move(pixels);
    return true;
  }
  picture->rgb.resize(kept * 3);
  for (size_t i = 0; i < kept; ++i) {
    const uint8_t* rgba = &pixels[i * 4];
    uint8_t* out = &picture->rgb[i * 3];
    // Opaque pixels need no blending; over_white would return the same values.
    if (rgba[3] == 255) {
      out[0] = rgba[0];
      out[1] = rgba[1];
      out[2] = rgba[2];
      continue;
    }
    // Black at alpha 128 becomes (0 + 255 * 127 + 127) / 255 = 127.
    for (int c = 0; c < 3; ++c) out[c] = over_white(rgba[c], rgba[3]);
  }
  return true;
}

}  // namespace

// The picture is reset first but may be partly filled on failure, so use it only after true. error
// may be null.
bool read_png_file(const char* path, PngPicture* picture, std::string* error, int keep_width,
                   int keep_height) {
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
    // libpng is not told that the signature was consumed, so it must read it again from the start.
    std::rewind(fp);
    read = read_rows(fp, picture, &message, std::max(keep_width, 0), std::max(keep_height, 0));
  }
  std::fclose(fp);
  if (!read && error) *error = message;
  return read;
}

}  // namespace platform
