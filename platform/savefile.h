// Saving a file without ever losing the old one: save_open gives a stream on a
// new file in the same folder as `path`; save_close finishes it and, only when
// everything was written and closed without error, puts it in place of `path`.
// Anything at `path` that is not a regular file (a device, a pipe) is written in
// place instead. A symbolic link is followed to its target (unless new files
// only are asked for, see platform::NewFilesOnly).
//
// A save holds a lock on its temporary file while it writes it. A temporary
// file left by a save that was killed (no lock on it) is removed by the next
// save of the same name; one that another running save holds stays, so two
// programs saving the same name both succeed. A save ended by SIGTERM, SIGHUP
// or SIGINT removes its own (platform/signals.h).
#pragma once
#include <cstddef>
#include <cstdio>
#include <vector>

FILE* save_open(const char* path);  // null when the file cannot be created (errno set)
// 1 when the file was saved, 0 on any failure, with errno its first cause.
int save_close(FILE* fp);
// Gives up a save: a temporary file goes, the old file stays as it was.
void save_discard(FILE* fp);

// What became of a picture save: saved, or the step that failed and the errno
// it left, for the caller to tell the user.
struct SaveResult {
  enum class Kind {
    Saved,
    NotOpened,   // the file could not be made, or no memory to begin: nothing was touched
    NotWritten,  // a write, a buffer or the closing failed: the old file stays as it was
  };
  Kind kind = Kind::Saved;
  int error = 0;  // errno of the failure; 0 when saved
  bool saved() const { return kind == Kind::Saved; }
};

// How the picture writers end: with everything `written` the save is closed,
// otherwise given up.
SaveResult save_finish(FILE* fp, bool written);
// A save that failed in the step `kind`, with errno as that step left it.
SaveResult save_failed(SaveResult::Kind kind);

// Opens a regular file for reading and tells its size. Pipes, devices and
// folders are refused (null, errno set) without waiting for a writer.
FILE* read_open(const char* path, long* size);
// The same, but the whole file is first read into `bytes` with one read and
// the stream reads from there: for readers that take a file in many small
// records. `bytes` must outlive the stream.
FILE* read_open_in_memory(const char* path, long* size, std::vector<unsigned char>& bytes);

// A zeroed buffer for the writers (delete[] it), null (errno ENOMEM) when there
// is no memory.
unsigned char* save_buffer(size_t size);

namespace platform {
// Test seam: the next save streams fail once this many bytes were written
// (negative: never fail).
void set_save_failure_after(long bytes);
// Test seam: save_buffer gives this many buffers, then fails (negative: never).
void set_save_buffer_failure_after(long buffers);

// While one lives, save_open makes new files only: the name is never followed
// as a link, nothing already there (a file, a link, a device) is replaced or
// written through, and the file keeps the private mode 0600. A save whose name
// is taken, also by one that appears while it is written, fails (errno
// EEXIST).
class NewFilesOnly {
 public:
  NewFilesOnly();
  ~NewFilesOnly();
  NewFilesOnly(const NewFilesOnly&) = delete;
  NewFilesOnly& operator=(const NewFilesOnly&) = delete;

 private:
  bool outer_;
};

// Called with the file's path after every save that succeeded, so a backend can
// pass the new file on (the browser page offers it as a download). One
// listener at a time; null for none.
void set_saved_file_listener(void (*listener)(const char* path));
}  // namespace platform
