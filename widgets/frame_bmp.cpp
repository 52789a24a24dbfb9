// BMP files: 16-colour Windows bitmaps, 4 bits per pixel, 40-byte information
// header. Export writes what the screen shows inside the frame; import paints a
// file's pixels into the frame, resizing it to the picture and loading the
// file's colours into the display palette.
//
// The layout written here has three habits of its own that the reader relies
// on: rows are padded to a multiple of 32 bytes, Width counts the padded row,
// and Height is one less than the number of rows stored.
#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "shell/mouse.h"
#include "widgets/frames1.h"

namespace {

constexpr int kBmpHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteOffset = kBmpHeaderSize + kInfoHeaderSize;  // 54
constexpr int kPaletteSize = 16 * 4;
constexpr int kDataOffset = kPaletteOffset + kPaletteSize;  // 118

struct RGBPalette {
  unsigned char blue, green, red, reserved;
};

// The colours every export stores, whatever the display shows. Index 6 has
// green 90: files written before carry it, so it stays.
constexpr RGBPalette RGBColors[16] = {
    {0, 0, 0, 0},    {170, 85, 0, 0},  {0, 170, 85, 0},  {170, 170, 0, 0},
    {0, 85, 170, 0}, {170, 0, 170, 0}, {0, 90, 170, 0},  {170, 170, 170, 0},
    {85, 85, 85, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},   {255, 255, 0, 0},
    {0, 85, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
};

void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void put32(unsigned char* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(get16(p)) | (static_cast<uint32_t>(get16(p + 2)) << 16);
}

// Bytes of one stored row: the smallest multiple of 32 greater than W / 2.
int row_bytes(int W) { return (W / 2 / 32 + 1) * 32; }

// Size of an open stream in bytes, or -1 when it cannot be told. Leaves the
// stream at its start.
long stream_size(FILE* fp) {
  if (std::fseek(fp, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(fp);
  if (std::fseek(fp, 0, SEEK_SET) != 0) return -1;
  return size;
}

}  // namespace

int Frame::SaveAsBMP(const char* pictname) {
  const int W = frRight - frLeft;
  const int H = frBottom - frTop;
  // A frame turned inside out (only possible by writing its edges directly)
  // has no pixels; it is stored as a one-pixel picture rather than with a
  // negative row count.
  const int rows = H >= 0 ? H + 1 : 1;
  const int rowbytes = row_bytes(W >= 0 ? W : 0);
  const int pixelbytes = W >= 0 ? W / 2 + 1 : 1;

  // The buffer is zeroed once: the bytes past the pixels are never written
  // and pad every row with zeros. It is taken before the file is touched, so
  // that a failed allocation leaves any earlier file of that name as it was.
  unsigned char* row = new (std::nothrow) unsigned char[rowbytes + 1]();
  if (row == nullptr) {
    con_printf("Unable to save picture to file\n");
    return 0;
  }

  FILE* fp = save_open(pictname);
  if (fp == nullptr) {
    delete[] row;
    con_printf("Unable to save picture to file\n");
    return 0;
  }
  mouse_cursor_off();

  // Every row has the same length, so the final header is known before the
  // first row and is written once: the same bytes as a header rewritten after
  // the rows, and the stream never has to seek (it may be a device).
  unsigned char head[kDataOffset] = {};
  head[0] = 'B';
  head[1] = 'M';
  put32(head + 2, static_cast<uint32_t>(kDataOffset + rows * rowbytes));  // FileSize
  put16(head + 6, 0);                                                     // Reserved1
  put16(head + 8, 0);                                                     // Reserved2
  put32(head + 10, kDataOffset);                                          // DataOffset
  put32(head + 14, kInfoHeaderSize);                                      // HeaderSize
  put32(head + 18, static_cast<uint32_t>(2 * rowbytes));                  // Width
  put32(head + 22, static_cast<uint32_t>(rows - 1));                      // Height
  put16(head + 26, 1);                                                    // NumOfPlanes
  put16(head + 28, 4);                                                    // BitsPerPixel
  put32(head + 30, 0);                                                    // CompMethod
  put32(head + 34, 0);                                                    // BmpSize
  put32(head + 38, static_cast<uint32_t>(getmaxx()));                     // HorzResolution
  put32(head + 42, static_cast<uint32_t>(getmaxy()));                     // VertResolution
  put32(head + 46, 16);                                                   // ColorsNumber
  put32(head + 50, 0);                                                    // SigColors
  for (int i = 0; i < 16; ++i) {
    unsigned char* rec = head + kPaletteOffset + 4 * i;
    rec[0] = RGBColors[i].blue;
    rec[1] = RGBColors[i].green;
    rec[2] = RGBColors[i].red;
    rec[3] = RGBColors[i].reserved;
  }
  std::fwrite(head, 1, sizeof head, fp);

  // Bottom row first. With an even W the low half of the last pixel byte is
  // the screen pixel just right of the frame; files always carried it.
  for (int j = rows - 1; j >= 0; --j) {
    const int y = frTop + j;
    for (int k = 0; k < pixelbytes; ++k) {
      const int x = frLeft + 2 * k;
      row[k] =
          static_cast<unsigned char>(((getpixel(x, y) & 0x0F) << 4) | (getpixel(x + 1, y) & 0x0F));
    }
    std::fwrite(row, 1, rowbytes, fp);
  }
  delete[] row;

  const bool saved = save_close(fp);
  if (!saved) con_printf("Unable to save picture to file\n");
  mouse_cursor_on();
  return saved ? 1 : 0;
}

// What is checked, and when:
//  - Before anything changes (result 0, the frame keeps its size, the palette
//    its colours): a file that cannot be opened or measured; a file too short
//    for the two headers; a top-down picture (Height negative as a 32-bit or as
//    a 16-bit number); a Width wider than the screen or a Height with more rows
//    than the screen has (no row of such a file could ever be shown whole, and
//    these two bounds are what keeps every loop and buffer below small); pixel
//    data that would start past the end of the file, or a file that does not
//    hold one whole row after DataOffset.
//  - After the resize, as files have always been treated: BitsPerPixel other
//    than 4 gives result 0 with the frame already at the picture's size.
// A file that passes and then ends early paints what it has: a short row
// overwrites only the start of the row buffer, and rows past the end repeat
// the last row read.
int Frame::ReadBMPFile(const char* pictname) {
  FILE* fp = std::fopen(pictname, "rb");
  if (fp == nullptr) return 0;

  const long filesize = stream_size(fp);
  unsigned char head[kBmpHeaderSize + kInfoHeaderSize];
  if (filesize < static_cast<long>(sizeof head) ||
      std::fread(head, 1, sizeof head, fp) != sizeof head) {
    std::fclose(fp);
    return 0;
  }
  const uint32_t DataOffset = get32(head + 10);
  const uint32_t Width = get32(head + 18);
  const uint32_t Height = get32(head + 22);
  const uint16_t BitsPerPixel = get16(head + 28);
  const uint32_t ColorsNumber = get32(head + 46);

  const uint32_t maxWidth = static_cast<uint32_t>(getmaxx()) + 1;
  const uint32_t maxHeight = static_cast<uint32_t>(getmaxy()) + 1;
  const uint32_t rowlen = Width / 2;
  // The Height bound also refuses top-down pictures: their Height is negative
  // as a 32-bit number, or (counted as the rows loop counts) in its low 16 bits.
  if (Width > maxWidth || Height > maxHeight ||
      static_cast<uint64_t>(DataOffset) + rowlen > static_cast<uint64_t>(filesize)) {
    std::fclose(fp);
    return 0;
  }

  if (static_cast<int32_t>(frBottom - frTop) != static_cast<int32_t>(Height) ||
      static_cast<int32_t>(frRight - frLeft) != static_cast<int32_t>(Width))
    ReSize(frTop + static_cast<int>(Height), frLeft + static_cast<int>(Width), nullptr);

  if (BitsPerPixel != 4) {
    std::fclose(fp);
    return 0;
  }

  mouse_cursor_off();

  // The palette records follow the information header directly, whatever
  // HeaderSize says; only whole records that are in the file count.
  const int ncolors = ColorsNumber > 16 ? 16 : static_cast<int>(ColorsNumber);
  RGBPalette colors[16];
  int nread = 0;
  for (; nread < ncolors; ++nread) {
    unsigned char rec[4];
    if (std::fread(rec, 1, sizeof rec, fp) != sizeof rec) break;
    colors[nread] = RGBPalette{rec[0], rec[1], rec[2], rec[3]};
  }
  palettetype pal;
  getpalette(&pal);
  for (int i = 0; i < nread; ++i)
    setrgbpalette(pal.colors[i], colors[i].red, colors[i].green, colors[i].blue);

  if (std::fseek(fp, static_cast<long>(DataOffset), SEEK_SET) != 0) {
    std::fclose(fp);
    mouse_cursor_on();
    return 0;
  }

  // One byte more than a row holds: it is never read into and stays 0, and it
  // gives the last pixel pair of every row.
  unsigned char* row = new (std::nothrow) unsigned char[rowlen + 1]();
  if (row == nullptr) {
    std::fclose(fp);
    mouse_cursor_on();
    return 0;
  }

  // Rows that the frame could not take (its bottom is clamped above the
  // screen's last row) are read past but not painted. Columns need no such
  // care: a row ends one column right of the frame, with the zero byte's pair,
  // unless the frame was clamped at the screen's right edge, past which
  // nothing is painted.
  const int rows = static_cast<int>(Height) + 1;
  for (int j = rows - 1; j >= 0; --j) {
    const int y = frTop + j;
    // A short read leaves the rest of the buffer as the previous row had it.
    (void)std::fread(row, 1, rowlen, fp);
    if (y > frBottom) continue;
    for (uint32_t i = 0; i <= Width; i += 2) {
      const int x = frLeft + static_cast<int>(i);
      const unsigned char b = row[i / 2];
      putpixel(x, y, b >> 4);
      putpixel(x + 1, y, b & 0x0F);
    }
  }

  delete[] row;
  std::fclose(fp);
  mouse_cursor_on();
  return 1;
}
