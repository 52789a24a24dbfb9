// Build-time tool: the application icon, a 64 x 64 PNG made from four of the
// tool icons, two by two inside a one-pixel black border.
//
//   mkappicon OUT.png ICON.rib ICON.rib ICON.rib ICON.rib
//
// The icons are read with the frame reader, as the tool panels read them, and
// the PNG takes the program's colours.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "widgets/frames1.h"

namespace {

constexpr int kSide = 64;
constexpr int kIcon = 31;
constexpr int kLeft = 10, kTop = 10;  // where on the screen the square is put together

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s OUT.png ICON.rib ICON.rib ICON.rib ICON.rib\n", argv[0]);
    return 2;
  }
  platform::reset_graphics_for_tests();
  setfillstyle(SOLID_FILL, 0);
  bar(kLeft, kTop, kLeft + kSide - 1, kTop + kSide - 1);
  for (int i = 0; i < 4; ++i) {
    const int left = kLeft + 1 + (i % 2) * kIcon, top = kTop + 1 + (i / 2) * kIcon;
    Frame icon(top, left, left + kIcon - 1, top + kIcon - 1, 0);
    icon.ReadRIBFile(argv[2 + i]);
  }
  std::vector<uint8_t> pixels;
  const uint8_t* screen = platform::screen_pixels();
  for (int y = kTop; y < kTop + kSide; ++y)
    for (int x = kLeft; x < kLeft + kSide; ++x)
      pixels.push_back(screen[y * platform::kScreenWidth + x]);
  uint8_t palette[16][3];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb c = platform::palette_rgb(i);
    palette[i][0] = c.r;
    palette[i][1] = c.g;
    palette[i][2] = c.b;
  }
  std::string error;
  if (!platform::write_indexed_png(argv[1], pixels.data(), kSide, kSide, palette, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
