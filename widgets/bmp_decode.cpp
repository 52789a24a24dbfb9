// Reading BMP files as other programs write them: the 12-byte header of the
// oldest files and the 40- to 124-byte ones of the later, 1, 2, 4 and 8 bits
// with a colour table, 16, 24 and 32 bits of true colour (with or without bit
// masks), run-length packed 4- and 8-bit pictures, rows bottom-up or top-down.
//
// Files written by earlier builds had a layout of their own, which still loads:
// Width counted the row padded to a multiple of 32 bytes, and Height was one
// less than the number of rows stored.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/graphics.h"
#include "platform/whole_file.h"
#include "widgets/file_codec.h"
#include "widgets/picture_file.h"

namespace {

constexpr int kBmpHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
constexpr int kInfoHeaderSize = 40;
constexpr int kMaxPaletteEntries = 256;
constexpr long kHeadBytes = kBmpHeaderSize + 124;  // the largest header there is

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// One colour channel of a true-colour pixel: where its bits are, and how many.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
};

Channel channel_of(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1) != 0) ++c.bits;
  return c;
}

// The channel's value widened to 8 bits by repeating its bits (5 bits abcde
// give abcdeabc), as other readers do; more than 8 bits keep the top 8. A
// channel without bits is 0.
uint8_t channel_value(const Channel& c, uint32_t pixel) {
  if (c.bits == 0) return 0;
  const uint32_t v = (pixel & c.mask) >> c.shift;
  if (c.bits >= 8) return static_cast<uint8_t>(v >> (c.bits - 8));
  uint32_t wide = 0;
  for (int shift = 8 - c.bits; shift > -c.bits; shift -= c.bits)
    wide |= shift >= 0 ? v << shift : v >> -shift;
  return static_cast<uint8_t>(wide);
}

struct Layout {
  uint32_t data_offset = 0;
  int width = 0;
  int rows = 0;
  bool top_down = false;
  int bits = 0;
  uint32_t compression = kRgb;
  uint32_t stride = 0;  // bytes of a stored row (uncompressed)
  long palette_offset = 0;
  int palette_entries = 0;
  int palette_record = 4;  // bytes of a colour record: 3 in the oldest files
  Channel red, green, blue, alpha;
  bool plain_24 = false;  // blue, green, red bytes: the common case, taken as it is
};

uint32_t row_stride(uint32_t width, int bits) {
  return static_cast<uint32_t>((static_cast<uint64_t>(width) * bits + 31) / 32 * 4);
}

// Earlier builds: Width a multiple of 64 counting the padded row, one row more
// than Height says, exactly the file size in FileSize, and the screen's last
// column and row as resolutions.
bool earlier_build_layout(const unsigned char* head, long filesize) {
  const uint32_t width = get32u(head + 18);
  const uint32_t height = get32u(head + 22);
  if (get16u(head + 28) != 4 || width == 0 || width % 64 != 0 || height > 0xFFFF) return false;
  const uint64_t size = 118 + static_cast<uint64_t>(height + 1) * (width / 2);
  return get32u(head + 10) == 118 && get32u(head + 2) == size &&
         static_cast<uint64_t>(filesize) == size &&
         get32u(head + 38) == static_cast<uint32_t>(getmaxx()) &&
         get32u(head + 42) == static_cast<uint32_t>(getmaxy());
}

