// The picture as a PNG file on request from outside the program's own input:
// the browser page's "Save as PNG" asks for it. The shell says how the picture
// is written (the canvas at a scale); the page's backend calls it.
#pragma once

namespace platform {

// Writes the program's picture to `path` at `scale`; 0 when it could not.
using PicturePngWriter = int (*)(const char* path, int scale);
void set_picture_png_writer(PicturePngWriter writer);
// 0 when no writer is set or the file could not be written.
int write_picture_png(const char* path, int scale);

}  // namespace platform
