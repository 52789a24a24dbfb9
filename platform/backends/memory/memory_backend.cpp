// The backend of the unit tests: the screen lives in memory and is shown
// nowhere; a script given to play_script_text feeds the input, and once it is
// used up polls change nothing.
#include "platform/backends/backends.h"
#include "platform/script_player.h"

namespace platform {
namespace {

bool open(const char**) { return true; }
void nothing() {}

void poll() {
  if (script::loaded()) script::advance();
}

bool can_wait_for_key() { return script::loaded() && script::steps_left() > 0; }

}  // namespace

const Backend memory_backend = {"memory", open, poll, nothing, nothing, can_wait_for_key};

}  // namespace platform
