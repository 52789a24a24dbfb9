// Pictures of other programs, loaded by the real program through Load BMP and
// through `ribpaint FILE`: BMP files of every depth and layout made with
// ImageMagick and netpbm, PNG files of every kind made with ImageMagick
// (libpng), the PngSuite and the good files of the BMP Suite. Each shows the
// very colours that `ribtool from-png` gives for the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const fs::path kData = fs::path(RIBPAINT_SOURCE_DIR) / "tests/data";

std::vector<fs::path> pictures() {
  std::vector<fs::path> files;
  for (const fs::path folder : {kData / "pictures", kData / "pngsuite",
                                kData / "pngsuite/interlaced", kData / "bmpsuite/g"})
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".bmp" || ext == ".png")) files.push_back(e.path());
    }
  std::sort(files.begin(), files.end());
  return files;
}

using Colour = std::array<uint8_t, 3>;

// The colours of a w x h rectangle of a palette PNG, row by row.
std::vector<Colour> colours(const ribtest::PngImage& image, int left, int top, int w, int h) {
  std::vector<Colour> out;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) out.push_back(image.palette[image.at(x, y)]);
  return out;
}

// What ribtool makes of the picture, as colours: a PNG straight away, a BMP
// through ImageMagick's PNG of it (a palette one for a palette BMP, so that a
// picture of 16 colours keeps them).
::testing::AssertionResult ribtool_colours(const ribtest::RunDir& dir, const fs::path& file,
                                           std::vector<Colour>* out, int* w, int* h) {
  std::string png = file.string();
  if (file.extension() == ".bmp") {
    // The depth from the header: 12-byte headers have it at 24, the others at 28.
    const std::string bytes = ribtest::read_file(file.string());
    const size_t at = bytes.size() > 29 && uint8_t(bytes[14]) == 12 ? 24 : 28;
    const int bits = bytes.size() > at ? uint8_t(bytes[at]) : 0;
    const bool palette = bits <= 8;
    // The one true-colour BMP with transparency says so in its name.
    const bool alpha = file.filename().string().find("alpha") != std::string::npos;
    png = dir.file("magick.png");
    const std::string format = palette ? "PNG8:" : alpha ? "PNG32:" : "PNG24:";
    ribtest::RunResult made =
        ribtest::run_program({"convert", file.string(), format + png}, dir.path());
    if (made.exit_code != 0) return ::testing::AssertionFailure() << "convert: " << made.err;
  }
  ribtest::RunResult from =
      ribtest::run_program({RIBTOOL_BINARY, "from-png", png, "tool.bmp"}, dir.path());
  if (from.exit_code != 0) return ::testing::AssertionFailure() << "from-png: " << from.err;
  ribtest::RunResult to =
      ribtest::run_program({RIBTOOL_BINARY, "to-png", "tool.bmp", "tool.png"}, dir.path());
  if (to.exit_code != 0) return ::testing::AssertionFailure() << "to-png: " << to.err;
  ribtest::PngImage image;
  if (!ribtest::read_png(dir.file("tool.png"), &image))
    return ::testing::AssertionFailure() << "tool.png unreadable";
  *w = image.width;
  *h = image.height;
  *out = colours(image, 0, 0, image.width, image.height);
  return ::testing::AssertionSuccess();
}

// Enter answers the notice of a picture shown in 16 colours (and is nothing
// on the working screen when there is none).
const char* const kLook = "move 600 20\nwait 3\nkey enter\nwait 3\nshot after.png\n";

struct Outcome {
  std::string file;
  std::string failure;  // empty when both loads show what ribtool gives
};

Outcome check(const fs::path& file) {
  Outcome o{file.lexically_relative(kData).string(), ""};
  ribtest::RunDir dir("picture-load");
  std::vector<Colour> want;
  int w = 0, h = 0;
  if (::testing::AssertionResult r = ribtool_colours(dir, file, &want, &w, &h); !r) {
    o.failure = r.message();
    return o;
  }
  // Through the menu under a short name (the prompt's field is 14 cells), and
  // on the command line under its own.
  fs::copy_file(file, dir.file("p"));
  const struct {
    const char* how;
    std::vector<std::string> args;
    std::string script;
  } loads[] = {
      {"Load BMP", {}, std::string(kStart) + load_bmp("p") + kLook},
      {"ribpaint FILE", {file.string()}, std::string(kStart) + kLook},
  };
  for (const auto& load : loads) {
    ribtest::RunResult run = ribtest::run_ribpaint(dir.path(), load.args, load.script);
    ribtest::PngImage shot;
    if (run.exit_code != 3 || !ribtest::read_png(dir.file("after.png"), &shot)) {
      o.failure = std::string(load.how) + ": the run failed: " + run.err;
      return o;
    }
    const std::vector<Colour> got = colours(shot, layout::kCanvas.left, layout::kCanvas.top, w, h);
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i] != want[i]) {
        o.failure = std::string(load.how) + ": pixel " + std::to_string(i % w) + "," +
                    std::to_string(i / w) + " differs from ribtool's";
        return o;
      }
  }
  return o;
}

TEST(PictureLoad, EveryKindOfPictureShowsWhatRibtoolGives) {
  const std::vector<fs::path> files = pictures();
  ASSERT_GT(files.size(), 60u) << "test data missing under " << kData;
  // The runs are independent; a few at a time keep the test short.
  std::vector<Outcome> outcomes;
  for (size_t first = 0; first < files.size(); first += 8) {
    std::vector<std::future<Outcome>> running;
    for (size_t i = first; i < files.size() && i < first + 8; ++i)
      running.push_back(std::async(std::launch::async, check, files[i]));
    for (auto& r : running) outcomes.push_back(r.get());
  }
  for (const Outcome& o : outcomes) EXPECT_EQ(o.failure, "") << o.file;
}

}  // namespace

namespace {

// A picture offered in part fills the whole area for pictures, from its top
// row on; Ctrl+Z takes all of it back, so the area must lie where the undo
// history keeps the screen.
TEST(PictureLoad, ALoadFillingTheAreaUndoesWhole) {
  ribtest::RunDir dir("picture-undo");
  ASSERT_EQ(ribtest::run_program({"convert", "-size", "600x450", "gradient:red-blue", "big.bmp"},
                                 dir.path())
                .exit_code,
            0);
  const std::string answers = "wait 3\nkey enter\nwait 3\nkey enter\nwait 3\n";  // OK, OK
  ribtest::RunResult run = ribtest::run_ribpaint(
      dir.path(), {"big.bmp"},
      std::string(kStart) + answers + "shot loaded.png\nkey ctrl+z\nwait 3\nshot undone.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  ribtest::RunResult plain =
      ribtest::run_ribpaint(dir.path(), {}, std::string(kStart) + "wait 3\nshot plain.png\n");
  ASSERT_EQ(plain.exit_code, 3) << plain.err;
  ribtest::PngImage loaded, undone, fresh;
  ASSERT_TRUE(ribtest::read_png(dir.file("loaded.png"), &loaded));
  ASSERT_TRUE(ribtest::read_png(dir.file("undone.png"), &undone));
  ASSERT_TRUE(ribtest::read_png(dir.file("plain.png"), &fresh));
  constexpr layout::Box area = layout::kPictureArea;
  EXPECT_NE(loaded.at(area.left, area.top), fresh.at(area.left, area.top)) << "nothing loaded";
  // Everything below the status line's rows is as before the load.
  for (int y = 24; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(undone.at(x, y), fresh.at(x, y)) << "at " << x << "," << y;
}

}  // namespace
