// Every menu command of the real program, in every mode, through the script
// player: files saved, loaded and saved again, the notice of a failed load,
// icon design, the mode switch and the new canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/screen.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/screens.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

int word_at(const std::string& bytes, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) |
                              static_cast<uint8_t>(bytes[offset + 1]) << 8);
}
long dword_at(const std::string& bytes, size_t offset) {
  return (word_at(bytes, offset) & 0xFFFF) | static_cast<long>(word_at(bytes, offset + 2)) << 16;
}

class MenuCommands : public ProgramRun {};

::testing::AssertionResult same_area(const ribtest::PngImage& a, int ax, int ay,
                                     const ribtest::PngImage& b, int bx, int by, int width,
                                     int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (a.at(ax + x, ay + y) != b.at(bx + x, by + y))
        return ::testing::AssertionFailure()
               << "at +" << x << ",+" << y << ": " << int(a.at(ax + x, ay + y)) << " vs "
               << int(b.at(bx + x, by + y));
  return ::testing::AssertionSuccess();
}

// The inside of the working canvas, without its border.
::testing::AssertionResult same_canvas(const ribtest::PngImage& a, const ribtest::PngImage& b) {
  return same_area(a, kCanvasLeft + 1, kCanvasTop + 1, b, kCanvasLeft + 1, kCanvasTop + 1,
                   kCanvasRight - kCanvasLeft - 1, kCanvasBottom - kCanvasTop - 1);
}