bool indexed_bits(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// The bit masks of a true-colour picture: given in the header (or, after a
// 40-byte one, right behind it), or the usual ones of its depth.
void take_masks(const unsigned char* head, uint32_t header_size, Layout& out) {
  if (out.compression == kBitFields || out.compression == kAlphaBitFields) {
    out.red = channel_of(get32u(head + 54));
    out.green = channel_of(get32u(head + 58));
    out.blue = channel_of(get32u(head + 62));
    const bool has_alpha = out.compression == kAlphaBitFields || header_size >= 56;
    if (has_alpha) out.alpha = channel_of(get32u(head + 66));
    return;
  }
  if (out.bits == 16) {
    out.red = channel_of(0x7C00);
    out.green = channel_of(0x03E0);
    out.blue = channel_of(0x001F);
  } else {
    out.red = channel_of(0xFF0000);
    out.green = channel_of(0x00FF00);
    out.blue = channel_of(0x0000FF);
  }
}

// What the header says, checked against the file; the picture's size is given
// to `size_out` as soon as it is known.
PictureProblem read_layout(const unsigned char* head, long got, long filesize, Layout& out,
                           SourcePicture* size_out) {
  if (got < 2 || head[0] != 'B' || head[1] != 'M') return PictureProblem::kNotAPicture;
  if (got < kBmpHeaderSize + 4) return PictureProblem::kDamaged;
  const uint32_t header_size = get32u(head + 14);
  if (header_size > static_cast<uint32_t>(filesize) || kBmpHeaderSize + header_size > got)
    return PictureProblem::kDamaged;
  int32_t width = 0, height = 0;
  if (header_size == kCoreHeaderSize) {
    width = get16u(head + 18);
    height = get16(head + 20);
    out.bits = get16u(head + 24);
    out.palette_record = 3;
  } else if (header_size >= kInfoHeaderSize) {
    width = static_cast<int32_t>(get32u(head + 18));
    height = static_cast<int32_t>(get32u(head + 22));
    out.bits = get16u(head + 28);
    out.compression = get32u(head + 30);
  } else {
    return PictureProblem::kUnsupported;
  }
  if (width < 1 || height == 0 || height == INT32_MIN) return PictureProblem::kDamaged;
  out.width = width;
  out.top_down = height < 0;
  out.rows = height < 0 ? -height : height;
  size_out->width = out.width;
  size_out->height = out.rows;
  size_out->bits = out.bits;

  const bool rle =
      (out.compression == kRle8 && out.bits == 8) || (out.compression == kRle4 && out.bits == 4);
  const bool masked = (out.compression == kBitFields || out.compression == kAlphaBitFields) &&
                      (out.bits == 16 || out.bits == 32);
  const bool plain = out.compression == kRgb &&
                     (indexed_bits(out.bits) || out.bits == 16 || out.bits == 24 || out.bits == 32);
  // An OS/2 header of 64 bytes gives compression 3 another meaning.
  if (!(rle || plain || (masked && header_size != 64))) return PictureProblem::kUnsupported;
  if (rle && out.top_down) return PictureProblem::kDamaged;
  if (out.width > kLargestDecodedSide || out.rows > kLargestDecodedSide)
    return PictureProblem::kTooLarge;

  out.data_offset = get32u(head + 10);
  out.stride = row_stride(static_cast<uint32_t>(out.width), out.bits);
  if (header_size != kCoreHeaderSize && earlier_build_layout(head, filesize)) {
    out.rows = height + 1;
    out.stride = static_cast<uint32_t>(width) / 2;
    size_out->height = out.rows;
  }
  if (masked || !indexed_bits(out.bits)) take_masks(head, header_size, out);
  out.plain_24 = out.bits == 24 && out.compression == kRgb;
  long masks_after_header = 0;
  if (header_size == kInfoHeaderSize && out.compression == kBitFields) masks_after_header = 12;
  if (header_size == kInfoHeaderSize && out.compression == kAlphaBitFields) masks_after_header = 16;
  if (masks_after_header > 0 && kBmpHeaderSize + kInfoHeaderSize + masks_after_header > got)
    return PictureProblem::kDamaged;
  out.palette_offset = kBmpHeaderSize + static_cast<long>(header_size) + masks_after_header;
  if (indexed_bits(out.bits)) {
    const uint32_t stored = header_size == kCoreHeaderSize ? 0 : get32u(head + 46);
    const uint32_t most = std::min<uint32_t>(1u << out.bits, kMaxPaletteEntries);
    out.palette_entries = static_cast<int>(stored == 0 ? most : std::min(stored, most));
  }
  if (rle)
    return out.data_offset < static_cast<uint64_t>(filesize) ? PictureProblem::kNone
                                                             : PictureProblem::kDamaged;
  const uint64_t data_end =
      static_cast<uint64_t>(out.data_offset) + static_cast<uint64_t>(out.rows) * out.stride;
  return data_end <= static_cast<uint64_t>(filesize) ? PictureProblem::kNone
                                                     : PictureProblem::kDamaged;
}

bool read_colours(FILE* fp, const Layout& layout, SourcePicture& out) {
  if (std::fseek(fp, layout.palette_offset, SEEK_SET) != 0) return false;
  for (int i = 0; i < layout.palette_entries; ++i) {
    unsigned char rec[4];
    if (std::fread(rec, 1, layout.palette_record, fp) != static_cast<size_t>(layout.palette_record))
      return false;
    out.palette.push_back(Rgb3{rec[2], rec[1], rec[0]});
  }
  return true;
}

// The kept picture's row for stored row `stored`, or -1 when it is not kept.
int kept_row(const Layout& layout, const SourcePicture& out, int stored) {
  const int y = layout.top_down ? stored : layout.rows - 1 - stored;
  return y < out.kept_height ? y : -1;
}

void put_true_colour(const Layout& layout, uint32_t pixel, uint8_t* rgb) {
  uint8_t c[3] = {channel_value(layout.red, pixel), channel_value(layout.green, pixel),
                  channel_value(layout.blue, pixel)};
  const uint8_t alpha = layout.alpha.bits == 0 ? 255 : channel_value(layout.alpha, pixel);
  for (int k = 0; k < 3; ++k) rgb[k] = alpha == 255 ? c[k] : platform::over_white(c[k], alpha);
}

// Every pixel must name an entry of the file's colour table.
bool read_plain_rows(FILE* fp, const Layout& layout, SourcePicture& out) {
  if (std::fseek(fp, static_cast<long>(layout.data_offset), SEEK_SET) != 0) return false;
  std::vector<unsigned char> row(layout.stride);
  const int bits = layout.bits;
  const int entries = static_cast<int>(out.palette.size());
  for (int stored = 0; stored < layout.rows; ++stored) {
    if (std::fread(row.data(), 1, row.size(), fp) != row.size()) return false;
    const int y = kept_row(layout, out, stored);
    for (int x = 0, bit = 0; x < layout.width; ++x, bit += bits) {
      const size_t at = static_cast<size_t>(y) * out.kept_width + x;
      if (out.indexed) {
        const int index = (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1 << bits) - 1);
        if (index >= entries) return false;
        if (y >= 0 && x < out.kept_width) out.indices[at] = static_cast<uint8_t>(index);
        continue;
      }
      if (y < 0 || x >= out.kept_width) continue;
      const unsigned char* p = &row[bit >> 3];
      if (layout.plain_24) {
        uint8_t* rgb = &out.rgb[at * 3];
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
        continue;
      }
      const uint32_t pixel = bits == 16   ? get16u(p)
                             : bits == 24 ? (p[0] | p[1] << 8 | p[2] << 16)
                                          : get32u(p);
      put_true_colour(layout, pixel, &out.rgb[at * 3]);
    }
  }
  return true;
}

