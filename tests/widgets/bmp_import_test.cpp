// BMP import: round trip with the exporter, the palette, the resize and its
// order with the checks, files of other programs with their known quirks,
// headers that are refused, and files cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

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

// Pixels that differ from `before` outside the frame's rectangle widened by
// one column on the right (the zero byte's pair that ends every row).
long stray(const Bytes& before, const Frame& f) {
  long n = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool inside = y >= f.frTop && y <= f.frBottom && x >= f.frLeft && x <= f.frRight + 1;
      if (!inside && before[size_t(y) * platform::kScreenWidth + x] != px(x, y)) ++n;
    }
  return n;
}

// Saving and reading into the same frame gives the same indices in the same
// places; the frame takes the padded width, the padding and the extra pair
// come back as colour 0, and the display shows the export colour table.
TEST_F(BmpImport, RoundTripKeepsIndicesWidensFrameAndLoadsTheTable) {
  struct Case {
    const char* name;
    int top, left, right, bottom, padded;
  } cases[] = {
      {"main_canvas", 49, 118, 620, 430, 512},
      {"odd_width", 60, 100, 163, 90, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    paint_pattern(c.left, c.top, c.right + 1, c.bottom);
    Frame f(c.top, c.left, c.right, c.bottom, 15);
    f.SaveAsBMP(path.c_str());
    const Bytes saved = screen_copy();
    const int W = c.right - c.left;
    const int stored = W / 2 * 2 + 1;  // columns the file holds pixels for

    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, getmaxx(), getmaxy());
    setrgbpalette(6, 1, 2, 3);
    ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
    EXPECT_EQ(f.frTop, c.top);
    EXPECT_EQ(f.frLeft, c.left);
    EXPECT_EQ(f.frBottom, c.bottom);
    EXPECT_EQ(f.frRight, c.left + c.padded);
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.left + c.padded + 1; ++x) {
        const int want = x - c.left <= stored ? saved[size_t(y) * platform::kScreenWidth + x] : 0;
        ASSERT_EQ(px(x, y), want) << "at " << x << "," << y;
      }
      ASSERT_EQ(px(c.left + c.padded + 2, y), 9) << "painted past the pair after the frame";
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown(i), kExportColours[i]) << "colour " << i;
  }
}

