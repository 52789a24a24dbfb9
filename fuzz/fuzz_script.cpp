// Fuzzes the script parser, and plays what it accepts: a parse either fails on
// a line of the input with a message, or gives steps that are each well formed,
// and the player then takes exactly as many steps as count_steps says.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/script_player.h"

namespace {

[[noreturn]] void fail(const char* what, int line) {
  fprintf(stderr, "script fuzz: %s (line %d)\n", what, line);
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::script;
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';

  std::vector<Step> steps;
  ParseError error;
  if (!parse(text, &steps, &error)) {
    if (error.line < 1 || error.line > lines)
      fail("error on a line the input does not have", error.line);
    if (error.message.empty()) fail("error without a message", error.line);
    return 0;
  }
  int last_line = 0;
  for (const Step& s : steps) {
    if (s.line < last_line || s.line > lines) fail("step out of line order", s.line);
    last_line = s.line;
    switch (s.kind) {
      case StepKind::kMove:
        if (s.x < 0 || s.x >= platform::kScreenWidth || s.y < 0 || s.y >= platform::kScreenHeight)
          fail("pointer off the screen", s.line);
        break;
      case StepKind::kDown:
      case StepKind::kUp:
        if (s.buttons == 0 || (s.buttons & ~7) != 0) fail("no button or an unknown one", s.line);
        break;
      case StepKind::kKey:
        if (s.ncodes < 1 || s.ncodes > 2) fail("key of no codes", s.line);
        for (int i = 0; i < s.ncodes; ++i)
          if (s.codes[i] < 0 || s.codes[i] > 255) fail("key code out of range", s.line);
        break;
      case StepKind::kWait:
        if (s.count < 1) fail("wait of no steps", s.line);
        break;
      case StepKind::kShot:
      case StepKind::kView:
        if (s.file.empty()) fail("picture without a file", s.line);
        break;
    }
  }

  // Play short scripts without their pictures: the player must agree with the
  // parser's count, step for step.
  const long total = count_steps(steps);
  if (total < 0) fail("negative step count", 0);
  if (total > 20000) return 0;
  std::vector<Step> playable;
  for (const Step& s : steps)
    if (s.kind != StepKind::kShot && s.kind != StepKind::kView) playable.push_back(s);
  platform::reset_graphics_for_tests();
  platform::input::reset();
  load(playable);
  long taken = 0;
  while (advance()) {
    if (++taken > total) fail("the player takes more steps than counted", 0);
    while (platform::input::key_waiting()) platform::input::pop_key();
  }
  if (taken != total) fail("the player takes fewer steps than counted", 0);
  if (steps_left() != 0) fail("steps left after the end", 0);
  load({});
  return 0;
}
