// ribtool: converts and describes the program's picture files without a
// window. Every file is read and written by the program's own readers and
// writers on the in-memory screen, so a file made here opens in the program as
// if the program had saved it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_read.h"
#include "platform/signals.h"
#include "tools/ribtool/info.h"
#include "tools/ribtool/pictures.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kMaxScale = 16;

struct Args {
  std::vector<std::string> files;
  int scale = 1;
  bool picture = false;
  bool dither = false;
  bool json = false;
};

// ---- to-png -------------------------------------------------------------

Failure to_png(const Args& args) {
  LoadedFile loaded;
  if (Failure f = load_picture_file(args.files[0], &loaded)) return f;
  return save_png(*loaded.frame, args.scale, args.files[1]);
}

// ---- from-png -----------------------------------------------------------

bool ends_with(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// A BMP file stores its colours: a palette picture whose pixels use only the
// first 16 entries keeps its indices and colours there. A RIB file is shown
// in the program's colours, so everything else, and every RIB file, takes the
// nearest default colours (a picture already in them keeps them exactly).
// The program's loads map a picture the same way.
IndexedPicture to_sixteen_colours(const platform::PngPicture& png, OutputFormat format,
                                  bool dither) {
  return to_sixteen_colours(picture_of_png(png), shown_palette(), format == OutputFormat::kBmp,
                            dither);
}

Failure from_png(const Args& args) {
  const std::string& in = args.files[0];
  const std::string& out = args.files[1];
  const OutputFormat format = ends_with(out, ".bmp") ? OutputFormat::kBmp
                              : args.picture         ? OutputFormat::kRibPicture
                                                     : OutputFormat::kRibCanvas;
  // Refused by its header, before any pixel is decoded: a small file may
  // claim a picture of thousands of millions of pixels.
  if (Failure f = check_png_header(in)) return f;
  platform::PngPicture png;
  std::string error;
  if (!platform::read_png_file(in.c_str(), &png, &error)) return cannot_read(in, error);
  if (Failure f = check_picture_size(png.width, png.height, in)) return f;
  return save_picture(to_sixteen_colours(png, format, args.dither), format, out);
}

// ---- info ---------------------------------------------------------------

Failure info(const Args& args) {
  LoadedFile loaded;
  if (Failure f = load_picture_file(args.files[0], &loaded)) return f;
  print_info(args.files[0], loaded, args.json);
  return {};
}

// ---- the command line ---------------------------------------------------

struct Command {
  const char* name;
  size_t files;
  std::vector<std::string> options;
  Failure (*run)(const Args&);
  const char* usage;
};

const Command kCommands[] = {
    {"to-png", 2, {"--scale"}, to_png, "to-png IN OUT.png [--scale N]"},
    {"from-png",
     2,
     {"--picture", "--dither"},
     from_png,
     "from-png IN.png OUT.bmp|OUT.rib [--picture] [--dither]"},
    {"info", 1, {"--json"}, info, "info FILE [--json]"},
};

void print_usage(FILE* out) {
  std::fprintf(out, "usage:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  ribtool %s\n", c.usage);
  std::fprintf(out,
               "IN and FILE may be a RIB canvas, RIB picture or BMP file, told apart by their\n"
               "content. Exit codes: 0 done, 1 a file cannot be read or written, 2 bad usage.\n");
}

[[noreturn]] void usage_error(const std::string& what) {
  std::fprintf(stderr, "ribtool: %s\n", what.c_str());
  print_usage(stderr);
  std::exit(kUsageError);
}

bool allows(const Command& c, const std::string& option) {
  for (const std::string& o : c.options)
    if (o == option) return true;
  return false;
}

int parse_scale(const std::string& text) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 1 || n > kMaxScale)
    usage_error("--scale takes a whole number from 1 to " + std::to_string(kMaxScale));
  return static_cast<int>(n);
}

Args parse_args(const Command& c, int argc, char** argv) {
  Args args;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      args.files.push_back(arg);
      continue;
    }
    if (!allows(c, arg)) usage_error(std::string(c.name) + " has no option " + arg);
    if (arg == "--scale") {
      if (i + 1 >= argc) usage_error("--scale needs a value");
      args.scale = parse_scale(argv[++i]);
    }
    args.picture |= arg == "--picture";
    args.dither |= arg == "--dither";
    args.json |= arg == "--json";
  }
  if (args.files.size() != c.files)
    usage_error(std::string(c.name) + " takes " + std::to_string(c.files) +
                (c.files == 1 ? " file" : " files"));
  for (const std::string& f : args.files)
    if (f.empty()) usage_error("a file name must not be empty");
  return args;
}

// The output name decides the format of from-png, so a wrong one is caught
// before anything is read.
void check_output_name(const Command& c, const Args& args) {
  const std::string name = c.name;
  if (name == "to-png" && !ends_with(args.files[1], ".png"))
    usage_error("the output of to-png must end in .png");
  if (name == "from-png" && !ends_with(args.files[1], ".bmp") && !ends_with(args.files[1], ".rib"))
    usage_error("the output of from-png must end in .bmp or .rib");
  if (name == "from-png" && args.picture && !ends_with(args.files[1], ".rib"))
    usage_error("--picture makes a RIB file: the output must end in .rib");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage_error("no command given");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    print_usage(stdout);
    return 0;
  }
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (name == c.name) command = &c;
  if (command == nullptr) usage_error("unknown command " + name);
  const Args args = parse_args(*command, argc, argv);
  check_output_name(*command, args);

  // As in the program: a file-size limit fails the save instead of killing
  // the process, and SIGTERM, SIGHUP and SIGINT remove a save's temporary file.
  platform::install_termination_handlers();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  const Failure failure = command->run(args);
  closegraph();
  if (failure) {
    std::fprintf(stderr, "ribtool: %s: %s\n", failure.file.c_str(), failure.what.c_str());
    return failure.exit_code;
  }
  return 0;
}
