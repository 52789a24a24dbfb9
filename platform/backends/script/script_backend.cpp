// The headless player of --script: each poll takes one step of the script, and
// when it runs out the process ends with exit code 3 after writing the
// --screenshot file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/options.h"
#include "platform/script.h"
#include "platform/script_player.h"

namespace platform {
namespace {

[[noreturn]] void end_of_script() {
  write_requested_screenshot();
  std::fflush(stdout);
  std::fprintf(stderr, "script ended before the program quit\n");
  std::fflush(stderr);
  std::exit(3);
}

bool open(const char**) { return true; }
void nothing() {}

void poll() {
  if (!script::advance()) end_of_script();
}

// The script always has another step or ends the process, so a wait for a
// key always ends.
bool can_wait_for_key() { return true; }

}  // namespace

const Backend script_backend = {"script", open, poll, nothing, nothing, can_wait_for_key};

void load_script_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
    std::exit(2);
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<script::Step> steps;
  script::ParseError err;
  if (!script::parse(text.str(), &steps, &err)) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), err.line, err.message.c_str());
    std::exit(2);
  }
  script::load(std::move(steps));
}

}  // namespace platform
