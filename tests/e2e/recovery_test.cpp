// The recovery file through the real program: written when the program ends
// with changes no save has stored (a confirmed quit, SIGTERM, SIGHUP), not
// written otherwise, loaded again by --recover; a failure to write it is
// reported and does not keep the program from ending.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

const char* const kRest = "move 130 420\nwait 1\n";

std::string bar(int c, int x1, int y1, int x2, int y2) {
  return colour(c) + tool(3) + drag(x1, y1, x2, y2);
}
std::string save(const std::string& name) {
  return std::string(kRest) + "key ctrl+s\n" + answer(name);
}

std::string recovery_path(const ribtest::RunDir& dir) {
  return dir.file("state/ribpaint/recovered.rib");
}

TEST(Recovery, WrittenOnlyWhenTheWorkIsNotSaved) {
  struct Case {
    const char* name;
    std::string body;
    bool written;
  } cases[] = {
      {"nothing drawn", "", false},
      {"drawn", bar(4, 150, 100, 260, 180), true},
      {"drawn and saved", bar(4, 150, 100, 260, 180) + save("a.rib"), false},
      {"saved, drawn, undone back to the save",
       bar(4, 150, 100, 260, 180) + save("a.rib") + bar(2, 300, 200, 400, 300) + "key ctrl+z\n",
       false},
      {"saved, then the saved step undone",
       bar(4, 150, 100, 260, 180) + save("a.rib") + "key ctrl+z\n", true},
      {"drawn, then loaded",
       bar(4, 150, 100, 260, 180) + save("a.rib") + menu(kNewCanvas) + menu(kLoadRib) +
           answer("a.rib"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("recovery");
    const ribtest::RunResult r =
        ribtest::run_ribpaint(dir.path(), {}, std::string(kStart) + c.body + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(std::filesystem::exists(recovery_path(dir)), c.written);
    EXPECT_EQ(r.out.find(recovery_path(dir)) != std::string::npos, c.written) << r.out;
  }
}

// What was on the canvas when the program ended comes back with --recover,
// after the start-up picture, and counts as saved: quitting again at once
// writes nothing new.
TEST(Recovery, RecoverLoadsTheWorkBack) {
  ribtest::RunDir dir("recover");
  const std::string drawing = bar(4, 150, 100, 260, 180) + colour(1) + tool(2) +
                              drag(200, 150, 330, 260) + tool(0) + drag(400, 300, 500, 350);
  ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {}, std::string(kStart) + drawing + kRest + "shot drawn.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string kept = ribtest::read_file(recovery_path(dir));
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.substr(10, 4), std::string("can\0", 4));  // a canvas file, objects and all

  r = ribtest::run_ribpaint(dir.path(), {"--recover"},
                            std::string(kStart) + kRest + "shot recovered.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("recovered.rib"), std::string::npos) << "nothing new to keep";
  EXPECT_TRUE(ribtest::read_file(recovery_path(dir)) == kept);

  ribtest::PngImage drawn, recovered;
  ASSERT_TRUE(ribtest::read_png(dir.file("drawn.png"), &drawn));
  ASSERT_TRUE(ribtest::read_png(dir.file("recovered.png"), &recovered));
  for (int y = kCanvasTop; y <= kCanvasBottom; ++y)
    for (int x = kCanvasLeft; x <= kCanvasRight; ++x)
      ASSERT_EQ(recovered.at(x, y), drawn.at(x, y)) << x << "," << y;

  // The loaded objects are editable (the bar is deleted in draft mode), and
  // the load is a step of its own: three undos take back the delete, the mode
  // change and the load.
  r = ribtest::run_ribpaint(dir.path(), {"--recover"},
                            std::string(kStart) + menu(kChangeMode) + tool(0) +
                                "click 155 105\nwait 1\n" + save("e.rib") +
                                "key ctrl+z\nkey ctrl+z\nkey ctrl+z\n" + kRest +
                                "shot undone.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ribtest::PngImage undone;
  ASSERT_TRUE(ribtest::read_png(dir.file("undone.png"), &undone));
  EXPECT_EQ(undone.at(200, 120), 15);  // the load undone too: a blank canvas
  EXPECT_EQ(undone.at(450, 325), 15);
}

TEST(Recovery, RecoverWithoutAFileSaysSoAndStartsAsUsual) {
  ribtest::RunDir dir("recover-none");
  const ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {"--recover"}, std::string(kStart) + kRest + "shot start.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.err.find("no recovered work"), std::string::npos) << r.err;
  ribtest::PngImage start;
  ASSERT_TRUE(ribtest::read_png(dir.file("start.png"), &start));
  EXPECT_EQ(start.at(300, 200), 15);
}

// SIGTERM and SIGHUP end the program in order: the unsaved work is kept and
// the program ends with 0 as after a confirmed quit. A stroke still being
// drawn when the signal comes is kept too.
TEST(Recovery, TerminationSignalsKeepTheWork) {
  struct Case {
    const char* name;
    int signal;
    std::string body;
  } cases[] = {
      {"SIGTERM", SIGTERM, bar(4, 150, 100, 260, 180)},
      {"SIGHUP", SIGHUP, bar(4, 150, 100, 260, 180)},
      {"SIGTERM during a stroke", SIGTERM,
       colour(2) + tool(0) + "move 200 200\ndown\nmove 300 250\nmove 400 200\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("recovery-signal");
    const std::string script = std::string(kStart) + c.body + "shot ready.png\nwait 1000000000\n";
    const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script, 60,
                                                       ribtest::SignalWhen{c.signal, "ready.png"});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string kept = ribtest::read_file(recovery_path(dir));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.substr(10, 4), std::string("can\0", 4));
    EXPECT_NE(r.out.find(recovery_path(dir)), std::string::npos) << r.out;
  }
}

// A signal that comes while the start-up picture waits for a key ends the
// program in order as well; there is nothing to keep.
TEST(Recovery, ATerminationSignalEndsTheStartUpWait) {
  ribtest::RunDir dir("recovery-startup");
  const ribtest::RunResult r =
      ribtest::run_ribpaint(dir.path(), {}, "shot ready.png\nwait 1000000000\n", 60,
                            ribtest::SignalWhen{SIGTERM, "ready.png"});
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_FALSE(std::filesystem::exists(recovery_path(dir)));
}

// In icon design the icon is kept as a picture file, the format Save as RIB
// writes there.
TEST(Recovery, AnIconIsKeptAsAPicture) {
  ribtest::RunDir dir("recovery-icon");
  const ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {}, std::string(kStart) + icon_at_1x() + bar(4, 225, 95, 240, 110) + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string kept = ribtest::read_file(recovery_path(dir));
  ASSERT_GE(kept.size(), 19u);
  EXPECT_EQ(kept[0], 30);  // width - 1 of the 31-pixel-wide icon canvas
  EXPECT_EQ(kept[2], 30);
  EXPECT_NE(kept.substr(10, 4), std::string("can\0", 4));

  // --recover loads it as Load RIB loads a picture in paint mode: as the
  // canvas's pixels from its top-left corner, the red bar 5 pixels in.
  const ribtest::RunResult back = ribtest::run_ribpaint(
      dir.path(), {"--recover"}, std::string(kStart) + kRest + "shot back.png\n" + kQuit);
  ASSERT_EQ(back.exit_code, 0) << back.out << back.err;
  ribtest::PngImage shot;
  ASSERT_TRUE(ribtest::read_png(dir.file("back.png"), &shot));
  EXPECT_EQ(shot.at(kCanvasLeft + 1, kCanvasTop + 1), 3);  // the icon canvas's cyan
  EXPECT_EQ(shot.at(kCanvasLeft + 12, kCanvasTop + 12), 4);
}

// The state folder cannot be made (a file is in its place), or the recovery
// file cannot be written (a folder is in its place).
TEST(Recovery, AFailureToWriteIsReportedAndTheProgramStillEnds) {
  struct Case {
    const char* name;
    const char* in_the_way;  // made as a file, below the run folder
    const char* folder;      // made as a folder, below the run folder
  } cases[] = {
      {"no state folder", "state", nullptr},
      {"no file", nullptr, "state/ribpaint/recovered.rib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("recovery-fail");
    if (c.in_the_way) ribtest::write_file(dir.file(c.in_the_way), "in the way");
    if (c.folder) std::filesystem::create_directories(dir.file(c.folder));
    const ribtest::RunResult r = ribtest::run_ribpaint(
        dir.path(), {}, std::string(kStart) + bar(4, 150, 100, 260, 180) + kQuit);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("unsaved work"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Unsaved work kept"), std::string::npos) << r.out;
  }
}

}  // namespace