::testing::AssertionResult blank_canvas(const ribtest::PngImage& image) {
  for (int y = kCanvasTop + 1; y < kCanvasBottom; ++y)
    for (int x = kCanvasLeft + 1; x < kCanvasRight; ++x)
      if (image.at(x, y) != 15)
        return ::testing::AssertionFailure()
               << "colour " << int(image.at(x, y)) << " at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

// Three objects: a red bar, a blue rectangle and a text.
std::string some_objects() {
  return colour(4) + tool(3) + drag(150, 100, 260, 180) + colour(1) + tool(2) +
         drag(200, 150, 330, 260) + colour(14) + tool(6) + "move 160 300\ndown\nup\n" +
         answer("hello") + "wait 2\n";
}

TEST_F(MenuCommands, SaveAndLoadRibInPaintAndDraftMode) {
  for (bool draft : {false, true}) {
    SCOPED_TRACE(draft ? "draft" : "paint");
    std::string body = draft ? menu(kChangeMode) : "";
    body += some_objects();
    // Pixels only: a thick stroke in paint mode; a line object in draft mode.
    body += draft ? colour(5) + tool(1) + drag(400, 100, 500, 300)
                  : line_option(1) + colour(5) + drag(400, 100, 500, 300);
    // Each pass writes files of its own: saving over the other pass's would ask first.
    const std::string a_rib = draft ? "draft-a.rib" : "a.rib",
                      b_rib = draft ? "draft-b.rib" : "b.rib";
    body += "shot drawn.png\n" + save_rib(a_rib) + menu(kNewCanvas) + "wait 1\nshot blank.png\n" +
            load_rib(a_rib) + "wait 1\nshot loaded.png\n" + save_rib(b_rib);
    // The objects came back editable: recolour the bar in draft mode.
    if (draft) body += colour(10) + tool(9) + "click 160 110\nwait 1\nshot edited.png\n";
    run(body);

    const std::string a = file(a_rib), b = file(b_rib);
    ASSERT_GT(a.size(), 21u);
    EXPECT_EQ(a, b) << "a reloaded canvas saves byte for byte the same";
    EXPECT_EQ(a.substr(10, 4), std::string("can\0", 4));  // the canvas format's header
    EXPECT_EQ(word_at(a, 19), draft ? 4 : 3);             // object records
    ribtest::PngImage drawn = shot("drawn.png"), blank = shot("blank.png");
    ribtest::PngImage loaded = shot("loaded.png");
    EXPECT_EQ(drawn.at(200, 120), 4);
    EXPECT_TRUE(blank_canvas(blank));
    EXPECT_TRUE(same_canvas(drawn, loaded));
    if (draft) {
      ribtest::PngImage edited = shot("edited.png");
      EXPECT_EQ(edited.at(160, 110), 10);
      EXPECT_EQ(edited.at(250, 170), 10);
    }
  }
}

TEST_F(MenuCommands, SaveAndLoadBmpOfTheCanvasAndOfTheIcon) {
  run(some_objects() + "shot drawn.png\n" + save_bmp("main.bmp") + menu(kNewCanvas) +
      load_bmp("main.bmp") + "wait 1\nshot loaded.png\n" + save_bmp("again.bmp") +
      menu(kChangeMode) + save_bmp("draft.bmp") + menu(kNewCanvas) + load_bmp("draft.bmp") +
      "wait 1\n" + save_bmp("second.bmp") + icon_at_1x() + colour(12) + tool(3) +
      drag(223, 93, 240, 110) + "shot icon.png\n" + save_bmp("icon.bmp") + menu(kDrawIcon) +
      "wait 1\nshot fresh.png\n" + load_bmp("icon.bmp") + "wait 1\nshot icon-loaded.png\n");
  const std::string main = file("main.bmp"), icon = file("icon.bmp");
  ASSERT_EQ(main.size(), 118u + 382 * 252);
  EXPECT_EQ(main.substr(0, 2), "BM");
  EXPECT_EQ(dword_at(main, 18), 503);  // the canvas's own width and height
  EXPECT_EQ(dword_at(main, 22), 382);
  EXPECT_EQ(icon.size(), 118u + 31 * 16);
  // Saved, loaded and saved again, in paint and in draft mode: the same bytes.
  EXPECT_TRUE(file("again.bmp") == main);
  EXPECT_TRUE(file("draft.bmp") == main);
  EXPECT_TRUE(file("second.bmp") == main) << file("second.bmp").size();
  EXPECT_TRUE(same_canvas(shot("drawn.png"), shot("loaded.png")));

  ribtest::PngImage drawn_icon = shot("icon.png"), fresh = shot("fresh.png");
  ribtest::PngImage loaded_icon = shot("icon-loaded.png");
  EXPECT_EQ(drawn_icon.at(230, 100), 12);
  EXPECT_EQ(fresh.at(230, 100), 3);
  EXPECT_TRUE(same_area(drawn_icon, kIconLeft, kIconTop, loaded_icon, kIconLeft, kIconTop, 31, 31));
}

TEST_F(MenuCommands, LoadingAMissingFileShowsTheNotice) {
  run("shot before.png\n" + load_rib("nosuch.rib") + "shot notice.png\n" + answer("") +
      "wait 2\nshot ok.png\n" + load_bmp("nosuch.bmp") + cancel() + "wait 2\nshot cancel.png\n");
  ribtest::PngImage before = shot("before.png"), notice = shot("notice.png");
  ribtest::PngImage ok = shot("ok.png"), cancelled = shot("cancel.png");

  // The notice box, widened to hold its message.
  EXPECT_EQ(notice.at(200, 240), 5);
  int text_pixels = 0;
  for (int y = 200; y < 220; ++y)
    for (int x = 391; x < 540; ++x) text_pixels += notice.at(x, y) == 14;
  EXPECT_GT(text_pixels, 20);
  int right_rim = 391;
  while (right_rim < kW && notice.at(right_rim, 240) != 5) ++right_rim;
  for (int y = 200; y < 220; ++y)
    for (int x = right_rim; x <= kW; ++x) ASSERT_NE(notice.at(x, y), 14) << x << "," << y;
  EXPECT_TRUE(same_area(before, 150, 190, ok, 150, 190, 450, 100));

  // The status line keeps the name typed, whatever the notice was answered with.
  EXPECT_TRUE(shows_status(ok, "nosuch.rib", 30, entry_y(kLoadRib), 0));
  EXPECT_TRUE(shows_status(cancelled, "nosuch.bmp", 30, entry_y(kLoadBmp), 0));
}

TEST_F(MenuCommands, AnIconDesignedHereServesAsAToolIcon) {
  run(icon_at_1x() + colour(4) + tool(3) + drag(222, 92, 247, 117) + colour(14) + tool(5) +
      drag(226, 96, 242, 112) + colour(0) + tool(0) + drag(224, 115, 245, 94) + "shot icon.png\n" +
      save_rib("myicon.rib"));
  const std::string icon = file("myicon.rib");
  ASSERT_GE(icon.size(), 19u);
  EXPECT_EQ(word_at(icon, 0), 30);  // the picture format: size, place, name, colour
  EXPECT_EQ(word_at(icon, 2), 30);
  EXPECT_EQ(word_at(icon, 4), kIconLeft);
  EXPECT_EQ(word_at(icon, 6), kIconTop);
  EXPECT_EQ(icon.substr(8, 4), std::string("can\0", 4));
  ribtest::PngImage drawn = shot("icon.png");
  EXPECT_EQ(drawn.at(245, 115), 4);
  EXPECT_EQ(drawn.at(230, 100), 14);
  EXPECT_EQ(drawn.at(234, 104), 0);

  fs::copy_file(dir_.file("myicon.rib"), dir_.file("newicons/fill.rib"),
                fs::copy_options::overwrite_existing);
  run("shot start.png\n");
  // The fill tool, icon 9, shows the picture inside its black outline.
  ribtest::PngImage start = shot("start.png");
  EXPECT_TRUE(same_area(drawn, kIconLeft + 1, kIconTop + 1, start, icon_left(9) + 1,
                        icon_top(kToolTop, 9) + 1, 29, 29));
  EXPECT_EQ(start.at(icon_left(9), icon_top(kToolTop, 9)), 0);
}

TEST_F(MenuCommands, ChangeModeTwiceComesBackWithFreshPanels) {
  run("shot paint.png\n" + menu(kChangeMode) + "wait 1\nshot draft.png\n" + menu(kChangeMode) +
      "wait 1\nshot again.png\n");
  ribtest::PngImage paint = shot("paint.png"), draft = shot("draft.png");
  ribtest::PngImage again = shot("again.png");
  EXPECT_EQ(draft.at(10, 400), 0);  // the line options are gone
  EXPECT_EQ(draft.at(3, 370), 1);   // the draft panel is two rows longer
  EXPECT_EQ(paint.at(3, 370), 12);
  // The left column, panels included, is back as it was at start: each
  // Change Mode puts the new panel's first tool in force, and in paint mode
  // that is freehand, as at start.
  EXPECT_EQ(paint.at(icon_left(0), icon_top(kToolTop, 0)), 14);
  EXPECT_EQ(draft.at(icon_left(0), icon_top(kToolTop, 0)), 14);
  EXPECT_EQ(again.at(icon_left(0), icon_top(kToolTop, 0)), 14);
  EXPECT_TRUE(same_area(paint, 0, 178, again, 0, 178, 116, 252));
  EXPECT_TRUE(same_canvas(paint, again));
}

TEST_F(MenuCommands, NewCanvasInEveryModeKeepsTheMode) {
  run(some_objects() + menu(kNewCanvas) + "wait 1\nshot paint.png\n" + menu(kChangeMode) +
      some_objects() + menu(kNewCanvas) + "wait 1\nshot draft.png\n" + menu(kDrawIcon) +
      menu(kNewCanvas) + "wait 1\nshot icon.png\n" + save_rib("icon.rib") + menu(kChangeMode) +
      save_rib("draft.rib"));
  EXPECT_TRUE(blank_canvas(shot("paint.png")));
  EXPECT_TRUE(blank_canvas(shot("draft.png")));
  EXPECT_TRUE(blank_canvas(shot("icon.png")));
  // Still designing an icon: the full-size canvas is saved as a picture.
  const std::string icon_mode = file("icon.rib");
  ASSERT_GE(icon_mode.size(), 19u);
  EXPECT_EQ(word_at(icon_mode, 0), kCanvasRight - kCanvasLeft);
  EXPECT_EQ(word_at(icon_mode, 2), kCanvasBottom - kCanvasTop);
  EXPECT_EQ(icon_mode.substr(8, 4), std::string("can\0", 4));
  // Change Mode left icon design for draft mode, whose panel is shown.
  const std::string draft_mode = file("draft.rib");
  ASSERT_GE(draft_mode.size(), 21u);
  EXPECT_EQ(draft_mode.substr(10, 4), std::string("can\0", 4));
  EXPECT_EQ(word_at(draft_mode, 19), 0);
}

TEST_F(MenuCommands, QuitProgramAsksFirst) {
  // CANCEL keeps the program running until the script runs out.
  ribtest::RunResult kept = ribtest::run_ribpaint(
      dir_.path(), {}, std::string(kStart) + menu(kQuitProgram) + cancel() + "wait 3\n");
  EXPECT_EQ(kept.exit_code, 3);
  ribtest::RunResult quit = ribtest::run_ribpaint(
      dir_.path(), {}, std::string(kStart) + menu(kQuitProgram) + answer("") + "wait 3\n");
  EXPECT_EQ(quit.exit_code, 0) << quit.err;
}

// A prompt answers with its own keys only: an arrow pressed on the working
// screen before Save as RIB does not eat the first letter of the name. And a
// file prompt confirmed without a name is a cancel: nothing saved, nothing
// loaded, no failure reported.
TEST_F(MenuCommands, APromptTakesOnlyItsOwnKeysAndAnEmptyNameIsACancel) {
  const std::string body = "key left\n" + save_rib("xab.rib") + save_rib("") + save_bmp("") +
                           load_rib("") + load_bmp("") + "wait 2\nshot after.png\n";
  ribtest::RunResult r = ribtest::run_ribpaint(dir_.path(), {}, std::string(kStart) + body + kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(fs::exists(dir_.file("xab.rib")));
  EXPECT_FALSE(fs::exists(dir_.file("ab.rib")));
  EXPECT_EQ(r.out.find("Unable"), std::string::npos) << r.out;
  ribtest::PngImage after = shot("after.png");
  EXPECT_EQ(after.at(300, 240), 15);  // no notice left open over the canvas
}

}  // namespace
