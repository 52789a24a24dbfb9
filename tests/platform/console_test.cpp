// Console text in graphics mode: opaque 8 x 8 cells at the console cursor, and
// completed lines copied to standard output; outside graphics mode, plain
// standard output and a getch that never waits without a terminal.
#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

// True when the 8 x 8 cell at text column `col`, row `row` shows character c
// in light grey on black.
::testing::AssertionResult cell_shows(int col, int row, unsigned char c) {
  const uint8_t* glyph = platform::font_glyph(c);
  const uint8_t* px = platform::screen_pixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      int sx = (col - 1) * 8 + x, sy = (row - 1) * 8 + y;
      int want = (glyph[y] & (0x80 >> x)) ? 7 : 0;
      int got = px[sy * platform::kScreenWidth + sx];
      if (got != want)
        return ::testing::AssertionFailure()
               << "cell (" << col << ", " << row << ") for '" << c << "': pixel (" << sx << ", "
               << sy << ") is " << got << ", expected " << want;
    }
  return ::testing::AssertionSuccess();
}

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    // A white screen shows whether cells are opaque.
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, 639, 479);
    gotoxy(1, 1);
  }
};

TEST_F(Console, TextIsDrawnAsOpaqueCellsAtTheCursor) {
  gotoxy(2, 3);
  platform::take_dirty();
  testing::internal::CaptureStdout();
  con_printf("A%c", 'B');
  con_printf("C");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(platform::take_dirty());
  // The same text again changes nothing, so the window need not redraw.
  gotoxy(2, 3);
  con_printf("ABC");
  EXPECT_FALSE(platform::take_dirty());
  EXPECT_TRUE(cell_shows(2, 3, 'A'));
  EXPECT_TRUE(cell_shows(3, 3, 'B'));
  EXPECT_TRUE(cell_shows(4, 3, 'C'));
  // Cells around the text are untouched.
  EXPECT_EQ(platform::screen_pixels()[16 * 640 + 7], 15);
  EXPECT_EQ(platform::screen_pixels()[16 * 640 + 32], 15);
  EXPECT_EQ(platform::screen_pixels()[15 * 640 + 8], 15);
  // A line without a newline, like the status line, never reaches stdout.
  EXPECT_EQ(out, "");
}

TEST_F(Console, ANewlineGoesToTheNextRowAndCopiesTheLine) {
  gotoxy(5, 10);
  testing::internal::CaptureStdout();
  con_printf("status ");
  gotoxy(5, 10);  // the next status line replaces it, copied to nobody
  con_printf("Unable to %s\nnext", "save");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Unable to save\n");
  EXPECT_TRUE(cell_shows(5, 10, 'U'));
  EXPECT_TRUE(cell_shows(1, 11, 'n'));
  EXPECT_TRUE(cell_shows(4, 11, 't'));
}

TEST_F(Console, LongLinesWrapAndTextBelowTheScreenIsDropped) {
  gotoxy(80, 60);
  con_printf("xy");  // x in the last cell; y would be in row 61, off the screen
  EXPECT_TRUE(cell_shows(80, 60, 'x'));
  gotoxy(80, 1);
  con_printf("pq");
  EXPECT_TRUE(cell_shows(80, 1, 'p'));
  EXPECT_TRUE(cell_shows(1, 2, 'q'));
}

TEST_F(Console, OutsideGraphicsModeTextGoesToStdoutOnly) {
  closegraph();
  ASSERT_FALSE(platform::graphics_mode_active());
  std::vector<uint8_t> before(platform::screen_pixels(), platform::screen_pixels() + 640 * 480);
  testing::internal::CaptureStdout();
  gotoxy(2, 3);
  int n = con_printf("error finding file %s\n", "newicons/thin.rib");
  con_printf("no newline");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "error finding file newicons/thin.rib\nno newline");
  EXPECT_EQ(n, 37);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::screen_pixels()));
  platform::reset_graphics_for_tests();
}

TEST_F(Console, GetchWithoutATerminalAnswersAtOnce) {
  closegraph();
  int saved = dup(0);
  int devnull = open("/dev/null", O_RDONLY);
  ASSERT_GE(devnull, 0);
  dup2(devnull, 0);
  close(devnull);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 13);
  dup2(saved, 0);
  close(saved);
  platform::reset_graphics_for_tests();
}

TEST_F(Console, LongFormattedTextIsNotCut) {
  gotoxy(1, 20);
  std::string long_text(700, 'w');
  testing::internal::CaptureStdout();
  con_printf("%s\n", long_text.c_str());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, long_text + "\n");
  EXPECT_TRUE(cell_shows(60, 28, 'w'));  // 700 = 8 rows of 80 and 60 more
  EXPECT_EQ(platform::screen_pixels()[27 * 8 * 640 + 60 * 8], 15);  // cell (61, 28) untouched
}

}  // namespace
