// Start-up, the quit question and shutdown of the real program, run through
// the script player in a scratch copy of the run folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

TEST(Startup, AMissingIconStopsBeforeGraphicsModeNamingTheFirstOneMissing) {
  // The tables are checked in the order paint tools, line options, draft tools.
  const struct {
    std::vector<std::string> removed;
    std::string named;
  } cases[] = {
      {{"newicons/thin.rib", "newicons/delete.rib"}, "newicons/thin.rib"},
      {{"newicons/fill.rib", "newicons/freehand.rib"}, "newicons/freehand.rib"},
      {{"newicons/dwnstack.rib"}, "newicons/dwnstack.rib"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    ribtest::RunDir dir("missing-icon");
    for (const std::string& name : c.removed) ASSERT_TRUE(fs::remove(dir.file(name)));
    ribtest::RunResult r =
        ribtest::run_ribpaint(dir.path(), {"--screenshot", "shot.png"}, "wait 5\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "Locating Icon files...\nerror finding file " + c.named + "\n");
    EXPECT_FALSE(fs::exists(dir.file("shot.png"))) << "graphics mode was entered";
  }
}

TEST(Startup, AScriptThatRunsOutEndsWithCode3AndAScreenshot) {
  ribtest::RunDir dir("runs-out");
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--screenshot", "shot.png"},
                                               std::string(kStart) + "wait 3\n");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("script ended before the program quit"), std::string::npos) << r.err;
  ribtest::PngImage shot;
  ASSERT_TRUE(ribtest::read_png(dir.file("shot.png"), &shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
  // The working screen: white canvas outlined in blue, the outline around it.
  EXPECT_EQ(shot.at(kCanvasLeft - 1, kCanvasTop - 1), 1);
  EXPECT_EQ(shot.at(kCanvasRight + 1, kCanvasBottom + 1), 1);
  EXPECT_EQ(shot.at(kCanvasLeft, kCanvasTop), 15);
  EXPECT_EQ(shot.at(300, 250), 15);
}

// A --screenshot that cannot be written is a failed run, whether the script
// ran out or the program quit: the message names the file and the exit code
// is 1.
TEST(Startup, AScreenshotThatCannotBeWrittenEndsWithCode1) {
  struct Case {
    const char* name;
    std::string script;
  } cases[] = {
      {"script runs out", std::string(kStart) + "wait 3\n"},
      {"program quits", std::string(kStart) + kQuit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("shot-fails");
    ribtest::RunResult r =
        ribtest::run_ribpaint(dir.path(), {"--screenshot", "no-such-folder/shot.png"}, c.script);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write screenshot no-such-folder/shot.png"), std::string::npos)
        << r.err;
  }
}

// The run wrote no scratch image, so every *.und file there is the user's and
// stays, also after New Canvas.
TEST(Startup, AConfirmedQuitEndsWithCode0AndKeepsTheUsersUndFiles) {
  ribtest::RunDir dir("quit");
  for (const char* name : {"can.und", "fm.und", "keep.undo"})
    ribtest::write_file(dir.file(name), "x");
  fs::create_directory(dir.file("folder.und"));
  ribtest::RunResult r =
      ribtest::run_ribpaint(dir.path(), {}, std::string(kStart) + menu(kNewCanvas) + kQuit);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir.file("can.und")));
  EXPECT_TRUE(fs::exists(dir.file("fm.und")));
  EXPECT_TRUE(fs::exists(dir.file("keep.undo")));
  EXPECT_TRUE(fs::is_directory(dir.file("folder.und")));
}

TEST(Startup, EscapeOnTheStartUpPictureAsksAtOnce) {
  ribtest::RunDir dir("escape-start");
  // The Escape that dismisses the picture stays in the record: the first turn
  // asks "Really Quit?", and Enter confirms it.
  ribtest::RunResult r =
      ribtest::run_ribpaint(dir.path(), {}, "wait 2\nkey esc\nwait 2\nkey enter\nwait 5\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(Startup, CancelOnTheQuitQuestionReturnsToTheLoop) {
  ribtest::RunDir dir("cancel-quit");
  // Escape cancels the question; the program goes on and draws a bar.
  std::string script = std::string(kStart) + "shot before.png\nmove 300 20\nkey esc\nwait 2\n" +
                       "shot asking.png\nkey esc\nwait 3\nshot after.png\n" + colour(4) + tool(3) +
                       drag(300, 300, 340, 330) + kQuit;
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--screenshot", "end.png"}, script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ribtest::PngImage before, asking, after, end;
  ASSERT_TRUE(ribtest::read_png(dir.file("before.png"), &before));
  ASSERT_TRUE(ribtest::read_png(dir.file("asking.png"), &asking));
  ASSERT_TRUE(ribtest::read_png(dir.file("after.png"), &after));
  ASSERT_TRUE(ribtest::read_png(dir.file("end.png"), &end));
  // The question box: cyan, outlined in magenta.
  EXPECT_EQ(asking.at(200, 240), 5);
  EXPECT_EQ(asking.at(380, 270), 3);
  // The screen under it is back once it is answered.
  for (int y = 200; y <= 280; ++y)
    for (int x = 200; x <= 390; ++x)
      ASSERT_EQ(after.at(x, y), before.at(x, y)) << "at " << x << "," << y;
  EXPECT_EQ(end.at(320, 315), 4);
}

}  // namespace

namespace {

// A start-up picture that is not a regular file is not waited for: the
// program starts with an empty screen as for a missing one.
TEST(Startup, AStartUpPictureThatIsAPipeOrAFolderIsSkipped) {
  for (const char* kind : {"pipe", "folder"}) {
    SCOPED_TRACE(kind);
    ribtest::RunDir dir("startup-pipe");
    ASSERT_TRUE(fs::remove(dir.file("pellimor.rib")));
    if (std::string(kind) == "pipe")
      ASSERT_EQ(mkfifo(dir.file("pellimor.rib").c_str(), 0600), 0);
    else
      ASSERT_TRUE(fs::create_directory(dir.file("pellimor.rib")));
    ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--screenshot", "shot.png"},
                                                 std::string(kStart) + "wait 3\n", 20);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 3);
    ribtest::PngImage shot;
    ASSERT_TRUE(ribtest::read_png(dir.file("shot.png"), &shot));
    EXPECT_EQ(shot.at(300, 250), 15);  // the working screen came up
  }
}

}  // namespace
