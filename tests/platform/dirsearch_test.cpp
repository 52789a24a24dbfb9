// Directory search: exact names of regular files, and "*.ext" patterns over the
// plain files of the current directory, safe to remove while iterating.
#include "platform/dirsearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs findfirst and findnext against a real temporary directory that SetUp fills with files,
// folders and links, then makes current, since patterns search the current directory. The tests
// walk the results through an ffblk, which carries a search from one call to the next, and a
// return of 0 means that it holds a match. TearDown leaves the directory before deleting it.
class DirSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char templ[] = "/tmp/ribdir-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    old_ = fs::current_path();
    fs::current_path(dir_);
    for (const char* f :
         {"a.und", "b.und", "note.txt", "und", "x.undo", "sub/c.und", "newicons/thin.rib"}) {
      fs::create_directories(fs::path(f).parent_path().empty() ? "." : fs::path(f).parent_path());
      std::ofstream(f) << "x";
    }
    fs::create_directory("folder.und");
    fs::create_symlink("a.und", "link.und");
    fs::create_symlink("newicons/thin.rib", "thin-link.rib");
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  std::set<std::string> find_all(const char* pattern) {
    std::set<std::string> names;
    ffblk blk;
    // The set drops order and repeats, so the tests that need those step through the search
    // themselves.
    for (int done = findfirst(pattern, &blk, 0); done == 0; done = findnext(&blk))
      names.insert(blk.ff_name);
    return names;
  }
  fs::path dir_, old_;
};

TEST_F(DirSearch, ExactNamesFindRegularFilesOnly) {
  struct Case {
    const char* name;
    int found;
  } cases[] = {
      {"newicons/thin.rib", 0},
      {"a.und", 0},
      {"thin-link.rib", 0},  // a link to a file
                             // counts
      {"newicons/thick.rib", -1},
      {"newicons", -1},
      {"folder.und", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    ffblk blk;
    int r = findfirst(c.name, &blk, 0);
    // Folds a non-zero result to -1, so the exact failure value is left open.
    EXPECT_EQ(r == 0 ? 0 : -1, c.found) << c.name;
    if (r == 0) {
      EXPECT_STREQ(blk.ff_name, c.name);
      EXPECT_NE(findnext(&blk), 0);  // an exact name has one match
    }
  }
}

TEST_F(DirSearch, PatternsMatchPlainFilesOfThisFolder) {
  // Left out are "und" without a dot, "x.undo", the folder, the link and the file in sub.
  EXPECT_EQ(find_all("*.und"), (std::set<std::string>{"a.und", "b.und"}));
  EXPECT_EQ(find_all("*.txt"), (std::set<std::string>{"note.txt"}));
  EXPECT_TRUE(find_all("*.bmp").empty());
  EXPECT_TRUE(find_all("sub/*.und").empty());
}

TEST_F(DirSearch, RemovingEachFoundFileRemovesThemAll) {
  for (int i = 0; i < 5; ++i) std::ofstream("more" + std::to_string(i) + ".und") << "y";
  ffblk blk;
  int removed = 0;
  for (int done = findfirst("*.und", &blk, 0); done == 0; done = findnext(&blk)) {
    ASSERT_EQ(std::remove(blk.ff_name), 0) << blk.ff_name;
    ++removed;
  }
  // a.und and b.und plus more0.und to more4.und make 7; a file skipped after a removal would lower
  // the count.
  EXPECT_EQ(removed, 7);
  EXPECT_TRUE(find_all("*.und").empty());
  EXPECT_TRUE(fs::exists("sub/c.und"));
  EXPECT_TRUE(fs::is_directory("folder.und"));
  EXPECT_TRUE(fs::exists("x.undo"));
  EXPECT_TRUE(fs::is_symlink("link.und"));
}

TEST_F(DirSearch, AnAbandonedSearchDoesNotDisturbTheNextOne) {
  ffblk blk;
  ASSERT_EQ(findfirst("*.und", &blk, 0), 0);  // stopped after the first match
  // Runs a second search in its own ffblk while blk is still partway through.
  EXPECT_EQ(find_all("*.txt"), (std::set<std::string>{"note.txt"}));
  ASSERT_EQ(findfirst("*.und", &blk, 0), 0);
  EXPECT_STREQ(blk.ff_name, "a.und");
  ASSERT_EQ(findnext(&blk), 0);
  EXPECT_STREQ(blk.ff_name, "b.und");
  EXPECT_NE(findnext(&blk), 0);
  EXPECT_NE(findnext(&blk), 0);  // and stays finished
}

}  // namespace
