// Internal to the platform: the command-line choices the backends read.
#pragma once
#include <string>

namespace platform {

struct Options {
  std::string script_path;      // --script
  std::string screenshot_path;  // --screenshot
  int scale = 0;                // --scale, 0 for the largest that fits
  bool fullscreen = false;      // --fullscreen
  std::string file_to_open;     // the FILE argument
  bool recover = false;         // --recover
};

Options& options();

// Writes the --screenshot file, if one was asked for, once per run. False
// (with a message on standard error) when it could not be written.
bool write_requested_screenshot();

}  // namespace platform
