// The form of a file name that the status line shows.
#include <gtest/gtest.h>

#include <string>

#include "message/message.h"

namespace {

TEST(StatusFileName, AWholeNameWhenItFitsElseItsLastPartElseTheEndOfThat) {
  const std::string long_folder = "/home/someone/pictures/of/the/summer/";
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"house.rib", "house.rib"},
      {"../old/house.rib", "../old/house.rib"},
      {std::string(29, 'a'), std::string(29, 'a')},  // the most the line shows
      {long_folder + "house.rib", "house.rib"},
      {long_folder + std::string(40, 'b') + ".rib", "..." + std::string(22, 'b') + ".rib"},
      {std::string(35, 'c'), "..." + std::string(26, 'c')},
      {"averyverylongname.rib", "averyverylongname.rib"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(status_file_name(c.path.c_str()), c.shown);
  }
}

}  // namespace
