// Saving a file without ever losing the old one: save_open gives a stream on a
// new file in the same folder as `path`; save_close finishes it and, only when
// everything was written and closed without error, puts it in place of `path`.
// Anything at `path` that is not a regular file (a device, a pipe) is written in
// place instead. A symbolic link is followed to its target.
#pragma once
#include <cstdio>

FILE* save_open(const char* path);  // null when the file cannot be created
int save_close(FILE* fp);           // 1 when the file was saved, 0 on any failure

namespace platform {
// Test seam: the next save streams fail once this many bytes were written
// (negative: never fail).
void set_save_failure_after(long bytes);

// Called with the file's path after every save that succeeded, so a backend can
// pass the new file on (the browser page offers it as a download). One
// listener at a time; null for none.
void set_saved_file_listener(void (*listener)(const char* path));
}  // namespace platform
