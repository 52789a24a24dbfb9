// The browser build has no PNG library. PNG files are still written, for the
// saves and the page's "Save as PNG": a 4-bit palette picture whose pixel data
// is stored without compression (zlib's "stored" blocks), which every PNG
// reader takes. PNG files are read by the browser's own decoder, which the
// page offers (Module.page.decodePng); the file's chunks give what decoded
// pixels no longer tell: the depth as stored, the palette and its
// transparency, so that a palette picture keeps its indices.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/png_read.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "platform/screenshot.h"

namespace platform {
namespace {

uint32_t crc_of(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return crc;
}

void put_big_endian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_big_endian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_big_endian(out, crc_of(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks of at most 65535 bytes, with its checksum.
std::vector<uint8_t> stored_zlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put_big_endian(z, b << 16 | a);
  return z;
}

}  // namespace

bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height,
                       const uint8_t palette_rgb[][3], std::string* error, int colours) {
  const int bits = png_bits_for(colours);
  std::vector<uint8_t> png = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  std::vector<uint8_t> header;
  put_big_endian(header, static_cast<uint32_t>(width));
  put_big_endian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {static_cast<uint8_t>(bits), 3, 0, 0, 0});  // palette, no interlace
  chunk(png, "IHDR", header);
  std::vector<uint8_t> plte;
  for (int i = 0; i < colours; ++i) plte.insert(plte.end(), palette_rgb[i], palette_rgb[i] + 3);
  chunk(png, "PLTE", plte);
  // Each row: filter type 0, then at 4 bits two pixels a byte, the left one
  // high, at 8 bits a pixel a byte.
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = pixels + static_cast<size_t>(y) * width;
    if (bits == 8) {
      raw.insert(raw.end(), row, row + width);
      continue;
    }
    for (int x = 0; x < width; x += 2) {
      const uint8_t* p = row + x;
      raw.push_back(static_cast<uint8_t>((p[0] & 15) << 4 | (x + 1 < width ? p[1] & 15 : 0)));
    }
  }
  chunk(png, "IDAT", stored_zlib(raw));
  chunk(png, "IEND", {});

  FILE* fp = save_open(path);
  if (!fp) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (std::fwrite(png.data(), 1, png.size(), fp) != png.size()) {
    save_discard(fp);
    if (error) *error = "the file could not be written";
    return false;
  }
  if (!save_close(fp)) {
    if (error) *error = "the file could not be written";
    return false;
  }
  return true;
}

bool write_screen_png(const char* path, std::string* error) {
  uint8_t palette[16][3];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = palette_rgb(i);
    palette[i][0] = c.r;
    palette[i][1] = c.g;
    palette[i][2] = c.b;
  }
  std::vector<uint8_t> pixels(screen_pixels(), screen_pixels() + kScreenWidth * kScreenHeight);
  return write_indexed_png(path, pixels.data(), kScreenWidth, kScreenHeight, palette, error);
}

