// The menu commands, run in process on the in-memory screen. Prompts are
// answered by an input script, exactly as the user would answer them.
#include "shell/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/scratchfiles.h"
#include "platform/screen.h"
#include "shell/layout.h"
#include "shell/tables.h"
#include "widgets/frames1.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void touch(const fs::path& path) { std::ofstream(path) << "x"; }

int pixel(int x, int y) { return platform::screen_pixels()[y * platform::kScreenWidth + x]; }

// Answers the next prompt with `text` and Enter. The waits leave room for the
// prompt's own polls before and after its loop, so the key always reaches it.
std::string answer(const std::string& text) {
  std::string s = "wait 2\n";
  if (!text.empty()) s += "type " + text + "\n";
  return s + "key enter\nwait 3\n";
}
const char* const kCancel = "wait 2\nkey esc\nwait 3\n";
// Ends any prompt a failing test left open, so it fails instead of hanging.
const char* const kGuard = "wait 2\nkey esc\nwait 2\nkey esc\n";

// A scratch folder with the icon files, and the working screen of paint mode.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("ribpaint-commands-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path icons = fs::path(RIBPAINT_RUN_DIR) / "newicons";
    if (fs::exists(icons)) fs::copy(icons, dir_ / "newicons", fs::copy_options::recursive);
    fs::current_path(dir_);
    make_working_canvas(shell_, true);
    shell_.ToolBox = std::make_unique<TOOLBOX>(180, 2, paintboxitems, num_of_paintbox_items, 1);
    shell_.LineBox = std::make_unique<LINEOPTSBOX>(360, 2, LineOptions, num_of_lineoptions, 12);
  }

  void TearDown() override {
    shell_.ToolBox.reset();
    shell_.LineBox.reset();
    shell_.Canvas.reset();
    shell_.Canvas = nullptr;
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // A scratch image fm.und written by this run; a file the user made is
  // touched instead.
  static void make_scratch_image() {
    Frame plain(40, 50, 300, 200, 1);
    plain.Save(0);
    ASSERT_TRUE(fs::exists("fm.und"));
  }

  // A red bar object on the canvas, as the bar tool leaves it.
  void add_bar() {
    rect bounds = shell_.Canvas->bounds();
    shell_.Canvas->add(new Full_Rectangle(100, 200, 260, 150, 4, &bounds));
    shell_.Canvas->mybuttons[shell_.Canvas->counter - 1]->Draw(&bounds);
  }

  static std::vector<std::string> files_here() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  void play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform::play_script_text((script + kGuard).c_str(), &error)) << error;
  }

  void run(int index) {
    msg_.MenuSelect = static_cast<short>(index);
    run_menu_command(msg_, shell_);
  }

  static void expect_rect(Frame* f, int top, int left, int right, int bottom) {
    EXPECT_EQ(f->frTop, top);
    EXPECT_EQ(f->frLeft, left);
    EXPECT_EQ(f->frRight, right);
    EXPECT_EQ(f->frBottom, bottom);
  }

  void expect_full_size_canvas() {
    ASSERT_NE(shell_.Canvas, nullptr);
    expect_rect(shell_.Canvas.get(), 49, 118, getmaxx() - 19, getmaxy() - 49);
    EXPECT_EQ(shell_.Canvas->GetColor(), 15);
  }

  Message msg_;
  ShellWidgets shell_;
  fs::path dir_;
  fs::path old_dir_;
};

TEST(MenuTables, EveryCommandRowMatchesItsMenuCaption) {
  ASSERT_EQ(num_of_menu_items, 9);
  ASSERT_EQ(num_of_menu_commands, 8u);
  std::vector<bool> seen(num_of_menu_items, false);
  for (std::size_t i = 0; i < num_of_menu_commands; ++i) {
    const MenuCommandEntry& row = menu_commands[i];
    ASSERT_GE(row.index, 1);
    ASSERT_LT(row.index, num_of_menu_items);
    EXPECT_FALSE(seen[row.index]) << "index " << row.index << " twice";
    seen[row.index] = true;
    EXPECT_STREQ(row.name, menuitems[row.index]);
    EXPECT_NE(row.run, nullptr);
  }
}

