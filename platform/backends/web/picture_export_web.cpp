// The page's way to the picture as a PNG file: ribpaint_picture_png(path,
// scale), exported to JavaScript (Module._ribpaint_picture_png, or ccall). It
// saves like any save of the program, so the saved-file listener hands the
// new file to the page as well. Returns 1 when the file was written.
#include <emscripten.h>

#include "platform/picture_export.h"

extern "C" EMSCRIPTEN_KEEPALIVE int ribpaint_picture_png(const char* path, int scale) {
  return platform::write_picture_png(path, scale);
}
