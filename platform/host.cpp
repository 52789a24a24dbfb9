/*
 * Keeps one shared record linking the running program and its host. Questions from the host go to
 * the callbacks in the registered Work, and an unset one answers false. Paths to open wait in
 * arrival order until taken.
 */
#include "platform/host.h"

#include <deque>
#include <utility>

namespace platform::host {
namespace {

struct HostState {
  Work work;
  std::deque<std::string> opens;
  std::function<void(const std::string&, bool)> open_listener;
  int prompts = 0;
};
HostState& state() {
  static HostState s;
  return s;
}

}  // namespace

void set_work(Work work) { state().work = std::move(work); }

bool work_unsaved() { return state().work.unsaved && state().work.unsaved(); }

bool keep_work(const char* path) { return state().work.keep && state().work.keep(path); }

void picture_box(int box[4]) {
  // Zeroed first, so the box is defined even when the callback is unset or leaves it untouched.
  for (int i = 0; i < 4; ++i) box[i] = 0;
  if (state().work.picture_box) state().work.picture_box(box);
}

bool takes_control_code(int code) {
  return state().work.control_code && state().work.control_code(code);
}

void request_open(const std::string& path) { state().opens.push_back(path); }

bool open_requested() { return !state().opens.empty(); }

std::optional<std::string> take_open_request() {
  if (state().opens.empty()) return std::nullopt;
  std::string path = std::move(state().opens.front());
  state().opens.pop_front();
  return path;
}

void set_open_listener(std::function<void(const std::string&, bool)> listener) {
  state().open_listener = std::move(listener);
}

void report_opened(const std::string& path, bool opened) {
  if (state().open_listener) state().open_listener(path, opened);
}

// A count, not a flag: with two prompts nested, closing the inner one goes from 2 to 1 and still
// reports open.
PromptOpen::PromptOpen() { ++state().prompts; }
PromptOpen::~PromptOpen() { --state().prompts; }
bool prompt_open() { return state().prompts > 0; }

}  // namespace platform::host
