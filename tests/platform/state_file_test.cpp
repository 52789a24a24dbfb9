// Where the program's own files go between runs: $XDG_STATE_HOME/ribpaint when
// the variable names an absolute folder, ~/.local/state/ribpaint otherwise,
// the folders made on the way, and only when that folder is safe to write in.
#include "platform/state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    EXPECT_EQ(platform::files_named(fs::path(path).parent_path(), "k", ".rib"),
              std::vector<std::string>{"k.rib"});
  }
  fs::remove_all(root);
}

// The folder is written into only when it is a real folder of the user's
// own: a link there (to a folder the user owns or not), a file or a folder of
// someone else's is refused and named; one of the user's own that others may
// enter is closed to them.
TEST(StateFile, OnlyARealFolderOfTheUsersOwnIsUsed) {
  const fs::path root = fs::temp_directory_path() / ("ribstate-way-" + std::to_string(getpid()));
  const fs::path folder = root / "ribpaint", elsewhere = root / "elsewhere";
  struct Case {
    const char* what;
    void (*make)(const fs::path& folder, const fs::path& elsewhere);
    const char* error;        // null: the folder is used
    bool needs_root = false;  // to give a folder to someone else
  } cases[] = {
      {"a link to a folder",
       [](const fs::path& f, const fs::path& e) { fs::create_directory_symlink(e, f); },
       "is a link"},
      {"a link leading nowhere",
       [](const fs::path& f, const fs::path& e) { fs::create_directory_symlink(e / "gone", f); },
       "is a link"},
      {"a file", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "a file"; },
       "is not a folder"},
      {"someone else's folder",
       [](const fs::path& f, const fs::path&) {
         fs::create_directory(f);
         ASSERT_EQ(chown(f.c_str(), geteuid() + 1, getegid()), 0);
       },
       "is not the user's own", true},
      {"the user's own, open to all",
       [](const fs::path& f, const fs::path&) {
         fs::create_directory(f);
         chmod(f.c_str(), 0777);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && geteuid() != 0) continue;
    fs::remove_all(root);
    fs::create_directories(elsewhere);
    EnvVar x("XDG_STATE_HOME", root.c_str());
    c.make(folder, elsewhere);
    std::string error;
    const std::string got = platform::state_folder(&error);
    if (c.error == nullptr) {
      EXPECT_EQ(got, folder.string());
      struct stat st;
      ASSERT_EQ(lstat(folder.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0700u);
      continue;
    }
    EXPECT_EQ(got, "");
    EXPECT_EQ(platform::state_file_path("k.rib"), "");
    EXPECT_NE(error.find(folder.string() + " " + c.error), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
  fs::remove_all(root);
}

// Links among the files are not listed: the program never reads its own
// files through one.
TEST(StateFile, OnlyRegularFilesAreListed) {
  const fs::path root = fs::temp_directory_path() / ("ribstate-list-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "recovered-folder.rib");
  std::ofstream(root / "recovered-a.rib") << "a";
  std::ofstream(root / "recovered-b.bmp") << "b";
  std::ofstream(root / "other.rib") << "c";
  fs::create_symlink(root / "recovered-a.rib", root / "recovered-link.rib");
  EXPECT_EQ(platform::files_named(root, "recovered", ".rib"),
            std::vector<std::string>{"recovered-a.rib"});
  EXPECT_TRUE(platform::files_named(root / "missing", "", "").empty());
  fs::remove_all(root);
}

}  // namespace
