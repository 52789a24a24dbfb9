// BMP import: round trips with the exporter, the palette, files of earlier
// builds, files of other programs with exactly their pixels, and files that are
// refused with nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/widgets/bmp_support.h"

using namespace bmptest;
namespace fs = std::filesystem;

namespace {

class BmpImport : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path = scratch("import");
};

rect edges(const Frame& f) { return rect{f.frTop, f.frBottom, f.frLeft, f.frRight}; }
bool same(const rect& a, const rect& b) {
  return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

std::vector<Rgb> palette_now() {
  std::vector<Rgb> p;
  for (int i = 0; i < 16; ++i) p.push_back(shown(i));
  return p;
}

// Pixels that differ from `before` outside the frame's rectangle.
long stray(const Bytes& before, const Frame& f) {
  long n = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool inside = y >= f.frTop && y <= f.frBottom && x >= f.frLeft && x <= f.frRight;
      if (!inside && before[size_t(y) * platform::kScreenWidth + x] != px(x, y)) ++n;
    }
  return n;
}

// Save, load into the same frame and save again: the same file, the same
// frame, the same pixels and the same display colours.
TEST_F(BmpImport, RoundTripIsByteIdentical) {
  struct Case {
    const char* name;
    int top, left, right, bottom;
  } cases[] = {
      {"main_canvas", 49, 118, 620, 430},
      {"even_width", 60, 100, 163, 90},
      {"icon", 90, 220, 250, 120},
      {"two_columns", 60, 100, 101, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    setrgbpalette(3, 12, 34, 56);
    paint_pattern(c.left, c.top, c.right + 1, c.bottom);
    Frame f(c.top, c.left, c.right, c.bottom, 15);
    ASSERT_EQ(f.SaveAsBMP(path.c_str()), 1);
    const Bytes first = slurp(path);
    const Bytes saved = screen_copy();
    const std::vector<Rgb> colours = palette_now();

    setfillstyle(SOLID_FILL, 9);
    bar(c.left, c.top, c.right, c.bottom);
    setrgbpalette(3, 1, 2, 3);
    ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
    EXPECT_TRUE(
        same(edges(f), (rect{short(c.top), short(c.bottom), short(c.left), short(c.right)})));
    EXPECT_EQ(screen_copy(), saved);
    EXPECT_EQ(palette_now(), colours);
    ASSERT_EQ(f.SaveAsBMP(path.c_str()), 1);
    EXPECT_EQ(slurp(path), first);
  }
}

// A file of earlier builds: Width counts the row padded to 32 bytes and there
// is one row more than Height says. It loads as the picture it stores, the
// padding as colour 0, with its colour table.
TEST_F(BmpImport, FilesOfEarlierBuildsShowWhatTheyStore) {
  const int rows = 31, rowbytes = 32;
  Bytes b = make_bmp(2 * rowbytes, rows - 1, rows, rowbytes, 0);
  put32(b, 38, 639);
  put32(b, 42, 479);
  for (int j = 0; j < rows; ++j)
    for (int k = 0; k < 16; ++k) b[118 + j * rowbytes + k] = uint8_t((j + k) % 16 << 4 | k % 16);
  spit(path, b);
  Frame f(90, 220, 250, 120, 3);
  ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
  EXPECT_EQ(f.frRight, 220 + 63);
  EXPECT_EQ(f.frBottom, 90 + 30);
  for (int j = 0; j < rows; ++j) {
    const int y = 120 - j;
    for (int k = 0; k < rowbytes; ++k) {
      const uint8_t byte = b[118 + j * rowbytes + k];
      ASSERT_EQ(px(220 + 2 * k, y), byte >> 4) << "row " << j << " byte " << k;
      ASSERT_EQ(px(221 + 2 * k, y), byte & 15) << "row " << j << " byte " << k;
    }
  }
  EXPECT_EQ(shown(5), (Rgb{5, 10, 15}));
}

// ColorsNumber says how many records change the display (0: all that the bit
// depth has); pixels may use only entries the file has.
TEST_F(BmpImport, ColorsNumberLimitsThePaletteChange) {
  struct Case {
    uint32_t ncolors;
    uint8_t fill;
    int changed;
    int result;
  } cases[] = {
      {0, 0x5A, 16, 1}, {3, 0x12, 3, 1}, {16, 0x5A, 16, 1}, {0xFFFFFFFFu, 0x5A, 16, 1},
      {3, 0x5A, 0, 0},  // index 5 is not in a 3-colour table
      {3, 0x20, 3, 1},  // index 2 is the last entry of a 3-colour table
      {3, 0x23, 0, 0},  // index 3 is the first past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ncolors);
    platform::reset_graphics_for_tests();
    const std::vector<Rgb> before = palette_now();
    Bytes b = make_bmp(64, 10, 10, 32, c.fill);
    put32(b, 46, c.ncolors);
    spit(path, b);
    Frame f(50, 50, 114, 59, 15);
    ASSERT_EQ(f.ReadBMPFile(path.c_str()), c.result);
    for (int i = 0; i < 16; ++i) {
      const Rgb want = i < c.changed ? Rgb{i, 2 * i, 3 * i} : before[i];
      EXPECT_EQ(shown(i), want) << "colour " << i;
    }
    if (c.result == 1) {
      EXPECT_EQ(px(50, 50), c.fill >> 4);
      EXPECT_EQ(px(51, 59), c.fill & 15);
    }
  }
}

// Files that cannot be shown whole: nothing changes at all, neither the
// frame, nor the screen, nor the palette.
TEST_F(BmpImport, RefusedFilesChangeNothing) {
  const Bytes good = make_bmp(64, 30, 30, 32);
  struct Case {
    const char* name;
    Bytes bytes;
    size_t at;  // 32-bit field to patch, or 0 for none
    uint32_t value;
    size_t keep;  // bytes of the file kept
  } cases[] = {
      {"height_2g", good, 22, 0x7FFFFFFF, SIZE_MAX},
      {"low_16_bits_negative", good, 22, 0x0001FFFF, SIZE_MAX},
      {"width_two_thousand_million", good, 18, 2000000000u, SIZE_MAX},
      {"width_negative", good, 18, 0x88CA6C00u, SIZE_MAX},
      {"width_zero", good, 18, 0, SIZE_MAX},
      {"height_zero", good, 22, 0, SIZE_MAX},
      {"wider_than_screen", good, 18, 641, SIZE_MAX},
      {"more_rows_than_screen", good, 22, 481, SIZE_MAX},
      {"data_offset_past_end", good, 10, uint32_t(good.size() + 1), SIZE_MAX},
      {"data_offset_huge", good, 10, 0x7FFFFFF0u, SIZE_MAX},
      {"plain_rows_said_to_be_packed", good, 30, 2, SIZE_MAX},
      {"jpeg_inside", good, 30, 4, SIZE_MAX},
      {"png_inside", good, 30, 5, SIZE_MAX},
      {"three_bits", good, 28, 3, SIZE_MAX},
      {"core_header", good, 14, 12, SIZE_MAX},
      {"bad_signature", good, 0, 0, SIZE_MAX},
      {"last_row_short", good, 0, 0, good.size() - 1},
      {"no_whole_row", good, 0, 0, 118 + 31},
      {"header_cut_short", good, 0, 0, 53},
      {"signature_only", good, 0, 0, 2},
      {"empty", good, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    paint_pattern(0, 0, getmaxx(), getmaxy());
    const Bytes before = screen_copy();
    const std::vector<Rgb> colours = palette_now();
    Bytes b = c.bytes;
    if (c.at != 0) put32(b, c.at, c.value);
    if (std::string(c.name) == "bad_signature") b[0] = 'X';
    spit(path, b, c.keep);
    Frame f(49, 118, 620, 430, 15);
    const rect r = edges(f);
    EXPECT_EQ(f.ReadBMPFile(path.c_str()), 0);
    EXPECT_TRUE(same(edges(f), r));
    EXPECT_EQ(screen_copy(), before);
    EXPECT_EQ(palette_now(), colours);
  }
  Frame f(49, 118, 620, 430, 15);
  EXPECT_EQ(f.ReadBMPFile("/nonexistent-ribpaint-folder/none.bmp"), 0);
}

// A picture too large for the frame's place moves the frame up and left as
// far as it must; the largest that a frame can show (the screen but its
// first column and row and its last row) is shown whole, and a larger one is
// refused rather than cut.
TEST_F(BmpImport, LargePicturesMoveTheFrameAndAreNeverCut) {
  struct Case {
    int width, rows;
    int result;
  } cases[] = {{639, 478, 1}, {640, 478, 0}, {639, 479, 0}, {640, 480, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.rows));
    platform::reset_graphics_for_tests();
    const uint32_t stride = (c.width * 4 + 31) / 32 * 4;
    spit(path, make_bmp(c.width, c.rows, c.rows, stride, 0x3C));
    paint_pattern(0, 0, getmaxx(), getmaxy());
    const Bytes before = screen_copy();
    Frame f(49, 118, 620, 430, 15);
    ASSERT_EQ(f.ReadBMPFile(path.c_str()), c.result);
    if (c.result == 0) {
      EXPECT_TRUE(same(edges(f), (rect{49, 430, 118, 620})));
      EXPECT_EQ(screen_copy(), before);
      continue;
    }
    EXPECT_EQ(f.frLeft, 1);
    EXPECT_EQ(f.frTop, 1);
    EXPECT_EQ(f.frRight, getmaxx());
    EXPECT_EQ(f.frBottom, getmaxy() - 1);
    EXPECT_EQ(stray(before, f), 0);
    EXPECT_EQ(px(1, 1), 3);
    EXPECT_EQ(px(2, f.frBottom), 0xC);
    EXPECT_EQ(px(getmaxx(), f.frBottom), 3) << "the last column";
  }
}

// A top-down file (negative Height) shows the same picture as bottom-up.
TEST_F(BmpImport, TopDownRowsAreReadInTheirOrder) {
  Bytes b = make_bmp(8, uint32_t(-3), 3, 4, 0);
  for (int j = 0; j < 3; ++j) b[118 + 4 * j] = uint8_t((j + 1) << 4 | (j + 4));
  spit(path, b);
  Frame f(100, 100, 200, 200, 15);
  ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
  EXPECT_EQ(f.frRight, 107);
  EXPECT_EQ(f.frBottom, 102);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(px(100, 100 + j), j + 1) << "row " << j;
    EXPECT_EQ(px(101, 100 + j), j + 4) << "row " << j;
  }
}

