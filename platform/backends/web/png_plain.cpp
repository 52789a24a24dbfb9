// The browser build has no PNG library. PNG files are still written, for the
// saves and the page's "Save as PNG": a 4-bit palette picture whose pixel data
// is stored without compression (zlib's "stored" blocks), which every PNG
// reader takes. Reading PNG files is left to the native build; a PNG given to
// a load is refused as a kind this build does not read.
#include <cerrno>
#include <cstdio>
#include <cstring>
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

bool read_png_file(const char*, PngPicture* picture, std::string* error, int, int) {
  *picture = PngPicture{};
  if (error) *error = "this build reads no PNG files";
  return false;
}

bool reads_png_files() { return false; }

}  // namespace platform