TEST(MenuTables, EveryIconOfTheTablesIsInTheRunFolder) {
  struct Table {
    const char* const* names;
    int count;
  };
  const Table tables[] = {{paintboxitems, num_of_paintbox_items},
                          {LineOptions, num_of_lineoptions},
                          {draftboxitems, num_of_draftboxitems}};
  for (const Table& t : tables) {
    EXPECT_GT(t.count, 0);
    for (int i = 0; i < t.count; ++i)
      EXPECT_TRUE(fs::is_regular_file(fs::path(RIBPAINT_RUN_DIR) / t.names[i])) << t.names[i];
  }
}

TEST(ReadErrorNotice, HoldsTheLongestAnswerAndCutsAnythingLonger) {
  const std::string longest(29, 'n');
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"a.rib", "Can't read picture a.rib from file"},
      {"", "Can't read picture  from file"},
      {longest, "Can't read picture " + longest + " from file"},
      {longest + "tail", "Can't read picture " + longest + " from file"},
  };
  for (const auto& c : cases) {
    char inform_user[kNoticeSize];
    std::memset(inform_user, '#', sizeof inform_user);
    compose_read_error(inform_user, c.name.c_str());
    EXPECT_EQ(std::string(inform_user), c.expected);
  }
}

// Only the scratch images that this run wrote go. Every other file stays:
// the user's own *.und files, a file that was at a scratch image's name before
// it was written, and a picture the user saved over a scratch image later. A
// scratch image is found again after a change of folder.
TEST_F(Commands, RemoveScratchDeletesOnlyTheScratchImagesThisRunMade) {
  touch("mine.und");
  touch("keep.undo");
  fs::create_directory("folder.und");
  touch("folder.und/inner.und");
  touch("can.und");
  Frame made(40, 50, 300, 200, 1);  // writes fm.und
  made.Save(0);
  Frame sv(40, 50, 300, 200, 1, "sv");
  sv.Save(0);
  sv.SaveAsRIBFile("sv.und");  // saved over by the user: no longer ours
  shell_.Canvas->Save(0);      // can.und was there before
  Button bt(10, 10, 40, 40, 1);
  bt.Save(0);
  ASSERT_TRUE(fs::exists("fm.und"));
  ASSERT_TRUE(fs::exists("bt.und"));

  fs::create_directory("elsewhere");
  fs::current_path("elsewhere");
  touch("fm.und");  // the same name in another folder is not ours
  platform::remove_scratch_files();
  EXPECT_TRUE(fs::exists("fm.und"));
  fs::current_path("..");

  const struct {
    const char* name;
    bool kept;
  } files[] = {
      {"fm.und", false}, {"bt.und", false}, {"mine.und", true},   {"keep.undo", true},
      {"can.und", true}, {"sv.und", true},  {"folder.und", true}, {"folder.und/inner.und", true}};
  for (const auto& f : files) EXPECT_EQ(fs::exists(f.name), f.kept) << f.name;

  // Once removed they are forgotten: a file made again at the name by someone
  // else stays.
  touch("fm.und");
  platform::remove_scratch_files();
  EXPECT_TRUE(fs::exists("fm.und"));
}

