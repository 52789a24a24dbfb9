/*
 * Writes unsaved work to a freshly named file when the program ends, and finds the newest such
 * file again when recovery is asked for. The file name itself carries the time, the number and the
 * mode of a copy: recovery_copy_name builds it and parse_recovery_copy_name takes it apart, so the
 * two must change together. Saving tries one name after another until one is free; loading gathers
 * candidates from the folders, ranks them by name alone and enters the copy's mode before reading
 * it.
 */
#include "shell/recovery.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>

#include "platform/savefile.h"
#include "platform/state_file.h"

namespace {

constexpr const char* kPrefix = "recovered-";
constexpr const char* kSuffix = ".rib";
constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// Copies of one second beyond this many are not made: something is wrong.
constexpr int kMostCopiesPerSecond = 100;

struct ModeName {
  MODE mode;
  const char* name;
};
constexpr ModeName kModeNames[] = {{PAINT, "paint"}, {DRAFT, "draft"}, {ICON_DESIGN, "icon"}};

// A mode that is not in the table gets the first name, "paint", so a file name can be built for
// any value.
const char* mode_name(MODE mode) {
  for (const ModeName& m : kModeNames)
    if (m.mode == mode) return m.name;
  return kModeNames[0].name;
}

bool mode_of(const std::string& name, MODE* mode) {
  for (const ModeName& m : kModeNames)
    if (name == m.name) {
      *mode = m.mode;
      return true;
    }
  return false;
}

// The length test comes first, so a range that runs past the end of the text gives false and is
// never read.
bool digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Checks the shape only, eight digits, a dash and six digits; the date need not exist, so
// 20241399-996199 passes.
bool is_stamp(const std::string& s) {
  return s.size() == kStampLength && digits(s, 0, 8) && s[8] == '-' && digits(s, 9, 6);
}

// UTC keeps the order of stamps free of time zones and clock changes for summer, and the fixed
// width makes text order the same as time order.
std::string stamp_now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[kStampLength + 1];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Writes the canvas as a new file in `folder` under the first free name of
// this second; an existing file is never written through or replaced. `last`
// is what became of the last save tried.
std::string write_new_copy(const Message& msg, const ShellWidgets& shell, const std::string& folder,
                           SaveResult* last) {
  RecoveryCopyName name{stamp_now(), 1, msg.mode};
  platform::NewFilesOnly new_files_only;
  *last = SaveResult{SaveResult::Kind::NotOpened, EEXIST};  // every name of the second taken
  for (; name.number <= kMostCopiesPerSecond; ++name.number) {
    const std::string path = folder + "/" + recovery_copy_name(name);
    // A taken name costs no save attempt. The name can still be taken between this test and the
    // save, which is why it is tested again after a failure.
    if (platform::path_taken(path)) continue;
    *last = save_canvas_as_rib(msg, shell, path.c_str());
    if (last->saved()) return path;
    // Only a name taken meanwhile is worth another try.
    if (!platform::path_taken(path)) break;
  }
  return "";
}

// The places a copy may be in: the state folder, when it is safe, and the
// current folder, where a copy goes when it is not.
std::vector<std::string> recovery_folders() {
  std::vector<std::string> folders;
  const std::string state = platform::state_folder();
  if (!state.empty()) folders.push_back(state);
  folders.push_back(".");
  return folders;
}

// Switches to the mode a copy was made in, as the menu would.
void enter_mode(MODE mode, Message& msg, ShellWidgets& shell) {
  // Draft mode is entered only from paint mode; when the record is already in the wanted mode,
  // neither call is made.
  if (mode == DRAFT && msg.mode == PAINT) change_mode(msg, shell);
  if (mode == ICON_DESIGN && msg.mode != ICON_DESIGN) draw_icon(msg, shell);
}

}  // namespace

// Number 1 is left out of the name: stamp 20240102-030405 in draft mode gives
// recovered-20240102-030405-draft.rib, and number 2 gives recovered-20240102-030405-2-draft.rib.
std::string recovery_copy_name(const RecoveryCopyName& name) {
  if (name.stamp.empty()) return kEarlierRecoveryFile;
  std::string file = kPrefix + name.stamp;
  if (name.number > 1) file += "-" + std::to_string(name.number);
  return file + "-" + mode_name(name.mode) + kSuffix;
}

