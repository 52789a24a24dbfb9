// Where the program keeps files of its own between runs: the folder ribpaint
// under $XDG_STATE_HOME, or under ~/.local/state when that is not set.
#pragma once
#include <string>

namespace platform {

// The path of `name` in the program's state folder, creating the folders on
// the way (only the user may enter the ones made here). Empty when no folder
// can be named (neither variable set) or made; then *error says why.
std::string state_file_path(const char* name, std::string* error = nullptr);

// The path of `name` in the state folder when a regular file is there, for
// reading a file kept earlier; empty otherwise. Creates nothing. *looked_at,
// when given, receives the path looked at (empty when none can be named).
std::string existing_state_file(const char* name, std::string* looked_at = nullptr);

}  // namespace platform
