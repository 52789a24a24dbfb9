/*
 * Checks how a frame saves the screen pixels beneath it and puts them back, from a block in memory
 * or from an undo file on disk. The tests start from a screen filled with a known pattern; the
 * usual path is to save, paint everything in colour 7, restore, and compare with a snapshot taken
 * first. Snapshots are stored row by row, so pixel (x, y) sits at y * 640 + x. Frames take top
 * before left, while Cover and Pixel put x first.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;
using ribtest::Snapshot;

class ScreenBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    uint8_t* p = platform::screen_pixels_mut();
    // Steps of 5 make neighbouring pixels differ, but 640 * 5 is a multiple of 16, so without the
    // i / 640 * 3 term all rows would be alike and a restore onto the wrong row would pass.
    for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i)
      p[i] = static_cast<uint8_t>((i * 5 + i / 640 * 3) % 16);
  }
  static void Cover(int left, int top, int right, int bottom, int color) {
    setfillstyle(SOLID_FILL, color);
    bar(left, top, right, bottom);
  }
};

// A copy of a frame that holds the screen under it has every field but the
// block: the original alone puts that screen back, and each block is freed
// once, when its own frame goes.
TEST_F(ScreenBuffer, ACopyLeavesTheSavedScreenWithTheOriginal) {
  const std::vector<uint8_t> before = Snapshot();
  auto original = std::make_unique<Frame>(40, 50, 300, 200, 5, "orig");
  ASSERT_EQ(original->SaveScreenBmp(), 1);
  {
    const Frame copy(*original);
    EXPECT_EQ(copy.frUnder, nullptr);
    EXPECT_EQ(copy.frTop, 40);
    EXPECT_EQ(copy.frLeft, 50);
    EXPECT_EQ(copy.frRight, 300);
    EXPECT_EQ(copy.frBottom, 200);
    EXPECT_EQ(copy.frColor, 5);
    EXPECT_EQ(copy.tl.h, 50);
    EXPECT_EQ(copy.br.v, 200);
    EXPECT_STREQ(copy.frName, "orig");
  }
  ASSERT_NE(original->frUnder, nullptr);
  Cover(0, 0, 639, 479, 7);
  original->RestoreScreenBmp();
  EXPECT_EQ(Pixel(60, 50), before[50 * 640 + 60]);
  original.reset();
}

TEST_F(ScreenBuffer, RestorePutsBackExactlyWhatWasSaved) {
  const std::vector<uint8_t> before = Snapshot();
  Frame f(40, 50, 300, 200, 1);
  ASSERT_EQ(f.SaveScreenBmp(), 1);
  ASSERT_NE(f.frUnder, nullptr);
  Cover(0, 0, 639, 479, 7);
  f.RestoreScreenBmp();
  EXPECT_EQ(f.frUnder, nullptr);
  for (int y = 40; y <= 200; ++y)
    for (int x = 50; x <= 300; ++x) ASSERT_EQ(Pixel(x, y), before[y * 640 + x]) << x << "," << y;
  // Both edges belong to the saved area: columns 50 and 300 come back, while 49 and 301, one pixel
  // outside, keep the cover colour.
  EXPECT_EQ(Pixel(49, 40), 7);
  EXPECT_EQ(Pixel(301, 200), 7);

  // Nothing is held any more: a second restore changes nothing.
  Cover(0, 0, 639, 479, 7);
  f.RestoreScreenBmp();
  EXPECT_EQ(Pixel(100, 100), 7);
  Frame fresh(40, 50, 300, 200, 1);
  fresh.RestoreScreenBmp();
  EXPECT_EQ(Pixel(100, 100), 7);
}

TEST_F(ScreenBuffer, AMovedFramePaintsTheOldContentsAtItsNewCorner) {
  const std::vector<uint8_t> before = Snapshot();
  Frame f(10, 10, 40, 30, 1);
  ASSERT_EQ(f.SaveScreenBmp(), 1);
  // No cover is needed: the new place is 190 columns and 90 rows away, where the pattern differs
  // by (190 * 5 + 90 * 3) % 16 = 4, so no pixel matches until the restore paints it.
  f.Move(100, 200);
  f.RestoreScreenBmp();
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 30; ++x)
      ASSERT_EQ(Pixel(200 + x, 100 + y), before[(10 + y) * 640 + 10 + x]);
}

TEST_F(ScreenBuffer, TooLargeForOneBlockHoldsNothing) {
  Frame small(10, 10, 40, 40, 1);
  // This save has to succeed so that the refused one after the resize has a block to give up.
  ASSERT_EQ(small.SaveScreenBmp(), 1);
  // Growing the frame past one block releases the block it held.
  small.ReSize(479, 639, nullptr);
  EXPECT_EQ(small.SaveScreenBmp(), 0);
  EXPECT_EQ(small.frUnder, nullptr);
  Frame whole(0, 0, 639, 479, 1);
  EXPECT_EQ(whole.SaveScreenBmp(), 0);
  EXPECT_EQ(whole.frUnder, nullptr);
  Cover(0, 0, 639, 479, 7);
  whole.RestoreScreenBmp();
  EXPECT_EQ(Pixel(300, 300), 7);
}

class ScratchFile : public ScreenBuffer {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so it must be called by hand or the screen would lack
    // the pattern.
    ScreenBuffer::SetUp();
    char tmpl[] = "/tmp/undtestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir = cwd;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    // Leave the directory before removing it; if that fails, ASSERT returns here and the removal
    // is skipped.
    ASSERT_EQ(chdir(old_dir.c_str()), 0);
    std::system(("rm -rf " + dir).c_str());
  }
  static bool Exists(const char* name) {
    struct stat st;
    return stat(name, &st) == 0;
  }
  std::string dir, old_dir;
};

TEST_F(ScratchFile, SaveZeroWritesTheUndoFileAndRestoreReadsIt) {
  const std::vector<uint8_t> before = Snapshot();
  Frame f(40, 50, 300, 200, 1);
  f.Save(0);
  ASSERT_TRUE(Exists("fm.und"));
  Cover(0, 0, 639, 479, 7);
  f.Restore();
  for (int y = 40; y <= 200; ++y)
    for (int x = 50; x <= 300; ++x) ASSERT_EQ(Pixel(x, y), before[y * 640 + x]) << x << "," << y;
  EXPECT_EQ(Pixel(301, 100), 7);

  // The name decides the file.
  Button b(10, 10, 40, 40, 1);
  b.Save(2);
  EXPECT_TRUE(Exists("bt.und"));
}

TEST_F(ScratchFile, SaveOneStaysInMemory) {
  const std::vector<uint8_t> before = Snapshot();
  Frame f(40, 50, 300, 200, 1);
  f.Save(1);
  EXPECT_NE(f.frUnder, nullptr);
  Cover(0, 0, 639, 479, 7);
  f.Restore();
  EXPECT_EQ(f.frUnder, nullptr);
  EXPECT_FALSE(Exists("fm.und"));
  EXPECT_EQ(Pixel(100, 100), before[100 * 640 + 100]);
}

}  // namespace