// The result is reset first and filled in as parts are recognised, so after a false return it may
// hold a stamp or a number and must not be used.
bool parse_recovery_copy_name(const std::string& file, RecoveryCopyName* name) {
  *name = RecoveryCopyName{};
  if (file == kEarlierRecoveryFile) return true;
  const std::string prefix = kPrefix, suffix = kSuffix;
  // The length test, at least 10 + 15 + 4 characters, must stay in front: it keeps the subtraction
  // for the suffix from wrapping around and the three parts from overlapping.
  if (file.size() < prefix.size() + kStampLength + suffix.size() ||
      file.compare(0, prefix.size(), prefix) != 0 ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  name->stamp = file.substr(prefix.size(), kStampLength);
  if (!is_stamp(name->stamp)) return false;
  // What is left: "-MODE" or "-N-MODE".
  std::string rest = file.substr(prefix.size() + kStampLength,
                                 file.size() - prefix.size() - kStampLength - suffix.size());
  if (rest.empty() || rest[0] != '-') return false;
  rest.erase(0, 1);
  // No mode name contains a dash, so a dash found here can only end a number.
  const size_t dash = rest.find('-');
  if (dash != std::string::npos) {
    // Three digits are enough for the highest number written, 100, and keep atoi within range.
    if (dash == 0 || dash > 3 || !digits(rest, 0, dash)) return false;
    name->number = std::atoi(rest.substr(0, dash).c_str());
    // The first copy of a second is written without a number, so an explicit 1 or 0 is no name of
    // ours.
    if (name->number < 2) return false;
    rest.erase(0, dash + 1);
  }
  return mode_of(rest, &name->mode);
}

std::string newest_recovery_copy(const std::vector<std::string>& files) {
  std::string newest;
  RecoveryCopyName best, name;
  for (const std::string& file : files) {
    const size_t slash = file.rfind('/');
    if (!parse_recovery_copy_name(slash == std::string::npos ? file : file.substr(slash + 1),
                                  &name))
      continue;
    // The stamp decides first and the number second, compared as a number, so 10 comes after 9. An
    // empty stamp sorts before every other, which makes the earlier single file the oldest. On a
    // tie the file met first stays.
    if (!newest.empty() && std::tie(name.stamp, name.number) <= std::tie(best.stamp, best.number))
      continue;
    newest = file;
    best = name;
  }
  return newest;
}

std::string keep_unsaved_work(History& history, const Message& msg, const ShellWidgets& shell) {
  // Must come before unsaved() is asked, so that a step still open is counted.
  history.end(msg, shell);
  if (!history.unsaved()) return "";
  std::string error;
  std::string folder = platform::state_folder(&error);
  if (folder.empty()) {
    std::fprintf(stderr, "ribpaint: %s: unsaved work kept in the current folder instead\n",
                 error.c_str());
    folder = ".";
  }
  SaveResult last;
  const std::string path = write_new_copy(msg, shell, folder, &last);
  if (path.empty()) {
    std::fprintf(stderr, "ribpaint: unsaved work could not be written to %s: %s\n", folder.c_str(),
                 std::strerror(last.error));
    return "";
  }
  std::printf("Unsaved work kept in %s\n", path.c_str());
  std::fflush(stdout);
  return path;
}

void load_recovered_work(History& history, Message& msg, ShellWidgets& shell) {
  std::vector<std::string> copies;
  std::string looked_in;
  for (const std::string& folder : recovery_folders()) {
    looked_in +=
        (looked_in.empty() ? "" : " and ") + (folder == "." ? "the current folder" : folder);
    // Searched without the dash, so that the earlier file's name can match too; names that merely
    // look similar are dropped by the parser later.
    for (const std::string& file : platform::files_named(folder, "recovered", kSuffix))
      copies.push_back(folder + "/" + file);
  }
  const std::string path = newest_recovery_copy(copies);
  if (path.empty()) {
    std::fprintf(stderr, "ribpaint: no recovered work to load in %s\n", looked_in.c_str());
    return;
  }
  RecoveryCopyName name;
  // The path was joined with a slash and its name has already been parsed once, so neither the
  // search nor the parse can fail here.
  parse_recovery_copy_name(path.substr(path.rfind('/') + 1), &name);
  as_one_step(history, msg, shell, [&] {
    enter_mode(name.mode, msg, shell);
    shell.matches_file = load_rib_file(msg, shell, path.c_str());
  });
  if (shell.matches_file)
    std::printf("Recovered work loaded from %s\n", path.c_str());
  else
    std::fprintf(stderr, "ribpaint: recovered work in %s could not be read\n", path.c_str());
  std::fflush(stdout);
}
