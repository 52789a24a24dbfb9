// The fixture of the end-to-end tests: runs the real program on a script that
// starts with the start-up picture dismissed and ends with a confirmed quit,
// in a run folder of its own, then reads back the screenshots and files the
// script left there.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace e2e {

class ProgramRun : public ::testing::Test {
 protected:
  void run(const std::string& body) {
    ribtest::RunResult r = ribtest::run_ribpaint(dir_.path(), {"--screenshot", "end.png"},
                                                 std::string(kStart) + body + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  }
  ribtest::PngImage shot(const std::string& name) {
    ribtest::PngImage image;
    std::string error;
    EXPECT_TRUE(ribtest::read_png(dir_.file(name), &image, &error)) << error;
    return image;
  }
  std::string file(const std::string& name) { return ribtest::read_file(dir_.file(name)); }
  ribtest::RunDir dir_{"e2e"};
};

}  // namespace e2e
