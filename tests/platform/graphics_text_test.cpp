// Text metrics, glyph drawing and the built-in font.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/platform/graphics_picture.h"

using namespace gfxtest;

namespace {

// Checks text output against the font's own bitmaps instead of fixed pictures, so a redrawn glyph
// does not break the drawing tests. A glyph is eight bytes, one for each row from the top, with
// the highest bit as the leftmost pixel. Text size, colour and viewport are global, so the fixture
// resets them before each test.
class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(GraphicsText, MetricsFollowTheSize) {
  struct Case {
    int asked, used;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {-5, 1}, {10, 10}, {1000, 10}};
  for (const Case& c : cases) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, c.asked);
    // Five characters of 8 pixels make 40 for each size step; sizes are held to 1 to 10, so asking
    // for 1000 gives 400.
    EXPECT_EQ(textwidth("Hello"), 40 * c.used) << c.asked;
    EXPECT_EQ(textwidth(""), 0);
    EXPECT_EQ(textheight("Hello"), 8 * c.used) << c.asked;
  }
}

TEST_F(GraphicsText, GlyphsAreDistinctAndVisible) {
  std::set<std::string> seen;
  for (int c = 33; c <= 126; ++c) {
    const uint8_t* g = platform::font_glyph(static_cast<unsigned char>(c));
    // Built from a pointer range because a blank row is a zero byte, which would end a C string.
    const std::string rows(g, g + 8);
    EXPECT_NE(rows, std::string(8, '\0')) << "empty glyph " << c;
    EXPECT_TRUE(seen.insert(rows).second) << "glyph " << c << " repeats another";
  }
  const uint8_t* space = platform::font_glyph(' ');
  EXPECT_EQ(std::string(space, space + 8), std::string(8, '\0'));
  // Codes without a drawing show a box that no printable character uses.
  const uint8_t* box = platform::font_glyph(200);
  const std::string box_rows(box, box + 8);
  EXPECT_NE(box_rows, std::string(8, '\0'));
  EXPECT_EQ(seen.count(box_rows), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(platform::font_glyph(1)), 8), box_rows);
}

TEST_F(GraphicsText, DrawsOnlyTheSetPixelsAtTheTopLeftCorner) {
  setfillstyle(SOLID_FILL, 7);
  // On a background of 7, a glyph that also painted its clear pixels would be noticed.
  bar(0, 0, 40, 20);
  setcolor(4);
  setviewport(10, 5, 639, 479, 1);
  moveto(7, 7);
  outtextxy(2, 3, "Ab");
  const uint8_t* s = platform::screen_pixels();
  for (int i = 0; i < 2; ++i) {
    const uint8_t* g = platform::font_glyph("Ab"[i]);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const bool set = g[r] & (0x80 >> c);
        // The text starts at screen (10 + 2, 5 + 3) = (12, 8), and the second letter 8 pixels
        // further right.
        EXPECT_EQ(s[(8 + r) * 640 + 12 + 8 * i + c], set ? 4 : 7) << i << " " << r << "," << c;
      }
  }
  EXPECT_EQ(count(0, 0, 40, 20, 4) + count(0, 0, 40, 20, 7), 41 * 21);
  EXPECT_EQ(getx(), 7);  // the current position stays
}

TEST_F(GraphicsText, MagnifiedGlyphsAndClipping) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
  setcolor(2);
  outtextxy(100, 100, "W");
  const uint8_t* g = platform::font_glyph('W');
  int set_bits = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (g[r] & (0x80 >> c)) {
        ++set_bits;
        // Each set bit becomes a 3 by 3 block: column 2 of row 1 covers x 106 to 108 and y 103 to
        // 105.
        EXPECT_EQ(count(100 + 3 * c, 100 + 3 * r, 102 + 3 * c, 102 + 3 * r, 2), 9);
      }
  EXPECT_EQ(count(0, 0, 639, 479, 2), 9 * set_bits);

  // Clipped like putpixel: a string across the viewport's edge stops at it.
  platform::reset_graphics_for_tests();
  setviewport(50, 50, 69, 59, 1);
  // Starts at screen (46, 47) and is 64 pixels wide, so it crosses the left, top and right edges
  // of the viewport.
  outtextxy(-4, -3, "MMMMMMMM");
  outtextxy(-2000000000, 0, "x");
  outtextxy(0, 2000000000, "x");
  const int inside = count(50, 50, 69, 59, 15);
  // Keeps the next check from passing merely because nothing was drawn.
  EXPECT_GT(inside, 20);
  EXPECT_EQ(count(0, 0, 639, 479, 15), inside);
}

}  // namespace
