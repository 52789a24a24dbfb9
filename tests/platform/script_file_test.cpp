// Scripts the player cannot use end the program before it starts, with exit
// code 2 and a message naming the script (and the line, when one is at fault).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
  };
  for (const Case& c : cases) {
    ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--script", c.script}, "", 20);
    EXPECT_FALSE(r.timed_out) << c.script;
    EXPECT_EQ(r.exit_code, 2) << c.script << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
  }
}

}  // namespace
