// The display rule for a picture with colours of its own: the palette
// registers show inside the picture areas, the usual colours elsewhere and over
// a cover; screenshots keep the registers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "tests/support/support.h"

namespace {

constexpr int W = platform::kScreenWidth, H = platform::kScreenHeight;

uint32_t argb(platform::Rgb c) {
  return 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// The whole screen as the window and the page show it.
std::vector<uint32_t> shown() {
  std::vector<uint32_t> frame(W * H);
  platform::expand_view_argb(frame.data(), W);
  return frame;
}

class ColourAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    // Every pixel index 4; register 4 made green, as a picture's table would.
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, W - 1, H - 1);
    setrgbpalette(4, 10, 200, 30);
  }
  const uint32_t picture = 0xFF0AC81Eu;
  const uint32_t usual = argb({170, 0, 0});
};

TEST_F(ColourAreas, WithoutPictureAreasTheRegistersShowEverywhere) {
  const std::vector<uint32_t> frame = shown();
  EXPECT_EQ(frame[0], picture);
  EXPECT_EQ(frame[W * H - 1], picture);
}

TEST_F(ColourAreas, RegistersInsideTheAreasUsualColoursElsewhereAndUnderACover) {
  const ScreenBox areas[] = {{100, 50, 199, 149}, {300, 400, 309, 409}};
  set_picture_areas(areas, 2);
  cover_picture_areas({150, 100, 349, 120});
  const struct {
    int x, y;
    bool registers;
  } cases[] = {
      {100, 50, true},   {199, 149, true}, {99, 50, false},   {100, 49, false},
      {200, 149, false}, {305, 405, true}, {310, 405, false}, {0, 0, false},
      {150, 100, false}, {149, 100, true}, {175, 121, true},  {320, 110, false},
  };
  std::vector<uint32_t> frame = shown();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(frame[c.y * W + c.x], c.registers ? picture : usual);
  }
  // The cover gone, the area under it shows the registers again.
  uncover_picture_areas();
  frame = shown();
  EXPECT_EQ(frame[100 * W + 150], picture);
  EXPECT_EQ(frame[0], usual);
}

TEST_F(ColourAreas, ThePlaneChangesOnlyWithTheAreas) {
  const ScreenBox areas[] = {{10, 10, 20, 20}};
  set_picture_areas(areas, 1);
  const unsigned version = platform::colour_plane_version();
  set_picture_areas(areas, 1);
  EXPECT_EQ(platform::colour_plane_version(), version) << "the same areas again";
  const ScreenBox moved[] = {{11, 10, 20, 20}};
  set_picture_areas(moved, 1);
  EXPECT_NE(platform::colour_plane_version(), version);
  // Areas reaching past the screen are cut to it.
  const ScreenBox wide[] = {{-50, -50, W + 50, H + 50}};
  set_picture_areas(wide, 1);
  EXPECT_EQ(shown()[0], picture);
}

TEST_F(ColourAreas, AScreenshotKeepsTheIndicesWithTheRegisters) {
  const ScreenBox areas[] = {{0, 0, 9, 9}};
  set_picture_areas(areas, 1);
  char dir[] = "/tmp/colourareasXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/shot.png";
  std::string error;
  ASSERT_TRUE(platform::write_screen_png(path.c_str(), &error)) << error;
  ribtest::PngImage image;
  ASSERT_TRUE(ribtest::read_png(path, &image, &error)) << error;
  EXPECT_EQ(image.at(300, 300), 4);
  EXPECT_EQ(image.palette[4][1], 200);
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
