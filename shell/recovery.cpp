#include "shell/recovery.h"

#include <cstdio>

#include "platform/state_file.h"

std::string keep_unsaved_work(History& history, const Message& msg, const ShellWidgets& shell) {
  history.end(msg, shell);
  if (!history.unsaved()) return "";
  std::string error;
  const std::string path = platform::state_file_path(kRecoveryFile, &error);
  if (path.empty()) {
    std::fprintf(stderr, "ribpaint: unsaved work not kept: %s\n", error.c_str());
    return "";
  }
  if (!save_canvas_as_rib(msg, shell, path.c_str())) {
    std::fprintf(stderr, "ribpaint: unsaved work could not be written to %s\n", path.c_str());
    return "";
  }
  std::printf("Unsaved work kept in %s\n", path.c_str());
  std::fflush(stdout);
  return path;
}

void load_recovered_work(History& history, Message& msg, ShellWidgets& shell) {
  std::string looked_at;
  const std::string path = platform::existing_state_file(kRecoveryFile, &looked_at);
  if (path.empty()) {
    std::fprintf(stderr, "ribpaint: no recovered work to load%s%s\n",
                 looked_at.empty() ? "" : " at ", looked_at.c_str());
    return;
  }
  as_one_step(history, msg, shell,
              [&] { shell.matches_file = load_rib_file(msg, shell, path.c_str()); });
}
