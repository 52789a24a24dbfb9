#include "platform/script_player.h"

#include <cstdio>
#include <string>

#include "platform/input.h"
#include "platform/screenshot.h"

namespace platform::script {
namespace {

std::vector<Step> g_steps;
size_t g_next = 0;
long g_waited = 0;  // steps already spent on the wait at g_next
bool g_loaded = false;

void take_shots() {
  while (g_next < g_steps.size() && g_steps[g_next].kind == StepKind::kShot) {
    std::string error;
    const std::string& file = g_steps[g_next].file;
    if (!write_screen_png(file.c_str(), &error))
      std::fprintf(stderr, "cannot write screenshot %s: %s\n", file.c_str(), error.c_str());
    ++g_next;
  }
}

}  // namespace

void load(std::vector<Step> steps) {
  g_steps = std::move(steps);
  g_next = 0;
  g_waited = 0;
  g_loaded = true;
}

bool loaded() { return g_loaded; }

bool advance() {
  take_shots();
  if (g_next >= g_steps.size()) return false;
  const Step& s = g_steps[g_next];
  switch (s.kind) {
    case StepKind::kMove:
      input::set_pointer(s.x, s.y);
      break;
    case StepKind::kDown:
      if (s.buttons & script::kShiftKey) input::set_shift(true);
      input::set_buttons(input::buttons() | (s.buttons & ~script::kShiftKey));
      break;
    case StepKind::kUp:
      if (s.buttons & script::kShiftKey) input::set_shift(false);
      input::set_buttons(input::buttons() & ~s.buttons);
      break;
    case StepKind::kKey:
      if (s.ncodes == 2)
        input::push_extended(s.codes[1]);
      else
        input::push_key(s.codes[0]);
      break;
    case StepKind::kWait:
      if (++g_waited < s.count) return true;
      break;
    case StepKind::kShot:
      break;  // taken above
  }
  g_waited = 0;
  ++g_next;
  return true;
}

long steps_left() {
  long n = 0;
  for (size_t i = g_next; i < g_steps.size(); ++i) {
    const Step& s = g_steps[i];
    if (s.kind == StepKind::kShot) continue;
    n += s.kind == StepKind::kWait ? s.count - (i == g_next ? g_waited : 0) : 1;
  }
  return n;
}

}  // namespace platform::script
