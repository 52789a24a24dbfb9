#include "tools/ribtool/pictures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "widgets/file_codec.h"
#include "widgets/screen_layout.h"

namespace {

// Where the program keeps its canvases: new files are drawn there, so their
// stored positions are those of a file saved in the program.
constexpr int kCanvasTop = layout::kCanvas.top, kCanvasLeft = layout::kCanvas.left;
constexpr int kIconTop = layout::kIconCanvas.top, kIconLeft = layout::kIconCanvas.left;
constexpr int kCanvasColour = layout::kCanvasColour;
constexpr int kIconColour = layout::kIconCanvasColour;

// A frame never touches the screen's first row or column, nor reaches past its
// last ones.
constexpr int kFirst = 1;
constexpr int kMinSide = 2;

bool fits_on_screen(int left, int top, int width, int height) {
  return left >= kFirst && top >= kFirst && left + width <= platform::kScreenWidth &&
         top + height <= platform::kScreenHeight;
}

// The size and position of a RIB file's header (the same four fields head both
// formats), and the size a BMP file's header gives.
struct StoredSize {
  int width = 0, height = 0;
  int left = 0, top = 0;
};

bool read_stored_size(const std::string& path, PictureFileKind kind, StoredSize* size) {
  unsigned char head[26] = {};
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return false;
  const size_t got = std::fread(head, 1, sizeof head, fp);
  std::fclose(fp);
  if (kind == PictureFileKind::kBmp) {
    if (got < sizeof head) return false;
    // A negative height is a picture stored top down.
    const long long w = get32u(head + 18);
    const long long h = static_cast<int32_t>(get32u(head + 22));
    size->width = static_cast<int>(std::min(w, 1LL << 20));
    size->height = static_cast<int>(std::min(h < 0 ? -h : h, 1LL << 20));
    return true;
  }
  if (got < 8) return false;
  size->width = get16(head + 0) + 1;
  size->height = get16(head + 2) + 1;
  size->left = get16(head + 4);
  size->top = get16(head + 6);
  return true;
}

std::string size_text(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

void show_palette(const Palette16& palette) {
  for (int i = 0; i < 16; ++i) setrgbpalette(i, palette[i][0], palette[i][1], palette[i][2]);
}

void paint(const IndexedPicture& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      putpixel(left + x, top + y, picture.indices[static_cast<size_t>(y) * picture.width + x]);
}

// What one of the program's writers (each saves through the safe save) left.
Failure written(const std::string& path, const SaveResult& result) {
  if (result.saved()) return {};
  std::string what = "cannot be saved";
  if (result.error != 0) what += std::string(": ") + std::strerror(result.error);
  return cannot_write(path, what);
}

}  // namespace

Failure cannot_read(const std::string& file, const std::string& what) { return {1, file, what}; }
Failure cannot_write(const std::string& file, const std::string& what) { return {1, file, what}; }

Failure load_picture_file(const std::string& path, LoadedFile* loaded) {
  // Every reader takes memory in step with the bytes a file holds, and some
  // read a file whole to tell its kind: a file larger than any the program
  // writes (a full canvas of 32,767 texts is under 2 MB) is refused unread.
  long size = 0;
  if (FILE* fp = read_open(path.c_str(), &size)) {
    std::fclose(fp);
    if (size > kMaxInputBytes)
      return cannot_read(path, std::to_string(size) + " bytes is more than a picture file holds (" +
                                   std::to_string(kMaxInputBytes >> 20) + " MB)");
  }
  loaded->kind = picture_file_kind(path.c_str());
  if (loaded->kind == PictureFileKind::kUnreadable || loaded->kind == PictureFileKind::kUnknown)
    return cannot_read(path, picture_file_kind_name(loaded->kind));
  StoredSize stored;
  if (!read_stored_size(path, loaded->kind, &stored))
    return cannot_read(path, "its header cannot be read");
  if (!fits_on_screen(kFirst, kFirst, stored.width, stored.height))
    return cannot_read(path, size_text(stored.width, stored.height) + " is larger than the screen");

  // A RIB file goes back where it was saved when it fits there, so its objects
  // keep their stored boxes; anything else is read at the screen's corner.
  int left = kFirst, top = kFirst;
  if (loaded->kind != PictureFileKind::kBmp) {
    loaded->has_position = true;
    loaded->where_left = stored.left;
    loaded->where_top = stored.top;
    if (fits_on_screen(stored.left, stored.top, stored.width, stored.height)) {
      left = stored.left;
      top = stored.top;
    }
  }
  const int right = left + std::max(stored.width, kMinSide) - 1;
  const int bottom = top + std::max(stored.height, kMinSide) - 1;
  int read = 0;
  switch (loaded->kind) {
    case PictureFileKind::kBmp:
      loaded->frame = std::make_unique<Frame>(top, left, right, bottom, kCanvasColour);
      read = loaded->frame->ReadBMPFile(path.c_str());
      break;
    case PictureFileKind::kRibPicture:
      loaded->frame = std::make_unique<Frame>(top, left, right, bottom, kCanvasColour);
      read = loaded->frame->Frame::ReadRIBFile(path.c_str());
      break;
    default:
      loaded->frame = std::make_unique<CANVAS>(top, left, right, bottom, kCanvasColour);
      read = loaded->frame->ReadRIBFile(path.c_str());
  }
  if (read == 0) return cannot_read(path, "the program cannot read it");
  return {};
}

int frame_width(const Frame& frame) { return frame.frRight - frame.frLeft + 1; }
int frame_height(const Frame& frame) { return frame.frBottom - frame.frTop + 1; }

Failure check_png_header(const std::string& file) {
  long size = 0;
  FILE* fp = read_open(file.c_str(), &size);
  if (fp == nullptr)
    return cannot_read(file, errno == EINVAL ? "not a regular file" : std::strerror(errno));
  // The signature, then the first chunk, which must be IHDR: its length, its
  // type, and the width and height as 32-bit big-endian numbers.
  unsigned char head[24] = {};
  const size_t got = std::fread(head, 1, sizeof head, fp);
  std::fclose(fp);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got < sizeof head || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return {};
  const auto big_endian = [](const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  const uint32_t width = big_endian(head + 16), height = big_endian(head + 20);
  constexpr uint32_t kShown = 1u << 30;  // larger sizes are shown as this much
  return check_picture_size(static_cast<int>(std::min(width, kShown)),
                            static_cast<int>(std::min(height, kShown)), file);
}

Failure check_picture_size(int width, int height, const std::string& file) {
  if (width > kMaxWidth || height > kMaxHeight)
    return cannot_read(file, size_text(width, height) + " is larger than the canvas (" +
                                 size_text(kMaxWidth, kMaxHeight) + ")");
  if (width < kMinSide || height < kMinSide)
    return cannot_read(file, size_text(width, height) + " is smaller than the smallest canvas (" +
                                 size_text(kMinSide, kMinSide) + ")");
  return {};
}

Failure save_picture(const IndexedPicture& picture, OutputFormat format, const std::string& path) {
  // Pictures are icons, made on the icon-design canvas; when one does not fit
  // there it is drawn where the working canvas is.
  const bool icon_place = format == OutputFormat::kRibPicture &&
                          fits_on_screen(kIconLeft, kIconTop, picture.width, picture.height);
  const int left = icon_place ? kIconLeft : kCanvasLeft;
  const int top = icon_place ? kIconTop : kCanvasTop;
  const int colour = format == OutputFormat::kRibPicture ? kIconColour : kCanvasColour;

  show_palette(picture.palette);
  CANVAS canvas(top, left, left + picture.width - 1, top + picture.height - 1, colour);
  paint(picture, left, top);
  switch (format) {
    case OutputFormat::kBmp:
      return written(path, canvas.SaveBMPFile(path.c_str()));
    case OutputFormat::kRibPicture:
      return written(path, canvas.SavePictureFile(path.c_str()));
    default:
      return written(path, canvas.SaveCanvasFile(path.c_str()));
  }
}

Failure save_png(const Frame& frame, int scale, const std::string& path) {
  // The PNG writer saves through the safe save itself.
  std::string error;
  if (!write_frame_png(frame, path.c_str(), scale, &error)) return cannot_write(path, error);
  return {};
}
