// Scratch files: files the program writes for its own use and removes again.
// Each one is remembered by its full path and by the file itself, so that a
// change of folder does not matter, and a file put in its place later (a
// picture the user saved under the same name) is never removed.
#pragma once

namespace platform {

// True when anything at all is at `name` (a file, a folder, a link).
bool name_taken(const char* name);

// Remembers the plain file now at `name` as one the program made.
void remember_scratch_file(const char* name);

// Removes every remembered file that is still the very file the program made,
// and forgets them all.
void remove_scratch_files();

}  // namespace platform
