// The handlers only touch what is safe inside a signal handler: a fixed path
// buffer written before the signal can arrive, unlink, signal and raise.
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

char g_temp_path[PATH_MAX + 1];
volatile sig_atomic_t g_save_active = 0;
volatile sig_atomic_t g_deferred = 0;
volatile sig_atomic_t g_requested = 0;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool deferrable(int sig) { return sig == SIGTERM || sig == SIGHUP; }

void end_now(int sig) {
  if (g_save_active) unlink(g_temp_path);
  signal(sig, SIG_DFL);
  raise(sig);
}

void on_termination(int sig) {
  if (g_deferred && deferrable(sig) && g_requested == 0) {
    g_requested = sig;
    return;
  }
  end_now(sig);
}

}  // namespace

namespace platform {

void install_termination_handlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_termination;
  // A recorded signal must not make a write of a save in progress fail.
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int sig : kTerminationSignals) sigaddset(&sa.sa_mask, sig);
  for (int sig : kTerminationSignals) sigaction(sig, &sa, nullptr);
  signal(SIGXFSZ, SIG_IGN);
}

TerminationHeld::TerminationHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kTerminationSignals) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &outer_);
}

TerminationHeld::~TerminationHeld() { sigprocmask(SIG_SETMASK, &outer_, nullptr); }

void set_deferred_termination(bool on) { g_deferred = on ? 1 : 0; }

int termination_requested() { return g_requested; }

void set_save_in_progress(const char* temp_path) {
  // The flag goes down before the buffer changes and up only after it is
  // complete, so the handler never sees a half-written path.
  g_save_active = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (temp_path == nullptr || *temp_path == '\0') return;
  if (std::strlen(temp_path) > PATH_MAX) return;
  std::strcpy(g_temp_path, temp_path);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_save_active = 1;
}

}  // namespace platform
