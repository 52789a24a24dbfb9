// BMP files: Windows bitmaps with a 40-byte information header. Export writes
// what the screen shows inside the frame as a 16-colour picture with the
// colours the display shows; import reads uncompressed 1-, 4- and 8-bit
// pictures of up to 16 colours as other programs write them, resizing the frame
// to the picture and loading the file's colours into the display palette.
//
// Files written by earlier builds had a layout of their own, which still loads:
// Width counted the row padded to a multiple of 32 bytes, and Height was one
// less than the number of rows stored.
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "widgets/file_codec.h"
#include "widgets/frames1.h"

namespace {

constexpr int kBmpHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteOffset = kBmpHeaderSize + kInfoHeaderSize;  // 54
constexpr int kColours = 16;
constexpr int kDataOffset = kPaletteOffset + kColours * 4;  // 118
constexpr int kMaxPaletteEntries = 256;

// Bytes of one stored row of `width` pixels of `bits` each: whole 32-bit words.
uint32_t row_stride(uint32_t width, int bits) { return (width * bits + 31) / 32 * 4; }

// ---- writing ----

void put_headers(unsigned char (&head)[kDataOffset], int width, int rows) {
  const uint32_t stride = row_stride(static_cast<uint32_t>(width), 4);
  head[0] = 'B';
  head[1] = 'M';
  put32(head + 2, kDataOffset + rows * stride);  // FileSize
  put32(head + 6, 0);                            // Reserved1, Reserved2
  put32(head + 10, kDataOffset);                 // DataOffset
  put32(head + 14, kInfoHeaderSize);             // HeaderSize
  put32(head + 18, static_cast<uint32_t>(width));
  put32(head + 22, static_cast<uint32_t>(rows));  // bottom-up
  put16(head + 26, 1);                            // NumOfPlanes
  put16(head + 28, 4);                            // BitsPerPixel
  put32(head + 30, 0);                            // CompMethod: none
  put32(head + 34, 0);                            // BmpSize
  put32(head + 38, static_cast<uint32_t>(getmaxx()));
  put32(head + 42, static_cast<uint32_t>(getmaxy()));
  put32(head + 46, kColours);  // ColorsNumber
  put32(head + 50, 0);         // SigColors
  for (int i = 0; i < kColours; ++i) {
    int r, g, b;
    getrgbpalette(i, &r, &g, &b);
    unsigned char* rec = head + kPaletteOffset + 4 * i;
    rec[0] = static_cast<unsigned char>(b);
    rec[1] = static_cast<unsigned char>(g);
    rec[2] = static_cast<unsigned char>(r);
    rec[3] = 0;
  }
}

// Two pixels a byte, the left one in the high half; an odd last pixel leaves
// the low half zero, and the rest of the row stays zero.
void pack_row(unsigned char* row, int left, int y, int width) {
  int i = 0;
  for (; i + 1 < width; i += 2)
    row[i / 2] = static_cast<unsigned char>((getpixel(left + i, y) & 0x0F) << 4 |
                                            (getpixel(left + i + 1, y) & 0x0F));
  if (i < width) row[i / 2] = static_cast<unsigned char>((getpixel(left + i, y) & 0x0F) << 4);
}

// ---- reading ----

struct BmpLayout {
  uint32_t data_offset;
  int width;
  int rows;
  bool top_down;
  int bits;
  uint32_t stride;
  long palette_offset;
  int palette_entries;  // entries stored in the file
};

// Earlier builds: Width a multiple of 64 counting the padded row, one row more
// than Height says, exactly the file size in FileSize, and the screen's last
// column and row as resolutions.
bool earlier_build_layout(const unsigned char* head, long filesize) {
  const uint32_t width = get32u(head + 18);
  const uint32_t height = get32u(head + 22);
  if (get16u(head + 28) != 4 || width == 0 || width % 64 != 0 || height > 0xFFFF) return false;
  const uint64_t size = kDataOffset + static_cast<uint64_t>(height + 1) * (width / 2);
  return get32u(head + 10) == kDataOffset && get32u(head + 2) == size &&
         static_cast<uint64_t>(filesize) == size &&
         get32u(head + 38) == static_cast<uint32_t>(getmaxx()) &&
         get32u(head + 42) == static_cast<uint32_t>(getmaxy());
}

// What the header says, checked against the file and the screen; false for a
// file this reader does not take.
bool read_layout(const unsigned char* head, long filesize, BmpLayout& out) {
  if (head[0] != 'B' || head[1] != 'M') return false;
  const uint32_t header_size = get32u(head + 14);
  const int32_t width = static_cast<int32_t>(get32u(head + 18));
  const int32_t height = static_cast<int32_t>(get32u(head + 22));
  const int bits = get16u(head + 28);
  if (header_size < kInfoHeaderSize || header_size > static_cast<uint32_t>(filesize)) return false;
  if (bits != 1 && bits != 4 && bits != 8) return false;
  if (get32u(head + 30) != 0) return false;  // compressed
  if (width < 1 || width > getmaxx() + 1) return false;
  if (height == 0 || height < -(getmaxy() + 1) || height > getmaxy() + 1) return false;

  out.data_offset = get32u(head + 10);
  out.bits = bits;
  out.width = width;
  out.top_down = height < 0;
  out.rows = height < 0 ? -height : height;
  out.stride = row_stride(static_cast<uint32_t>(width), bits);
  if (earlier_build_layout(head, filesize)) {
    out.rows = height + 1;
    out.stride = static_cast<uint32_t>(width) / 2;
  }
  const uint32_t stored = get32u(head + 46);
  const uint32_t entries = stored == 0 ? (1u << bits) : stored;
  out.palette_entries =
      entries > kMaxPaletteEntries ? kMaxPaletteEntries : static_cast<int>(entries);
  out.palette_offset = kBmpHeaderSize + static_cast<long>(header_size);
  if (out.rows > getmaxy() + 1) return false;
  const uint64_t data_end =
      static_cast<uint64_t>(out.data_offset) + static_cast<uint64_t>(out.rows) * out.stride;
  return data_end <= static_cast<uint64_t>(filesize);
}

struct BmpPicture {
  int width = 0;
  int rows = 0;
  std::vector<unsigned char> pixels;  // colour indices, top row first
  std::vector<Rgb3> colours;          // the file's first entries, at most 16
};

bool read_colours(FILE* fp, const BmpLayout& layout, BmpPicture& out) {
  if (std::fseek(fp, layout.palette_offset, SEEK_SET) != 0) return false;
  const int n = layout.palette_entries < kColours ? layout.palette_entries : kColours;
  for (int i = 0; i < n; ++i) {
    unsigned char rec[4];
    if (std::fread(rec, 1, sizeof rec, fp) != sizeof rec) return false;
    out.colours.push_back(Rgb3{rec[2], rec[1], rec[0]});
  }
  return true;
}

// Every pixel must name one of the first 16 palette entries that the file has.
bool read_rows(FILE* fp, const BmpLayout& layout, BmpPicture& out) {
  if (std::fseek(fp, static_cast<long>(layout.data_offset), SEEK_SET) != 0) return false;
  const int usable = static_cast<int>(out.colours.size());
  std::vector<unsigned char> row(layout.stride);
  out.width = layout.width;
  out.rows = layout.rows;
  out.pixels.assign(static_cast<size_t>(layout.width) * layout.rows, 0);
  const int bits = layout.bits;
  const int mask = (1 << bits) - 1;
  for (int stored = 0; stored < layout.rows; ++stored) {
    if (std::fread(row.data(), 1, row.size(), fp) != row.size()) return false;
    const int y = layout.top_down ? stored : layout.rows - 1 - stored;
    unsigned char* dest = &out.pixels[static_cast<size_t>(y) * layout.width];
    for (int x = 0, bit = 0; x < layout.width; ++x, bit += bits) {
      const int index = (row[bit >> 3] >> (8 - bits - (bit & 7))) & mask;
      if (index >= usable) return false;
      dest[x] = static_cast<unsigned char>(index);
    }
  }
  return true;
}

}  // namespace

