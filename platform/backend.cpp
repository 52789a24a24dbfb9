// Dispatch between the backends: the in-memory screen of the unit tests, the
// headless script player and the SDL window.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/input_backends.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "platform/script_player.h"

namespace platform {
namespace {

bool g_screenshot_written = false;

[[noreturn]] void end_of_script() {
  write_requested_screenshot();
  std::fflush(stdout);
  std::fprintf(stderr, "script ended before the program quit\n");
  std::fflush(stderr);
  std::exit(3);
}

}  // namespace

Options& options() {
  static Options o;
  return o;
}

void write_requested_screenshot() {
  const std::string& path = options().screenshot_path;
  if (path.empty() || g_screenshot_written) return;
  g_screenshot_written = true;
  std::string error;
  if (!write_screen_png(path.c_str(), &error))
    std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), error.c_str());
}

void poll_input() {
  if (script::loaded()) {
    if (!script::advance() && options().backend == BackendKind::kScript) end_of_script();
    return;
  }
  if (options().backend == BackendKind::kWindow && sdl_is_open()) sdl_poll();
}

bool play_script_text(const char* text, std::string* error) {
  std::vector<script::Step> steps;
  script::ParseError err;
  if (!script::parse(text ? text : "", &steps, &err)) {
    if (error) *error = "line " + std::to_string(err.line) + ": " + err.message;
    return false;
  }
  input::reset();
  script::load(std::move(steps));
  return true;
}

long script_steps_left() { return script::loaded() ? script::steps_left() : 0; }

bool backend_can_wait_for_key() {
  if (script::loaded())
    return options().backend == BackendKind::kScript || script::steps_left() > 0;
  return options().backend == BackendKind::kWindow && sdl_is_open();
}

bool backend_open(const char** error_message) {
  if (error_message) *error_message = nullptr;
  if (options().backend != BackendKind::kWindow) return true;
  return sdl_open(error_message);
}

void backend_close() {
  write_requested_screenshot();
  if (options().backend == BackendKind::kWindow) sdl_close();
}

}  // namespace platform
