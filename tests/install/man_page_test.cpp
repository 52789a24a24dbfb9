// The manual page tells what the README tells: the recovery option and copy,
// the keys of the working screen and the prompts, and where the data comes from.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/support.h"

namespace {

TEST(ManPage, NamesWhatTheReadmeNames) {
  const std::string page =
      ribtest::read_file(std::string(RIBPAINT_SOURCE_DIR) + "/data/ribpaint.1");
  ASSERT_FALSE(page.empty());
  for (const char* needed : {"\\-\\-recover", "recovery copy", "XDG_STATE_HOME", ".SH KEYS",
                             "Ctrl+Z", "Ctrl+Y", "Ctrl+S", "Ctrl+E", "Ctrl+N", "Ctrl+O", "Ctrl+Q",
                             "F11", "Replace NAME?", "RIBPAINT_DATA", "data folder"}) {
    EXPECT_NE(page.find(needed), std::string::npos) << needed;
  }
  const std::string readme = ribtest::read_file(std::string(RIBPAINT_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find("31 x 31"), std::string::npos);
  EXPECT_EQ(readme.find("30 x 30"), std::string::npos) << "the icon canvas is 31 pixels square";
}

}  // namespace