int Frame::SaveAsBMP(const char* pictname) {
  const int W = frRight - frLeft;
  const int H = frBottom - frTop;
  // A frame turned inside out (only possible by writing its edges directly)
  // has no pixels; it is stored as a one-pixel picture.
  const int width = W >= 0 ? W + 1 : 1;
  const int rows = H >= 0 ? H + 1 : 1;
  const uint32_t stride = row_stride(static_cast<uint32_t>(width), 4);

  // Taken before the file is touched, so that a failed allocation leaves any
  // earlier file of that name as it was.
  unsigned char* row = save_buffer(stride);
  if (row == nullptr) return save_failed();
  FILE* fp = save_open(pictname);
  if (fp == nullptr) {
    delete[] row;
    return save_failed();
  }

  unsigned char head[kDataOffset] = {};
  put_headers(head, width, rows);
  bool written = std::fwrite(head, 1, sizeof head, fp) == sizeof head;
  mouse_cursor_off();
  for (int j = rows - 1; written && j >= 0; --j) {  // bottom row first
    pack_row(row, frLeft, frTop + j, width);
    written = std::fwrite(row, 1, stride, fp) == stride;
  }
  mouse_cursor_on();
  delete[] row;
  return save_finish(fp, written);
}

// The whole file is read and checked first; result 0 leaves the frame's size,
// the screen and the palette as they were.
int Frame::ReadBMPFile(const char* pictname) {
  long filesize = 0;
  FILE* fp = read_open(pictname, &filesize);
  if (fp == nullptr) return 0;
  BmpPicture picture;
  bool whole = false;
  try {
    unsigned char head[kPaletteOffset];
    BmpLayout layout;
    whole = std::fread(head, 1, sizeof head, fp) == sizeof head &&
            read_layout(head, filesize, layout) && read_colours(fp, layout, picture) &&
            read_rows(fp, layout, picture);
  } catch (const std::bad_alloc&) {
    whole = false;
  }
  std::fclose(fp);
  if (!whole) return 0;
  ShowBMP(picture.width, picture.rows, picture.pixels.data(), picture.colours.data(),
          static_cast<int>(picture.colours.size()));
  return 1;
}

void Frame::ShowBMP(int width, int rows, const unsigned char* pixels, const Rgb3* colours,
                    int ncolours) {
  TakeSize(width - 1, rows - 1);
  palettetype pal;
  getpalette(&pal);
  for (int i = 0; i < ncolours; ++i)
    setrgbpalette(pal.colors[i], colours[i].red, colours[i].green, colours[i].blue);
  // A frame clamped at the screen's edge shows what fits.
  mouse_cursor_off();
  for (int y = 0; y < rows && frTop + y <= frBottom; ++y)
    for (int x = 0; x < width && frLeft + x <= frRight; ++x)
      putpixel(frLeft + x, frTop + y, pixels[static_cast<size_t>(y) * width + x]);
  mouse_cursor_on();
}
