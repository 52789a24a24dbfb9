// Where the program's own files go between runs: $XDG_STATE_HOME/ribpaint when
// the variable names an absolute folder, ~/.local/state/ribpaint otherwise,
// the folders made on the way.
#include "platform/state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets or unsets one environment variable for as long as it lives.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(StateFile, TheFolderFollowsTheVariablesAndIsMade) {
  const fs::path root = fs::temp_directory_path() / ("ribstate-" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string home = (root / "home").string(), xdg = (root / "xdg").string();
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
    std::string expected;  // empty: no path can be named
  } cases[] = {
      {"variable set", xdg.c_str(), home.c_str(), xdg + "/ribpaint/k.rib"},
      {"variable not absolute", "relative/state", home.c_str(),
       home + "/.local/state/ribpaint/k.rib"},
      {"variable empty", "", home.c_str(), home + "/.local/state/ribpaint/k.rib"},
      {"variable unset", nullptr, home.c_str(), home + "/.local/state/ribpaint/k.rib"},
      {"neither", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    EnvVar x("XDG_STATE_HOME", c.xdg), h("HOME", c.home);
    std::string error;
    EXPECT_EQ(platform::existing_state_file("k.rib"), "");  // nothing there yet
    const std::string path = platform::state_file_path("k.rib", &error);
    EXPECT_EQ(path, c.expected);
    if (c.expected.empty()) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    struct stat st;
    ASSERT_EQ(stat(fs::path(path).parent_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // only the user may look in
    std::ofstream(path) << "kept";
    std::string looked;
    EXPECT_EQ(platform::existing_state_file("k.rib", &looked), path);
    EXPECT_EQ(looked, path);
  }
  fs::remove_all(root);
}

// A file where the folder should be is an error, and so is a folder where the
// file should be when it is looked for.
TEST(StateFile, ThingsInTheWayAreReported) {
  const fs::path root = fs::temp_directory_path() / ("ribstate-way-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  EnvVar x("XDG_STATE_HOME", root.c_str());
  std::ofstream(root / "ribpaint") << "a file";
  std::string error;
  EXPECT_EQ(platform::state_file_path("k.rib", &error), "");
  EXPECT_NE(error.find("ribpaint"), std::string::npos) << error;
  fs::remove(root / "ribpaint");
  fs::create_directories(root / "ribpaint" / "k.rib");
  EXPECT_EQ(platform::existing_state_file("k.rib"), "");
  fs::remove_all(root);
}

}  // namespace
