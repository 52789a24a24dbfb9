// Build-time tool: turns the icon sources (icons/NAME.txt) into the tool
// panel's RIB picture files (NAME.rib in the output folder).
//
//   mkicons OUTDIR SOURCE.txt...
//
// A source is 31 lines of 31 characters, one character per pixel, top row
// first: a hex digit 0-9 or a-f (either case) is that colour index, and '.' is
// colour 7, the light grey most icons have as background. Lines starting with
// '#' before the picture are comments. Each icon is painted on the in-memory
// screen and saved with the frame writer itself, so the files always match the
// platform's image block layout and are exactly what a saved icon-design
// canvas would be.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/frames1.h"
#include "widgets/screen_layout.h"

namespace {

// Where the icon-design canvas sits, so that where.h and where.v in the files
// match an icon drawn in the program; an icon is that canvas's size.
constexpr int kTop = layout::kIconCanvas.top;
constexpr int kLeft = layout::kIconCanvas.left;
constexpr int kIconSize = layout::kIconCanvas.right - kLeft + 1;  // 31 pixels: sz = (30, 30)
constexpr int kCanvasColor = layout::kIconCanvasColour;

int pixel_value(char c) {
  if (c == '.') return 7;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a source into rows of colour indices; prints what is wrong and
// returns false when it is not a 31 x 31 picture.
bool load_source(const std::string& path, std::vector<std::vector<int>>& rows) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", path.c_str());
    return false;
  }
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rows.empty() && !line.empty() && line[0] == '#') continue;
    if (line.empty() && rows.size() == kIconSize) continue;  // trailing blank lines
    if (static_cast<int>(line.size()) != kIconSize) {
      std::fprintf(stderr, "%s:%d: %zu characters, want %d\n", path.c_str(), lineno, line.size(),
                   kIconSize);
      return false;
    }
    if (rows.size() == kIconSize) {
      std::fprintf(stderr, "%s:%d: more than %d rows\n", path.c_str(), lineno, kIconSize);
      return false;
    }
    std::vector<int> row;
    for (int x = 0; x < kIconSize; ++x) {
      const int v = pixel_value(line[x]);
      if (v < 0) {
        std::fprintf(stderr, "%s:%d:%d: '%c' is no colour\n", path.c_str(), lineno, x + 1, line[x]);
        return false;
      }
      row.push_back(v);
    }
    rows.push_back(row);
  }
  if (rows.size() != kIconSize) {
    std::fprintf(stderr, "%s: %zu rows, want %d\n", path.c_str(), rows.size(), kIconSize);
    return false;
  }
  return true;
}

std::string stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SOURCE.txt...\n", argv[0]);
    return 2;
  }
  const std::string outdir = argv[1];
  int failures = 0;
  for (int a = 2; a < argc; ++a) {
    std::vector<std::vector<int>> rows;
    if (!load_source(argv[a], rows)) {
      ++failures;
      continue;
    }
    platform::reset_graphics_for_tests();
    for (int y = 0; y < kIconSize; ++y)
      for (int x = 0; x < kIconSize; ++x) putpixel(kLeft + x, kTop + y, rows[y][x]);

    Frame icon(kTop, kLeft, kLeft + kIconSize - 1, kTop + kIconSize - 1, kCanvasColor);
    const std::string out = outdir + "/" + stem(argv[a]) + ".rib";
    const SaveResult saved = icon.SavePictureFile(out.c_str());
    if (!saved.saved()) {
      std::fprintf(stderr, "%s: cannot be saved: %s\n", out.c_str(), std::strerror(saved.error));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
