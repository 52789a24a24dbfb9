// The command line. With no options the program opens its window and behaves
// as it always has; the options exist for headless runs and testing.
#include "platform/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/backends/backends.h"

#ifndef RIBPAINT_VERSION
// Used when the build defines no version; a definition from the build must also be a C string,
// because --version prints it with %s.
#define RIBPAINT_VERSION "unknown"
#endif

namespace platform {
namespace {

void print_usage(FILE* out, const char* program) {
  std::fprintf(out,
               "usage: %s [options] [FILE]\n"
               "  FILE                   open FILE (a RIB canvas, RIB picture, BMP or PNG file)\n"
               "  --script FILE          play input from FILE without a window\n"
               "  --screenshot FILE.png  write the screen to FILE.png at the end\n"
               "  --scale N              show the window at N times 640 x 480\n"
               "  --fullscreen           start in full screen (Alt+Enter or F11 toggles)\n"
               "  --recover              start with the work kept when the program last\n"
               "                         ended with unsaved changes\n"
               "  --help                 show this help\n"
               "  --version              show the version\n",
               program);
}

// Ends the process with status 2 and never returns, so the checks in configure need no recovery
// path after a bad argument.
[[noreturn]] void usage_error(const char* program, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program, what.c_str());
  print_usage(stderr, program);
  std::exit(2);
}

}  // namespace

const std::string& file_to_open() { return options().file_to_open; }

void configure(int argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "ribpaint";
  Options& o = options();
  // Starts again from the defaults, so a second call keeps nothing from the first.
  o = Options{};
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Anything that is no option names the file to open; "--" ends the
    // options, for a file whose name starts with a dash.
    if (options_ended || arg.empty() || arg[0] != '-') {
      // An empty file_to_open means no FILE was given, and the check for a second FILE relies on
      // that, so an empty name is refused.
      if (arg.empty()) usage_error(program, "FILE must not be empty");
      if (!o.file_to_open.empty()) usage_error(program, "only one FILE can be opened");
      o.file_to_open = arg;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string value;
    // Tells "--script=" from "--script": the first has an empty value and is refused below, the
    // second takes the next argument.
    bool has_value = false;
    size_t eq = arg.find('=');
    // Splits at the first '=' only: "--script=a=b" becomes "--script" with the value "a=b".
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    // Captures i by reference, so taking the next argument also moves the loop past it. That
    // argument is taken as it stands: in "--script --help" the file name is "--help".
    auto take_value = [&]() {
      if (has_value) return value;
      if (i + 1 >= argc) usage_error(program, arg + " needs a value");
      return std::string(argv[++i]);
    };
    if (arg == "--help" && !has_value) {
      print_usage(stdout, program);
      std::exit(0);
    } else if (arg == "--version" && !has_value) {
      std::printf("ribpaint %s\n", RIBPAINT_VERSION);
      std::exit(0);
    } else if (arg == "--script") {
      o.script_path = take_value();
      if (o.script_path.empty()) usage_error(program, "--script needs a file name");
    } else if (arg == "--screenshot") {
      o.screenshot_path = take_value();
      if (o.screenshot_path.empty()) usage_error(program, "--screenshot needs a file name");
    } else if (arg == "--scale") {
      std::string v = take_value();
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // The test of *end refuses trailing characters, as in "2x"; a number too large for long
      // comes back as LONG_MAX and fails the upper bound.
      if (v.empty() || *end != '\0' || n < 1 || n > 16)
        usage_error(program, "--scale takes a whole number from 1 to 16");
      o.scale = static_cast<int>(n);
    } else if (arg == "--fullscreen" && !has_value) {
      o.fullscreen = true;
    } else if (arg == "--recover" && !has_value) {
      o.recover = true;
    } else {
      // Also reached when a plain flag is given a value, as in "--help=x"; argv[i] still holds the
      // text from before the split.
      usage_error(program, "unknown option " + std::string(argv[i]));
    }
  }
  // Decided after the loop, so the place of --script among the arguments does not matter.
  if (o.script_path.empty()) {
    use_backend(display_backend());
  } else {
    load_script_file(o.script_path);
    use_backend(script_backend);
  }
}

bool recover_requested() { return options().recover; }

}  // namespace platform
