// The input and presentation side of the platform, shared by the SDL window and
// the headless script player.
#pragma once
#include <string>

namespace platform {

// Reads the command line (FILE, --script, --screenshot, --scale, --fullscreen, --help,
// --version). Prints usage and exits 2 on a bad option; exits 2 on a bad script.
void configure(int argc, char** argv);

// The FILE named on the command line, or "" when there was none.
const std::string& file_to_open();

// One poll of input: the program calls it at the start of every message poll.
// The script player advances one step here; the window presents the screen if
// it changed and moves queued input into the keyboard and mouse state.
void poll_input();

// In-process script play, for tests: the same command language as --script.
// Returns false and fills *error ("line N: ...") on a bad line. When the script
// is used up, polls change nothing more (no exit, unlike --script).
bool play_script_text(const char* text, std::string* error = nullptr);
long script_steps_left();

// Called by initgraph and closegraph. backend_open returns false with a message
// when no display can be had; with no backend configured (unit tests) the screen
// lives in memory only and backend_open succeeds.
bool backend_open(const char** error_message);
void backend_close();

}  // namespace platform
