// The generated start-up picture: a canvas file that the canvas reader loads
// into the start-up canvas, giving it the picture's size, its pixels and its
// editable objects, and that saves back to the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

std::vector<char> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint8_t px(int x, int y) { return platform::screen_pixels()[y * platform::kScreenWidth + x]; }

TEST(BmpStartupPicture, LoadsIntoTheStartupCanvasWithItsObjects) {
  platform::reset_graphics_for_tests();
  const std::string file = std::string(RIBPAINT_RUN_DIR) + "/pellimor.rib";
  const std::vector<char> bytes = slurp(file);
  ASSERT_GT(bytes.size(), 21u) << file;

  auto* canvas = new CANVAS(100, 150, 160, 230, 15);
  ASSERT_EQ(canvas->ReadRIBFile(file.c_str()), 1);
  EXPECT_EQ(canvas->frLeft, 150);
  EXPECT_EQ(canvas->frTop, 100);
  EXPECT_EQ(canvas->frRight, 480);
  EXPECT_EQ(canvas->frBottom, 330);

  // Kinds by the tag in each stored name, bottom of the stack first.
  const char* const kinds[] = {"re", "rf", "ef", "ee", "rf", "re",
                               "li", "li", "ef", "sl", "sl", "sl"};
  ASSERT_EQ(canvas->counter, static_cast<short>(std::size(kinds)));
  std::vector<std::string> texts;
  for (int i = 0; i < canvas->counter; ++i) {
    const char* name = canvas->mybuttons[i]->frName;
    ASSERT_GE(std::strlen(name), 5u);
    EXPECT_EQ(std::string(name, 3), "can") << i;
    EXPECT_EQ(std::string(name + 3, 2), kinds[i]) << i;
    if (char* v = canvas->mybuttons[i]->value()) texts.emplace_back(v);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"paint and draft in 16 colours",
                                             "press a key or click to start", "ribpaint"}));

  // The title band in blue with yellow letters, the red disc, white paper.
  int band = 0, letters = 0;
  for (int y = 111; y < 162; ++y)
    for (int x = 161; x < 470; ++x) {
      band += px(x, y) == 1;
      letters += px(x, y) == 14;
    }
  EXPECT_GT(band, 5000);
  EXPECT_GT(letters, 1000);
  EXPECT_EQ(px(200, 200), 4);
  EXPECT_EQ(px(152, 102), 15);

  // Saved again from the screen it painted, the file comes out the same.
  const std::string again = "/tmp/ribstartup-" + std::to_string(getpid()) + ".rib";
  canvas->SaveAsRIBFile(again.c_str());
  EXPECT_EQ(slurp(again), bytes);
  std::remove(again.c_str());
  delete canvas;
}

}  // namespace
