// Unsaved work is never lost on the way out: when the program ends with
// changes that no save has stored, the canvas is written to a new recovery
// copy in the program's state folder (or, when that folder is unsafe, in the
// current folder), and the path is printed on standard output. Each copy is
// named by the time it was made and the mode it was made in,
// recovered-YYYYMMDD-HHMMSS-MODE.rib (UTC; a second copy of the same second
// gets -2, -3 ... before the mode), so no copy ever replaces another.
// `ribpaint --recover` starts with the newest copy loaded, in its mode.
#pragma once
#include <string>
#include <vector>

#include "message/message.h"
#include "shell/commands.h"
#include "shell/history.h"

// The single copy earlier builds kept; --recover still finds it, as the
// oldest copy of all, made in paint mode.
constexpr const char* kEarlierRecoveryFile = "recovered.rib";

// Writes a recovery copy when the history holds unsaved changes, a step still
// open (a stroke the program ended in) counted in. A failure is reported on
// standard error and changes nothing else. Returns the path written, or an
// empty string.
std::string keep_unsaved_work(History& history, const Message& msg, const ShellWidgets& shell);

// Loads the newest recovery copy into the canvas as one step, which counts as
// saved, after switching to the mode the copy was made in, and says which copy
// on standard output; without one it says so on standard error and leaves
// everything as it is.
void load_recovered_work(History& history, Message& msg, ShellWidgets& shell);

// The name of a recovery copy and what it tells, for the tests.
struct RecoveryCopyName {
  std::string stamp;  // YYYYMMDD-HHMMSS; empty for the earlier builds' file
  int number = 1;     // 2, 3 ... for later copies of the same second
  MODE mode = PAINT;
};
std::string recovery_copy_name(const RecoveryCopyName& name);
// False for a name that is no recovery copy's.
bool parse_recovery_copy_name(const std::string& file, RecoveryCopyName* name);
// The newest of `files` that are recovery copies; empty when none is.
std::string newest_recovery_copy(const std::vector<std::string>& files);
