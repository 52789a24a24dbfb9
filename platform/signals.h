// Ending the program by signal without leaving half-written files behind.
//
// install_termination_handlers() catches SIGTERM, SIGHUP and SIGINT. When such
// a signal arrives while a save is writing its temporary file, that file is
// removed; then the signal's default action is restored and the signal raised
// again, so the process ends exactly as the signal asks. SIGXFSZ is ignored, so
// that a file-size limit makes the write fail (and the save with it) instead of
// killing the program.
//
// In deferred mode (off until the shell turns it on), a first SIGTERM or SIGHUP
// is only recorded: a save in progress completes (or fails and cleans up) as
// usual, and the main loop reads termination_requested() and quits in order.
// A second such signal ends the process at once as above, removing the
// temporary file of a save still in progress. SIGINT is never deferred.
#pragma once
#include <signal.h>

namespace platform {

void install_termination_handlers();

void set_deferred_termination(bool on);

// The signal recorded in deferred mode, or 0 when none arrived.
int termination_requested();

// Holds SIGTERM, SIGHUP and SIGINT back while it lives; one that comes
// meanwhile is handled when it ends. The safe save makes and registers its
// temporary file under one, so no signal finds the file made but unknown.
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  sigset_t outer_;
};

// Used by the safe save: the temporary file the handlers remove if the program
// is ended while it is being written. The path is copied into a fixed buffer
// (async-signal-safe to read); null or "" means no save is in progress.
void set_save_in_progress(const char* temp_path);

}  // namespace platform