// ColorsNumber says how many records change the display; the pixels are
// painted either way.
TEST_F(BmpImport, ColorsNumberLimitsThePaletteChange) {
  for (uint32_t n : {0u, 3u, 16u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(n);
    platform::reset_graphics_for_tests();
    std::vector<Rgb> before;
    for (int i = 0; i < 16; ++i) before.push_back(shown(i));
    Bytes b = make_bmp(64, 9, 10, 32, 0x5A);
    put32(b, 46, n);
    spit(path, b);
    Frame f(50, 50, 114, 59, 15);
    ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
    const uint32_t changed = std::min(n, 16u);
    for (uint32_t i = 0; i < 16; ++i) {
      const Rgb want = i < changed ? Rgb{int(i), int(2 * i), int(3 * i)} : before[i];
      EXPECT_EQ(shown(i), want) << "colour " << i;
    }
    EXPECT_EQ(px(50, 50), 5);
    EXPECT_EQ(px(51, 59), 0xA);
  }
}

// A file of another bit depth is refused after the frame took its size, with
// the screen and the palette untouched.
TEST_F(BmpImport, EightBitFileRefusedAfterResize) {
  Bytes b = make_bmp(64, 30, 31, 64, 0x77, 8, 16);
  spit(path, b);
  paint_pattern(0, 0, getmaxx(), getmaxy());
  const Bytes before = screen_copy();
  Frame f(90, 220, 250, 120, 3);
  EXPECT_EQ(f.ReadBMPFile(path.c_str()), 0);
  EXPECT_EQ(f.frRight, 220 + 64);
  EXPECT_EQ(f.frBottom, 90 + 30);
  EXPECT_EQ(screen_copy(), before);
  EXPECT_EQ(shown(1), (Rgb{0, 0, 170}));
}

// Headers that could never be painted: nothing changes at all.
TEST_F(BmpImport, ImpossibleHeadersRefusedBeforeAnyChange) {
  const Bytes good = make_bmp(64, 30, 31, 32);
  struct Case {
    const char* name;
    size_t at;  // field to patch, or 0 for none
    uint32_t value;
    size_t keep;  // bytes of the file kept
  } cases[] = {
      {"top_down", 22, uint32_t(-31), SIZE_MAX},
      {"low_16_bits_negative", 22, 0x0001FFFF, SIZE_MAX},
      {"width_two_thousand_million", 18, 2000000000u, SIZE_MAX},
      {"width_negative", 18, 0x88CA6C00u, SIZE_MAX},
      {"wider_than_screen", 18, 641, SIZE_MAX},
      {"more_rows_than_screen", 22, 481, SIZE_MAX},
      {"data_offset_past_end", 10, uint32_t(good.size() + 1), SIZE_MAX},
      {"data_offset_huge", 10, 0x7FFFFFF0u, SIZE_MAX},
      {"no_whole_row", 0, 0, 118 + 31},
      {"header_cut_short", 0, 0, 53},
      {"signature_only", 0, 0, 2},
      {"empty", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    paint_pattern(0, 0, getmaxx(), getmaxy());
    const Bytes before = screen_copy();
    Bytes b = good;
    if (c.at != 0) put32(b, c.at, c.value);
    spit(path, b, c.keep);
    Frame f(49, 118, 620, 430, 15);
    const rect r = edges(f);
    EXPECT_EQ(f.ReadBMPFile(path.c_str()), 0);
    EXPECT_TRUE(same(edges(f), r));
    EXPECT_EQ(screen_copy(), before);
    EXPECT_EQ(shown(1), (Rgb{0, 0, 170}));
  }
  Frame f(49, 118, 620, 430, 15);
  EXPECT_EQ(f.ReadBMPFile("/nonexistent-ribpaint-folder/none.bmp"), 0);
}

// The largest picture the screen holds is taken; rows the clamped frame
// cannot show are read past without painting outside the frame.
TEST_F(BmpImport, ScreenSizedPictureIsClippedToTheClampedFrame) {
  spit(path, make_bmp(640, 480, 481, 320, 0x3C));
  paint_pattern(0, 0, getmaxx(), getmaxy());
  const Bytes before = screen_copy();
  Frame f(49, 118, 620, 430, 15);
  ASSERT_EQ(f.ReadBMPFile(path.c_str()), 1);
  EXPECT_EQ(f.frRight, getmaxx());
  EXPECT_EQ(f.frBottom, getmaxy() - 1);
  EXPECT_EQ(stray(before, f), 0);
  EXPECT_EQ(px(118, 49), 3);
  EXPECT_EQ(px(119, f.frBottom), 0xC);
}

// Cut at every length: never paints outside the frame; refused while not one
// whole row is there; rows past the end repeat the last row read, and a row
// cut short keeps the previous row's bytes after what was read.
TEST_F(BmpImport, TruncatedFilesPaintWhatTheyHave) {
  paint_pattern(100, 60, 164, 90);
  Frame src(60, 100, 163, 90, 15);
  src.SaveAsBMP(path.c_str());
  const Bytes whole = slurp(path);
  const size_t rowlen = 32;
  ASSERT_EQ(whole.size(), 118 + 31 * rowlen);

  for (size_t n = 0; n <= whole.size(); ++n) {
    SCOPED_TRACE(n);
    platform::reset_graphics_for_tests();
    paint_pattern(0, 0, getmaxx(), getmaxy());
    const Bytes before = screen_copy();
    spit(path, whole, n);
    Frame f(60, 100, 163, 90, 15);
    const int result = f.ReadBMPFile(path.c_str());
    ASSERT_EQ(result, n >= 118 + rowlen ? 1 : 0);
    ASSERT_EQ(stray(before, f), 0);
    if (result == 0) continue;

    const size_t full = (n - 118) / rowlen, part = (n - 118) % rowlen;
    // Stored row j is screen row 90 - j; its byte k covers columns 100 + 2k, +1.
    auto stored = [&](size_t j, size_t k) { return whole[118 + j * rowlen + k]; };
    for (size_t j = 0; j <= 30; ++j) {
      const int y = int(90 - j);
      for (size_t k = 0; k < rowlen; ++k) {
        uint8_t want;
        if (j < full)
          want = stored(j, k);
        else if (k < part && j >= full)
          want = stored(full, k);
        else
          want = stored(full - 1, k);
        const uint8_t got = uint8_t(px(100 + 2 * int(k), y) << 4 | px(101 + 2 * int(k), y));
        ASSERT_EQ(got, want) << "row " << j << " byte " << k;
      }
    }
  }
}

// Pictures written by ImageMagick and netpbm: Height is their row count, so
// the top row appears twice (on the frame's top row and the one below), and
// the last column pair comes from the zero byte.
TEST_F(BmpImport, FilesFromOtherProgramsShowWithTheKnownQuirks) {
  if (!have("convert") || !have("ppmtobmp")) GTEST_SKIP() << "ImageMagick or netpbm missing";
  const std::string ppm = path + ".ppm";
  const std::string im = path + ".im.bmp", nb = path + ".nb.bmp";
  ASSERT_TRUE(
      sh("convert -size 32x16 xc:white -fill red -draw 'rectangle 0,0 15,7' "
         "-fill blue -draw 'rectangle 16,8 31,15' -fill lime -draw 'point 3,12' "
         "-fill yellow -draw 'line 0,15 31,0' -type Palette -colors 16 "
         "-depth 8 ppm:'" +
         ppm + "'"));
  ASSERT_TRUE(sh("convert '" + ppm + "' -type Palette -colors 16 BMP3:'" + im + "'"));
  ASSERT_TRUE(sh("ppmtobmp -bpp=4 '" + ppm + "' >'" + nb + "' 2>/dev/null"));
  const Ppm want = read_ppm(ppm);
  ASSERT_EQ(want.width, 32);
  ASSERT_EQ(want.height, 16);

  for (const std::string& file : {im, nb}) {
    SCOPED_TRACE(file);
    platform::reset_graphics_for_tests();
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, getmaxx(), getmaxy());
    const Bytes b = slurp(file);
    ASSERT_GT(b.size(), 54u);
    Frame f(100, 200, 260, 140, 15);
    ASSERT_EQ(f.ReadBMPFile(file.c_str()), 1);
    EXPECT_EQ(f.frRight, 200 + 32);
    EXPECT_EQ(f.frBottom, 100 + 16);

    // Picture row r shows on screen row 101 + r; the top row also on 100.
    // With the file's colours loaded the shown colours are the picture's;
    // without (ColorsNumber 0) the indices still split the picture the same way.
    const bool colours_loaded = get32(b, 46) != 0;
    std::map<int, Rgb> by_index;
    for (int r = -1; r < 16; ++r) {
      const int y = 101 + r, pr = r < 0 ? 0 : r;
      for (int x = 0; x < 32; ++x) {
        const int idx = px(200 + x, y);
        const Rgb c = want.at(x, pr);
        if (colours_loaded) {
          ASSERT_EQ(shown(idx), c) << "at " << x << "," << r;
        }
        auto [it, fresh] = by_index.emplace(idx, c);
        ASSERT_EQ(it->second, c) << "index " << idx << " stands for two colours";
      }
      EXPECT_EQ(px(232, y), 0);
      EXPECT_EQ(px(233, y), 0);
      EXPECT_EQ(px(234, y), 9);
    }
    EXPECT_GE(by_index.size(), 4u);
  }
  for (const std::string& p : {ppm, im, nb}) std::remove(p.c_str());
}

// Every BMP Suite file, good, questionable or bad: the read ends, paints only
// inside the frame it leaves, and succeeds only for a bottom-up 4-bit picture
// that fits the screen.
TEST_F(BmpImport, BmpSuiteFilesReadSafely) {
  const fs::path suite = fs::path(RIBPAINT_SHARED_DIR) / "testdata/bmpsuite";
  if (!fs::is_directory(suite)) GTEST_SKIP() << "no BMP Suite at " << suite;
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
      EXPECT_TRUE(f.frTop <= f.frBottom && f.frLeft <= f.frRight && f.frRight < 640 &&
                  f.frBottom < 480);
      if (result == 1) {
        ++accepted;
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(get16(b, 28), 4);
        EXPECT_LE(get32(b, 18), 640u);
        EXPECT_LE(get32(b, 22), 480u);
      }
    }
  }
  EXPECT_GT(files, 20);
  EXPECT_GT(accepted, 0);
}

}  // namespace
