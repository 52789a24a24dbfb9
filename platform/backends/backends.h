// Internal to the platform: the backends there are, for the start-up code that
// chooses one.
#pragma once
#include <string>

#include "platform/backend.h"

namespace platform {

// The screen lives in memory only; input comes from play_script_text, if any.
extern const Backend memory_backend;
// The headless player of --script: the process ends when the script runs out.
extern const Backend script_backend;
// The SDL window.
extern const Backend window_backend;
// The browser page (the browser build only).
extern const Backend web_backend;

// The backend that shows the program to a person when no script is given: the
// window in the native build, the page in the browser build. Each build links
// the one folder that defines it.
const Backend& display_backend();

// Reads and parses the script for the script backend; on an unreadable file or
// a bad line prints what is wrong and exits 2.
void load_script_file(const std::string& path);

}  // namespace platform