namespace {

// The browser decodes the file's bytes; the page holds the RGBA pixels until
// they are fetched. The program sleeps meanwhile, as it does at a poll.
EM_ASYNC_JS(int, page_decode_png, (const uint8_t* bytes, int size, int* width, int* height), {
  const picture = await Module.page.decodePng(HEAPU8.slice(bytes, bytes + size));
  Module.page.decodedPng = picture;
  if (!picture) return 0;
  HEAP32[width >> 2] = picture.width;
  HEAP32[height >> 2] = picture.height;
  return 1;
});
// Copies the pixels to `rgba` (unless null) and lets them go.
EM_JS(void, page_take_decoded_png, (uint8_t * rgba), {
  if (rgba) HEAPU8.set(Module.page.decodedPng.data, rgba);
  Module.page.decodedPng = null;
});

uint32_t get_big_endian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// What the chunks say. A file whose chunks run past its end, lack IHDR or
// IEND, or whose critical chunk fails its checksum is damaged, as libpng
// finds it.
struct PngChunks {
  uint32_t width = 0, height = 0;
  int depth = 0, colour = 0;
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> palette_alpha;
  bool transparency = false;  // a tRNS chunk
};

bool read_chunks(const std::vector<uint8_t>& file, PngChunks* out) {
  static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return false;
  bool header = false;
  for (size_t at = 8; file.size() - at >= 12;) {
    const uint32_t length = get_big_endian(&file[at]);
    if (length > file.size() - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    const bool critical = (type[0] & 0x20) == 0;
    if (critical && (crc_of(type, length + 4) ^ 0xFFFFFFFFu) != get_big_endian(data + length))
      return false;
    at += 12 + length;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      header = true;
      out->width = get_big_endian(data);
      out->height = get_big_endian(data + 4);
      out->depth = data[8];
      out->colour = data[9];
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      for (uint32_t i = 0; i + 3 <= length; i += 3)
        out->palette.push_back({data[i], data[i + 1], data[i + 2]});
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      out->transparency = true;
      out->palette_alpha.assign(data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return header;
    }
  }
  return false;
}

int channels_of(int colour) {
  static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
  return colour >= 0 && colour < 7 ? channels[colour] : 0;
}

// A palette picture's pixels as indices: each RGBA pixel is the first
// palette entry of its colour (any fully transparent entry for a fully
// transparent pixel, whose colour the browser does not keep). False when a
// pixel is no entry's.
bool to_indices(const PngChunks& chunks, const std::vector<uint8_t>& rgba, PngPicture* picture) {
  std::unordered_map<uint64_t, uint8_t> entry_of;
  const auto colour_key = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) -> uint64_t {
    return a == 0
               ? 0
               : (uint64_t{1} << 32) | uint64_t{a} << 24 | uint64_t{r} << 16 | uint64_t{g} << 8 | b;
  };
  for (size_t i = chunks.palette.size(); i-- > 0;) {
    const auto& c = chunks.palette[i];
    const uint8_t alpha = i < chunks.palette_alpha.size() ? chunks.palette_alpha[i] : 255;
    entry_of[colour_key(c[0], c[1], c[2], alpha)] = static_cast<uint8_t>(i);
  }
  std::vector<uint8_t> indices(rgba.size() / 4);
  for (size_t i = 0; i < indices.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    const auto found = entry_of.find(colour_key(p[0], p[1], p[2], p[3]));
    if (found == entry_of.end()) return false;
    indices[i] = found->second;
  }
  picture->indexed = true;
  picture->indices = std::move(indices);
  picture->palette = chunks.palette;
  if (chunks.transparency) {
    picture->palette_alpha.assign(chunks.palette.size(), 255);
    for (size_t i = 0; i < chunks.palette_alpha.size() && i < chunks.palette.size(); ++i)
      picture->palette_alpha[i] = chunks.palette_alpha[i];
  }
  return true;
}

std::vector<uint8_t> rgb_over_white(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
  for (size_t i = 0; i < rgba.size() / 4; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = over_white(rgba[i * 4 + c], rgba[i * 4 + 3]);
  return rgb;
}

// The top-left width x height pixels of a picture `stride` pixels wide.
std::vector<uint8_t> top_left(const std::vector<uint8_t>& rgba, int stride, int width, int height) {
  std::vector<uint8_t> kept;
  kept.reserve(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto row = rgba.begin() + static_cast<ptrdiff_t>(y) * stride * 4;
    kept.insert(kept.end(), row, row + static_cast<ptrdiff_t>(width) * 4);
  }
  return kept;
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool read_png_file(const char* path, PngPicture* picture, std::string* error, int keep_width,
                   int keep_height) {
  *picture = PngPicture{};
  FILE* fp = std::fopen(path, "rb");
  if (!fp) return fail(error, std::strerror(errno));
  std::vector<uint8_t> file;
  uint8_t block[65536];
  for (size_t got; (got = std::fread(block, 1, sizeof block, fp)) > 0;)
    file.insert(file.end(), block, block + got);
  std::fclose(fp);
  PngChunks chunks;
  if (!read_chunks(file, &chunks)) return fail(error, "not a PNG file, or damaged");
  int width = 0, height = 0;
  if (!page_decode_png(file.data(), static_cast<int>(file.size()), &width, &height))
    return fail(error, "the browser cannot decode it");
  if (static_cast<uint32_t>(width) != chunks.width ||
      static_cast<uint32_t>(height) != chunks.height) {
    page_take_decoded_png(nullptr);
    return fail(error, "the browser decoded another size");
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  page_take_decoded_png(rgba.data());
  picture->stored_width = width;
  picture->stored_height = height;
  picture->bits_per_pixel = chunks.depth * channels_of(chunks.colour);
  picture->width = std::min(width, std::max(keep_width, 0));
  picture->height = std::min(height, std::max(keep_height, 0));
  if (picture->width < width || picture->height < height)
    rgba = top_left(rgba, width, picture->width, picture->height);
  if (chunks.colour == 3 && to_indices(chunks, rgba, picture)) return true;
  picture->has_alpha = (chunks.colour & 4) != 0 || chunks.transparency;
  picture->rgb = rgb_over_white(rgba);
  return true;
}

}  // namespace platform
