// The name the status line shows for a file opened from the command line.
#include <gtest/gtest.h>

#include <string>

#include "shell/commands.h"

namespace {

TEST(ShownFileName, AWholePathWhenItFitsElseItsLastPart) {
  const std::string long_folder = "/home/someone/pictures/of/the/summer/";
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"house.rib", "house.rib"},
      {"../old/house.rib", "../old/house.rib"},
      {std::string(29, 'a'), std::string(29, 'a')},  // the most a status name holds
      {long_folder + "house.rib", "house.rib"},
      {long_folder + std::string(40, 'b') + ".rib", std::string(29, 'b')},
      {std::string(35, 'c'), std::string(29, 'c')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    char filename[sizeof Message::filename];
    shown_file_name(filename, c.path.c_str());
    EXPECT_EQ(filename, c.shown);
  }
}

}  // namespace
