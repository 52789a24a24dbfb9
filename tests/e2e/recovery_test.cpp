// The recovery file through the real program: written when the program ends
// with changes no save has stored (a confirmed quit, SIGTERM, SIGHUP), not
// written otherwise, loaded again by --recover; a failure to write it is
// reported and does not keep the program from ending.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// The recovery copies in `folder` (below the run folder), oldest first.
std::vector<std::string> recovery_copies(const ribtest::RunDir& dir,
                                         const std::string& folder = "state/ribpaint") {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir.file(folder), ec))
    if (e.path().filename().string().rfind("recovered", 0) == 0 && e.path().extension() == ".rib")
      found.push_back(e.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// The one copy a run kept; empty when there is not exactly one.
std::string the_copy(const ribtest::RunDir& dir) {
  const std::vector<std::string> copies = recovery_copies(dir);
  return copies.size() == 1 ? copies[0] : "";
}

// The names a copy made in the next few seconds may take, as links to
// `target`: a copy must never be written through one.
void plant_links_at_every_name(const ribtest::RunDir& dir, const std::string& folder,
                               const std::string& target) {
  std::filesystem::create_directories(dir.file(folder));
  std::filesystem::create_symlink(target, dir.file(folder + "/recovered.rib"));
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t < now + 5; ++t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::create_symlink(
        target, dir.file(folder + "/recovered-" + std::string(stamp) + "-paint.rib"));
  }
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
    EXPECT_EQ(recovery_copies(dir).size(), c.written ? 1u : 0u);
    if (c.written)
      EXPECT_NE(r.out.find("Unsaved work kept in " + the_copy(dir)), std::string::npos) << r.out;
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
  const std::string copy = the_copy(dir);
  EXPECT_NE(copy.find("-paint.rib"), std::string::npos) << copy;
  const std::string kept = ribtest::read_file(copy);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.substr(10, 4), std::string("can\0", 4));  // a canvas file, objects and all

  r = ribtest::run_ribpaint(dir.path(), {"--recover"},
                            std::string(kStart) + kRest + "shot recovered.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Recovered work loaded from " + copy), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Unsaved work kept"), std::string::npos) << "nothing new to keep";
  EXPECT_EQ(the_copy(dir), copy);
  EXPECT_TRUE(ribtest::read_file(copy) == kept);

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
  EXPECT_NE(r.err.find("no recovered work to load in " + dir.file("state/ribpaint") +
                       " and the current folder"),
            std::string::npos)
      << r.err;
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
    const std::string kept = ribtest::read_file(the_copy(dir));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.substr(10, 4), std::string("can\0", 4));
    EXPECT_NE(r.out.find("Unsaved work kept in " + the_copy(dir)), std::string::npos) << r.out;
  }
}

// A termination signal while a prompt is open answers it with CANCEL: a name
// half typed into "Enter file to save:" saves nothing over the file of that
// name, one typed into "Enter file to load:" loads nothing over the drawing,
// and the drawing is kept as on any other signal.
TEST(Recovery, ATerminationSignalCancelsAnOpenPrompt) {
  struct Case {
    const char* name;
    int signal;
    Entry command;
  } cases[] = {
      {"SIGTERM during a save", SIGTERM, kSaveRib},
      {"SIGHUP during a save", SIGHUP, kSaveRib},
      {"SIGTERM during a load", SIGTERM, kLoadRib},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribtest::RunDir dir("recovery-prompt");
    // "half" holds a picture of its own, which a load would put on the canvas.
    ASSERT_EQ(
        ribtest::run_ribpaint(
            dir.path(), {}, std::string(kStart) + bar(2, 300, 200, 400, 300) + save("half") + kQuit)
            .exit_code,
        0);
    const std::string before = ribtest::read_file(dir.file("half"));
    ASSERT_FALSE(before.empty());
    std::filesystem::remove_all(dir.file("state"));
    const std::string script = std::string(kStart) + bar(4, 150, 100, 260, 180) + menu(c.command) +
                               "wait 2\ntype half\nshot ready.png\nwait 1000000000\n";
    const ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script, 60,
                                                       ribtest::SignalWhen{c.signal, "ready.png"});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(ribtest::read_file(dir.file("half")) == before) << "the file was saved over";
    // Kept, so neither saved nor replaced by a load.
    EXPECT_FALSE(recovery_copies(dir).empty()) << r.out << r.err;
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
  EXPECT_TRUE(recovery_copies(dir).empty());
}

