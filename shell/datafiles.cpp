#include "shell/datafiles.h"

#include <map>
#include <vector>

namespace {

struct NamesInFolder {
  std::vector<std::string> names;
  std::vector<const char*> table;
};

std::string& folder() {
  static std::string f;
  return f;
}

// One copy per table, made on first use, so the panels built by every mode
// switch share it.
std::map<const char* const*, NamesInFolder>& copies() {
  static std::map<const char* const*, NamesInFolder> c;
  return c;
}

}  // namespace

void set_data_folder(const std::string& f) {
  folder() = f;
  copies().clear();
}

const std::string& data_folder() { return folder(); }

const char* const* icon_files(const char* const* table, int count) {
  if (folder().empty()) return table;
  NamesInFolder& copy = copies()[table];
  if (copy.table.empty()) {
    for (int i = 0; i < count; ++i) copy.names.push_back(folder() + table[i]);
    for (const std::string& name : copy.names) copy.table.push_back(name.c_str());
  }
  return copy.table.data();
}

std::string startup_picture() { return folder() + "pellimor.rib"; }
