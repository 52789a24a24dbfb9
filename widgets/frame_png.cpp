// PNG export: what the screen shows inside the frame, as a palette picture of
// the 16 display colours. ribtool's to-png writes through here too, so both
// give the same bytes for the same screen.
#include <cerrno>
#include <vector>

#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/screenshot.h"
#include "widgets/frames1.h"
#include "widgets/picture_file.h"

bool write_frame_png(const Frame& frame, const char* pictname, int scale, std::string* error) {
  if (scale < 1) scale = 1;
  const int width = (frame.frRight - frame.frLeft + 1) * scale,
            height = (frame.frBottom - frame.frTop + 1) * scale;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  mouse_cursor_off();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          static_cast<uint8_t>(getpixel(frame.frLeft + x / scale, frame.frTop + y / scale) & 15);
  mouse_cursor_on();
  uint8_t palette[16][3];
  for (int i = 0; i < 16; ++i) {
    int r, g, b;
    getrgbpalette(i, &r, &g, &b);
    palette[i][0] = static_cast<uint8_t>(r);
    palette[i][1] = static_cast<uint8_t>(g);
    palette[i][2] = static_cast<uint8_t>(b);
  }
  return platform::write_indexed_png(pictname, pixels.data(), width, height, palette, error);
}

int Frame::SaveAsPNG(const char* pictname, int scale) {
  return SavePNGFile(pictname, scale).saved() ? 1 : 0;
}

SaveResult Frame::SavePNGFile(const char* path, int scale) {
  errno = 0;
  if (write_frame_png(*this, path, scale, nullptr)) return SaveResult{};
  // The PNG writer tells no step, only the errno its failure left.
  return save_failed(SaveResult::Kind::NotWritten);
}
