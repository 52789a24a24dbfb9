// Internal to the platform: the command-line choices the backends read.
#pragma once
#include <string>

namespace platform {

struct Options {
  std::string script_path;      // --script
  std::string screenshot_path;  // --screenshot
  int scale = 0;                // --scale, 0 for the largest that fits
  bool fullscreen = false;      // --fullscreen
  bool recover = false;         // --recover
};

Options& options();

// Writes the --screenshot file, if one was asked for, once per run.
void write_requested_screenshot();

}  // namespace platform
