// PNG files through the platform's reader, the reasons for the notices, and
// the one mapping of any picture to the 16 colours of the screen.
#include "widgets/picture_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/graphics.h"
#include "platform/png_read.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "widgets/file_codec.h"

namespace {

// Plain RGB distance, squared.
long distance(const std::array<uint8_t, 3>& entry, int r, int g, int b) {
  const long dr = r - entry[0], dg = g - entry[1], db = b - entry[2];
  return dr * dr + dg * dg + db * db;
}

constexpr unsigned char kPngSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};

uint32_t get32_big_endian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The signature and the size of the first chunk, the header, without decoding.
PictureProblem read_png_header(const char* path, SourcePicture* out) {
  long size = 0;
  FILE* fp = read_open(path, &size);
  if (fp == nullptr) return PictureProblem::kUnreadable;
  unsigned char head[26] = {};
  const size_t got = std::fread(head, 1, sizeof head, fp);
  std::fclose(fp);
  if (got < sizeof kPngSignature || std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0)
    return PictureProblem::kNotAPicture;
  if (got < sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0) return PictureProblem::kDamaged;
  const uint32_t width = get32_big_endian(head + 16), height = get32_big_endian(head + 20);
  if (width == 0 || height == 0) return PictureProblem::kDamaged;
  out->width = static_cast<int>(std::min<uint32_t>(width, INT_MAX));
  out->height = static_cast<int>(std::min<uint32_t>(height, INT_MAX));
  const int channels[] = {1, 0, 3, 1, 2, 0, 4};
  out->bits = head[24] * (head[25] < 7 ? channels[head[25]] : 0);
  if (width > kLargestDecodedSide || height > kLargestDecodedSide) return PictureProblem::kTooLarge;
  return PictureProblem::kNone;
}

}  // namespace

const char* picture_problem_reason(PictureProblem problem) {
  static const char* const reasons[] = {
      "",
      "not a readable file",
      "not a picture",
      "not a BMP this program reads",
      "damaged or cut short",
      "larger than the canvas holds",
      "too many objects",
  };
  return reasons[static_cast<int>(problem)];
}

PictureProblem read_png_picture(const char* path, int keep_width, int keep_height,
                                SourcePicture* out) {
  *out = SourcePicture{};
  if (PictureProblem p = read_png_header(path, out); p != PictureProblem::kNone) return p;
  platform::PngPicture png;
  std::string error;
  bool read = false;
  try {
    read = platform::read_png_file(path, &png, &error, keep_width, keep_height);
  } catch (const std::bad_alloc&) {
    return PictureProblem::kTooLarge;
  }
  if (!read) return PictureProblem::kDamaged;
  *out = picture_of_png(std::move(png));
  return PictureProblem::kNone;
}

SourcePicture picture_of_png(platform::PngPicture png) {
  SourcePicture out;
  out.width = png.stored_width;
  out.height = png.stored_height;
  out.bits = png.bits_per_pixel;
  out.kept_width = png.width;
  out.kept_height = png.height;
  out.indexed = png.indexed;
  out.indices = std::move(png.indices);
  for (const auto& c : png.palette) out.palette.push_back(Rgb3{c[0], c[1], c[2]});
  out.palette_alpha = std::move(png.palette_alpha);
  out.rgb = std::move(png.rgb);
  return out;
}

Palette16 shown_palette() {
  Palette16 palette;
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb c = platform::palette_rgb(i);
    palette[i] = {c.r, c.g, c.b};
  }
  return palette;
}

