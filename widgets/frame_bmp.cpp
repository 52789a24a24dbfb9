// BMP files: Windows bitmaps with a 40-byte information header. Export writes
// what the screen shows inside the frame as a 16-colour picture with the
// colours the display shows; import reads BMP files as other programs write
// them (bmp_decode.cpp), resizing the frame to the picture and, for a picture
// of up to 16 colours, loading the file's colours into the display palette.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/whole_file.h"
#include "widgets/file_codec.h"
#include "widgets/frames1.h"
#include "widgets/picture_file.h"

namespace {

constexpr int kBmpHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteOffset = kBmpHeaderSize + kInfoHeaderSize;  // 54
constexpr int kColours = 16;
constexpr int kDataOffset = kPaletteOffset + kColours * 4;  // 118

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

}  // namespace

int Frame::SaveAsBMP(const char* pictname) { return SaveBMPFile(pictname).saved() ? 1 : 0; }

SaveResult Frame::SaveBMPFile(const char* path) {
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
  if (row == nullptr) return save_failed(SaveResult::Kind::NotOpened);
  FILE* fp = save_open(path);
  if (fp == nullptr) {
    const SaveResult failed = save_failed(SaveResult::Kind::NotOpened);
    delete[] row;
    return failed;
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
// the screen and the palette as they were. A picture of more than 16 colours
// is shown in the nearest of the colours the screen has.
int Frame::ReadBMPFile(const char* pictname) {
  const rect area = whole_screen_area();
  SourcePicture picture;
  const int most_width = area.right - area.left + 1, most_height = area.bottom - area.top + 1;
  if (read_bmp_picture(pictname, most_width, most_height, &picture) != PictureProblem::kNone ||
      !area_holds(area, picture.width, picture.height))
    return 0;
  return ShowIndexed(to_sixteen_colours(picture, shown_palette(), true, false),
                     keeps_own_colours(picture), area)
             ? 1
             : 0;
}

bool Frame::ShowIndexed(const IndexedPicture& picture, bool own_colours, const rect& area) {
  Rgb3 colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = Rgb3{picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]};
  return ShowBMP(picture.width, picture.height, picture.indices.data(), colours,
                 own_colours ? 16 : 0, area);
}

bool Frame::ShowBMP(int width, int rows, const unsigned char* pixels, const Rgb3* colours,
                    int ncolours, const rect& area) {
  if (!TakeSize(width - 1, rows - 1, nullptr, area)) return false;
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
  return true;
}
