#include "platform/backend.h"
#include "shell/msgtest.h"

int main(int argc, char** argv) {
  platform::configure(argc, argv);
  return ribpaint_main(platform::file_to_open());
}