// Pictures written by ImageMagick and netpbm, at 1, 4 and 8 bits and of odd
// widths, show exactly their pixels: every row once, in its colour, and the
// frame takes the picture's size.
TEST_F(BmpImport, FilesFromOtherProgramsShowExactlyTheirPixels) {
  ASSERT_TRUE(have("convert") && have("ppmtobmp")) << "ImageMagick or netpbm missing";
  struct Picture {
    const char* name;
    const char* drawing;               // ImageMagick drawing on white; %d: the last column
    std::vector<const char*> writers;  // %s: the PPM, then the BMP
  } pictures[] = {
      {"five_colours",
       "-fill red -draw 'rectangle 0,0 %d,5' -fill blue -draw 'line 0,12 %d,0' "
       "-fill lime -draw 'point 0,9' -fill yellow -draw 'point %d,11'",
       {"convert '%s' -type Palette BMP3:'%s'",  // 4 bits
        "ppmtobmp -bpp=4 '%s' >'%s' 2>/dev/null", "ppmtobmp -bpp=8 '%s' >'%s' 2>/dev/null"}},
      {"two_colours",
       "-fill black -draw 'rectangle 0,2 %d,5' -draw 'line 0,12 %d,0' -draw 'point %d,11'",
       {"convert '%s' -type Palette BMP3:'%s'",  // 1 bit
        "ppmtobmp -bpp=1 '%s' >'%s' 2>/dev/null"}},
  };
  const std::string ppm = path + ".ppm", bmp = path + ".other.bmp";
  const int height = 13;
  for (const Picture& pic : pictures) {
    for (int width : {1, 7, 301}) {
      char drawing[512];
      std::snprintf(drawing, sizeof drawing, pic.drawing, width / 2, width - 1, width - 1);
      ASSERT_TRUE(sh("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                     " xc:white +antialias " + drawing + " -depth 8 ppm:'" + ppm + "'"));
      const Ppm want = read_ppm(ppm);
      ASSERT_EQ(want.width, width);
      for (const char* writer : pic.writers) {
        char cmd[512];
        std::snprintf(cmd, sizeof cmd, writer, ppm.c_str(), bmp.c_str());
        SCOPED_TRACE(std::string(pic.name) + " width " + std::to_string(width) + ": " + cmd);
        ASSERT_TRUE(sh(cmd));
        platform::reset_graphics_for_tests();
        setfillstyle(SOLID_FILL, 9);
        bar(0, 0, getmaxx(), getmaxy());
        Frame f(100, 200, 260, 140, 15);
        ASSERT_EQ(f.ReadBMPFile(bmp.c_str()), 1);
        EXPECT_EQ(f.frRight, 200 + std::max(width - 1, 1));  // a frame is two columns or more
        EXPECT_EQ(f.frBottom, 100 + height - 1);
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(shown(px(200 + x, 100 + y)), want.at(x, y)) << "at " << x << "," << y;
          EXPECT_EQ(px(200 + width, 100 + y), 9) << "painted right of the picture";
        }
        EXPECT_EQ(px(200, 100 + height), 9) << "painted below the picture";
      }
    }
  }
  for (const std::string& p : {ppm, bmp}) std::remove(p.c_str());
}

// Every BMP Suite file kept with the tests, good, questionable or bad: the
// read ends, paints only inside the frame it leaves, and succeeds only for a
// picture of a depth and packing the reader knows that fits the screen; every
// good file loads; a refused file leaves the frame as it was.
TEST_F(BmpImport, BmpSuiteFilesReadSafely) {
  const fs::path suite = fs::path(RIBPAINT_SOURCE_DIR) / "tests/data/bmpsuite";
  ASSERT_TRUE(fs::is_directory(suite)) << "test data missing: " << suite;
  int files = 0, accepted = 0;
  for (const char* sub : {"g", "q", "b"}) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(suite / sub))
      if (e.is_regular_file()) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
      SCOPED_TRACE(p.string());
      ++files;
      platform::reset_graphics_for_tests();
      paint_pattern(0, 0, getmaxx(), getmaxy());
      const Bytes before = screen_copy();
      const Bytes b = slurp(p.string());
      Frame f(49, 118, 620, 430, 15);
      const int result = f.ReadBMPFile(p.c_str());
      EXPECT_EQ(stray(before, f), 0);
      if (result == 1) {
        ++accepted;
        ASSERT_GE(b.size(), 54u);
        const int bits = get16(b, 28);
        EXPECT_TRUE(bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
                    bits == 32);
        EXPECT_LE(get32(b, 30), 3u);
        EXPECT_LE(get32(b, 18), 640u);
      } else {
        EXPECT_NE(std::string(sub), "g") << "a good file is refused";
        EXPECT_EQ(screen_copy(), before);
        EXPECT_TRUE(same(edges(f), (rect{49, 430, 118, 620})));
      }
    }
  }
  EXPECT_GT(files, 20);
  EXPECT_GT(accepted, 0);
}

}  // namespace
