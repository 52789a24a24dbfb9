#include "platform/state_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr const char* kFolder = "ribpaint";

// $XDG_STATE_HOME when it names an absolute path, as the variable's rules ask;
// otherwise ~/.local/state.
std::string state_home() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return "";
  return std::string(home) + "/.local/state";
}

// mkdir -p: every missing folder on the way is made; one that exists is fine.
bool make_folders(const std::string& path, std::string* error) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
    if (error) *error = part + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = path + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string existing_state_file(const char* name, std::string* looked_at) {
  const std::string home = state_home();
  const std::string path = home.empty() ? "" : home + "/" + kFolder + "/" + name;
  if (looked_at) *looked_at = path;
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  return path;
}

std::string state_file_path(const char* name, std::string* error) {
  const std::string home = state_home();
  if (home.empty()) {
    if (error) *error = "neither XDG_STATE_HOME nor HOME is set";
    return "";
  }
  const std::string folder = home + "/" + kFolder;
  if (!make_folders(folder, error)) return "";
  return folder + "/" + name;
}

}  // namespace platform