// The marks follow the record whoever changed it: here no panel, pot or
// click did, as a shortcut or a colour picker would not.
TEST_F(Commands, TheMarksShowWhatTheRecordHoldsWhoeverChangedIt) {
  constexpr layout::Box p = layout::kPalette;
  PALETTE palette(p.top, p.left, p.right, p.bottom, layout::kPaletteColour);
  shell_.Palette = &palette;
  msg_.DrawColor = 5;
  msg_.DrawingTool = TOOL_RECTS;
  show_choices(msg_, shell_);
  EXPECT_EQ(palette.mybuttons[16]->GetColor(), 5);
  EXPECT_EQ(getpixel(palette.mybuttons[5]->frLeft, palette.mybuttons[5]->frTop), 15);
  EXPECT_EQ(shell_.ToolBox->MarkedTool(), TOOL_RECTS);
  shell_.Palette = nullptr;
}

TEST_F(Commands, TitleNoneAndUnknownIndicesDoNothing) {
  CANVAS* canvas = shell_.Canvas.get();
  TOOLBOX* tools = shell_.ToolBox.get();
  LINEOPTSBOX* lines = shell_.LineBox.get();
  std::vector<uint8_t> before(platform::screen_pixels(), platform::screen_pixels() + 640 * 480);
  for (int index : {0, 99, 9, -1, 100}) {
    run(index);
    EXPECT_EQ(shell_.Canvas.get(), canvas);
    EXPECT_EQ(shell_.ToolBox.get(), tools);
    EXPECT_EQ(shell_.LineBox.get(), lines);
    EXPECT_EQ(msg_.mode, PAINT);
    EXPECT_EQ(msg_.keys, 1);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::screen_pixels()));
}

TEST_F(Commands, QuitProgramAsksThroughEscape) {
  run(6);
  EXPECT_EQ(msg_.keys, 27);
  EXPECT_EQ(msg_.quit, 0);
}

TEST_F(Commands, NewCanvasGivesABlankFullSizeCanvasAndKeepsTheMode) {
  for (MODE mode : {PAINT, DRAFT, ICON_DESIGN}) {
    SCOPED_TRACE(mode);
    if (mode == ICON_DESIGN) run(7);
    msg_.mode = mode;
    setcolor(4);
    line(300, 200, 400, 200);
    touch("can.und");
    make_scratch_image();
    add_bar();
    run(1);
    expect_full_size_canvas();
    EXPECT_EQ(shell_.Canvas->counter, 0);
    EXPECT_EQ(msg_.mode, mode);
    EXPECT_EQ(pixel(350, 200), 15);
    EXPECT_EQ(pixel(230, 125), 15);
    EXPECT_TRUE(fs::exists("can.und"));
    EXPECT_FALSE(fs::exists("fm.und"));
  }
}

TEST_F(Commands, DrawIconPaintsTheOldCanvasBlackAndOpensTheIconCanvas) {
  TOOLBOX* tools = shell_.ToolBox.get();
  LINEOPTSBOX* lines = shell_.LineBox.get();
  touch("can.und");
  make_scratch_image();
  run(7);
  EXPECT_EQ(msg_.mode, ICON_DESIGN);
  expect_rect(shell_.Canvas.get(), 90, 220, 250, 120);
  EXPECT_EQ(shell_.Canvas->GetColor(), 3);
  EXPECT_EQ(pixel(235, 105), 3);
  EXPECT_EQ(pixel(400, 300), 0);
  EXPECT_EQ(pixel(150, 60), 0);
  EXPECT_TRUE(fs::exists("can.und"));
  EXPECT_FALSE(fs::exists("fm.und"));
  EXPECT_EQ(shell_.ToolBox.get(), tools);
  EXPECT_EQ(shell_.LineBox.get(), lines);
}

