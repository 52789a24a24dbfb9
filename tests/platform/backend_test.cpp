// The backend is chosen once, from the command line, and every poll, open and
// close goes to it.
#include "platform/backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/options.h"
#include "tests/support/support.h"

namespace {

// The backend, the options and the script belong to the whole process, so what one test sets is
// put back before the next.
class BackendChoice : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::use_backend(platform::memory_backend);
    platform::options() = platform::Options{};  // no screenshot at a later close
    platform::play_script_text("");
  }
};

TEST_F(BackendChoice, UnitTestsRunOnTheMemoryBackend) {
  EXPECT_STREQ(platform::current_backend().name, "memory");
  // Starts as a non-null text, so the null check below shows that a successful open writes to it.
  const char* error = "not cleared";
  EXPECT_TRUE(platform::backend_open(&error));
  EXPECT_EQ(error, nullptr);
  // Nothing to play, so nothing can deliver a key.
  EXPECT_FALSE(platform::backend_can_wait_for_key());
  ASSERT_TRUE(platform::play_script_text("key a\n"));
  EXPECT_TRUE(platform::backend_can_wait_for_key());
}

TEST_F(BackendChoice, TheCommandLineChoosesTheBackend) {
  ribtest::RunDir dir("backend");
  const std::string script = dir.file("s.script");
  ribtest::write_file(script, "wait 1\n");
  struct Case {
    std::vector<std::string> args;
    const char* backend;
  } cases[] = {
      {{}, "window"},
      {{"--scale", "2", "--fullscreen"}, "window"},
      {{"--script", script}, "script"},
      {{"--screenshot", "x.png", "--script=" + script}, "script"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"ribpaint"};
    // The list is complete before any pointer into it is taken, since growing it later could move
    // the strings and leave argv dangling.
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // Each case starts from the memory backend. Two neighbouring cases expect the same name, and
    // without this the second would pass even if configure chose nothing.
    platform::use_backend(platform::memory_backend);
    platform::configure(static_cast<int>(argv.size()), argv.data());
    // The message leaves out the program name, so the case without options reads "0 arguments".
    EXPECT_STREQ(platform::current_backend().name, c.backend) << words.size() - 1 << " arguments";
  }
}

}  // namespace
