// BMP export: header fields, row length and padding, bottom row first, the
// nibble order, the colour table of the display, and files that other programs
// open as exactly the frame's picture.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/savefile.h"
#include "tests/widgets/bmp_support.h"

using namespace bmptest;

namespace {

class BmpExport : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  void TearDown() override {
    platform::set_save_failure_after(-1);
    platform::set_save_buffer_failure_after(-1);
    std::remove(path.c_str());
  }
  std::string path = scratch("export");
};

struct Shape {
  const char* name;
  int top, left, right, bottom;
  uint32_t file_size, width, height, rowbytes;
};

// The main canvas, the icon canvas, a frame of 65 columns (one pixel in the
// last byte) and one of a single column. Rows are whole 32-bit words.
const Shape kShapes[] = {
    {"main_canvas", 49, 118, 620, 430, 118 + 382 * 252, 503, 382, 252},
    {"icon_canvas", 90, 220, 250, 120, 118 + 31 * 16, 31, 31, 16},
    {"w65", 40, 10, 74, 43, 118 + 4 * 36, 65, 4, 36},
    {"w8", 40, 10, 17, 43, 118 + 4 * 4, 8, 4, 4},
};

TEST_F(BmpExport, HeaderFieldsAndSizes) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    Frame f(s.top, s.left, s.right, s.bottom, 15);
    f.SaveAsBMP(path.c_str());
    Bytes b = slurp(path);
    ASSERT_EQ(b.size(), s.file_size);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(get32(b, 2), s.file_size);
    EXPECT_EQ(get32(b, 6), 0u);  // both reserved words
    EXPECT_EQ(get32(b, 10), 118u);
    EXPECT_EQ(get32(b, 14), 40u);
    EXPECT_EQ(get32(b, 18), s.width);
    EXPECT_EQ(get32(b, 22), s.height);
    EXPECT_EQ(get16(b, 26), 1);
    EXPECT_EQ(get16(b, 28), 4);
    EXPECT_EQ(get32(b, 30), 0u);
    EXPECT_EQ(get32(b, 34), 0u);
    EXPECT_EQ(get32(b, 38), 639u);
    EXPECT_EQ(get32(b, 42), 479u);
    EXPECT_EQ(get32(b, 46), 16u);
    EXPECT_EQ(get32(b, 50), 0u);
    EXPECT_EQ(s.file_size, 118 + s.height * s.rowbytes);
  }
}

// The table holds the colours the display shows at the time of saving.
TEST_F(BmpExport, TheColourTableIsTheDisplays) {
  setrgbpalette(4, 200, 10, 20);
  setrgbpalette(15, 1, 2, 3);
  Frame f(90, 220, 250, 120, 3);
  ASSERT_EQ(f.SaveAsBMP(path.c_str()), 1);
  Bytes b = slurp(path);
  ASSERT_GE(b.size(), 118u);
  for (int i = 0; i < 16; ++i) {
    const Rgb c = shown(i);
    EXPECT_EQ(b[54 + 4 * i + 0], c.b) << "colour " << i;
    EXPECT_EQ(b[54 + 4 * i + 1], c.g) << "colour " << i;
    EXPECT_EQ(b[54 + 4 * i + 2], c.r) << "colour " << i;
    EXPECT_EQ(b[54 + 4 * i + 3], 0) << "colour " << i;
  }
  EXPECT_EQ(shown(4), (Rgb{200, 10, 20}));
  EXPECT_EQ(shown(1), (Rgb{0, 0, 170}));  // the usual blue, not the old table's
}

// Every stored byte is the pair of screen pixels it stands for, the frame's
// bottom row first; nothing right of the frame is stored: an odd width leaves
// the last byte's low half zero, and the rest of each row is zero.
TEST_F(BmpExport, RowsHoldPixelPairsBottomRowFirst) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    platform::reset_graphics_for_tests();
    paint_pattern(s.left, s.top, s.right + 1, s.bottom);  // and the column beside it
    Frame f(s.top, s.left, s.right, s.bottom, 15);
    f.SaveAsBMP(path.c_str());
    Bytes b = slurp(path);
    ASSERT_EQ(b.size(), s.file_size);
    const int H = s.bottom - s.top;
    auto pixel = [&](int i, int y) { return i < int(s.width) ? px(s.left + i, y) : 0; };
    for (int j = 0; j <= H; ++j) {
      const int y = s.bottom - j;  // the j-th stored row
      const size_t row = 118 + size_t(j) * s.rowbytes;
      for (int k = 0; k < int(s.rowbytes); ++k) {
        const int want = pixel(2 * k, y) << 4 | pixel(2 * k + 1, y);
        ASSERT_EQ(b[row + k], want) << "row " << j << " byte " << k;
      }
    }
  }
}

// Other programs read the file as exactly the frame's picture, in the colours
// the display shows.
TEST_F(BmpExport, OtherProgramsOpenTheFile) {
  ASSERT_TRUE(have("identify") && have("bmptopnm")) << "ImageMagick or netpbm missing";
  paint_pattern(118, 49, 621, 430);
  Frame f(49, 118, 620, 430, 15);
  f.SaveAsBMP(path.c_str());

  const std::string dims = path + ".dims";
  ASSERT_TRUE(sh("identify -format '%w %h' '" + path + "' >'" + dims + "' 2>/dev/null"));
  Bytes d = slurp(dims);
  EXPECT_EQ(std::string(d.begin(), d.end()), "503 382");
  std::remove(dims.c_str());

  const std::string ppm = path + ".ppm";
  ASSERT_TRUE(sh("bmptopnm '" + path + "' >'" + ppm + "' 2>/dev/null"));
  Ppm img = read_ppm(ppm);
  std::remove(ppm.c_str());
  ASSERT_EQ(img.width, 503);
  ASSERT_EQ(img.height, 382);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      ASSERT_EQ(img.at(x, y), shown(px(118 + x, 49 + y))) << "at " << x << "," << y;
    }
  }
}

// A save that fails tells which step failed and why, prints nothing itself,
// and leaves the earlier file whole.
TEST_F(BmpExport, FailedSaveKeepsTheEarlierFile) {
  Frame f(90, 220, 250, 120, 3);
  EXPECT_EQ(f.SaveAsBMP(path.c_str()), 1);
  const Bytes before = slurp(path);
  ASSERT_EQ(before.size(), 614u);
  paint_pattern(220, 90, 251, 120);

  using Kind = SaveResult::Kind;
  struct Case {
    const char* what;
    std::string path;
    long fail_after;  // bytes written before writes fail
    long buffers;     // row buffers granted before none is
    Kind kind;
    int error;
  } cases[] = {
      {"write fails part way", path, 500, -1, Kind::NotWritten, ENOSPC},
      {"no memory for the row", path, -1, 0, Kind::NotOpened, ENOMEM},
      {"no folder", "/nonexistent-ribpaint-folder/x.bmp", -1, -1, Kind::NotOpened, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::set_save_failure_after(c.fail_after);
    platform::set_save_buffer_failure_after(c.buffers);
    testing::internal::CaptureStdout();
    const SaveResult result = f.SaveBMPFile(c.path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    platform::set_save_failure_after(-1);
    platform::set_save_buffer_failure_after(-1);
    EXPECT_FALSE(result.saved());
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.error, c.error) << std::strerror(result.error);
    EXPECT_EQ(out, "");
    EXPECT_EQ(slurp(path), before);
  }
  EXPECT_EQ(f.SaveAsBMP("/nonexistent-ribpaint-folder/x.bmp"), 0);
}

}  // namespace
