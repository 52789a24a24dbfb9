// Two processes saving the same name at the same time, over and over: each
// save must succeed, the file must always be one of the two whole, and no
// temporary file may be left. Each save sweeps the temporaries of its name,
// so this fails as soon as one save removes the other's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/savefile.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSaves = 300;

// The number of failed saves, as the exit code of a child process.
int save_over_and_over(const std::string& path, const std::string& content) {
  int failed = 0;
  for (int i = 0; i < kSaves; ++i) {
    FILE* fp = save_open(path.c_str());
    if (fp == nullptr) {
      ++failed;
      continue;
    }
    if (std::fwrite(content.data(), 1, content.size(), fp) != content.size()) {
      save_discard(fp);
      ++failed;
      continue;
    }
    if (save_close(fp) != 1) ++failed;
  }
  return failed < 255 ? failed : 255;
}

TEST(ConcurrentSaves, TwoProgramsSavingTheSameNameBothSucceed) {
  const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                       ("ribconcurrent-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "same.rib").string();
  const std::string contents[2] = {std::string(64 * 1024, 'a'), std::string(48 * 1024, 'b')};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) _exit(save_over_and_over(path, contents[c]));
  }
  for (int c = 0; c < 2; ++c) {
    int status = 0;
    ASSERT_EQ(waitpid(children[c], &status, 0), children[c]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of process " << c;
  }
  const std::string kept = ribtest::read_file(path);
  EXPECT_TRUE(kept == contents[0] || kept == contents[1]) << kept.size() << " bytes";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "a temporary file was left";
  fs::remove_all(dir);
}

}  // namespace
