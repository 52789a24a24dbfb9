// RIB picture files: a 19-byte header, then the frame's rectangle cut into
// vertical strips, each stored as the image block getimage fills for it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "message/mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/whole_file.h"
#include "widgets/file_codec.h"
#include "widgets/frames1.h"
#include "widgets/rib_pieces.h"
#include "widgets/viewport_scope.h"

namespace {

// The platform never makes a block of 64 KiB or more; nothing read from a
// file is allowed to ask for more than that.
constexpr unsigned kMaxBlock = 0xFFFF;
constexpr size_t kPieceHead = 4;

// Columns per strip, so that one strip holds about 30000 pixels.
int strip_width(int height) {
  if (height < 1) height = 1;
  int w = 30000 / height;
  return w < 1 ? 1 : w;
}

// The two leading words of a block: its width and height, each minus one.
point block_extent(const PieceBlock& block) { return point{get16(&block[0]), get16(&block[2])}; }

// Reads one piece whole, of the given height. A piece whose words describe no
// block the platform can make (negative sizes, 64 KiB or more), or one of a
// single column (every strip a writer makes is at least two wide), comes only
// from a damaged file.
bool read_piece(FILE* fp, int height, PieceBlock& block) {
  unsigned char head[kPieceHead];
  if (std::fread(head, 1, sizeof head, fp) != sizeof head) return false;
  const point jx{get16(head), get16(head + 2)};
  if (jx.h < 1 || jx.v != height) return false;
  const unsigned size = imagesize(0, 0, jx.h, jx.v);
  if (size <= kPieceHead || size >= kMaxBlock) return false;
  try {
    block.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::memcpy(block.data(), head, sizeof head);
  const size_t rest = size - sizeof head;
  return std::fread(block.data() + sizeof head, 1, rest, fp) == rest;
}

// Paints a block `left` columns right of the frame's corner. A piece may
// reach past a frame clamped at the screen's edge; only the part inside the
// frame is painted, so a read never spoils its neighbours.
void paint_block(Frame& frame, int left, const PieceBlock& block) {
  const ViewportScope view(frame.bounds(), ClipAfter::AsBefore);
  mouse_cursor_off();
  putimage(left, 0, block.data(), COPY_PUT);
  mouse_cursor_on();
}

bool plausible_size(point sz) {
  return sz.h >= 1 && sz.v >= 1 && sz.h <= getmaxx() && sz.v <= getmaxy();
}

}  // namespace

bool read_pieces(FILE* fp, int width, int height, std::vector<PieceBlock>& out) {
  out.clear();
  try {
    for (int covered = 0; covered < width;) {
      out.emplace_back();
      if (!read_piece(fp, height, out.back())) return false;
      covered += block_extent(out.back()).h;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void paint_pieces(Frame& frame, const std::vector<PieceBlock>& pieces) {
  int left = 0;
  for (const PieceBlock& block : pieces) {
    paint_block(frame, left, block);
    left += block_extent(block).h;
  }
}

bool read_picture(FILE* fp, long size, bool exact, PictureFile& out) {
  unsigned char header[kFrobHeaderSize];
  if (std::fseek(fp, 0, SEEK_SET) != 0) return false;
  if (std::fread(header, 1, sizeof header, fp) != sizeof header) return false;
  out.header = decode_record(header);
  if (!plausible_size(out.header.sz)) return false;
  if (!read_pieces(fp, out.header.sz.h, out.header.sz.v, out.pieces)) return false;
  return !exact || std::ftell(fp) == size;
}

int Frame::writepiece(int left, int top, int right, int bottom, FILE* fp) {
  const unsigned size = imagesize(left, top, right, bottom);
  if (size == 0 || size >= kMaxBlock) return 0;
  unsigned char* block = save_buffer(size);
  if (block == nullptr) return 0;
  mouse_cursor_off();
  getimage(left, top, right, bottom, block);
  mouse_cursor_on();
  const bool written = std::fwrite(block, 1, size, fp) == size;
  delete[] block;
  return written ? 1 : 0;
}

// The frame's rectangle as vertical strips of about 30000 pixels, every strip
// sharing its last column with the next one's first. A frame turned inside out
// (only possible by writing its edges directly) has no pixels to store.
// Result 0 when a strip could not be written: the file is then incomplete.
int Frame::writepieces(FILE* fp) {
  const int W = frRight - frLeft;
  const int H = frBottom - frTop;
  if (W < 0 || H < 0) return 1;
  const int w = strip_width(H);
  int l = 0;
  for (; W / w > l; ++l)
    if (!writepiece(frLeft + l * w, frTop, frLeft + (l + 1) * w, frBottom, fp)) return 0;
  if (frLeft + l * w < frRight && !writepiece(frLeft + l * w, frTop, frRight, frBottom, fp))
    return 0;
  return 1;
}

int Frame::SaveAsRIBFile(const char* bmpfile) { return SavePictureFile(bmpfile).saved() ? 1 : 0; }

SaveResult Frame::SavePictureFile(const char* path) {
  unsigned char header[kFrobHeaderSize];
  encode_record(record_of(*this, frColor), header);

  FILE* fp = save_open(path);
  if (fp == nullptr) return save_failed(SaveResult::Kind::NotOpened);
  return save_finish(fp,
                     std::fwrite(header, 1, sizeof header, fp) == sizeof header && writepieces(fp));
}

// The frame takes the stored size, keeping its top-left corner, and the
// picture is painted there; a file that cannot be read whole changes nothing
// (result 0).
int Frame::ReadRIBFile(const char* bmpfile) {
  PictureFile picture;
  const WholeFile read = read_whole_file(
      bmpfile, [&](FILE* fp, long size) { return read_picture(fp, size, false, picture); });
  if (read == WholeFile::kUnopened) con_printf("Unable to read picture %s from file\n", bmpfile);
  if (read != WholeFile::kRead) return 0;
  return ShowPicture(picture, whole_screen_area()) ? 1 : 0;
}

bool Frame::ShowPicture(const PictureFile& picture, const rect& area) {
  const point sz = picture.header.sz;
  if (!TakeSize(sz.h, sz.v, &picture.header.where, area)) return false;
  paint_pieces(*this, picture.pieces);
  return true;
}
