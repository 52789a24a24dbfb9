// Every file the program saves must read back. Names tell the format:
// c*.rib canvas files, p*.rib picture files (saved in icon design), b*.bmp BMP
// files. A canvas or picture file read into a frame at its stored place and
// saved again gives the same bytes; a BMP file paints its own pixels and colour
// table. With RIBPAINT_READBACK_DIR set (the soak runner does), the files of
// that folder are checked; otherwise a short script run of the program saves
// one file of each kind through the menu, and those are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "canvas/canvas.h"
#include "fuzz/reader_harness.h"
#include "platform/screen.h"
#include "tests/robust/robust_support.h"

namespace {

using namespace robust;

int get16(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] | (b[at + 1] << 8)); }
long get32(const std::vector<uint8_t>& b, size_t at) {
  return long(uint32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24)));
}

std::string check_rib(const fs::path& file, bool canvas_format) {
  std::vector<uint8_t> bytes = slurp(file);
  if (bytes.size() < 21) return "shorter than a header";
  int szh = get16(bytes, 0), szv = get16(bytes, 2), left = get16(bytes, 4), top = get16(bytes, 6);
  int color = get16(bytes, canvas_format ? 8 : 17);
  if (szh < 1 || szv < 1 || left < 0 || top < 0 || left + szh > 639 || top + szv > 479)
    return "header describes no screen rectangle";
  platform::reset_graphics_for_tests();
  fs::path again = fs::temp_directory_path() / ("ribreadback-" + std::to_string(getpid()) + ".rib");
  Frame* frame;
  int result;
  if (canvas_format) {
    auto* canvas = new CANVAS(top, left, left + szh, top + szv, color);
    result = canvas->ReadRIBFile(file.c_str());
    if (canvas->counter != get16(bytes, 19))
      return "read " + std::to_string(canvas->counter) + " of " + std::to_string(get16(bytes, 19)) +
             " objects";
    canvas->SaveAsRIBFile(again.c_str());
    frame = canvas;
  } else {
    frame = new Frame(top, left, left + szh, top + szv, color);
    char name[10] = {};
    std::memcpy(name, bytes.data() + 8, 9);
    frame->SetName(name);
    result = frame->ReadRIBFile(file.c_str());
    frame->Frame::SaveAsRIBFile(again.c_str());
  }
  delete frame;
  std::vector<uint8_t> second = slurp(again);
  fs::remove(again);
  if (result != 1) return "reader returned " + std::to_string(result);
  if (second != bytes)
    return "saved again it differs (" + std::to_string(second.size()) + " bytes)";
  return "";
}

// Rows of whole 32-bit words, bottom row first; Height counts the rows.
std::string check_bmp(const fs::path& file) {
  std::vector<uint8_t> bytes = slurp(file);
  if (bytes.size() < 118) return "shorter than its headers";
  long width = get32(bytes, 18), height = get32(bytes, 22);
  long stride = (width * 4 + 31) / 32 * 4;
  if (width < 1 || height < 1 || long(bytes.size()) != 118 + height * stride)
    return "size does not match its header";
  platform::reset_graphics_for_tests();
  const int top = 10, left = 4;
  Frame frame(top, left, left + 30, top + 30, 15);
  if (frame.ReadBMPFile(file.c_str()) != 1) return "reader refused it";
  if (frame.frRight - frame.frLeft != std::max(width - 1, 1L) ||
      frame.frBottom - frame.frTop != std::max(height - 1, 1L))
    return "the frame did not take the picture's size";
  for (int i = 0; i < 16; ++i) {
    platform::Rgb c = platform::palette_rgb(i);
    const uint8_t* p = bytes.data() + 54 + 4 * i;
    if (c.b != p[0] || c.g != p[1] || c.r != p[2])
      return "colour " + std::to_string(i) + " differs";
  }
  const uint8_t* px = platform::screen_pixels();
  for (long j = 0; j < height && top + j < platform::kScreenHeight; ++j) {
    const uint8_t* row = bytes.data() + 118 + (height - 1 - j) * stride;
    for (long x = 0; x < width && left + x < platform::kScreenWidth; ++x) {
      int want = (x % 2) ? row[x / 2] & 15 : row[x / 2] >> 4;
      if (px[(top + j) * platform::kScreenWidth + left + x] != want)
        return "pixel (" + std::to_string(x) + "," + std::to_string(j) + ") differs";
    }
  }
  return "";
}

// Checks every saved file of `dir`; returns how many there were.
int check_folder(const fs::path& dir) {
  int checked = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.size() < 6 || !isdigit(static_cast<unsigned char>(name[1]))) continue;
    std::string problem;
    if (name[0] == 'c' && name.ends_with(".rib"))
      problem = check_rib(e.path(), true);
    else if (name[0] == 'p' && name.ends_with(".rib"))
      problem = check_rib(e.path(), false);
    else if (name[0] == 'b' && name.ends_with(".bmp"))
      problem = check_bmp(e.path());
    else
      continue;
    ++checked;
    EXPECT_EQ(problem, "") << e.path();
  }
  return checked;
}

TEST(ReadBack, EverySavedFileReadsBack) {
  if (const char* dir = std::getenv("RIBPAINT_READBACK_DIR")) {
    int n = check_folder(dir);
    std::printf("%d saved files checked in %s\n", n, dir);
    return;
  }
  fs::path dir = make_run_dir("readback");
  std::string script = "key x\n" + tool(3) + colour(4) + drag(200, 100, 300, 200) + tool(6) +
                       "move 400 300\ndown left\nup left\n" + answer("Hello") + "move 400 300\n" +
                       tool(2) + colour(1) + drag(150, 300, 500, 400) + menu(kSaveRib) +
                       answer("c1.rib") + menu(kSaveBmp) + answer("b1.bmp") + menu(kDrawIcon) +
                       tool(3) + colour(12) + drag(225, 95, 240, 110) + menu(kSaveRib) +
                       answer("p1.rib") + menu(kSaveBmp) + answer("b2.bmp") + "wait 3\n";
  RunResult run = run_program(dir, script);
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_FALSE(sanitizer_report(run.err)) << run.err;
  for (const char* name : {"c1.rib", "b1.bmp", "p1.rib", "b2.bmp"})
    ASSERT_TRUE(fs::exists(dir / name)) << name << " was not saved";
  EXPECT_EQ(slurp(dir / "b1.bmp").size(), 118u + 382 * 252);
  EXPECT_EQ(slurp(dir / "b2.bmp").size(), 118u + 31 * 16);
  EXPECT_EQ(check_folder(dir), 4);
  fs::remove_all(dir);
}

}  // namespace