// Run-length packed rows, bottom row first: a count and a colour (for four
// bits two colours in turn), or 0 and an escape: 0 ends the row, 1 the
// picture, 2 moves right and up, and 3 or more that many colours as they are.
// Pixels the runs never reach take colour 0.
class RleReader {
 public:
  RleReader(FILE* fp, const Layout& layout, SourcePicture& out)
      : fp_(fp), layout_(layout), out_(out) {}

  bool read() {
    if (std::fseek(fp_, static_cast<long>(layout_.data_offset), SEEK_SET) != 0) return false;
    for (;;) {
      int count, value;
      if (!next(count) || !next(value)) return y_ >= layout_.rows;
      if (count > 0) {
        if (!run(count, value)) return false;
        continue;
      }
      if (value == 0) {
        x_ = 0;
        ++y_;
      } else if (value == 1) {
        return true;
      } else if (value == 2) {
        int dx, dy;
        if (!next(dx) || !next(dy)) return false;
        x_ += dx;
        y_ += dy;
      } else if (!literal(value)) {
        return false;
      }
      if (y_ > layout_.rows) return false;
    }
  }

 private:
  bool next(int& byte) {
    byte = std::fgetc(fp_);
    return byte != EOF;
  }

  bool put(int index) {
    if (index >= static_cast<int>(out_.palette.size())) return false;
    const int y = layout_.rows - 1 - y_;
    if (y_ < layout_.rows && y < out_.kept_height && x_ < out_.kept_width)
      out_.indices[static_cast<size_t>(y) * out_.kept_width + x_] = static_cast<uint8_t>(index);
    ++x_;
    return true;
  }

