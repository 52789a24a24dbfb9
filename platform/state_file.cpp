/*
 * Builds paths under one per-user folder and looks up files by name. A base folder comes from the
 * environment, missing folders are made, and the last one is checked before its path is handed
 * out. Failures come back as an empty string or list, with a reason written where the caller
 * passed an error string. Nothing is cached, so each request for the folder repeats the checks.
 */
#include "platform/state_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr const char* kFolder = "ribpaint";
constexpr mode_t kPrivate = 0700;

// $XDG_STATE_HOME when it names an absolute path, as the variable's rules ask;
// otherwise ~/.local/state.
std::string state_home() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return "";
  return std::string(home) + "/.local/state";
}

void say(std::string* error, const std::string& what) {
  if (error) *error = what;
}

// mkdir -p: every missing folder on the way is made; one that exists is fine.
bool make_folders(const std::string& path, std::string* error) {
  // Starts at 1 so the root slash is never a part of its own: "/a/b" makes "/a", then "/a/b" when
  // `at` reaches the size.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    // EEXIST also comes back for a plain file; a deeper mkdir or the folder check then fails on
    // it.
    if (mkdir(part.c_str(), kPrivate) == 0 || errno == EEXIST) continue;
    say(error, part + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// The folder itself, not what a link there leads to, must be the user's own
// and closed to everyone else.
bool safe_folder(const std::string& path, std::string* error) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    say(error, path + ": " + std::strerror(errno));
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    say(error, path + " is a link");
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    say(error, path + " is not a folder");
    return false;
  }
  if (st.st_uid != geteuid()) {
    say(error, path + " is not the user's own");
    return false;
  }
  // The mask takes in the set-id and sticky bits, so 0755 and 01700 are both reset to 0700.
  if ((st.st_mode & 07777) != kPrivate && chmod(path.c_str(), kPrivate) != 0) {
    say(error, path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

std::string state_folder(std::string* error) {
  const std::string home = state_home();
  if (home.empty()) {
    say(error, "neither XDG_STATE_HOME nor HOME is set");
    return "";
  }
  const std::string folder = home + "/" + kFolder;
  if (!make_folders(folder, error) || !safe_folder(folder, error)) return "";
  return folder;
}

std::string state_file_path(const char* name, std::string* error) {
  const std::string folder = state_folder(error);
  return folder.empty() ? "" : folder + "/" + name;
}

std::vector<std::string> files_named(const std::string& folder, const std::string& prefix,
                                     const std::string& suffix) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    // Keeps the suffix offset from wrapping below zero and stops the two from overlapping: "abc"
    // does not match "ab" with "bc".
    if (name.size() < prefix.size() + suffix.size()) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    struct stat st;
    if (lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  closedir(d);
  return names;
}

bool path_taken(const std::string& path) {
  struct stat st;
  // Only ENOENT counts as free; a path that cannot be examined, say for lack of permission, is
  // reported as taken.
  return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace platform