int nearest_colour(const Palette16& palette, int r, int g, int b) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (int i = 0; i < 16; ++i) {
    const long d = distance(palette[i], r, g, b);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

namespace {

// Error diffusion works on a copy with room for overshoot below 0 and above
// 255; values are clamped only when a pixel's colour is chosen.
void diffuse(std::vector<int>& work, int width, int height, int x, int y, const int error[3],
             int weight) {
  if (x < 0 || x >= width || y >= height) return;
  int* p = &work[(static_cast<size_t>(y) * width + x) * 3];
  for (int c = 0; c < 3; ++c) p[c] += error[c] * weight / 16;
}

// The nearest colour of every pixel, exactly as nearest_colour() finds it but
// without trying all 16 entries each time: the colour cube is cut into cells
// of 8 x 8 x 8, and a cell, when a pixel first falls in it, keeps in index
// order only the entries that can be nearest to some colour in it (an entry is
// left out when even its nearest point of the cell is farther than the
// farthest point of the cell from some other entry). Most cells keep one, the
// answer itself; the others the number of their list.
class NearestColours {
 public:
  explicit NearestColours(const Palette16& palette) : palette_(palette) {}

  uint8_t operator()(int r, int g, int b) {
    const int cell = (r / kSide) << 10 | (g / kSide) << 5 | b / kSide;
    uint16_t answer = answers_[cell];
    if (answer == kUnknown) answer = answers_[cell] = fill(cell);
    if (answer < 16) return static_cast<uint8_t>(answer);
    const Candidates& list = lists_[answer - 16];
    uint8_t best = list.entry[0];
    long best_distance = distance(palette_[best], r, g, b);
    for (int k = 1; k < list.count; ++k) {
      const long d = distance(palette_[list.entry[k]], r, g, b);
      if (d < best_distance) {
        best = list.entry[k];
        best_distance = d;
      }
    }
    return best;
  }

 private:
  static constexpr int kSide = 8, kCells = 32 * 32 * 32;
  static constexpr uint16_t kUnknown = 0xFFFF;
  struct Candidates {
    uint8_t count = 0;
    uint8_t entry[16];
  };

  // The cell's one entry, or 16 + the number of its list.
  uint16_t fill(int cell) {
    const int lo[3] = {(cell >> 10) * kSide, (cell >> 5 & 31) * kSide, (cell & 31) * kSide};
    long nearest[16], bound = LONG_MAX;
    for (int i = 0; i < 16; ++i) {
      long farthest = 0;
      nearest[i] = 0;
      for (int c = 0; c < 3; ++c) {
        const int v = palette_[i][c], hi = lo[c] + kSide - 1;
        const long in = v < lo[c] ? lo[c] - v : v > hi ? v - hi : 0;
        const long out = std::max(std::abs(v - lo[c]), std::abs(v - hi));
        nearest[i] += in * in;
        farthest += out * out;
      }
      bound = std::min(bound, farthest);
    }
    Candidates list;
    for (int i = 0; i < 16; ++i)
      if (nearest[i] <= bound) list.entry[list.count++] = static_cast<uint8_t>(i);
    if (list.count == 1) return list.entry[0];
    lists_.push_back(list);
    return static_cast<uint16_t>(16 + lists_.size() - 1);
  }

  const Palette16& palette_;
  std::vector<uint16_t> answers_ = std::vector<uint16_t>(kCells, kUnknown);
  std::vector<Candidates> lists_;
};

std::vector<uint8_t> nearest_colours(const std::vector<uint8_t>& rgb, const Palette16& palette) {
  std::vector<uint8_t> indices(rgb.size() / 3);
  NearestColours nearest(palette);
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = nearest(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  return indices;
}

// A palette picture's pixels in true colour; an index past the table is black.
std::vector<uint8_t> true_colours(const SourcePicture& picture) {
  std::vector<uint8_t> rgb;
  rgb.reserve(picture.indices.size() * 3);
  for (uint8_t i : picture.indices) {
    const Rgb3 c = i < picture.palette.size() ? picture.palette[i] : Rgb3{0, 0, 0};
    const uint8_t alpha = i < picture.palette_alpha.size() ? picture.palette_alpha[i] : 255;
    rgb.push_back(platform::over_white(c.red, alpha));
    rgb.push_back(platform::over_white(c.green, alpha));
    rgb.push_back(platform::over_white(c.blue, alpha));
  }
  return rgb;
}

}  // namespace

std::vector<uint8_t> to_palette(const std::vector<uint8_t>& rgb, int width, int height,
                                const Palette16& palette, bool dither) {
  if (!dither) return nearest_colours(rgb, palette);
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  std::vector<int> work(rgb.begin(), rgb.end());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      int colour[3];
      for (int c = 0; c < 3; ++c) colour[c] = std::clamp(work[i * 3 + c], 0, 255);
      const int chosen = nearest_colour(palette, colour[0], colour[1], colour[2]);
      indices[i] = static_cast<uint8_t>(chosen);
      int error[3];
      for (int c = 0; c < 3; ++c) error[c] = colour[c] - palette[chosen][c];
      diffuse(work, width, height, x + 1, y, error, 7);
      diffuse(work, width, height, x - 1, y + 1, error, 3);
      diffuse(work, width, height, x, y + 1, error, 5);
      diffuse(work, width, height, x + 1, y + 1, error, 1);
    }
  }
  return indices;
}

bool keeps_own_colours(const SourcePicture& picture) {
  if (!picture.indexed) return false;
  uint8_t highest = 0;
  for (uint8_t i : picture.indices) highest = std::max(highest, i);
  if (highest >= 16 || highest >= picture.palette.size()) return false;
  for (size_t i = 0; i <= highest && i < picture.palette_alpha.size(); ++i)
    if (picture.palette_alpha[i] != 255) return false;
  return true;
}

IndexedPicture to_sixteen_colours(const SourcePicture& picture, const Palette16& in_use,
                                  bool own_colours, bool dither) {
  IndexedPicture out;
  out.width = picture.kept_width;
  out.height = picture.kept_height;
  out.palette = in_use;
  if (own_colours && keeps_own_colours(picture)) {
    for (size_t i = 0; i < picture.palette.size() && i < 16; ++i)
      out.palette[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue};
    out.indices = picture.indices;
    return out;
  }
  out.indices = picture.indexed
                    ? to_palette(true_colours(picture), out.width, out.height, in_use, dither)
                    : to_palette(picture.rgb, out.width, out.height, in_use, dither);
  return out;
}