// In icon design the icon is kept as a picture file, the format Save as RIB
// writes there, and --recover brings it back in icon design.
TEST(Recovery, AnIconIsKeptAsAPictureAndComesBackInIconDesign) {
  ribtest::RunDir dir("recovery-icon");
  const ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {}, std::string(kStart) + icon_at_1x() + bar(4, 225, 95, 240, 110) + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(the_copy(dir).find("-icon.rib"), std::string::npos) << the_copy(dir);
  const std::string kept = ribtest::read_file(the_copy(dir));
  ASSERT_GE(kept.size(), 19u);
  EXPECT_EQ(kept[0], 30);  // width - 1 of the 31-pixel-wide icon canvas
  EXPECT_EQ(kept[2], 30);
  EXPECT_NE(kept.substr(10, 4), std::string("can\0", 4));

  // The icon canvas is back with the red bar on it, and a bar drawn on it
  // lands there too: this is icon design, not a picture on the working canvas.
  // It opens magnified as Draw Icon does; the key 1 puts the view at 1x, so
  // that the bar's positions are screen pixels.
  const ribtest::RunResult back =
      ribtest::run_ribpaint(dir.path(), {"--recover"},
                            std::string(kStart) + "key 1\n" + bar(2, 242, 112, 248, 118) + kRest +
                                "shot back.png\n" + kQuit);
  ASSERT_EQ(back.exit_code, 0) << back.out << back.err;
  ribtest::PngImage shot;
  ASSERT_TRUE(ribtest::read_png(dir.file("back.png"), &shot));
  EXPECT_EQ(shot.at(kIconLeft + 1, kIconTop + 1), 3);  // the icon canvas's cyan
  EXPECT_EQ(shot.at(kIconLeft + 12, kIconTop + 12), 4);
  EXPECT_EQ(shot.at(245, 115), 2);
  EXPECT_EQ(shot.at(kCanvasLeft + 12, kCanvasTop + 12), 0) << "the working canvas is gone";
}

