// Helpers shared by the test programs: reading screenshots and running the
// real program on a script in a folder of its own.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ribtest {

// A PNG read back as colour indices (palette images) plus its palette.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;                 // width * height, row-major
  std::vector<std::array<uint8_t, 3>> palette;  // PLTE entries
  uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads a palette PNG. Returns false with *error filled when the file is not
// a readable palette image.
bool read_png(const std::string& path, PngImage* image, std::string* error = nullptr);

// A fresh temporary folder holding a copy of the program's run folder
// (newicons/ and pellimor.rib); removed again with the object.
class RunDir {
 public:
  explicit RunDir(const std::string& label = "run");
  ~RunDir();
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int exit_code = -1;      // the process's exit code; 128 + n when killed by signal n
  bool timed_out = false;  // killed after the timeout
  std::string out;         // standard output
  std::string err;         // standard error
};

// A signal sent to the program once the file `when_file` (relative to its
// folder) exists; none when number is 0.
struct SignalWhen {
  int number = 0;
  std::string when_file;
};

// Runs the real program in `dir` with `args`. A non-empty `script` is written to
// dir/test.script and passed as --script test.script before the other args.
// Standard input is /dev/null; XDG_STATE_HOME is dir/state, so a recovery
// file never lands in the user's own state folder.
RunResult run_ribpaint(const std::string& dir, const std::vector<std::string>& args,
                       const std::string& script = "", int timeout_seconds = 60,
                       const SignalWhen& signal = {});

// Reads a whole file; empty when it cannot be read.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);

}  // namespace ribtest
