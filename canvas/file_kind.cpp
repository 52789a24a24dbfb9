#include "canvas/file_kind.h"

#include <cstdio>

#include "canvas/canvas.h"
#include "platform/dirsearch.h"
#include "platform/graphics.h"
#include "widgets/le16.h"

namespace {

// The two leading words of the image block at `pos`, or false past the end.
bool block_at(FILE* fp, long pos, short* width, short* height) {
  unsigned char words[4];
  if (std::fseek(fp, pos, SEEK_SET) != 0 || std::fread(words, 1, 4, fp) != 4) return false;
  *width = get16(words);
  *height = get16(words + 2);
  return true;
}

// The blocks of a picture file, from offset 19, are each as high as the stored
// picture and together end exactly at the end of the file.
bool blocks_fill_file(FILE* fp, long size, short height) {
  long pos = kFrobHeaderSize;
  while (pos < size) {
    short w, h;
    if (!block_at(fp, pos, &w, &h) || w < 0 || h != height) return false;
    pos += imagesize(0, 0, w, h);
  }
  return pos == size;
}

// A canvas file's first block, at offset 21, is as high as the stored canvas
// and no wider than it.
bool first_block_fits(FILE* fp, short width, short height) {
  short w, h;
  return block_at(fp, kCanHeaderSize, &w, &h) && w >= 0 && w <= width && h == height;
}

PictureFileKind kind_of_open_file(FILE* fp) {
  unsigned char head[4];
  const size_t got = std::fread(head, 1, sizeof head, fp);
  if (got >= 2 && head[0] == 'B' && head[1] == 'M') return PictureFileKind::kBmp;
  if (std::fseek(fp, 0, SEEK_END) != 0) return PictureFileKind::kUnknown;
  const long size = std::ftell(fp);
  if (got < sizeof head || size < kFrobHeaderSize) return PictureFileKind::kUnknown;
  const short width = get16(head);
  const short height = get16(head + 2);
  if (width < 0 || height < 1) return PictureFileKind::kUnknown;
  // The picture test is the strict one (every block, to the last byte), so it
  // goes first.
  if (blocks_fill_file(fp, size, height)) return PictureFileKind::kRibPicture;
  if (first_block_fits(fp, width, height)) return PictureFileKind::kRibCanvas;
  return PictureFileKind::kUnknown;
}

}  // namespace

PictureFileKind picture_file_kind(const char* path) {
  // Only regular files: opening a FIFO or a device could block or never end.
  ffblk found;
  if (findfirst(path, &found, 0) != 0) return PictureFileKind::kUnreadable;
  FILE* fp = std::fopen(path, "rb");
  if (fp == nullptr) return PictureFileKind::kUnreadable;
  const PictureFileKind kind = kind_of_open_file(fp);
  std::fclose(fp);
  return kind;
}

const char* picture_file_kind_name(PictureFileKind kind) {
  static const char* const names[] = {"not a readable file", "not a picture file", "BMP",
                                      "RIB canvas", "RIB picture"};
  return names[static_cast<int>(kind)];
}
