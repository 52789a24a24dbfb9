#include "canvas/file_kind.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "widgets/le16.h"

namespace {

// Only the first blocks are needed to tell the formats apart, except for a
// picture, whose blocks must end exactly at the end of the file; no file the
// program writes is larger than this.
constexpr long kMaxFile = 16L << 20;

// The blocks of a picture file, from offset 19, are each as high as the stored
// picture and together end exactly at the end of the file.
bool blocks_fill_file(const std::vector<unsigned char>& bytes, size_t pos, short height) {
  while (pos < bytes.size()) {
    if (pos + 4 > bytes.size()) return false;
    const short w = get16(&bytes[pos]);
    const short h = get16(&bytes[pos + 2]);
    if (w < 0 || h != height) return false;
    pos += imagesize(0, 0, w, h);
  }
  return pos == bytes.size();
}

// A canvas file's first block, at offset 21, is as high as the stored canvas
// and no wider than it.
bool first_block_fits(const std::vector<unsigned char>& bytes, short width, short height) {
  if (bytes.size() < kCanHeaderSize + 4) return false;
  const short w = get16(&bytes[kCanHeaderSize]);
  const short h = get16(&bytes[kCanHeaderSize + 2]);
  return w >= 0 && w <= width && h == height;
}

}  // namespace

PictureFileKind picture_file_kind(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return PictureFileKind::kUnreadable;
  if (st.st_size > kMaxFile) return PictureFileKind::kUnknown;
  FILE* fp = std::fopen(path, "rb");
  if (fp == nullptr) return PictureFileKind::kUnreadable;
  std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), fp);
  std::fclose(fp);
  bytes.resize(got);

  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFileKind::kBmp;
  if (bytes.size() < kFrobHeaderSize) return PictureFileKind::kUnknown;
  const short width = get16(&bytes[0]);
  const short height = get16(&bytes[2]);
  if (width < 0 || height < 1) return PictureFileKind::kUnknown;
  // The picture test is the strict one (every block, to the last byte), so it
  // goes first.
  if (blocks_fill_file(bytes, kFrobHeaderSize, height)) return PictureFileKind::kRibPicture;
  if (first_block_fits(bytes, width, height)) return PictureFileKind::kRibCanvas;
  return PictureFileKind::kUnknown;
}

const char* picture_file_kind_name(PictureFileKind kind) {
  static const char* const names[] = {"not a readable file", "not a picture file", "BMP",
                                      "RIB canvas", "RIB picture"};
  return names[static_cast<int>(kind)];
}