// Draft work comes back in draft mode: the first click with the panel's
// first tool deletes the bar instead of painting on it.
TEST(Recovery, DraftWorkComesBackInDraftMode) {
  ribtest::RunDir dir("recovery-draft");
  ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {}, std::string(kStart) + menu(kChangeMode) + bar(4, 150, 100, 260, 180) + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(the_copy(dir).find("-draft.rib"), std::string::npos) << the_copy(dir);
  r = ribtest::run_ribpaint(dir.path(), {"--recover"},
                            std::string(kStart) + tool(0) + "click 155 105\nwait 1\n" + kRest +
                                "shot back.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ribtest::PngImage shot;
  ASSERT_TRUE(ribtest::read_png(dir.file("back.png"), &shot));
  EXPECT_EQ(shot.at(200, 140), 15) << "the bar was not deleted";
}

// Every lost-work quit keeps a copy of its own; --recover takes the newest
// and names it. A copy of an earlier build (recovered.rib) still loads, as
// the oldest of all.
TEST(Recovery, EveryQuitKeepsItsOwnCopyAndTheNewestComesBack) {
  ribtest::RunDir dir("recovery-many");
  const int colours[] = {4, 2, 1};
  std::vector<std::string> copies;  // as each run named it
  for (int c : colours) {
    const ribtest::RunResult r = ribtest::run_ribpaint(
        dir.path(), {}, std::string(kStart) + bar(c, 150, 100, 260, 180) + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string said = "Unsaved work kept in ";
    const size_t at = r.out.find(said);
    ASSERT_NE(at, std::string::npos) << r.out;
    copies.push_back(r.out.substr(at + said.size(), r.out.find('\n', at) - at - said.size()));
  }
  ASSERT_EQ(recovery_copies(dir).size(), 3u);
  std::set<std::string> contents;
  for (const std::string& copy : copies) contents.insert(ribtest::read_file(copy));
  EXPECT_EQ(contents.size(), 3u) << "a copy was overwritten";

  std::filesystem::copy_file(copies[0], dir.file("state/ribpaint/recovered.rib"));
  const ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {"--recover"}, std::string(kStart) + kRest + "shot back.png\n" + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ribtest::PngImage shot;
  ASSERT_TRUE(ribtest::read_png(dir.file("back.png"), &shot));
  EXPECT_EQ(shot.at(200, 140), 1) << "not the newest copy";
  EXPECT_NE(r.out.find("Recovered work loaded from " + copies.back()), std::string::npos) << r.out;

  // Only the earlier build's file is left.
  for (const std::string& copy : copies) std::filesystem::remove(copy);
  const ribtest::RunResult old = ribtest::run_ribpaint(
      dir.path(), {"--recover"}, std::string(kStart) + kRest + "shot old.png\n" + kQuit);
  ASSERT_EQ(old.exit_code, 0) << old.out << old.err;
  ASSERT_TRUE(ribtest::read_png(dir.file("old.png"), &shot));
  EXPECT_EQ(shot.at(200, 140), 4);
}

// The copy is a new file, made by the write itself: a link at any name it may
// take is passed over and its target stays as it was. A state folder that is
// a link, or not the user's own, is named on standard error and the copy goes
// to the current folder.
TEST(Recovery, TheCopyIsNeverWrittenThroughALinkNorIntoAnUnsafeFolder) {
  struct Case {
    const char* name;
    void (*make)(const ribtest::RunDir& dir);
    const char* copy_folder;  // where the copy must be, below the run folder
    const char* said;         // on standard error; null for nothing
    bool needs_root = false;
  } cases[] = {
      {"links at the names",
       [](const ribtest::RunDir& d) {
         plant_links_at_every_name(d, "state/ribpaint", d.file("target.txt"));
       },
       "state/ribpaint", nullptr},
      {"the folder a link",
       [](const ribtest::RunDir& d) {
         std::filesystem::create_directories(d.file("state"));
         std::filesystem::create_directory_symlink(d.file("elsewhere"), d.file("state/ribpaint"));
       },
       ".", "is a link"},
      {"the folder someone else's",
       [](const ribtest::RunDir& d) {
         std::filesystem::create_directories(d.file("state/ribpaint"));
         ASSERT_EQ(chown(d.file("state/ribpaint").c_str(), geteuid() + 1, getegid()), 0);
       },
       ".", "is not the user's own", true},
      {"no state folder can be made",
       [](const ribtest::RunDir& d) { ribtest::write_file(d.file("state"), "in the way"); }, ".",
       "state/ribpaint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && geteuid() != 0) continue;
    ribtest::RunDir dir("recovery-unsafe");
    ribtest::write_file(dir.file("target.txt"), "the user's text");
    std::filesystem::create_directories(dir.file("elsewhere"));
    c.make(dir);
    const ribtest::RunResult r = ribtest::run_ribpaint(
        dir.path(), {}, std::string(kStart) + bar(4, 150, 100, 260, 180) + kQuit);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(ribtest::read_file(dir.file("target.txt")), "the user's text");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
    if (c.said) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("kept in the current folder"), std::string::npos) << r.err;
    }
    const std::vector<std::string> kept = recovery_copies(dir, c.copy_folder);
    std::string copy;
    for (const std::string& k : kept)
      if (!std::filesystem::is_symlink(k)) copy = k;
    ASSERT_FALSE(copy.empty()) << r.out << r.err;
    EXPECT_EQ(ribtest::read_file(copy).substr(10, 4), std::string("can\0", 4));
    struct stat st;
    ASSERT_EQ(lstat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only the user may read the copy";
    EXPECT_NE(r.out.find("Unsaved work kept in"), std::string::npos) << r.out;
  }
}

// Every name a copy could take is taken, in a state folder that cannot be
// used: the failure is reported and the program still ends.
TEST(Recovery, AFailureToWriteIsReportedAndTheProgramStillEnds) {
  ribtest::RunDir dir("recovery-fail");
  ribtest::write_file(dir.file("state"), "in the way");
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t < now + 5; ++t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int n = 1; n <= 100; ++n)
      ribtest::write_file(dir.file(std::string("recovered-") + stamp +
                                   (n > 1 ? "-" + std::to_string(n) : "") + "-paint.rib"),
                          "taken");
  }
  const ribtest::RunResult r = ribtest::run_ribpaint(
      dir.path(), {}, std::string(kStart) + bar(4, 150, 100, 260, 180) + kQuit);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.err.find("unsaved work could not be written"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Unsaved work kept"), std::string::npos) << r.out;
}

}  // namespace