TEST_F(Commands, ChangeModeTwiceReturnsWithFreshPanels) {
  CANVAS* canvas = shell_.Canvas.get();
  msg_.DrawingTool = 5;
  msg_.Thickness = 2;
  run(8);
  EXPECT_EQ(msg_.mode, DRAFT);
  EXPECT_EQ(shell_.LineBox, nullptr);
  ASSERT_NE(shell_.ToolBox, nullptr);
  EXPECT_EQ(shell_.ToolBox->counter, num_of_draftboxitems);
  // The line-option panel is painted out where the draft panel does not cover it.
  EXPECT_EQ(pixel(10, 420), 0);
  EXPECT_EQ(pixel(60, 426), 0);

  run(8);
  EXPECT_EQ(msg_.mode, PAINT);
  ASSERT_NE(shell_.ToolBox, nullptr);
  ASSERT_NE(shell_.LineBox, nullptr);
  EXPECT_EQ(shell_.ToolBox->counter, num_of_paintbox_items);
  EXPECT_EQ(shell_.LineBox->counter, num_of_lineoptions);
  EXPECT_EQ(pixel(3, 362), 12);
  // The paint panel is shorter than the draft one: the rest is black.
  EXPECT_EQ(pixel(10, 355), 0);

  EXPECT_EQ(shell_.Canvas.get(), canvas);
  // The new panel's first tool is in force and marked; the thickness stays.
  EXPECT_EQ(msg_.DrawingTool, TOOL_FREEHAND);
  EXPECT_EQ(shell_.ToolBox->MarkedTool(), TOOL_FREEHAND);
  EXPECT_EQ(msg_.Thickness, 2);
}

TEST_F(Commands, ChangeModeLeavesIconDesignForTheModeOfThePanelsShown) {
  for (MODE from : {PAINT, DRAFT}) {
    SCOPED_TRACE(from);
    if (from == DRAFT) run(8);
    run(7);
    ASSERT_EQ(msg_.mode, ICON_DESIGN);
    TOOLBOX* tools = shell_.ToolBox.get();
    LINEOPTSBOX* lines = shell_.LineBox.get();
    touch("can.und");
    make_scratch_image();
    run(8);
    EXPECT_EQ(msg_.mode, from);
    expect_full_size_canvas();
    EXPECT_EQ(pixel(117, 48), 1);  // outlined as at start-up, outside the picture
    EXPECT_EQ(pixel(118, 49), 15);
    EXPECT_EQ(pixel(235, 105), 15);          // the icon canvas is gone
    EXPECT_EQ(shell_.ToolBox.get(), tools);  // the panels already fit the mode
    EXPECT_EQ(shell_.LineBox.get(), lines);
    EXPECT_TRUE(fs::exists("can.und"));
    EXPECT_FALSE(fs::exists("fm.und"));
  }
}

TEST_F(Commands, SaveAsRibWritesThePictureFormatOnlyInIconDesign) {
  // Something on the canvas: an object and a few pixels.
  add_bar();
  for (MODE mode : {PAINT, DRAFT, ICON_DESIGN}) {
    SCOPED_TRACE(mode);
    if (mode == ICON_DESIGN) {
      run(7);
      setcolor(14);
      line(225, 95, 245, 115);
    }
    msg_.mode = mode;
    const std::string name = "saved" + std::to_string(mode) + ".rib";
    play(answer(name));
    run(5);
    EXPECT_STREQ(msg_.filename, name.c_str());
    if (mode == ICON_DESIGN)
      shell_.Canvas->Frame::SaveAsRIBFile("expected.rib");
    else
      shell_.Canvas->SaveAsRIBFile("expected.rib");
    const std::string saved = read_file(name);
    EXPECT_GT(saved.size(), 19u);
    EXPECT_EQ(saved, read_file("expected.rib"));
  }
}

TEST_F(Commands, SaveAsBmpWritesTheCanvasArea) {
  setcolor(5);
  line(200, 100, 300, 250);
  play(answer("pic.bmp"));
  run(4);
  shell_.Canvas->Frame::SaveAsBMP("expected.bmp");
  EXPECT_EQ(read_file("pic.bmp").size(), 118u + 382 * 252);
  EXPECT_EQ(read_file("pic.bmp"), read_file("expected.bmp"));
}

