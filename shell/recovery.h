// Unsaved work is never lost on the way out: when the program ends with
// changes that no save has stored, the canvas is written to the recovery file
// (recovered.rib in the program's state folder) through the safe save, and
// the path is printed on standard output. `ribpaint --recover` starts with
// that file loaded, as Load RIB would load it.
#pragma once
#include <string>

#include "message/message.h"
#include "shell/commands.h"
#include "shell/history.h"

constexpr const char* kRecoveryFile = "recovered.rib";

// Writes the recovery file when the history holds unsaved changes, a step
// still open (a stroke the program ended in) counted in. A failure is reported
// on standard error and changes nothing else. Returns the path written, or an
// empty string.
std::string keep_unsaved_work(History& history, const Message& msg, const ShellWidgets& shell);

// Loads the recovery file into the canvas as one step, which counts as saved;
// without one it says so on standard error and leaves everything as it is.
void load_recovered_work(History& history, Message& msg, ShellWidgets& shell);
