// The one backend in use, and the calls the rest of the platform makes on it.
#include "platform/backend.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/screenshot.h"
#include "platform/script_player.h"

namespace platform {
namespace {

const Backend* g_backend = &memory_backend;
bool g_screenshot_written = false;
bool g_screenshot_failed = false;

}  // namespace

const Backend& current_backend() { return *g_backend; }
// Only the address is kept, so the backend passed in must outlive its use here.
void use_backend(const Backend& backend) { g_backend = &backend; }

// Built on the first call, so it is ready even for code that runs during static initialisation.
Options& options() {
  static Options o;
  return o;
}

// Writes at most once, and later calls repeat the first outcome. With no path asked for it returns
// true, so true doesn't mean that a file exists.
bool write_requested_screenshot() {
  const std::string& path = options().screenshot_path;
  if (path.empty() || g_screenshot_written) return !g_screenshot_failed;
  // Set before the attempt, so a failed write is not tried again at close.
  g_screenshot_written = true;
  std::string error;
  if (!write_screen_png(path.c_str(), &error)) {
    std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), error.c_str());
    g_screenshot_failed = true;
  }
  return !g_screenshot_failed;
}

bool requested_screenshot_failed() { return g_screenshot_failed; }

void poll_input() { g_backend->poll(); }

bool backend_can_wait_for_key() { return g_backend->can_wait_for_key(); }

bool play_script_text(const char* text, std::string* error) {
  std::vector<script::Step> steps;
  script::ParseError err;
  // The whole text is parsed before anything is replaced, so a bad line leaves the input state and
  // the loaded script as they were. A null text counts as an empty script.
  if (!script::parse(text ? text : "", &steps, &err)) {
    if (error) *error = "line " + std::to_string(err.line) + ": " + err.message;
    return false;
  }
  input::reset();
  script::load(std::move(steps));
  return true;
}

long script_steps_left() { return script::loaded() ? script::steps_left() : 0; }

bool backend_open(const char** error_message) {
  if (error_message) *error_message = nullptr;
  return g_backend->open(error_message);
}

void backend_close() {
  write_requested_screenshot();
  g_backend->close();
}

}  // namespace platform
