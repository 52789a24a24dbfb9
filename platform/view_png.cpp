// The view as a PNG file, in both builds: each writes PNG files its own way
// (write_indexed_png), and the view is the same.
#include <vector>

#include "platform/screenshot.h"
#include "platform/view_map.h"

namespace platform {

bool write_view_png(const char* path, std::string* error) {
  Rgb rgb[view::kViewColours];
  view::view_colours(rgb);
  // The view's indices with the registers' colours: the usual-colour half of
  // the view's table (view::kUsualIndex on) is the window's, not the file's.
  constexpr int kColours = view::kUsualIndex;
  uint8_t palette[kColours][3];
  for (int i = 0; i < kColours; ++i) {
    palette[i][0] = rgb[i].r;
    palette[i][1] = rgb[i].g;
    palette[i][2] = rgb[i].b;
  }
  const uint8_t* shown = view::view_pixels();
  std::vector<uint8_t> pixels(shown, shown + kScreenWidth * kScreenHeight);
  for (uint8_t& p : pixels) p &= kColours - 1;
  return write_indexed_png(path, pixels.data(), kScreenWidth, kScreenHeight, palette, error,
                           kColours);
}

}  // namespace platform
