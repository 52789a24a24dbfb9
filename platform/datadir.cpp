#include "platform/datadir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Both are set by the build from the install layout; the defaults only keep a
// stray compile working.
#ifndef RIBPAINT_DATA_FROM_BIN
#define RIBPAINT_DATA_FROM_BIN "../share/ribpaint"
#endif
#ifndef RIBPAINT_DATA_DIR
#define RIBPAINT_DATA_DIR "/usr/local/share/ribpaint"
#endif

namespace platform {
namespace {

bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string with_slash(std::string folder) {
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

// The folder of the running binary, or "" when the system does not tell. The
// link is resolved, so a symbolic link to the binary finds the real layout.
std::string binary_folder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Relative to the binary first, so an installed tree that was moved or
// unpacked elsewhere still finds its own data; the configured folder otherwise.
std::string installed_data_folder() {
  const std::string beside = binary_folder();
  if (!beside.empty()) {
    const std::string folder = beside + RIBPAINT_DATA_FROM_BIN + "/";
    if (is_folder(folder + "newicons")) return folder;
  }
  return with_slash(RIBPAINT_DATA_DIR);
}

}  // namespace

std::string find_data_folder() {
  if (is_folder("newicons")) return "";
  const char* env = std::getenv("RIBPAINT_DATA");
  if (env != nullptr && *env != '\0') return with_slash(env);
  return installed_data_folder();
}

}  // namespace platform
