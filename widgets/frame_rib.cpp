// RIB picture files: a 19-byte header, then the frame's rectangle cut into
// vertical strips, each stored as the image block getimage fills for it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "shell/mouse.h"
#include "widgets/frames1.h"
#include "widgets/le16.h"
#include "widgets/viewport_scope.h"

namespace {

// The platform never makes a block of 64 KiB or more; nothing read from a
// file is allowed to ask for more than that.
constexpr unsigned kMaxBlock = 0xFFFF;

// Columns per strip, so that one strip holds about 30000 pixels.
int strip_width(int height) {
  if (height < 1) height = 1;
  int w = 30000 / height;
  return w < 1 ? 1 : w;
}

}  // namespace

int Frame::writepiece(int left, int top, int right, int bottom, FILE* fp) {
  const unsigned size = imagesize(left, top, right, bottom);
  if (size == 0 || size >= kMaxBlock) return 0;
  unsigned char* block = new (std::nothrow) unsigned char[size];
  if (block == nullptr) return 0;
  mouse_cursor_off();
  getimage(left, top, right, bottom, block);
  mouse_cursor_on();
  std::fwrite(block, 1, size, fp);
  delete[] block;
  return 1;
}

// A piece whose two words describe no block the platform can make (negative
// sizes, 64 KiB or more) only comes from a damaged file, and so does one of a
// single column: every strip the writer makes is at least two columns wide.
// Nothing after such a piece can be trusted to start on a piece boundary, so
// reading stops there (result 0); refusing the one-column piece also means that
// every painted piece moves the position right, so no reader's loop can stall.
// A piece cut short by the end of the file is not painted at all and counts as
// the end of the file (result -1): only bytes actually read ever reach the
// screen, and no block is larger than the one bounded piece being read.
int Frame::readpiece(point& pos, FILE*& fp) {
  unsigned char head[4];
  if (std::fread(head, 1, sizeof head, fp) != sizeof head) return -1;
  point jx;
  jx.h = get16(head);
  jx.v = get16(head + 2);
  if (jx.h < 1 || jx.v < 0) return 0;
  const unsigned size = imagesize(0, 0, jx.h, jx.v);
  if (size <= sizeof head || size >= kMaxBlock) return 0;

  unsigned char* block = new (std::nothrow) unsigned char[size];
  if (block == nullptr) return 0;
  // The two words already read are the start of the block; reading on from
  // here needs no step back, so unseekable streams work too.
  std::memcpy(block, head, sizeof head);
  const size_t rest = size - sizeof head;
  if (std::fread(block + sizeof head, 1, rest, fp) != rest) {
    delete[] block;
    return -1;
  }
  // A damaged file can hold a piece taller or wider than the frame; only the
  // part inside the frame is painted, so a read never spoils its neighbours.
  {
    const ViewportScope view(Frame::bounds(), ClipAfter::AsBefore);
    mouse_cursor_off();
    putimage(pos.h - frLeft, pos.v - frTop, block, COPY_PUT);
    mouse_cursor_on();
  }
  delete[] block;
  pos.h = static_cast<short>(pos.h + jx.h);
  return 1;
}

// The frame's rectangle as vertical strips of about 30000 pixels, every strip
// sharing its last column with the next one's first. A frame turned inside out
// (only possible by writing its edges directly) has no pixels to store.
void Frame::writepieces(FILE* fp) {
  const int W = frRight - frLeft;
  const int H = frBottom - frTop;
  if (W < 0 || H < 0) return;
  const int w = strip_width(H);
  int l = 0;
  for (; W / w > l; ++l) writepiece(frLeft + l * w, frTop, frLeft + (l + 1) * w, frBottom, fp);
  if (frLeft + l * w < frRight) writepiece(frLeft + l * w, frTop, frRight, frBottom, fp);
}

int Frame::SaveAsRIBFile(const char* bmpfile) {
  const int W = frRight - frLeft;
  const int H = frBottom - frTop;

  unsigned char header[kFrobHeaderSize];
  put16(header + 0, W);
  put16(header + 2, H);
  put16(header + 4, frLeft);
  put16(header + 6, frTop);
  put_name(header + 8, frName);
  put16(header + 17, frColor);

  FILE* fp = save_open(bmpfile);
  if (fp == nullptr) {
    con_printf("Unable to save picture to file\n");
    return 1;
  }
  std::fwrite(header, 1, sizeof header, fp);

  writepieces(fp);
  if (!save_close(fp)) con_printf("Unable to save picture to file\n");
  return 1;
}

int Frame::ReadRIBFile(const char* bmpfile) {
  FILE* fp = std::fopen(bmpfile, "rb");
  if (fp == nullptr) {
    con_printf("Unable to read picture %s from file\n", bmpfile);
    return 1;
  }
  unsigned char header[kFrobHeaderSize];
  // A file too short for its header holds no picture; the frame is left alone.
  if (std::fread(header, 1, sizeof header, fp) != sizeof header) {
    std::fclose(fp);
    return 1;
  }
  frobheader hd;
  hd.sz.h = get16(header + 0);
  hd.sz.v = get16(header + 2);
  hd.where.h = get16(header + 4);
  hd.where.v = get16(header + 6);
  std::memcpy(hd.name, header + 8, 9);
  hd.name[8] = '\0';
  hd.color = get16(header + 17);

  if (frLeft + hd.sz.h != frRight || frTop + hd.sz.v != frBottom)
    ReSize(frTop + hd.sz.v, frLeft + hd.sz.h, nullptr);

  point newpos;
  newpos.h = frLeft;
  newpos.v = frTop;
  // The stored width decides where reading ends, even when the frame had to be
  // clamped to the screen. Pieces starting right of the screen could paint
  // nothing, so they end the reading too: a stored width far beyond the screen
  // then cannot keep the loop going, and every piece moves right by at least
  // one column, so the loop is bounded by the screen width.
  const int end = frLeft + hd.sz.h;
  const int lastcol = getmaxx();
  for (;;) {
    const int before = newpos.h;
    const int status = readpiece(newpos, fp);
    if (status != 1) break;
    if (std::feof(fp) || newpos.h >= end) break;
    if (newpos.h <= before || newpos.h > lastcol) break;
  }
  std::fclose(fp);
  return 1;
}
