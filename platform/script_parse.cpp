// The script parser: each line is split into its command word and the rest,
// and the command's row in kCommands turns the rest into steps.
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/script.h"

namespace platform::script {
namespace {

struct NamedKey {
  const char* name;
  int code;
  bool extended;  // code is the scan code that follows kExtended
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", key::kEnter, false},      {"return", key::kEnter, false},
    {"esc", key::kEscape, false},       {"escape", key::kEscape, false},
    {"tab", key::kTab, false},          {"backspace", key::kBackspace, false},
    {"space", key::kSpace, false},      {"delete", key::scan::kDelete, true},
    {"del", key::scan::kDelete, true},  {"insert", key::scan::kInsert, true},
    {"ins", key::scan::kInsert, true},  {"left", key::scan::kLeft, true},
    {"right", key::scan::kRight, true}, {"up", key::scan::kUp, true},
    {"down", key::scan::kDown, true},   {"home", key::scan::kHome, true},
    {"end", key::scan::kEnd, true},     {"pgup", key::scan::kPgUp, true},
    {"pgdn", key::scan::kPgDn, true},   {"f1", key::scan::kF1, true},
    {"f2", key::scan::kF1 + 1, true},   {"f3", key::scan::kF1 + 2, true},
    {"f4", key::scan::kF1 + 3, true},   {"f5", key::scan::kF1 + 4, true},
    {"f6", key::scan::kF1 + 5, true},   {"f7", key::scan::kF1 + 6, true},
    {"f8", key::scan::kF1 + 7, true},   {"f9", key::scan::kF1 + 8, true},
    {"f10", key::scan::kF10, true},
};

// The prefixes of a Control key's name: ctrl+a to ctrl+z, and the same with
// Shift, ctrl+shift+a to ctrl+shift+z.
constexpr const char kCtrlPrefix[] = "ctrl+";
constexpr const char kCtrlShiftPrefix[] = "ctrl+shift+";

// The letter after `prefix` when the name is the prefix and one letter a-z.
bool letter_after(const std::string& n, const char* prefix, size_t prefix_size) {
  return n.size() == prefix_size + 1 && n.compare(0, prefix_size, prefix) == 0 &&
         n[prefix_size] >= 'a' && n[prefix_size] <= 'z';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Drops a trailing comment: a word that starts with '#' and everything after it.
// `keep_first` protects that many leading words (the key argument may be '#').
void drop_comment(std::vector<std::string>* words, size_t keep_first) {
  for (size_t i = keep_first; i < words->size(); ++i) {
    if ((*words)[i][0] == '#') {
      words->resize(i);
      return;
    }
  }
}

bool parse_number(const std::string& s, long lo, long hi, long* out) {
  if (s.empty() || s.size() > 12) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

int button_from_name(const std::string& s) {
  if (s == "left") return input::kLeft;
  if (s == "right") return input::kRight;
  if (s == "middle") return input::kMiddle;
  return 0;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int one_code(int code, int out[2]) {
  out[0] = code;
  return 1;
}

// What a command's row gets: the line after the command word, that text split
// into words with any trailing comment dropped, the step to fill in (its line
// already set) and the list to append to. A row returns an empty string when
// the line is good, or what is wrong with it.
struct Args {
  const std::string& rest;
  const std::vector<std::string>& words;
  Step step;
  std::vector<Step>& out;
};
using CommandParser = std::string (*)(Args&);

std::string parse_point(Args& a, const char* usage, size_t max_words) {
  if (a.words.size() < 2 || a.words.size() > max_words) return usage;
  long x, y;
  if (!parse_number(a.words[0], 0, 639, &x)) return "X must be a whole number from 0 to 639";
  if (!parse_number(a.words[1], 0, 479, &y)) return "Y must be a whole number from 0 to 479";
  a.step.kind = StepKind::kMove;
  a.step.x = static_cast<int>(x);
  a.step.y = static_cast<int>(y);
  a.out.push_back(a.step);
  return "";
}

std::string parse_move(Args& a) { return parse_point(a, "usage: move X Y", 2); }

std::string parse_click(Args& a) {
  std::string wrong = parse_point(a, "usage: click X Y [left|right|middle]", 3);
  if (!wrong.empty()) return wrong;
  int b = input::kLeft;
  if (a.words.size() == 3 && !(b = button_from_name(a.words[2])))
    return "click takes the button left, right or middle";
  a.step.buttons = b;
  a.step.kind = StepKind::kDown;
  a.out.push_back(a.step);
  a.step.kind = StepKind::kUp;
  a.out.push_back(a.step);
  return "";
}

// `down` and `up` also take the Shift key, held like a button.
std::string parse_button(Args& a, const std::string& cmd, StepKind kind, int unnamed) {
  if (a.words.size() > 1) return "usage: " + cmd + " [left|right|middle|shift]";
  int b = unnamed;
  if (a.words.size() == 1 && a.words[0] == "shift")
    b = kShiftKey;
  else if (a.words.size() == 1 && !(b = button_from_name(a.words[0])))
    return cmd + " takes the button left, right or middle, or shift";
  a.step.kind = kind;
  a.step.buttons = b;
  a.out.push_back(a.step);
  return "";
}

std::string parse_down(Args& a) { return parse_button(a, "down", StepKind::kDown, input::kLeft); }

std::string parse_up(Args& a) {
  return parse_button(a, "up", StepKind::kUp, input::kLeft | input::kRight | input::kMiddle);
}

std::string parse_key(Args& a) {
  if (a.words.size() != 1) return "usage: key K";
  a.step.kind = StepKind::kKey;
  a.step.ncodes = key_from_name(a.words[0], a.step.codes);
  if (a.step.ncodes == 0) return "unknown key '" + a.words[0] + "'";
  a.out.push_back(a.step);
  return "";
}

// The text is the rest of the line after one blank, blanks and '#' included.
std::string parse_type(Args& a) {
  if (a.rest.size() < 2) return "type needs text";
  for (char ch : a.rest.substr(1)) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < key::kFirstPrintable || c > key::kLastPrintable)
      return "type takes printable ASCII characters only";
    a.step.kind = StepKind::kKey;
    a.step.codes[0] = c;
    a.step.ncodes = 1;
    a.out.push_back(a.step);
  }
  return "";
}

std::string parse_wait(Args& a) {
  long n;
  if (a.words.size() != 1 || !parse_number(a.words[0], 0, 1000000000L, &n))
    return "usage: wait N, N a whole number of steps";
  if (n == 0) return "";
  a.step.kind = StepKind::kWait;
  a.step.count = n;
  a.out.push_back(a.step);
  return "";
}

std::string parse_picture(Args& a, const char* command, StepKind kind) {
  if (a.words.size() != 1) return std::string("usage: ") + command + " FILE.png";
  a.step.kind = kind;
  a.step.file = a.words[0];
  a.out.push_back(a.step);
  return "";
}

std::string parse_shot(Args& a) { return parse_picture(a, "shot", StepKind::kShot); }
std::string parse_view(Args& a) { return parse_picture(a, "view", StepKind::kView); }

struct Command {
  const char* name;
  CommandParser parse;
  size_t words_before_comment;  // leading words that may start with '#'
};

constexpr Command kCommands[] = {
    {"move", parse_move, 0}, {"click", parse_click, 0}, {"down", parse_down, 0},
    {"up", parse_up, 0},     {"key", parse_key, 1},     {"type", parse_type, 0},
    {"wait", parse_wait, 0}, {"shot", parse_shot, 0},   {"view", parse_view, 0},
};

const Command* find_command(const std::string& name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// One line without its end of line: empty when it is good (steps appended to
// out), or what is wrong with it.
std::string wrong_in_line(const std::string& line, int line_no, std::vector<Step>& out) {
  if (line.size() > kMaxLineBytes)
    return "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
  if (line.find('\0') != std::string::npos) return "NUL character in line";
  size_t first = 0;
  while (first < line.size() && is_blank(line[first])) ++first;
  if (first == line.size() || line[first] == '#') return "";
  size_t cmd_end = first;
  while (cmd_end < line.size() && !is_blank(line[cmd_end])) ++cmd_end;
  const std::string cmd = line.substr(first, cmd_end - first);
  const Command* command = find_command(cmd);
  if (!command) return "unknown command '" + cmd + "'";
  const std::string rest = line.substr(cmd_end);
  std::vector<std::string> words = split_words(rest);
  drop_comment(&words, command->words_before_comment);
  Step step;
  step.line = line_no;
  Args args{rest, words, step, out};
  return command->parse(args);
}

}  // namespace

int key_from_name(const std::string& name, int out[2]) {
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    if (c <= key::kSpace || c > key::kLastPrintable) return 0;
    return one_code(c, out);
  }
  const std::string n = lower(name);
  for (const NamedKey& k : kNamedKeys) {
    if (n != k.name) continue;
    if (!k.extended) return one_code(k.code, out);
    out[0] = key::kExtended;
    out[1] = k.code;
    return 2;
  }
  const size_t prefix = sizeof kCtrlPrefix - 1;
  if (letter_after(n, kCtrlPrefix, prefix)) return one_code(key::ctrl(n[prefix]), out);
  const size_t shift_prefix = sizeof kCtrlShiftPrefix - 1;
  if (letter_after(n, kCtrlShiftPrefix, shift_prefix))
    return one_code(key::ctrl_shift(n[shift_prefix]), out);
  long code;
  if (parse_number(name, 1, 255, &code)) return one_code(static_cast<int>(code), out);
  return 0;
}

long count_steps(const std::vector<Step>& steps) {
  long n = 0;
  for (const Step& s : steps) {
    if (s.kind == StepKind::kShot || s.kind == StepKind::kView) continue;
    n += s.kind == StepKind::kWait ? s.count : 1;
  }
  return n;
}

bool parse_line(std::string line, int line_no, std::vector<Step>* steps, ParseError* error) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string wrong = wrong_in_line(line, line_no, *steps);
  if (wrong.empty()) return true;
  if (error) *error = {line_no, wrong};
  return false;
}

bool parse(const std::string& text, std::vector<Step>* steps, ParseError* error) {
  std::vector<Step> out;
  int line_no = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!parse_line(std::move(line), ++line_no, &out, error)) return false;
  }
  *steps = std::move(out);
  return true;
}

}  // namespace platform::script
