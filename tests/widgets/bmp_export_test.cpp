// BMP export: header fields, row length and padding, bottom row first, the
// nibble order, the colour table, and files that other programs open.
#include <gtest/gtest.h>

#include "platform/savefile.h"
#include "tests/widgets/bmp_support.h"

using namespace bmptest;

namespace {

class BmpExport : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  void TearDown() override {
    platform::set_save_failure_after(-1);
    std::remove(path.c_str());
  }
  std::string path = scratch("export");
};

struct Shape {
  const char* name;
  int top, left, right, bottom;
  uint32_t file_size, width, height, rowbytes;
};

// The main canvas, the icon canvas, and a frame whose W is a multiple of 64.
const Shape kShapes[] = {
    {"main_canvas", 49, 118, 620, 430, 97910, 512, 381, 256},
    {"icon_canvas", 90, 220, 250, 120, 1110, 64, 30, 32},
    {"w64", 40, 10, 74, 43, 118 + 4 * 64, 128, 3, 64},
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
    EXPECT_EQ(s.file_size, 118 + (s.height + 1) * s.rowbytes);
    for (int i = 0; i < 16; ++i) {
      const Rgb& c = kExportColours[i];
      EXPECT_EQ(b[54 + 4 * i + 0], c.b) << "colour " << i;
      EXPECT_EQ(b[54 + 4 * i + 1], c.g) << "colour " << i;
      EXPECT_EQ(b[54 + 4 * i + 2], c.r) << "colour " << i;
      EXPECT_EQ(b[54 + 4 * i + 3], 0) << "colour " << i;
    }
  }
}

// Every stored byte is the pair of screen pixels it stands for, the frame's
// bottom row first; with an even W the last byte's low half is the pixel just
// right of the frame; the rest of each row is zero.
TEST_F(BmpExport, RowsHoldPixelPairsBottomRowFirst) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    platform::reset_graphics_for_tests();
    paint_pattern(s.left, s.top, s.right + 1, s.bottom);
    Frame f(s.top, s.left, s.right, s.bottom, 15);
    f.SaveAsBMP(path.c_str());
    Bytes b = slurp(path);
    ASSERT_EQ(b.size(), s.file_size);
    const int W = s.right - s.left, H = s.bottom - s.top;
    for (int j = 0; j <= H; ++j) {
      const int y = s.bottom - j;  // the j-th stored row
      const size_t row = 118 + size_t(j) * s.rowbytes;
      for (int k = 0; k < int(s.rowbytes); ++k) {
        const int x = s.left + 2 * k;
        const int want = k <= W / 2 ? (px(x, y) << 4 | px(x + 1, y)) : 0;
        ASSERT_EQ(b[row + k], want) << "row " << j << " byte " << k;
      }
    }
  }
}

// Other programs read the file as a picture of Width x Height: the padded
// row, and every row but the frame's top one (the last stored).
TEST_F(BmpExport, OtherProgramsOpenTheFile) {
  if (!have("identify") || !have("bmptopnm")) GTEST_SKIP() << "ImageMagick or netpbm missing";
  paint_pattern(118, 49, 621, 430);
  Frame f(49, 118, 620, 430, 15);
  f.SaveAsBMP(path.c_str());

  const std::string dims = path + ".dims";
  ASSERT_TRUE(sh("identify -format '%w %h' '" + path + "' >'" + dims + "' 2>/dev/null"));
  Bytes d = slurp(dims);
  EXPECT_EQ(std::string(d.begin(), d.end()), "512 381");
  std::remove(dims.c_str());

  const std::string ppm = path + ".ppm";
  ASSERT_TRUE(sh("bmptopnm '" + path + "' >'" + ppm + "' 2>/dev/null"));
  Ppm img = read_ppm(ppm);
  std::remove(ppm.c_str());
  ASSERT_EQ(img.width, 512);
  ASSERT_EQ(img.height, 381);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int sx = 118 + x, sy = 49 + 1 + y;
      const Rgb want = x <= 503 ? kExportColours[px(sx, sy)] : kExportColours[0];
      ASSERT_EQ(img.at(x, y), want) << "at " << x << "," << y;
    }
  }
}

// A save that fails part way reports it and leaves the earlier file whole.
TEST_F(BmpExport, FailedSaveKeepsTheEarlierFile) {
  Frame f(90, 220, 250, 120, 3);
  EXPECT_EQ(f.SaveAsBMP(path.c_str()), 1);
  const Bytes before = slurp(path);
  ASSERT_EQ(before.size(), 1110u);

  paint_pattern(220, 90, 251, 120);
  platform::set_save_failure_after(500);
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.SaveAsBMP(path.c_str()), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Unable to save picture to file\n"), std::string::npos);
  EXPECT_EQ(slurp(path), before);

  const std::string nowhere = "/nonexistent-ribpaint-folder/x.bmp";
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.SaveAsBMP(nowhere.c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Unable to save picture to file\n"),
            std::string::npos);
}

}  // namespace
