// Where the program keeps files of its own between runs: the folder ribpaint
// under $XDG_STATE_HOME, or under ~/.local/state when that is not set.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The state folder, made when missing (only the user may enter the folders
// made here). It must be a real folder, not a link, owned by the user; one of
// the user's own that others may enter is closed to them (mode 0700). Empty
// when no folder can be named or made, or the one there is unsafe to write
// into; then *error says why.
std::string state_folder(std::string* error = nullptr);

// The path of `name` in the state folder, as state_folder checks it; empty
// when that is.
std::string state_file_path(const char* name, std::string* error = nullptr);

// The names of the regular files of `folder` (links are left out) that begin
// with `prefix` and end with `suffix`, in no particular order.
std::vector<std::string> files_named(const std::string& folder, const std::string& prefix,
                                     const std::string& suffix);

// True when anything is at `path`, a link leading nowhere included.
bool path_taken(const std::string& path);

}  // namespace platform
