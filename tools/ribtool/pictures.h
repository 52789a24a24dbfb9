// The converter's pictures: files read and written with the program's own
// readers and writers, on the in-memory screen, exactly as the program would
// read and write them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "canvas/file_kind.h"
#include "widgets/frames1.h"
#include "widgets/picture_file.h"
#include "widgets/screen_layout.h"

// What went wrong, for the message "ribtool: FILE: what" and the exit code.
struct Failure {
  int exit_code = 0;  // 0: nothing failed
  std::string file;
  std::string what;
  explicit operator bool() const { return exit_code != 0; }
};
Failure cannot_read(const std::string& file, const std::string& what);
Failure cannot_write(const std::string& file, const std::string& what);

// The largest RIB or BMP file read: far more than any the program writes.
constexpr long kMaxInputBytes = 16L << 20;

// A picture file shown on the screen by the program's reader for its kind.
struct LoadedFile {
  PictureFileKind kind = PictureFileKind::kUnknown;
  std::unique_ptr<Frame> frame;  // a CANVAS for canvas files, with its objects
  bool has_position = false;     // RIB files store where they were saved
  int where_left = 0, where_top = 0;
};
Failure load_picture_file(const std::string& path, LoadedFile* loaded);

int frame_width(const Frame& frame);
int frame_height(const Frame& frame);

enum class OutputFormat { kBmp, kRibCanvas, kRibPicture };

// The largest picture a file of the program can hold: the working canvas.
constexpr int kMaxWidth = layout::kCanvas.right - layout::kCanvas.left + 1;   // 503
constexpr int kMaxHeight = layout::kCanvas.bottom - layout::kCanvas.top + 1;  // 382

// A PNG file is refused before it is decoded when it is not a regular file (a
// FIFO, a device or a folder: refused at once, never waited on), or when its
// header gives a size no canvas can hold. A file that is no PNG passes, for
// the reader to say so.
Failure check_png_header(const std::string& file);

// A picture that no canvas can hold is refused, naming `file`, the picture's.
Failure check_picture_size(int width, int height, const std::string& file);
// Writes a picture that passed check_picture_size, its palette shown on the
// screen while the file is written.
Failure save_picture(const IndexedPicture& picture, OutputFormat format, const std::string& path);
// Writes the frame's pixels as the program's Save as BMP writes a PNG.
Failure save_png(const Frame& frame, int scale, const std::string& path);
