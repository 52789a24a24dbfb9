// Safe saving. A regular file (or a new one) is written to a temporary file
// beside it and renamed over it only after every byte was written, flushed to
// disk and closed without error, so a failed save never truncates the old
// file. Devices and pipes cannot be replaced that way and are written in place.
#include "platform/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "platform/signals.h"

namespace {

long g_fail_after = -1;
void (*g_saved_file_listener)(const char* path) = nullptr;
long g_alloc_fail_after = -1;  // buffers granted before save_buffer fails
bool g_new_files_only = false;

struct Save {
  int fd = -1;
  bool in_place = false;   // a device or a pipe, written directly
  std::string temp_path;   // the file being written, when not in place
  int lock_fd = -1;        // holds the temporary file's lock until it is in place
  std::string final_path;  // where it goes once complete
  bool new_only = false;   // final_path must not exist when it is put there
  long limit = -1;         // the test seam: bytes allowed before writes fail
  long written = 0;
  bool failed = false;  // some write, seek or close went wrong
  int error = 0;        // errno of the first failed write
};

// Marks the save failed, keeping the errno of the first failure.
void write_failed(Save* s, int error) {
  s->failed = true;
  if (s->error == 0) s->error = error;
}

std::map<FILE*, Save*>& open_saves() {
  static std::map<FILE*, Save*> m;
  return m;
}

// A failed write reports the bytes that went out, 0 when none did: the stream
// takes 0 as the error, whereas -1 would make it count backwards over its own
// buffer.
ssize_t cookie_write(void* cookie, const char* buf, size_t size) {
  Save* s = static_cast<Save*>(cookie);
  size_t allowed = size;
  if (s->limit >= 0) {
    long room = s->limit - s->written;
    if (room <= 0) {
      write_failed(s, ENOSPC);
      errno = ENOSPC;
      return 0;
    }
    if (static_cast<size_t>(room) < allowed) allowed = static_cast<size_t>(room);
  }
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = ::write(s->fd, buf + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      write_failed(s, errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  s->written += static_cast<long>(done);
  if (done < size) {
    // Out of room part way: report the part that went out, and the next write
    // fails outright.
    write_failed(s, ENOSPC);
  }
  return static_cast<ssize_t>(done);
}

ssize_t cookie_read(void* cookie, char* buf, size_t size) {
  Save* s = static_cast<Save*>(cookie);
  for (;;) {
    ssize_t n = ::read(s->fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

int cookie_seek(void* cookie, off64_t* offset, int whence) {
  Save* s = static_cast<Save*>(cookie);
  off64_t r = lseek64(s->fd, *offset, whence);
  if (r < 0) return -1;
  *offset = r;
  return 0;
}

int cookie_close(void* cookie) {
  Save* s = static_cast<Save*>(cookie);
  int r = 0;
  if (s->fd >= 0) {
    r = ::close(s->fd);
    s->fd = -1;
  }
  if (r != 0) write_failed(s, errno);
  return r;
}

std::string dir_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links to the file they name (which need not exist yet).
// Returns false for a loop or an unreadable link.
bool resolve_links(const std::string& path, std::string* out) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *out = p;
      return true;
    }
    char target[PATH_MAX];
    ssize_t n = readlink(p.c_str(), target, sizeof target - 1);
    if (n < 0) return false;
    target[n] = '\0';
    if (target[0] == '/')
      p = target;
    else
      p = dir_of(p) + "/" + target;
  }
  errno = ELOOP;
  return false;
}

std::string base_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr size_t kTempSuffixLength = 6;

// Temporary files of a save are ".NAME.saving-" and six characters. A NAME
// near the file system's limit of 255 bytes leaves no room for those marks,
// so its first bytes stand for it there; the lock on a live temporary still
// keeps another save's from being taken for a stale one.
std::string temp_prefix(const std::string& target) {
  constexpr size_t kNameMax = 255;
  constexpr size_t kMarks = 1 + sizeof(".saving-") - 1 + kTempSuffixLength;
  std::string base = base_of(target);
  if (base.size() > kNameMax - kMarks) base.resize(kNameMax - kMarks);
  std::string prefix = ".";  // appended piece by piece: "." + a temporary warns at -O3
  prefix += base;
  prefix += ".saving-";
  return prefix;
}

// A live save holds a lock on its temporary file for as long as it writes
// it, so a temporary file nobody holds is one a killed save left behind.
bool lock_held_elsewhere(int fd) { return flock(fd, LOCK_EX | LOCK_NB) != 0; }

bool same_file(int fd, const std::string& path) {
  struct stat by_fd, by_path;
  return fstat(fd, &by_fd) == 0 && lstat(path.c_str(), &by_path) == 0 &&
         by_fd.st_dev == by_path.st_dev && by_fd.st_ino == by_path.st_ino;
}

// The next save of the same name removes the temporary files killed saves
// left; one that another running save holds stays. Only regular files of
// exactly the pattern are touched.
void remove_stale_temporaries(const std::string& target) {
  const std::string dir = dir_of(target);
  const std::string prefix = temp_prefix(target);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + kTempSuffixLength) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = dir + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // Still holding the lock, so no save can take the file up meanwhile.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !lock_held_elsewhere(fd) &&
        same_file(fd, path))
      unlink(path.c_str());
    ::close(fd);
  }
  closedir(d);
}

