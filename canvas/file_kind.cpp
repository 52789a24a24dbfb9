#include "canvas/file_kind.h"

#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"
#include "platform/whole_file.h"
#include "widgets/rib_pieces.h"

namespace {

// The readers decide: a kind is what its reader would read whole, tried in the
// order Load RIB tries them (a canvas file first, then a picture file).
PictureFileKind kind_of_open_file(FILE* fp, long size) {
  static const unsigned char kPngSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  unsigned char mark[8];
  const size_t got = std::fread(mark, 1, sizeof mark, fp);
  if (got >= 2 && mark[0] == 'B' && mark[1] == 'M') return PictureFileKind::kBmp;
  if (got == sizeof mark && std::memcmp(mark, kPngSignature, sizeof mark) == 0)
    return PictureFileKind::kPng;
  std::rewind(fp);
  if (holds_canvas_file(fp, size)) return PictureFileKind::kRibCanvas;
  std::rewind(fp);
  PictureFile picture;
  return read_picture(fp, size, true, picture) ? PictureFileKind::kRibPicture
                                               : PictureFileKind::kUnknown;
}

}  // namespace

// A file whose reading runs out of memory is of no kind the program can show.
PictureFileKind picture_file_kind(const char* path) {
  PictureFileKind kind = PictureFileKind::kUnknown;
  const WholeFile read = read_whole_file(path, [&](FILE* fp, long size) {
    kind = kind_of_open_file(fp, size);
    return true;
  });
  return read == WholeFile::kUnopened ? PictureFileKind::kUnreadable : kind;
}

const char* picture_file_kind_name(PictureFileKind kind) {
  static const char* const names[] = {"not a readable file", "not a picture file", "BMP",
                                      "RIB canvas",          "RIB picture",        "PNG"};
  return names[static_cast<int>(kind)];
}
