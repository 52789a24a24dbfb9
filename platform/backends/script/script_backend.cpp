// The headless player of --script: each poll takes one step of the script,
// which is read a line at a time as it is played; when it runs out the
// process ends with exit code 3 after writing the --screenshot file.
#include <sys/stat.h>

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

// The script being played, read a line at a time as the player asks for
// steps, so memory stays bounded whatever the script's length or source (a
// FIFO fed for ever, a device of random bytes).
struct ScriptFile {
  std::string path;
  std::FILE* file = nullptr;
  int line = 0;  // lines read so far
};
ScriptFile g_script;

[[noreturn]] void script_error(const script::ParseError& error) {
  std::fflush(stdout);
  if (error.line > 0)
    std::fprintf(stderr, "%s:%d: %s\n", g_script.path.c_str(), error.line, error.message.c_str());
  else
    std::fprintf(stderr, "%s: cannot read the script: %s\n", g_script.path.c_str(),
                 error.message.c_str());
  std::exit(2);
}

// The next line into *line, without its LF. False at the end of the script.
// A line longer than a script line may be ends the read at the limit, so an
// endless line (/dev/zero) is an error instead of filling the memory.
bool read_line(std::FILE* f, int line_no, std::string* line, script::ParseError* error) {
  line->clear();
  for (int c; (c = std::getc(f)) != EOF;) {
    if (c == '\n') return true;
    if (line->size() == script::kMaxLineBytes + 1) {  // + 1 for a CR before the LF
      *error = {line_no, "line longer than " + std::to_string(script::kMaxLineBytes) + " bytes"};
      return false;
    }
    line->push_back(static_cast<char>(c));
  }
  if (std::ferror(f)) {
    *error = {0, std::strerror(errno)};
    return false;
  }
  return !line->empty();
}

// The steps of the next line that has any; false at the end. A bad line ends
// the process as one found before the start does.
bool next_steps(std::vector<script::Step>* steps) {
  std::string line;
  script::ParseError error;
  while (steps->empty()) {
    ++g_script.line;
    if (!read_line(g_script.file, g_script.line, &line, &error)) {
      if (!error.message.empty()) script_error(error);
      return false;
    }
    if (!script::parse_line(line, g_script.line, steps, &error)) script_error(error);
  }
  return true;
}

// A script in a regular file is checked whole before the program starts, one
// line at a time, so a bad line is reported before anything happens; a pipe
// or a device cannot be read twice, and its lines are checked as they come.
void check_whole_file() {
  struct stat st;
  if (fstat(fileno(g_script.file), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::vector<script::Step> steps;
  while (next_steps(&steps)) steps.clear();
  std::rewind(g_script.file);
  g_script.line = 0;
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
  g_script.path = path;
  g_script.file = std::fopen(path.c_str(), "rb");
  if (g_script.file == nullptr) script_error({0, std::strerror(errno)});
  // Reading a folder fails at the first read, not at the open.
  struct stat st;
  if (fstat(fileno(g_script.file), &st) == 0 && S_ISDIR(st.st_mode))
    script_error({0, std::strerror(EISDIR)});
  check_whole_file();
  script::load_source(next_steps);
}

}  // namespace platform
