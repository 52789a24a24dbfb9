// What a host around the running program (the browser page) may ask of it
// and hear from it, beside the screen and the input: whether there is work
// no save keeps, a copy of that work written now, files handed over to be
// opened, and whether a prompt is open. The main program registers its side
// once its working screen is up; a backend with no host never asks.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform::host {

// The program's answers, registered by the main program for as long as its
// working screen is up (an empty record removes them).
struct Work {
  std::function<bool()> unsaved;                // changes that no save holds
  std::function<bool(const char* path)> keep;   // writes the work to `path`
  std::function<void(int box[4])> picture_box;  // the canvas: left, top, right, bottom
  std::function<bool(int code)> control_code;   // a control key code it acts on
};
void set_work(Work work);

// The host's side of those; without a registered program there is no
// unsaved work, nothing is kept and the box is empty (all zero).
bool work_unsaved();
bool keep_work(const char* path);
void picture_box(int box[4]);
bool takes_control_code(int code);

// Files the host hands over while the program runs, opened one at a time by
// the main loop as `ribpaint FILE` opens its file; the host hears whether the
// file could be read.
void request_open(const std::string& path);
bool open_requested();
std::optional<std::string> take_open_request();
void set_open_listener(std::function<void(const std::string& path, bool opened)> listener);
void report_opened(const std::string& path, bool opened);

// Marks a prompt as open for the host while it lives: a prompt takes keys
// (Tab among them) that the host would otherwise keep.
class PromptOpen {
 public:
  PromptOpen();
  ~PromptOpen();
  PromptOpen(const PromptOpen&) = delete;
  PromptOpen& operator=(const PromptOpen&) = delete;
};
bool prompt_open();

}  // namespace platform::host
