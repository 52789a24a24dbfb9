// The input script language of the headless player: one command per line,
// turned into a list of steps. The parser has no side effects, so it can be
// fed anything (the fuzzer does).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform::script {

enum class StepKind {
  kMove,  // pointer to (x, y)
  kDown,  // press the buttons in `buttons`
  kUp,    // release the buttons in `buttons`
  kKey,   // queue `codes` (one code, or 0 and a scan code)
  kWait,  // `count` steps with no change
  kShot,  // write a screenshot to `file`; takes no step
  kView,  // write the view, as the window shows it, to `file`; takes no step
};

struct Step {
  StepKind kind = StepKind::kWait;
  int line = 0;  // 1-based line of the script it came from
  int x = 0, y = 0;
  int buttons = 0;
  int codes[2] = {0, 0};
  int ncodes = 0;
  long count = 1;
  std::string file;
};

// In Step::buttons of `down` and `up`: the Shift key, held from `down shift`
// until `up shift`.
constexpr int kShiftKey = 8;

// The longest line a script may have, without its end of line.
constexpr size_t kMaxLineBytes = 64 * 1024;

struct ParseError {
  int line = 0;
  std::string message;
};

// Parses a whole script. On success fills *steps and returns true; on the first
// bad line returns false with its line number and what is wrong.
bool parse(const std::string& text, std::vector<Step>* steps, ParseError* error);

// Parses one line (without its LF; a CR before it is dropped) numbered
// `line_no`, appending its steps to *steps; false with *error on a bad line.
// A script read as it is played goes through here line by line.
bool parse_line(std::string line, int line_no, std::vector<Step>* steps, ParseError* error);

// The key argument of `key`: a single character, a name (ctrl+a to ctrl+z among
// them) or a decimal code.
// Returns the number of codes written to out (1 or 2), 0 when unknown.
int key_from_name(const std::string& name, int out[2]);

// Steps that a list takes when played (a wait counts its steps, a shot none).
long count_steps(const std::vector<Step>& steps);

}  // namespace platform::script
