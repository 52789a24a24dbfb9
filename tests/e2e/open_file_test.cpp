// `ribpaint FILE`: the file opens as the File menu would have loaded it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The screen after a load, with the pointer parked at the same place (its
// position shows in the status line), then Enter, which answers a notice.
const char* const kLook = "move 600 20\nwait 3\nkey enter\nwait 3\nshot after.png\n";

ribtest::PngImage shot(const ribtest::RunDir& dir, const std::string& name) {
  ribtest::PngImage image;
  EXPECT_TRUE(ribtest::read_png(dir.file(name), &image)) << name;
  return image;
}

// Makes pictures of every kind with the program: a canvas with objects as RIB
// and BMP, and an icon.
void save_pictures(const ribtest::RunDir& dir) {
  const std::string script = std::string(kStart) + colour(4) + tool(3) + drag(150, 100, 260, 180) +
                             colour(1) + tool(4) + drag(200, 150, 330, 260) + save_bmp("pic.bmp") +
                             save_rib("pic.rib") + icon_at_1x() + colour(12) + tool(3) +
                             drag(223, 93, 240, 110) + save_rib("icon.rib") + kQuit;
  ASSERT_EQ(ribtest::run_ribpaint(dir.path(), {}, script).exit_code, 0);
}

// Opening a file on the command line gives the very screen that the menu's
// load of the same file gives, status line included.
TEST(OpenFile, EachKindLoadsAsTheMenuWouldLoadIt) {
  ribtest::RunDir dir("open-kinds");
  save_pictures(dir);
  fs::copy(dir.file("pic.rib"), dir.file("rib-named.bmp"));
  ASSERT_EQ(mkfifo(dir.file("pipe.rib").c_str(), 0600), 0);
  const struct {
    std::string file;
    std::string menu_load;  // the menu's way to the same screen
  } cases[] = {
      {"pic.rib", load_rib("pic.rib")},
      {"pic.bmp", load_bmp("pic.bmp")},
      {"icon.rib", load_rib("icon.rib")},
      // Told by content, not by name.
      {"rib-named.bmp", load_rib("rib-named.bmp")},
      // Cannot be read: the notice, as the menu's load of a missing file.
      {"missing.rib", load_rib("missing.rib")},
      {"pipe.rib", load_rib("pipe.rib")},  // never opened, so nothing blocks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ribtest::RunResult opened =
        ribtest::run_ribpaint(dir.path(), {c.file}, std::string(kStart) + kLook);
    EXPECT_EQ(opened.exit_code, 3) << opened.err;
    fs::rename(dir.file("after.png"), dir.file("opened.png"));
    ribtest::RunResult loaded =
        ribtest::run_ribpaint(dir.path(), {}, std::string(kStart) + c.menu_load + kLook);
    EXPECT_EQ(loaded.exit_code, 3) << loaded.err;
    EXPECT_EQ(shot(dir, "opened.png").indices, shot(dir, "after.png").indices);
  }
}

TEST(OpenFile, AFileThatIsNoPictureGetsTheNoticeAndTheProgramGoesOn) {
  ribtest::RunDir dir("open-bad");
  ribtest::write_file(dir.file("junk.rib"), "not a picture at all\n");
  ribtest::RunDir none("open-missing");
  const std::string script = std::string(kStart) + "wait 3\nshot notice.png\nkey enter\nwait 3\n" +
                             colour(4) + tool(3) + drag(150, 100, 260, 180) + "shot drawn.png\n" +
                             kQuit;
  // The same notice for a file of no picture format as for a missing file, but
  // for the reason on its second line.
  ribtest::RunResult bad = ribtest::run_ribpaint(dir.path(), {"junk.rib"}, script);
  ribtest::RunResult missing = ribtest::run_ribpaint(none.path(), {"junk.rib"}, script);
  EXPECT_EQ(bad.exit_code, 0) << bad.err;
  EXPECT_EQ(missing.exit_code, 0) << missing.err;
  ribtest::PngImage notice = shot(dir, "notice.png");
  ribtest::PngImage notice_missing = shot(none, "notice.png");
  EXPECT_NE(notice.indices, notice_missing.indices);
  for (int y = 0; y < 219; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(notice.at(x, y), notice_missing.at(x, y)) << "first line at " << x << "," << y;
  ribtest::PngImage blank;
  ribtest::RunDir plain("open-none");
  ASSERT_EQ(
      ribtest::run_ribpaint(plain.path(), {}, std::string(kStart) + "wait 3\nshot notice.png\n")
          .exit_code,
      3);
  EXPECT_NE(notice.indices, shot(plain, "notice.png").indices) << "no notice was shown";
  // After the notice the canvas draws as ever.
  EXPECT_EQ(shot(dir, "drawn.png").at(200, 140), 4);
  EXPECT_EQ(ribtest::read_file(dir.file("junk.rib")), "not a picture at all\n");
}

TEST(OpenFile, TheCommandLineTakesOneFile) {
  ribtest::RunDir dir("open-args");
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string message;
  } cases[] = {
      {{"a.rib", "b.rib"}, 2, "only one FILE can be opened"},
      {{""}, 2, "FILE must not be empty"},
      {{"-x.rib"}, 2, "unknown option -x.rib"},
      // After "--" a name may start with a dash; the file is missing, so the
      // program starts with the notice and the script runs out.
      {{"--", "-x.rib"}, 3, "script ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), c.args, "wait 5\n");
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  ribtest::RunResult help = ribtest::run_ribpaint(dir.path(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("[options] [FILE]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("RIB canvas, RIB picture, BMP or PNG"), std::string::npos) << help.out;
}

}  // namespace
