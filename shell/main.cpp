/*
 * Runs the configured program and turns a failed requested screenshot into exit code 1.
 */
#include "platform/backend.h"
#include "shell/msgtest.h"

int main(int argc, char** argv) {
  platform::configure(argc, argv);
  const int code = ribpaint_main(platform::file_to_open());
  return platform::requested_screenshot_failed() ? 1 : code;
}
