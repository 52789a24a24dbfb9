// The main program: start-up checks, the working screen, the event loop and
// shutdown. ribpaint_main() is what main() runs once the platform is configured.
#pragma once
#include <string>

// Runs the program; a non-empty `file_to_open` is loaded into the working
// canvas once it is shown, as the File menu would load it.
int ribpaint_main(const std::string& file_to_open = "");
