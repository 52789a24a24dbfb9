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

bool takes_no_step(StepKind kind) { return kind == StepKind::kShot || kind == StepKind::kView; }

// The pictures due before the next step: the screen for `shot`, the view for
// `view`.
void take_shots() {
  while (g_next < g_steps.size() && takes_no_step(g_steps[g_next].kind)) {
    std::string error;
    const Step& s = g_steps[g_next];
    const bool shot = s.kind == StepKind::kShot;
    const bool ok =
        shot ? write_screen_png(s.file.c_str(), &error) : write_view_png(s.file.c_str(), &error);
    if (!ok)
      std::fprintf(stderr, "cannot write %s %s: %s\n", shot ? "screenshot" : "view", s.file.c_str(),
                   error.c_str());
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
      input::set_buttons(input::buttons() | s.buttons);
      break;
    case StepKind::kUp:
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
    case StepKind::kView:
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
    if (takes_no_step(s.kind)) continue;
    n += s.kind == StepKind::kWait ? s.count - (i == g_next ? g_waited : 0) : 1;
  }
  return n;
}

}  // namespace platform::script
