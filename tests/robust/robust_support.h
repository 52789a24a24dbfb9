// Running the real program on a script in a folder of its own, and the script
// lines that drive its menu and prompts the way a user does.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace robust {

namespace fs = std::filesystem;

inline fs::path source_dir() {
#ifdef RIBPAINT_SOURCE_DIR
  return RIBPAINT_SOURCE_DIR;
#else
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
#endif
}

inline std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// A fresh copy of the program's run folder (icons and start-up picture).
inline fs::path make_run_dir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("ribrobust-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
#ifdef RIBPAINT_RUN_DIR
  fs::copy(RIBPAINT_RUN_DIR, dir, fs::copy_options::recursive);
#endif
  return dir;
}

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error (sanitizer reports land here)
};

// Runs the program in `dir` on `script`; a run that takes longer than
// `timeout_s` is stopped (exit code 124).
inline RunResult run_program(const fs::path& dir, const std::string& script, int timeout_s = 600) {
  RunResult r;
#ifdef RIBPAINT_BINARY
  spit(dir / "run.script", script);
  std::string cmd = "cd '" + dir.string() + "' && timeout " + std::to_string(timeout_s) + " '" +
                    RIBPAINT_BINARY + "' --script run.script >run.out 2>run.err";
  int status = std::system(cmd.c_str());
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto text = [&](const char* name) {
    std::vector<uint8_t> b = slurp(dir / name);
    return std::string(b.begin(), b.end());
  };
  r.out = text("run.out");
  r.err = text("run.err");
#endif
  return r;
}

// Script lines. The menu entry is chosen with a press held over the title
// (after a command the first poll of that press counts as choosing the title
// and the list opens again on the next), then a press on the entry.
inline std::string menu(int entry) {
  return "move 50 57\ndown left\nwait 2\nup left\nmove 50 " + std::to_string(57 + 14 * entry) +
         "\ndown left\nup left\n";
}
// Answers an open prompt with `text` and OK, from a spot off its buttons.
inline std::string answer(const std::string& text) {
  return "move 10 20\n" + (text.empty() ? std::string() : "type " + text + "\n") + "key enter\n";
}
// Cancels any open prompt; does nothing when none is open.
inline std::string flush() { return "move 10 20\nkey tab\nkey enter\n"; }
// Chooses tool `i` of the tool panel (after a poll off every icon, so the
// click always chooses).
inline std::string tool(int i) {
  int row = i / 2, col = i % 2;
  return "move 35 200\nmove " + std::to_string(19 + 33 * col) + " " +
         std::to_string(195 + 34 * row) + "\ndown left\nup left\n";
}
inline std::string colour(int c) {
  return "move " + std::to_string(67 + 32 * c) + " 451\ndown left\nup left\n";
}
inline std::string drag(int x0, int y0, int x1, int y1) {
  return "move " + std::to_string(x0) + " " + std::to_string(y0) + "\ndown left\nmove " +
         std::to_string(x1) + " " + std::to_string(y1) + "\nup left\nmove " + std::to_string(x1) +
         " " + std::to_string(y1) + "\n";
}

constexpr int kLoadBmp = 2, kLoadRib = 3, kSaveBmp = 4, kSaveRib = 5, kDrawIcon = 7;

inline bool sanitizer_report(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos;
}

}  // namespace robust
