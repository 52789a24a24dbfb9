/*
 * Keeps one list of files by resolved path, device and inode; removal deletes just the entries
 * whose path still leads to that same inode.
 */
#include "platform/scratchfiles.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

struct ScratchFile {
  std::string path;
  dev_t device;
  ino_t inode;
};

std::vector<ScratchFile>& made() {
  static std::vector<ScratchFile> files;
  return files;
}

// lstat does not follow a link, so a symbolic link fails the test.
bool plain_file(const char* path, struct stat& st) {
  return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool name_taken(const char* name) {
  struct stat st;
  return lstat(name, &st) == 0;
}

void remember_scratch_file(const char* name) {
  struct stat st;
  char full[PATH_MAX];
  // The file must already exist, or nothing is recorded.
  if (!plain_file(name, st) || realpath(name, full) == nullptr) return;
  // A recreated file has another inode and gets its own entry.
  for (const ScratchFile& f : made())
    if (f.path == full && f.device == st.st_dev && f.inode == st.st_ino) return;
  made().push_back({full, st.st_dev, st.st_ino});
}

void remove_scratch_files() {
  for (const ScratchFile& f : made()) {
    struct stat st;
    if (plain_file(f.path.c_str(), st) && st.st_dev == f.device && st.st_ino == f.inode)
      std::remove(f.path.c_str());
  }
  made().clear();
}

}  // namespace platform
