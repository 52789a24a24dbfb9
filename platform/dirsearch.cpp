// Directory search over the current directory. A search for a pattern lists
// its matches once, sorted, and hands them out one by one; removing a found
// file before asking for the next one is safe.
#include "platform/dirsearch.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Search {
  std::vector<std::string> names;
  size_t next = 0;
};

// Searches in progress, by the ffblk they belong to. A caller that stops
// before the end leaves its entry here until that ffblk starts a new search.
std::map<const ffblk*, Search>& searches() {
  static std::map<const ffblk*, Search> s;
  return s;
}

bool has_wildcard(const char* s) { return std::strpbrk(s, "*?[") != nullptr; }

bool is_plain_file(const char* name) {
  struct stat st;
  return lstat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool fits(const std::string& name) { return name.size() < sizeof(ffblk::ff_name); }

int hand_out(ffblk* blk) {
  auto it = searches().find(blk);
  if (it == searches().end()) return -1;
  Search& s = it->second;
  if (s.next >= s.names.size()) {
    searches().erase(it);
    blk->ff_reserved = nullptr;
    return -1;
  }
  std::strcpy(blk->ff_name, s.names[s.next++].c_str());
  return 0;
}

}  // namespace

int findfirst(const char* pathname, ffblk* blk, int /*attrib: only ordinary files exist here*/) {
  searches().erase(blk);
  blk->ff_reserved = nullptr;
  blk->ff_name[0] = '\0';
  if (!pathname || !*pathname) return -1;

  if (!has_wildcard(pathname)) {
    struct stat st;
    if (!fits(pathname) || stat(pathname, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    std::strcpy(blk->ff_name, pathname);
    return 0;
  }

  // Patterns name files of the current directory only.
  if (std::strchr(pathname, '/')) return -1;
  Search s;
  if (DIR* dir = opendir(".")) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      if (fnmatch(pathname, name.c_str(), 0) != 0) continue;
      if (fits(name) && is_plain_file(name.c_str())) s.names.push_back(name);
    }
    closedir(dir);
  }
  if (s.names.empty()) return -1;
  std::sort(s.names.begin(), s.names.end());
  searches()[blk] = std::move(s);
  blk->ff_reserved = &searches()[blk];
  return hand_out(blk);
}

int findnext(ffblk* blk) { return hand_out(blk); }
