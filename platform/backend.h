// The input and presentation side of the platform. One backend, chosen once at
// start-up, opens what the picture is shown on, feeds the keyboard and mouse
// state at every poll and shows the screen: the in-memory screen of the unit
// tests, the headless script player or the SDL window.
#pragma once
#include <string>

namespace platform {

// What a backend does; every entry is always set. The instances live under
// platform/backends/, one folder each.
struct Backend {
  const char* name;
  // At initgraph: false, with a message, when nothing can be shown on.
  bool (*open)(const char** error_message);
  // At the start of every message poll: takes the next input into view.
  void (*poll)();
  // Shows the screen at once, changed or not.
  void (*present)();
  // At closegraph.
  void (*close)();
  // True while a key can still arrive, so getch may wait for one.
  bool (*can_wait_for_key)();
};

// The backend in use: the memory one until configure or use_backend chooses.
const Backend& current_backend();
void use_backend(const Backend& backend);

// Reads the command line (FILE, --script, --screenshot, --scale, --fullscreen,
// --recover, --help, --version) and chooses the backend. Prints usage and exits
// 2 on a bad option; exits 2 on a bad script.
void configure(int argc, char** argv);

// The FILE named on the command line, or "" when there was none.
const std::string& file_to_open();

// True when the command line asked to start with the recovered work (--recover).
bool recover_requested();

// True when the --screenshot file could not be written: the run then ends
// with exit code 1, whatever the program returned.
bool requested_screenshot_failed();

// One poll of input: the program calls it at the start of every message poll.
void poll_input();

// True while the backend can still deliver a key, so getch may wait for one.
bool backend_can_wait_for_key();

// In-process script play, for tests: the same command language as --script.
// Returns false and fills *error ("line N: ...") on a bad line. When the script
// is used up, polls change nothing more (no exit, unlike --script).
bool play_script_text(const char* text, std::string* error = nullptr);
long script_steps_left();

// Called by initgraph and closegraph. backend_open returns false with a message
// when no display can be had; the memory backend always succeeds.
bool backend_open(const char** error_message);
void backend_close();

}  // namespace platform
