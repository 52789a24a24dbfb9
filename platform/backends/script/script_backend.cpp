// The headless player of --script: each poll takes one step of the script, and
// when it runs out the process ends with exit code 3 after writing the
// --screenshot file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/options.h"
#include "platform/script.h"
#include "platform/script_player.h"

namespace platform {
namespace {

// A --screenshot that could not be written makes the run a failure (1), not
// a script that merely ran out (3).
[[noreturn]] void end_of_script() {
  const bool shot = write_requested_screenshot();
  std::fflush(stdout);
  if (!shot) {
    std::fflush(stderr);
    std::exit(1);
  }
  std::fprintf(stderr, "script ended before the program quit\n");
  std::fflush(stderr);
  std::exit(3);
}

// Reads the whole script into *text. Stops at the first line longer than a
// script line may be, so an endless source (a device, a runaway generator)
// ends in an error naming that line instead of filling the memory. On failure
// error->line is that line, or 0 when the file could not be read at all.
bool read_script(const std::string& path, std::string* text, script::ParseError* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = {0, std::strerror(errno)};
    return false;
  }
  char buffer[64 * 1024];
  int line = 1;
  size_t line_bytes = 0;  // of the line being read, so far
  bool ok = true;
  for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
    text->append(buffer, n);
    for (size_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        ++line;
        line_bytes = 0;
      } else if (++line_bytes > script::kMaxLineBytes + 1) {  // + 1 for a CR before the LF
        *error = {line, "line longer than " + std::to_string(script::kMaxLineBytes) + " bytes"};
        ok = false;
        break;
      }
    }
  }
  if (ok && std::ferror(f)) {
    *error = {0, std::strerror(errno)};
    ok = false;
  }
  std::fclose(f);
  return ok;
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
  std::string text;
  script::ParseError err;
  if (!read_script(path, &text, &err)) {
    if (err.line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), err.line, err.message.c_str());
    else
      std::fprintf(stderr, "%s: cannot read the script: %s\n", path.c_str(), err.message.c_str());
    std::exit(2);
  }
  std::vector<script::Step> steps;
  if (!script::parse(text, &steps, &err)) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), err.line, err.message.c_str());
    std::exit(2);
  }
  script::load(std::move(steps));
}

}  // namespace platform
