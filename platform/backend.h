// The input and presentation side of the platform, shared by the SDL window and
// the headless script player.
#pragma once

namespace platform {

// Reads the command line (--script, --screenshot, --scale, --fullscreen, --help,
// --version). Prints usage and exits 2 on a bad option; exits 2 on a bad script.
void configure(int argc, char** argv);

// One poll of input: the program calls it at the start of every message poll.
// The script player advances one step here; the window presents the screen if
// it changed and moves queued input into the keyboard and mouse state.
void poll_input();

}  // namespace platform