// A new temporary file beside the target, locked. Between its making and its
// locking another save may find it unheld and remove it: then it is no longer
// at its name, and another one is made.
int make_locked_temporary(const std::string& target, std::string* path) {
  constexpr int kTries = 8;
  for (int i = 0; i < kTries; ++i) {
    std::string buf = dir_of(target) + "/" + temp_prefix(target) + "XXXXXX";
    const int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (!lock_held_elsewhere(fd) && same_file(fd, buf)) {
      *path = buf;
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

FILE* wrap(Save* s) {
  s->limit = g_fail_after;
  cookie_io_functions_t io{cookie_read, cookie_write, cookie_seek, cookie_close};
  FILE* fp = fopencookie(s, "wb", io);
  if (!fp) return nullptr;
  try {
    open_saves()[fp] = s;
  } catch (const std::bad_alloc&) {
    s->fd = -1;  // the caller closes it
    std::fclose(fp);
    return nullptr;
  }
  return fp;
}

FILE* open_in_place(const std::string& path) {
  // Non-blocking so that a pipe with no reader fails instead of hanging.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Save* s = new Save;
  s->fd = fd;
  s->in_place = true;
  s->final_path = path;
  FILE* fp = wrap(s);
  if (!fp) {
    ::close(fd);
    delete s;
  }
  return fp;
}

// Puts a finished new file at `final` only when nothing is there, never
// replacing a file or a link placed meanwhile: a hard link fails on any name
// that exists. A file system without hard links (the browser's) gets a look
// first and a rename.
bool place_new_file(const std::string& temp, const std::string& final) {
  if (::link(temp.c_str(), final.c_str()) == 0) {
    unlink(temp.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st;
  if (lstat(final.c_str(), &st) == 0 || errno != ENOENT) {
    errno = EEXIST;
    return false;
  }
  return std::rename(temp.c_str(), final.c_str()) == 0;
}

// Puts the finished temporary file in place of the old one.
bool place_file(const Save& s) {
  if (s.new_only) return place_new_file(s.temp_path, s.final_path);
  // Something that is not a regular file may have appeared meanwhile; a
  // device node is never replaced.
  struct stat st;
  if (lstat(s.final_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(s.temp_path.c_str(), s.final_path.c_str()) == 0;
}

}  // namespace

namespace platform {
NewFilesOnly::NewFilesOnly() : outer_(g_new_files_only) { g_new_files_only = true; }
NewFilesOnly::~NewFilesOnly() { g_new_files_only = outer_; }

void set_save_failure_after(long bytes) { g_fail_after = bytes; }
void set_saved_file_listener(void (*listener)(const char* path)) {
  g_saved_file_listener = listener;
}
void set_save_buffer_failure_after(long buffers) { g_alloc_fail_after = buffers; }
}  // namespace platform

unsigned char* save_buffer(size_t size) {
  unsigned char* buffer = nullptr;
  if (g_alloc_fail_after != 0) {
    if (g_alloc_fail_after > 0) --g_alloc_fail_after;
    buffer = new (std::nothrow) unsigned char[size == 0 ? 1 : size]();
  }
  if (buffer == nullptr) errno = ENOMEM;
  return buffer;
}

FILE* save_open(const char* path) {
  if (!path || !*path) {
    errno = ENOENT;
    return nullptr;
  }
  std::string target;
  struct stat st;
  if (g_new_files_only) {
    target = path;
    if (lstat(path, &st) == 0 || errno != ENOENT) {
      errno = EEXIST;
      return nullptr;
    }
  } else if (!resolve_links(path, &target)) {
    return nullptr;
  }

  bool exists = !g_new_files_only && stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  if (exists && !S_ISREG(st.st_mode)) return open_in_place(target);
  // A file its owner protected from writing cannot be saved over in place, so
  // the rename must not replace it either.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return nullptr;

  remove_stale_temporaries(target);
  platform::TerminationHeld held;  // until the temporary file is registered
  std::string buf;
  const int fd = make_locked_temporary(target, &buf);
  if (fd < 0) return nullptr;
  // The new file keeps the old one's permissions, or gets the usual ones; a
  // file made as new only stays private.
  if (!g_new_files_only) fchmod(fd, exists ? (st.st_mode & 07777) : new_file_mode());

  Save* s = new (std::nothrow) Save;
  FILE* fp = nullptr;
  if (s != nullptr) {
    try {
      s->temp_path = buf;
      s->final_path = target;
      s->new_only = g_new_files_only;
      s->fd = fd;
      // The stream closes fd before the file is put in place; this copy keeps
      // the lock until then, so no other save takes the file for a stale one.
      s->lock_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
      platform::set_save_in_progress(s->temp_path.c_str());
      fp = wrap(s);
    } catch (const std::bad_alloc&) {
      fp = nullptr;
    }
  }
  if (!fp) {
    platform::set_save_in_progress(nullptr);
    unlink(buf.c_str());
    ::close(fd);
    if (s != nullptr && s->lock_fd >= 0) ::close(s->lock_fd);
    delete s;
    errno = ENOMEM;
  }
  return fp;
}

int save_close(FILE* fp) {
  if (!fp) return 0;
  auto it = open_saves().find(fp);
  if (it == open_saves().end()) return std::fclose(fp) == 0 ? 1 : 0;
  Save* s = it->second;
  open_saves().erase(it);

  int error = 0;  // errno of the first of the closing steps that failed
  auto fail = [&] {
    if (error == 0) error = errno;
    return false;
  };
  bool ok = !std::ferror(fp) && !s->failed;
  if (std::fflush(fp) != 0) ok = fail();
  if (ok && s->fd >= 0 && fsync(s->fd) != 0) {
    // Pipes and character devices cannot be synced; that is not a failure.
    if (!(s->in_place && (errno == EINVAL || errno == EROFS || errno == ENOTSUP))) ok = fail();
  }
  if (std::fclose(fp) != 0) ok = fail();
  if (s->failed) ok = false;

  if (!s->in_place) {
    if (ok && !place_file(*s)) ok = fail();
    if (ok) {
      int dfd = ::open(dir_of(s->final_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd >= 0) {
        fsync(dfd);  // best effort: the rename is already done
        ::close(dfd);
      }
    } else {
      unlink(s->temp_path.c_str());
    }
    platform::set_save_in_progress(nullptr);
  }
  if (s->lock_fd >= 0) ::close(s->lock_fd);
  if (ok && g_saved_file_listener) g_saved_file_listener(s->final_path.c_str());
  // A failed write came first; it is the cause the caller is told.
  const int cause = s->error != 0 ? s->error : error != 0 ? error : EIO;
  delete s;
  if (!ok) errno = cause;
  return ok ? 1 : 0;
}

void save_discard(FILE* fp) {
  if (!fp) return;
  auto it = open_saves().find(fp);
  if (it != open_saves().end()) it->second->failed = true;
  save_close(fp);
}

FILE* read_open(const char* path, long* size) {
  if (!path || !*path) return nullptr;
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* fp = fdopen(fd, "rb");
  if (!fp) {
    ::close(fd);
    return nullptr;
  }
  if (size) *size = static_cast<long>(st.st_size);
  return fp;
}

FILE* read_open_in_memory(const char* path, long* size, std::vector<unsigned char>& bytes) {
  long n = 0;
  FILE* file = read_open(path, &n);
  if (!file) return nullptr;
  if (size) *size = n;
  // fmemopen takes no empty buffer; an empty file is read as a file.
  if (n <= 0) return file;
  bytes.resize(static_cast<size_t>(n));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (got != bytes.size()) return nullptr;
  return fmemopen(bytes.data(), bytes.size(), "rb");
}

SaveResult save_failed(SaveResult::Kind kind) { return SaveResult{kind, errno}; }

SaveResult save_finish(FILE* fp, bool written) {
  if (!written) {
    const int cause = errno;  // left by the write or the buffer that failed
    save_discard(fp);
    return SaveResult{SaveResult::Kind::NotWritten, cause};
  }
  if (save_close(fp)) return SaveResult{};
  return save_failed(SaveResult::Kind::NotWritten);
}
