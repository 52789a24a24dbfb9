/*
 * Holds one writer callback and forwards PNG requests to it, answering 0 without a writer or path.
 */
#include "platform/picture_export.h"

namespace platform {
namespace {
PicturePngWriter g_writer = nullptr;
}  // namespace

void set_picture_png_writer(PicturePngWriter writer) { g_writer = writer; }

int write_picture_png(const char* path, int scale) {
  return g_writer != nullptr && path != nullptr ? g_writer(path, scale) : 0;
}

}  // namespace platform
