#include "canvas/file_kind.h"

#include <cstdio>

#include "canvas/canvas.h"
#include "platform/whole_file.h"
#include "widgets/rib_pieces.h"

namespace {

// The readers decide: a kind is what its reader would read whole, tried in the
// order Load RIB tries them (a canvas file first, then a picture file).
PictureFileKind kind_of_open_file(FILE* fp, long size) {
  unsigned char mark[2];
  if (std::fread(mark, 1, sizeof mark, fp) == sizeof mark && mark[0] == 'B' && mark[1] == 'M')
    return PictureFileKind::kBmp;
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
                                      "RIB canvas", "RIB picture"};
  return names[static_cast<int>(kind)];
}
