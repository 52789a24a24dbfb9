// Ending by signal: a save in progress loses its temporary file and the process
// ends by the signal; in deferred mode a first SIGTERM or SIGHUP is only
// recorded; a file-size limit fails the save instead of killing the program.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/savefile.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

// Runs `body` in a child process; returns its wait status.
int in_child(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class Signals : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/ribsig-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override { fs::remove_all(dir_); }
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  std::string dir_;
};

TEST_F(Signals, ASignalDuringASaveRemovesTheTemporaryAndEndsTheProcess) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    const std::string p = dir_ + "/pic.rib";
    ribtest::write_file(p, "old");
    const int status = in_child([&] {
      platform::install_termination_handlers();
      FILE* fp = save_open(p.c_str());
      if (fp == nullptr) return 3;
      std::fputs("half", fp);
      std::fflush(fp);
      raise(sig);
      return 4;  // not reached when the signal ends the process
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << " status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(ribtest::read_file(p), "old");
    EXPECT_EQ(entries(), 1u) << "signal " << sig;
  }
}

// In deferred mode the first signal during a save lets the save complete; a
// second one ends the process and leaves no temporary file.
TEST_F(Signals, DeferredModeLetsASaveCompleteAndTheSecondSignalCleansUp) {
  const std::string p = dir_ + "/pic.rib";
  ribtest::write_file(p, "old");
  const int status = in_child([&] {
    platform::install_termination_handlers();
    platform::set_deferred_termination(true);
    FILE* fp = save_open(p.c_str());
    if (fp == nullptr) return 3;
    std::fputs("new", fp);
    raise(SIGTERM);
    if (platform::termination_requested() != SIGTERM) return 5;
    if (save_close(fp) != 1) return 6;
    FILE* again = save_open(p.c_str());
    if (again == nullptr) return 7;
    std::fputs("half", again);
    std::fflush(again);
    raise(SIGHUP);
    return 4;  // not reached: the second signal ends the process
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
  EXPECT_EQ(ribtest::read_file(p), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(Signals, DeferredModeRecordsTheFirstTerminationAndEndsAtTheSecond) {
  const int status = in_child([] {
    platform::install_termination_handlers();
    platform::set_deferred_termination(true);
    if (platform::termination_requested() != 0) return 5;
    raise(SIGHUP);
    if (platform::termination_requested() != SIGHUP) return 6;
    raise(SIGTERM);
    return 7;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(Signals, WithoutDeferredModeTheFirstSignalEnds) {
  const int status = in_child([] {
    platform::install_termination_handlers();
    raise(SIGTERM);
    return 7;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(Signals, AFileSizeLimitFailsTheSave) {
  const std::string p = dir_ + "/big.rib";
  ribtest::write_file(p, "old");
  const int status = in_child([&] {
    platform::install_termination_handlers();
    struct rlimit lim = {50 * 1024, 50 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 8;
    FILE* fp = save_open(p.c_str());
    if (fp == nullptr) return 3;
    const std::string big(98 * 1024, 'x');
    std::fwrite(big.data(), 1, big.size(), fp);
    return save_close(fp) == 0 ? 0 : 9;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ribtest::read_file(p), "old");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