TEST_F(Commands, RefusedFilePromptsChangeNothing) {
  // CANCEL, Escape and an empty answer all refuse the command, without a word
  // on the status line, which keeps the last file name.
  add_bar();
  const std::vector<std::string> before = files_here();
  const std::string refusals[] = {kCancel, "wait 2\ntype abc\nkey tab\nkey enter\nwait 3\n",
                                  answer("")};
  for (const std::string& refusal : refusals) {
    for (int index : {2, 3, 4, 5}) {
      SCOPED_TRACE(index);
      CANVAS* canvas = shell_.Canvas.get();
      play(refusal);
      testing::internal::CaptureStdout();
      run(index);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_STREQ(msg_.filename, "canvas.qzt");
      EXPECT_EQ(shell_.Canvas.get(), canvas);
      EXPECT_EQ(shell_.Canvas->counter, 1);
      EXPECT_EQ(pixel(230, 125), 4);
    }
  }
  EXPECT_EQ(files_here(), before);
}

// New Canvas, Draw Icon and leaving icon design start a picture in the usual
// colours, whatever colours a loaded picture brought.
TEST_F(Commands, FreshCanvasesStartInTheUsualColours) {
  const struct {
    const char* name;
    std::vector<int> commands;
  } cases[] = {{"New Canvas", {1}}, {"Draw Icon", {7}}, {"leaving icon design", {7, 8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    msg_.mode = PAINT;
    for (int command : c.commands) {
      setrgbpalette(4, 10, 20, 30);
      run(command);
    }
    EXPECT_EQ(platform::palette_rgb(4).r, 170);
    EXPECT_EQ(platform::palette_rgb(4).b, 0);
  }
}

TEST_F(Commands, NoIsAFileNameLikeAnyOther) {
  add_bar();
  play(answer("no"));
  run(5);
  EXPECT_STREQ(msg_.filename, "no");
  ASSERT_TRUE(fs::exists("no"));
  run(1);
  ASSERT_EQ(shell_.Canvas->counter, 0);
  play(answer("no"));
  run(3);
  EXPECT_EQ(shell_.Canvas->counter, 1);
}

TEST_F(Commands, ALongFileNameIsKeptWhole) {
  fs::create_directory("pictures");
  const std::string name = "pictures/averyverylongname-" + std::string(200, 'x') + ".rib";
  play(answer(name));
  run(5);
  EXPECT_STREQ(msg_.filename, name.c_str());
  EXPECT_TRUE(fs::exists(name));
}

// Saving over a file that exists asks "Replace NAME?" first, unless the file
// is the one this picture was last loaded from or saved to.
TEST_F(Commands, SavingOverAnotherFileAsksFirst) {
  add_bar();
  std::ofstream("theirs.rib") << "keep me";
  std::ofstream("theirs.bmp") << "keep me too";
  struct Case {
    const char* what;
    int command;
    const char* file;
    std::string script;
    bool replaced;
  } cases[] = {
      {"CANCEL keeps the file", 5, "theirs.rib", answer("theirs.rib") + kCancel, false},
      {"Enter on the question replaces", 5, "theirs.rib", answer("theirs.rib") + answer(""), true},
      {"BMP: CANCEL keeps the file", 4, "theirs.bmp", answer("theirs.bmp") + kCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = read_file(c.file);
    play(c.script + kGuard);
    run(c.command);
    EXPECT_EQ(read_file(c.file) != before, c.replaced);
  }
  // The file this picture was saved to last is saved again without a question:
  // the answer Escape would be taken as the name of the next prompt otherwise.
  std::ofstream("mine.rib") << "old";
  play(answer("mine.rib") + answer(""));
  run(5);
  ASSERT_NE(read_file("mine.rib"), "old");
  add_bar();
  const std::string first = read_file("mine.rib");
  play(answer("mine.rib") + kCancel);
  run(5);
  const std::string second = read_file("mine.rib");
  EXPECT_NE(second, first) << "saved again without asking";
  // A new canvas is no longer that file's picture: the question comes back.
  run(1);
  play(answer("mine.rib") + kCancel);
  run(5);
  EXPECT_EQ(read_file("mine.rib"), second);
  // A loaded file is the picture's too.
  play(answer("theirs.rib") + answer(""));
  run(5);
  play(answer("theirs.rib") + kGuard);
  run(3);
  ASSERT_EQ(shell_.Canvas->counter, 0);
  add_bar();
  play(answer("theirs.rib") + "wait 2\nkey esc\nwait 3\n");
  run(5);
  ASSERT_EQ(shell_.Canvas->SaveAsRIBFile("check.rib"), 1);
  EXPECT_EQ(read_file("theirs.rib"), read_file("check.rib"));
}

TEST_F(Commands, LoadingAMissingFileShowsTheNotice) {
  // The notice is a prompt whose answer changes nothing: the status line
  // keeps the name typed.
  const struct {
    int index;
    const char* notice_answer;
  } cases[] = {{2, "ok"}, {3, "ok"}, {2, "cancel"}, {3, "cancel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    play(answer("missing.pic") + (std::strcmp(c.notice_answer, "ok") == 0 ? answer("") : kCancel));
    run(c.index);
    EXPECT_STREQ(msg_.filename, "missing.pic");
    EXPECT_EQ(shell_.Canvas->counter, 0);
  }
}

TEST_F(Commands, LoadRibBringsBackTheSavedObjects) {
  add_bar();
  ASSERT_NE(shell_.Canvas->SaveAsRIBFile("one.rib"), 0);
  run(1);
  ASSERT_EQ(shell_.Canvas->counter, 0);
  play(answer("one.rib"));
  run(3);
  EXPECT_STREQ(msg_.filename, "one.rib");
  EXPECT_EQ(pixel(230, 125), 4);
  ASSERT_EQ(shell_.Canvas->counter, 1);
  EXPECT_EQ(shell_.Canvas->mybuttons[0]->GetColor(), 4);
}

TEST_F(Commands, LoadBmpShowsTheSavedPicture) {
  setcolor(5);
  line(200, 100, 300, 100);
  shell_.Canvas->Frame::SaveAsBMP("pic.bmp");
  run(1);
  ASSERT_EQ(pixel(250, 100), 15);
  play(answer("pic.bmp"));
  run(2);
  EXPECT_STREQ(msg_.filename, "pic.bmp");
  EXPECT_EQ(pixel(250, 100), 5);
}

// A selection names an object of the canvas as it was: a new or reloaded
// canvas, the icon canvas and the other mode start with none.
TEST_F(Commands, CommandsThatReplaceTheObjectsOrTheModeClearTheSelection) {
  add_bar();
  ASSERT_NE(shell_.Canvas->SaveAsRIBFile("one.rib"), 0);
  const struct {
    int index;
    const char* name;
  } commands[] = {{1, "New Canvas"},
                  {3, "Load RIB"},
                  {8, "Change Mode"},
                  {7, "Draw Icon"},
                  {8, "Change Mode from icon design"}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    if (shell_.Canvas->counter == 0) add_bar();
    msg_.SelectedObject = 0;
    if (c.index == 3) play(answer("one.rib"));
    run(c.index);
    EXPECT_EQ(msg_.SelectedObject, -1);
  }
}

}  // namespace

namespace {

// The screen outside the rows a notice covers.
std::vector<uint8_t> outside_notice() {
  std::vector<uint8_t> out;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    if (y >= 190 && y <= 300) continue;
    for (int x = 0; x < platform::kScreenWidth; ++x) out.push_back(uint8_t(pixel(x, y)));
  }
  return out;
}

std::vector<platform::Rgb> colours_shown() {
  std::vector<platform::Rgb> c;
  for (int i = 0; i < 16; ++i) c.push_back(platform::palette_rgb(i));
  return c;
}

bool same_colours(const std::vector<platform::Rgb>& a, const std::vector<platform::Rgb>& b) {
  for (int i = 0; i < 16; ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 4-bit or 8-bit BMP of `width` x 4 pixels, every pixel of colour `index`,
// with a table of `colours` entries.
std::string small_bmp(int bits, int colours, int index, int width = 8) {
  const int stride = (width * bits + 31) / 32 * 4;
  const int offset = 54 + 4 * colours;
  std::string b(size_t(offset + 4 * stride), '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, uint32_t(offset));
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, 4);
  b[26] = 1;
  b[28] = char(bits);
  put32(46, uint32_t(colours));
  for (int i = 0; i < colours; ++i) b[54 + 4 * i] = char(i);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < width; ++x) {
      char& byte = b[size_t(offset + y * stride + x * bits / 8)];
      byte = char(bits == 8 ? index : (x % 2 ? (byte & 0xF0) | index : index << 4));
    }
  return b;
}

}  // namespace

// A load that fails shows the notice and changes nothing: not the canvas's
// size or place, its objects, its pixels nor the palette.
TEST_F(Commands, FailedLoadsChangeNothing) {
  add_bar();
  setcolor(2);
  line(130, 60, 600, 420);
  setrgbpalette(6, 10, 20, 30);
  ASSERT_EQ(shell_.Canvas->SaveAsRIBFile("good.rib"), 1);
  const std::string good = read_file("good.rib");
  ASSERT_EQ(shell_.Canvas->Frame::SaveAsBMP("good.bmp"), 1);
  const std::string png = read_file(fs::path(RIBPAINT_SOURCE_DIR) / "docs/demo.png");
  ASSERT_GT(png.size(), 100u);
  write_bytes("zeros", std::string(4096, '\0'));
  write_bytes("cut.rib", good.substr(0, good.size() - 7));
  write_bytes("cut.bmp", read_file("good.bmp").substr(0, 5000));
  write_bytes("picture.png", png);
  write_bytes("cut.png", png.substr(0, png.size() / 2));
  write_bytes("notes.txt", "A few words, not a picture at all.\n");
  write_bytes("bad-index.bmp", small_bmp(4, 3, 9));
  ASSERT_EQ(mkfifo("pipe.rib", 0600), 0);
  fs::create_directory("folder.rib");
  struct Case {
    int command;  // 2 Load BMP, 3 Load RIB
    const char* file;
  } cases[] = {
      {3, "zeros"},     {3, "cut.rib"},  {3, "good.bmp"},   {3, "picture.png"},
      {3, "notes.txt"}, {3, "pipe.rib"}, {3, "folder.rib"}, {3, "/dev/zero"},
      {2, "zeros"},     {2, "cut.bmp"},  {2, "cut.png"},    {2, "bad-index.bmp"},
      {2, "notes.txt"}, {2, "good.rib"}, {2, "pipe.rib"},   {2, "folder.rib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command == 2 ? "Load BMP " : "Load RIB ") + c.file);
    const std::vector<uint8_t> screen = outside_notice();
    const std::vector<platform::Rgb> colours = colours_shown();
    testing::internal::CaptureStdout();
    play(answer(c.file) + answer(""));  // the file name, then OK on the notice
    run(c.command);
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(msg_.filename, c.file) << "the status line keeps the name typed";
    EXPECT_TRUE(msg_.answer.confirmed && msg_.answer.text.empty()) << "no notice was answered";
    expect_rect(shell_.Canvas.get(), 49, 118, getmaxx() - 19, getmaxy() - 49);
    ASSERT_EQ(shell_.Canvas->counter, 1);
    expect_rect(shell_.Canvas->mybuttons[0], 100, 200, 260, 150);
    EXPECT_EQ(outside_notice(), screen);
    EXPECT_TRUE(same_colours(colours_shown(), colours));
  }
}

// A file that would take the canvas past its 32,767 objects is not loaded in
// part: the notice says so and nothing changes.
TEST_F(Commands, ALoadPastTheObjectLimitSaysSo) {
  add_bar();
  ASSERT_EQ(shell_.Canvas->SaveAsRIBFile("one.rib"), 1);
  std::string file = read_file("one.rib");
  const std::string record = file.substr(file.size() - 19);
  file[19] = char(0xFF);
  file[20] = char(0x7F);  // 32,767 records
  for (int i = 1; i < 0x7FFF; ++i) file += record;
  write_bytes("many.rib", file);
  play(answer("many.rib") + answer(""));
  run(3);
  EXPECT_STREQ(msg_.filename, "many.rib");
  EXPECT_TRUE(msg_.answer.confirmed && msg_.answer.text.empty()) << "no notice was answered";
  EXPECT_EQ(shell_.Canvas->counter, 1);

  // Onto an empty canvas it loads whole.
  run(1);
  play(answer("many.rib"));
  run(3);
  EXPECT_EQ(shell_.Canvas->counter, 0x7FFF);
}

// Load RIB takes a RIB picture file too: in icon design a saved icon opens
// again for editing, in paint mode it becomes the canvas's pixels.
TEST_F(Commands, LoadRibOpensAPictureFile) {
  run(7);  // icon design
  setcolor(14);
  line(225, 95, 245, 115);
  std::vector<uint8_t> icon;
  for (int y = 90; y <= 120; ++y)
    for (int x = 220; x <= 250; ++x) icon.push_back(uint8_t(pixel(x, y)));
  play(answer("icon.rib"));
  run(5);
  ASSERT_GT(read_file("icon.rib").size(), 19u);

  run(7);  // a fresh icon canvas
  ASSERT_EQ(pixel(235, 105), 3);
  play(answer("icon.rib"));
  run(3);
  expect_rect(shell_.Canvas.get(), 90, 220, 250, 120);
  std::vector<uint8_t> loaded;
  for (int y = 90; y <= 120; ++y)
    for (int x = 220; x <= 250; ++x) loaded.push_back(uint8_t(pixel(x, y)));
  EXPECT_EQ(loaded, icon);

  run(8);  // back to paint mode, a full-size canvas
  msg_.mode = PAINT;
  play(answer("icon.rib"));
  run(3);
  expect_rect(shell_.Canvas.get(), 49, 118, 148, 79);
  EXPECT_EQ(pixel(118 + 15, 49 + 15), 14);
}

// A save that cannot write everything: the message, the old file as it was,
// no temporary file, in every format.
TEST_F(Commands, FailedSavesKeepTheOldFile) {
  add_bar();
  struct Case {
    int command;
    MODE mode;
    const char* file;
    long fail_after;
    long buffers;
  } cases[] = {
      {4, PAINT, "old.bmp", 200, -1},      {4, PAINT, "old.bmp", -1, 0},
      {5, PAINT, "old.rib", 300, -1},      {5, DRAFT, "old.rib", -1, 2},
      {5, ICON_DESIGN, "old.rib", 50, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + c.file + " mode " + std::to_string(c.mode));
    write_bytes(c.file, "the old file");
    const std::vector<std::string> before = files_here();
    msg_.mode = c.mode;
    platform::set_save_failure_after(c.fail_after);
    platform::set_save_buffer_failure_after(c.buffers);
    testing::internal::CaptureStdout();
    play(answer(c.file) + answer("") + kCancel);  // OK on "Replace?", then the notice
    run(c.command);
    const std::string out = testing::internal::GetCapturedStdout();
    platform::set_save_failure_after(-1);
    platform::set_save_buffer_failure_after(-1);
    EXPECT_NE(out.find("Unable to save picture to file"), std::string::npos);
    EXPECT_EQ(read_file(c.file), "the old file");
    EXPECT_EQ(files_here(), before);
  }
}
