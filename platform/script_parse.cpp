#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/input.h"
#include "platform/script.h"

namespace platform::script {
namespace {

struct NamedKey {
  const char* name;
  int code;
  bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", 13, false}, {"return", 13, false},   {"esc", 27, false},   {"escape", 27, false},
    {"tab", 9, false},    {"backspace", 8, false}, {"space", 32, false}, {"delete", 83, true},
    {"del", 83, true},    {"insert", 82, true},    {"ins", 82, true},    {"left", 75, true},
    {"right", 77, true},  {"up", 72, true},        {"down", 80, true},   {"home", 71, true},
    {"end", 79, true},    {"pgup", 73, true},      {"pgdn", 81, true},   {"f1", 59, true},
    {"f2", 60, true},     {"f3", 61, true},        {"f4", 62, true},     {"f5", 63, true},
    {"f6", 64, true},     {"f7", 65, true},        {"f8", 66, true},     {"f9", 67, true},
    {"f10", 68, true},
};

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

int button_from_name(const std::string& s, bool allow_middle) {
  if (s == "left") return input::kLeft;
  if (s == "right") return input::kRight;
  if (allow_middle && s == "middle") return input::kMiddle;
  return 0;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int key_from_name(const std::string& name, int out[2]) {
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    if (c < 33 || c > 126) return 0;
    out[0] = c;
    return 1;
  }
  std::string n = lower(name);
  for (const NamedKey& k : kNamedKeys) {
    if (n == k.name) {
      if (k.extended) {
        out[0] = 0;
        out[1] = k.code;
        return 2;
      }
      out[0] = k.code;
      return 1;
    }
  }
  long code;
  if (parse_number(name, 1, 255, &code)) {
    out[0] = static_cast<int>(code);
    return 1;
  }
  return 0;
}

long count_steps(const std::vector<Step>& steps) {
  long n = 0;
  for (const Step& s : steps) {
    if (s.kind == StepKind::kShot) continue;
    n += s.kind == StepKind::kWait ? s.count : 1;
  }
  return n;
}

bool parse(const std::string& text, std::vector<Step>* steps, ParseError* error) {
  std::vector<Step> out;
  int line_no = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& message) {
    if (error) *error = {line_no, message};
    return false;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) return fail("NUL character in line");

    size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;

    size_t cmd_end = first;
    while (cmd_end < line.size() && !is_blank(line[cmd_end])) ++cmd_end;
    std::string cmd = line.substr(first, cmd_end - first);
    Step step;
    step.line = line_no;

    if (cmd == "type") {
      // The text is the rest of the line after one blank, blanks included.
      if (cmd_end + 1 >= line.size()) return fail("type needs text");
      std::string typed = line.substr(cmd_end + 1);
      for (char ch : typed) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126) return fail("type takes printable ASCII characters only");
        step.kind = StepKind::kKey;
        step.codes[0] = c;
        step.ncodes = 1;
        out.push_back(step);
      }
      continue;
    }

    std::vector<std::string> args = split_words(line.substr(cmd_end));
    drop_comment(&args, cmd == "key" ? 1 : 0);

    if (cmd == "move" || cmd == "click") {
      size_t max_args = cmd == "click" ? 3 : 2;
      if (args.size() < 2 || args.size() > max_args)
        return fail(cmd == "click" ? "usage: click X Y [left|right]" : "usage: move X Y");
      long x, y;
      if (!parse_number(args[0], 0, 639, &x)) return fail("X must be a whole number from 0 to 639");
      if (!parse_number(args[1], 0, 479, &y)) return fail("Y must be a whole number from 0 to 479");
      step.kind = StepKind::kMove;
      step.x = static_cast<int>(x);
      step.y = static_cast<int>(y);
      out.push_back(step);
      if (cmd == "click") {
        int b = input::kLeft;
        if (args.size() == 3 && !(b = button_from_name(args[2], false)))
          return fail("click takes the button left or right");
        step.kind = StepKind::kDown;
        step.buttons = b;
        out.push_back(step);
        step.kind = StepKind::kUp;
        out.push_back(step);
      }
    } else if (cmd == "down" || cmd == "up") {
      if (args.size() > 1) return fail("usage: " + cmd + " [left|right|middle]");
      int b = cmd == "down" ? input::kLeft : input::kLeft | input::kRight | input::kMiddle;
      if (args.size() == 1 && !(b = button_from_name(args[0], true)))
        return fail(cmd + " takes the button left, right or middle");
      step.kind = cmd == "down" ? StepKind::kDown : StepKind::kUp;
      step.buttons = b;
      out.push_back(step);
    } else if (cmd == "key") {
      if (args.size() != 1) return fail("usage: key K");
      step.kind = StepKind::kKey;
      step.ncodes = key_from_name(args[0], step.codes);
      if (step.ncodes == 0) return fail("unknown key '" + args[0] + "'");
      out.push_back(step);
    } else if (cmd == "wait") {
      long n;
      if (args.size() != 1 || !parse_number(args[0], 0, 1000000000L, &n))
        return fail("usage: wait N, N a whole number of steps");
      if (n == 0) continue;
      step.kind = StepKind::kWait;
      step.count = n;
      out.push_back(step);
    } else if (cmd == "shot") {
      if (args.size() != 1) return fail("usage: shot FILE.png");
      step.kind = StepKind::kShot;
      step.file = args[0];
      out.push_back(step);
    } else {
      return fail("unknown command '" + cmd + "'");
    }
  }
  *steps = std::move(out);
  return true;
}

}  // namespace platform::script
