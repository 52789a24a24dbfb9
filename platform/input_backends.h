// Internal to the platform: the command-line choices and the entry points of the
// two backends that backend.cpp dispatches to.
#pragma once
#include <string>

namespace platform {

enum class BackendKind {
  kMemory,  // no backend: unit tests, the screen lives in memory only
  kScript,  // the headless script player
  kWindow,  // the SDL window
};

struct Options {
  BackendKind backend = BackendKind::kMemory;
  std::string script_path;      // --script
  std::string screenshot_path;  // --screenshot
  int scale = 0;                // --scale, 0 for the largest that fits
  bool fullscreen = false;      // --fullscreen
  std::string file_to_open;     // the FILE argument
};

Options& options();

// Writes the --screenshot file, if one was asked for, once per run.
void write_requested_screenshot();

// The SDL window.
bool sdl_open(const char** error_message);
void sdl_poll();
void sdl_close();
bool sdl_is_open();
// Shows the screen at once, without waiting for a change or the frame time
// (for the benchmarks of the present path).
void sdl_present_now();

// Translates a key press that produces no text into the codes the program reads:
// writes 1 or 2 codes (an extended key is 0 and its scan code) and returns their
// number, or 0 when the key means nothing to the program. `ctrl` is true while a
// Control key is held.
int key_codes_for(int sdl_keycode, bool ctrl, int out[2]);

// True when the backend keeps the keyboard fed, so getch may wait for a key.
bool backend_can_wait_for_key();

}  // namespace platform
