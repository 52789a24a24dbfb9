// Screenshots are saved like pictures: a failed write leaves whatever was at
// the path as it was, and a device is written, never removed or replaced.
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/savefile.h"
#include "platform/screen.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from reset graphics and an empty temporary directory, writes the screen as a
// PNG with write_screen_png, and checks what is left at the path. Failures come from a limit set
// through set_save_failure_after, which TearDown lifts with -1 so that it cannot reach later
// tests, or from /dev/full. Because entries() counts everything in the directory, a temporary file
// left behind shows up as a second entry.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    char templ[] = "/tmp/ribshot-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    platform::set_save_failure_after(-1);
    fs::remove_all(dir_);
  }
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  std::string dir_;
};

TEST_F(Screenshot, AFailedWriteKeepsTheOldFile) {
  const std::string p = dir_ + "/old.png";
  ribtest::write_file(p, "the old screenshot");
  for (long limit : {0L, 10L, 200L}) {
    SCOPED_TRACE(limit);
    platform::set_save_failure_after(limit);
    std::string error;
    EXPECT_FALSE(platform::write_screen_png(p.c_str(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ribtest::read_file(p), "the old screenshot");
    EXPECT_EQ(entries(), 1u);
  }
  // With the limit lifted, the same path takes a real PNG, so the earlier failures came from the
  // limit and not from the path.
  platform::set_save_failure_after(-1);
  ASSERT_TRUE(platform::write_screen_png(p.c_str(), nullptr));
  ribtest::PngImage image;
  EXPECT_TRUE(ribtest::read_png(p, &image));
  EXPECT_EQ(image.width, platform::kScreenWidth);
}

TEST_F(Screenshot, AFullDeviceFailsAndStays) {
  struct stat before;
  ASSERT_EQ(stat("/dev/full", &before), 0);
  std::string error;
  EXPECT_FALSE(platform::write_screen_png("/dev/full", &error));
  struct stat after;
  ASSERT_EQ(stat("/dev/full", &after), 0);
  // A save that renamed a finished file over the path would leave a regular file here.
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

}  // namespace
