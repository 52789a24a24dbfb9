// The generated tool icons: one file per picture in the run folder, each a
// header and a single 31 x 31 piece, read back into a tool button exactly as
// its text source draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/widgets/bmp_support.h"

namespace fs = std::filesystem;
using bmptest::Bytes;

namespace {

// The 19 distinct files behind the 26 entries of the three icon tables.
const char* const kIcons[] = {"freehand", "lines", "rects",    "bars",     "elips",
                              "discs",    "text",  "copy",     "objbrush", "fill",
                              "delete",   "move",  "clswitch", "upstack",  "dwnstack",
                              "thin",     "thick", "charcoal", "more"};

// A source: 31 rows of 31 characters, hex digits and '.' for colour 7, after
// optional '#' comment lines.
std::vector<std::string> source_rows(const std::string& name) {
  std::ifstream in(std::string(RIBPAINT_SOURCE_DIR) + "/icons/" + name + ".txt");
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (rows.empty() && !line.empty() && line[0] == '#') continue;
    if (line.empty()) continue;
    for (char& c : line)
      if (c == '.') c = '7';
    rows.push_back(line);
  }
  return rows;
}

int colour_of(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

TEST(BmpIcons, SourcesAreTheNineteenPictures) {
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(std::string(RIBPAINT_SOURCE_DIR) + "/icons"))
    if (e.path().extension() == ".txt") found.insert(e.path().stem().string());
  EXPECT_EQ(found, std::set<std::string>(std::begin(kIcons), std::end(kIcons)));
}

TEST(BmpIcons, GeneratedFilesReadBackAsTheirSources) {
  platform::reset_graphics_for_tests();
  const size_t want_size = kFrobHeaderSize + imagesize(0, 0, 30, 30);
  std::set<std::vector<std::string>> pictures;
  for (const char* name : kIcons) {
    SCOPED_TRACE(name);
    const std::string file = std::string(RIBPAINT_RUN_DIR) + "/newicons/" + name + ".rib";
    const Bytes b = bmptest::slurp(file);
    ASSERT_EQ(b.size(), want_size) << file;
    EXPECT_EQ(bmptest::get16(b, 0), 30);   // sz.h
    EXPECT_EQ(bmptest::get16(b, 2), 30);   // sz.v
    EXPECT_EQ(bmptest::get16(b, 19), 30);  // the one piece's width - 1
    EXPECT_EQ(bmptest::get16(b, 21), 30);  // and height - 1

    const std::vector<std::string> rows = source_rows(name);
    ASSERT_EQ(rows.size(), 31u);
    pictures.insert(rows);

    platform::reset_graphics_for_tests();
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, getmaxx(), getmaxy());
    // A tool panel's second button of its third row.
    Button button(180 + 2 * 34, 2 + 35, 2 + 65, 180 + 2 * 34 + 30, 3);
    ASSERT_EQ(button.ReadRIBFile(file.c_str()), 1);
    EXPECT_EQ(button.frLeft, 37);
    EXPECT_EQ(button.frTop, 248);
    EXPECT_EQ(button.frRight, 67);
    EXPECT_EQ(button.frBottom, 278);
    for (int y = 0; y < 31; ++y) {
      ASSERT_EQ(rows[y].size(), 31u) << "row " << y;
      for (int x = 0; x < 31; ++x)
        ASSERT_EQ(bmptest::px(37 + x, 248 + y), colour_of(rows[y][x])) << "at " << x << "," << y;
    }
    EXPECT_EQ(bmptest::px(68, 248), 9);
    EXPECT_EQ(bmptest::px(37, 279), 9);
  }
  EXPECT_EQ(pictures.size(), std::size(kIcons)) << "two icons share a picture";
}

}  // namespace
