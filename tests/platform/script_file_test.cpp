// Scripts the player cannot use end the program before it starts, with exit
// code 2 and a message naming the script (and the line, when one is at fault).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/script.h"
#include "tests/support/support.h"

namespace {

TEST(ScriptFile, AnUnusableScriptEndsWithCode2AndSaysWhy) {
  ribtest::RunDir dir("script-file");
  std::filesystem::create_directory(dir.file("folder"));
  const std::string too_long(platform::script::kMaxLineBytes + 1, '#');
  ribtest::write_file(dir.file("long.script"), "wait 1\n\n" + too_long + "\nwait 1\n");
  struct Case {
    std::string script;
    std::string message;
  } cases[] = {
      {"folder", "folder: cannot read the script: Is a directory"},
      {"missing.script", "missing.script: cannot read the script: No such file"},
      {"long.script", "long.script:3: line longer than 65536 bytes"},
      // An endless line is refused at the limit instead of being read for ever.
      {"/dev/zero", "/dev/zero:1: line longer than 65536 bytes"},
      // Random bytes are no script: the first line read says so.
      {"/dev/urandom", "/dev/urandom:"},
  };
  for (const Case& c : cases) {
    ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--script", c.script}, "", 20);
    EXPECT_FALSE(r.timed_out) << c.script;
    EXPECT_EQ(r.exit_code, 2) << c.script << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
  }
}

// A script is read as it is played: a FIFO fed for seconds with as many
// lines as it takes ("yes 'wait 1'") is played line by line, in bounded
// memory, and ends as a script that ran out when the writer stops.
TEST(ScriptFile, AnEndlessScriptIsPlayedInBoundedMemory) {
  ribtest::RunDir dir("script-fifo");
  const std::string fifo = dir.file("endless.script");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  long long fed = 0;
  std::thread writer([&] {
    std::FILE* f = std::fopen(fifo.c_str(), "w");
    if (f == nullptr) return;
    std::string chunk;
    while (chunk.size() < 64 * 1024) chunk += "wait 1\n";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until &&
           std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size())
      fed += static_cast<long long>(chunk.size());
    std::fclose(f);
  });
  const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--script", fifo}, "", 60);
  writer.join();
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 3) << r.err;
  // The largest resident size any program this test process ran reached.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  const long peak_mb = usage.ru_maxrss / 1024;
  std::printf("fed %lld MB of script in 3 s; peak resident size %ld MB\n", fed >> 20, peak_mb);
  EXPECT_LT(peak_mb, 200);
}

}  // namespace
