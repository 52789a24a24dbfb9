// Image blocks: size, byte layout, round trips and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

class GraphicsImages : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(GraphicsImages, SizeIsHeaderPlusHalfBytesPerRow) {
  struct Case {
    int l, t, r, b;
    unsigned size;
  } cases[] = {
      {0, 0, 0, 0, 4 + 1},
      {0, 0, 2, 1, 4 + 2 * 2},
      {5, 5, 2, 1, 4 + 2 * 5},  // corners in either order
      {10, 10, 39, 39, 4 + 15 * 30},
      {0, 0, 19, 6552, 65534},  // 4 + 10 * 6553: the largest size below the limit
      {0, 0, 515, 252, 4 + 258 * 253},
      {0, 0, 515, 253, 0xFFFF},  // 4 + 258 * 254 = 65536 exactly
      {0, 0, 514, 253, 0xFFFF},  // odd width rounds up to the same
      {0, 0, 639, 479, 0xFFFF},
      {-2000000000, 0, 2000000000, 0, 0xFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(imagesize(c.l, c.t, c.r, c.b), c.size) << c.r << "," << c.b;
}

TEST_F(GraphicsImages, LayoutOfASmallOddWidthBlock) {
  paint(10, 20, {"1234f", "a.b9."});
  std::vector<uint8_t> block(imagesize(10, 20, 14, 21) + 2, 0xEE);
  ASSERT_EQ(block.size(), 4u + 3 * 2 + 2);
  getimage(10, 20, 14, 21, block.data());
  const std::vector<uint8_t> expected = {4,    0,    1,    0,  // width - 1, height - 1
                                         0x12, 0x34, 0xF0,     // row 0, lone pixel high
                                         0xA0, 0xB9, 0x00,     // row 1
                                         0xEE, 0xEE};          // untouched beyond the block
  EXPECT_EQ(block, expected);
}

TEST_F(GraphicsImages, RoundTripAtAnotherPositionAndInXor) {
  noise();
  std::vector<uint8_t> block(imagesize(0, 0, 36, 20));
  getimage(100, 100, 136, 120, block.data());
  const auto source = picture(100, 100, 136, 120);
  putimage(301, 7, block.data(), COPY_PUT);
  EXPECT_EQ(picture(301, 7, 337, 27), source);
  EXPECT_NE(picture(300, 7, 300, 27), picture(100, 100, 100, 120));  // nothing to the left
  const auto before = snapshot();
  putimage(5, 5, block.data(), XOR_PUT);
  EXPECT_NE(snapshot(), before);
  putimage(5, 5, block.data(), XOR_PUT);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(GraphicsImages, ViewportOffsetsAndClipping) {
  noise();
  std::vector<uint8_t> block(imagesize(0, 0, 9, 9));
  getimage(50, 50, 59, 59, block.data());
  const auto source = picture(50, 50, 59, 59);   // 10 rows of 10 and a newline
  auto part = [&](int l, int t, int r, int b) {  // rows t..b, columns l..r of source
    std::string out;
    for (int y = t; y <= b; ++y)
      out += source.substr(static_cast<size_t>(y * 11 + l), static_cast<size_t>(r - l + 1)) + "\n";
    return out;
  };

  // Top-left at (198, 199); the viewport keeps columns 2..6 and rows 1..7 of it.
  platform::reset_graphics_for_tests();
  setviewport(200, 200, 204, 206, 1);
  putimage(-2, -1, block.data(), COPY_PUT);
  EXPECT_EQ(picture(200, 200, 204, 206), part(2, 1, 6, 7));

  // getimage is relative to the viewport as well and reads 0 outside it.
  std::vector<uint8_t> back(imagesize(0, 0, 9, 9));
  getimage(-2, -1, 7, 8, back.data());
  setviewport(0, 0, 639, 479, 1);
  setfillstyle(EMPTY_FILL, 0);
  bar(200, 200, 204, 206);
  EXPECT_EQ(count(0, 0, 639, 479, 0), 640 * 480);  // nothing was painted outside
  putimage(400, 300, back.data(), COPY_PUT);
  std::string framed;
  for (int y = 0; y < 10; ++y)
    framed += (y >= 1 && y <= 7) ? ".." + part(2, y, 6, y).substr(0, 5) + "...\n" : "..........\n";
  EXPECT_EQ(picture(400, 300, 409, 309), framed);

  // At the screen's edge a block is cut to the screen, and pixels beyond it read as 0.
  putimage(635, 475, block.data(), COPY_PUT);
  EXPECT_EQ(picture(635, 475, 639, 479), part(0, 0, 4, 4));
  std::vector<uint8_t> edge(imagesize(0, 0, 3, 0));
  getimage(638, 479, 641, 479, edge.data());
  EXPECT_EQ(edge[4], colour_of(source[4 * 11 + 3]) << 4 | colour_of(source[4 * 11 + 4]));
  EXPECT_EQ(edge[5], 0);
}

TEST_F(GraphicsImages, BlocksOf64KiBAreNeitherWrittenNorPainted) {
  std::vector<uint8_t> block(0x10000, 0xEE);
  getimage(0, 0, 639, 479, block.data());
  EXPECT_EQ(block[0], 0xEE);
  // A damaged header claiming such a block paints nothing.
  noise();
  const auto before = snapshot();
  block[0] = 0xFF;
  block[1] = 0x01;
  block[2] = 0xFF;
  block[3] = 0x01;
  putimage(0, 0, block.data(), COPY_PUT);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
