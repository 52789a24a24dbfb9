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
StepSource g_source = nullptr;

// True when a step is in hand at g_next, asking the source for more first
// when the ones in hand are used up.
bool have_step() {
  while (g_next >= g_steps.size()) {
    if (g_source == nullptr) return false;
    g_steps.clear();
    g_next = 0;
    if (!g_source(&g_steps)) {
      g_source = nullptr;
      return false;
    }
  }
  return true;
}

bool takes_no_step(StepKind kind) { return kind == StepKind::kShot || kind == StepKind::kView; }

// The pictures due before the next step: the screen for `shot`, the view for
// `view`.
void take_shots() {
  while (have_step() && takes_no_step(g_steps[g_next].kind)) {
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
  g_source = nullptr;
}

void load_source(StepSource next) {
  load({});
  g_source = next;
  // The first steps are read at once, so a source that is bad from its first
  // line ends the program before it starts.
  have_step();
}

bool loaded() { return g_loaded; }

bool advance() {
  take_shots();
  if (!have_step()) return false;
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
