// The browser build has no PNG library. Screenshots are asked for only by the
// script player and --screenshot, which the page never uses; they fail with
// a message instead of writing a file.
#include "platform/screenshot.h"

namespace platform {
namespace {

bool no_png(std::string* error) {
  if (error) *error = "this build writes no PNG files";
  return false;
}

}  // namespace

bool write_indexed_png(const char*, const uint8_t*, int, int, const uint8_t[][3],
                       std::string* error, int) {
  return no_png(error);
}

bool write_screen_png(const char*, std::string* error) { return no_png(error); }
bool write_view_png(const char*, std::string* error) { return no_png(error); }

}  // namespace platform