  bool run(int count, int value) {
    for (int i = 0; i < count; ++i) {
      const int index = layout_.bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 15);
      if (!put(index)) return false;
    }
    return true;
  }

  bool literal(int count) {
    const int bytes = layout_.bits == 8 ? count : (count + 1) / 2;
    for (int i = 0, byte = 0; i < count; ++i) {
      if (layout_.bits == 8 || i % 2 == 0) {
        if (!next(byte)) return false;
      }
      const int index = layout_.bits == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 15);
      if (!put(index)) return false;
    }
    int pad;
    return bytes % 2 == 0 || next(pad);  // literals end on a 16-bit boundary
  }

  FILE* fp_;
  const Layout& layout_;
  SourcePicture& out_;
  int x_ = 0, y_ = 0;  // y counts stored rows from the bottom
};

PictureProblem decode(FILE* fp, long filesize, int keep_width, int keep_height,
                      SourcePicture& out) {
  unsigned char head[kHeadBytes] = {};
  const long got = static_cast<long>(std::fread(head, 1, sizeof head, fp));
  Layout layout;
  if (PictureProblem p = read_layout(head, got, filesize, layout, &out); p != PictureProblem::kNone)
    return p;
  out.indexed = indexed_bits(layout.bits);
  out.kept_width = std::min(layout.width, keep_width);
  out.kept_height = std::min(layout.rows, keep_height);
  const size_t kept = static_cast<size_t>(out.kept_width) * out.kept_height;
  if (out.indexed) {
    if (!read_colours(fp, layout, out)) return PictureProblem::kDamaged;
    out.indices.assign(kept, 0);
  } else {
    out.rgb.assign(kept * 3, 255);
  }
  const bool rle = layout.compression == kRle8 || layout.compression == kRle4;
  const bool whole = rle ? RleReader(fp, layout, out).read() : read_plain_rows(fp, layout, out);
  return whole ? PictureProblem::kNone : PictureProblem::kDamaged;
}

}  // namespace

PictureProblem read_bmp_picture(const char* path, int keep_width, int keep_height,
                                SourcePicture* out) {
  *out = SourcePicture{};
  PictureProblem problem = PictureProblem::kDamaged;
  const WholeFile read = read_whole_file(path, [&](FILE* fp, long filesize) {
    problem = decode(fp, filesize, std::max(keep_width, 0), std::max(keep_height, 0), *out);
    return problem == PictureProblem::kNone;
  });
  if (read == WholeFile::kUnopened) problem = PictureProblem::kUnreadable;
  if (read == WholeFile::kNoMemory) problem = PictureProblem::kTooLarge;
  if (problem != PictureProblem::kNone) {
    out->indices.clear();
    out->rgb.clear();
  }
  return problem;
}
