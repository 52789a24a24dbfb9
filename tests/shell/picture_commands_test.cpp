// Loading and saving pictures through the File menu, in process: where a
// loaded picture lands, what happens to one the working screen cannot hold,
// what the notices say, and PNG files written by Save as BMP.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "shell/commands.h"
#include "shell/layout.h"
#include "shell/tables.h"
#include "tests/support/support.h"
#include "widgets/frames1.h"

namespace fs = std::filesystem;

namespace {

constexpr layout::Box kArea = layout::kPictureArea;
constexpr int kLoadBmp = 2, kLoadRib = 3, kSaveBmp = 4;

int pixel(int x, int y) { return platform::screen_pixels()[y * platform::kScreenWidth + x]; }

std::vector<uint8_t> screen() {
  const uint8_t* p = platform::screen_pixels();
  return std::vector<uint8_t>(p, p + platform::kScreenWidth * platform::kScreenHeight);
}

std::vector<platform::Rgb> colours_shown() {
  std::vector<platform::Rgb> c;
  for (int i = 0; i < 16; ++i) c.push_back(platform::palette_rgb(i));
  return c;
}
bool same_colours(const std::vector<platform::Rgb>& a, const std::vector<platform::Rgb>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

// The canvas's outline lies one pixel around its box and moves with it: a
// load that moves the canvas draws it around the new box and takes away the
// working canvas's where the picture does not cover it.
bool on_outline(int x, int y, int left, int top, int right, int bottom) {
  const bool around = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
  return around && !(x >= left && x <= right && y >= top && y <= bottom);
}

// Pixels that differ from `before` outside the box and the two outlines.
long changed_outside_canvas(const std::vector<uint8_t>& before, int left, int top, int right,
                            int bottom) {
  constexpr layout::Box old = layout::kCanvas;
  long n = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool inside = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
      if (!inside && !on_outline(x, y, old.left, old.top, old.right, old.bottom) &&
          before[size_t(y) * platform::kScreenWidth + x] != pixel(x, y))
        ++n;
    }
  return n;
}

std::string answer(const std::string& text) {
  std::string s = "wait 2\n";
  if (!text.empty()) s += "type " + text + "\n";
  return s + "key enter\nwait 3\n";
}
const char* const kCancel = "wait 2\nkey esc\nwait 3\n";
const char* const kGuard = "wait 2\nkey esc\nwait 2\nkey esc\n";
// A screenshot of the prompt that is open, taken before it is answered.
std::string shot(const std::string& name) { return "wait 2\nshot " + name + "\n"; }

// A 24-bit BMP, bottom-up, whose pixel (x, y) has the colour colour_at(x, y).
std::string true_colour_bmp(int width, int height, int (*colour_at)(int, int)) {
  const int stride = (width * 3 + 3) / 4 * 4;
  std::string b(size_t(54 + stride * height), '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int c = colour_at(x, y);
      char* p = &b[size_t(54 + (height - 1 - y) * stride + 3 * x)];
      p[0] = char(c & 0xFF);
      p[1] = char(c >> 8 & 0xFF);
      p[2] = char(c >> 16 & 0xFF);
    }
  return b;
}

// Bands of the default red, blue and white, as a picture of 16.7 million
// colours that maps exactly.
int bands(int x, int y) {
  const int c[] = {0xAA0000, 0x0000AA, 0xFFFFFF};
  return c[(x / 7 + y / 5) % 3];
}
int band_index(int x, int y) {
  const int c[] = {4, 1, 15};
  return c[(x / 7 + y / 5) % 3];
}

class PictureCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    old_dir_ = fs::current_path();
    fs::current_path(dir_.path());
    make_working_canvas(shell_, true);
    shell_.ToolBox = std::make_unique<TOOLBOX>(180, 2, paintboxitems, num_of_paintbox_items, 1);
    shell_.LineBox = std::make_unique<LINEOPTSBOX>(360, 2, LineOptions, num_of_lineoptions, 12);
    menu_.Draw(nullptr);
    palette_.Draw(nullptr);
  }
  void TearDown() override {
    shell_.ToolBox.reset();
    shell_.LineBox.reset();
    shell_.Canvas.reset();
    shell_.Canvas = nullptr;
    fs::current_path(old_dir_);
  }

  void play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform::play_script_text((script + kGuard).c_str(), &error)) << error;
  }
  void run(int index) {
    msg_.MenuSelect = static_cast<short>(index);
    run_menu_command(msg_, shell_);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  // The shot holds exactly the box that a prompt with these lines shows once
  // open, with OK chosen: only OK for a notice, OK and CANCEL for a question.
  ::testing::AssertionResult shows_box(const std::string& shot_file, const char* text,
                                       Answers answers, const char* detail) {
    ribtest::PngImage image;
    if (!ribtest::read_png(shot_file, &image)) return ::testing::AssertionFailure() << "no shot";
    const std::vector<uint8_t> kept = screen();
    dialogbox box(text, 0, answers, detail);
    box.Draw(nullptr);
    box.mybuttons[OK]->Press();
    box.mybuttons[OK]->Outline(14, 0, nullptr);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    for (int y = box.frTop; y <= box.frBottom && result; ++y)
      for (int x = box.frLeft; x <= box.frRight; ++x)
        if (image.at(x, y) != pixel(x, y)) {
          result = ::testing::AssertionFailure() << "the box differs at " << x << "," << y;
          break;
        }
    putimage_all(kept);
    return result;
  }
  static void putimage_all(const std::vector<uint8_t>& pixels) {
    for (int y = 0; y < platform::kScreenHeight; ++y)
      for (int x = 0; x < platform::kScreenWidth; ++x)
        putpixel(x, y, pixels[size_t(y) * platform::kScreenWidth + x]);
  }

  ribtest::RunDir dir_{"picture-commands"};
  fs::path old_dir_;
  Message msg_;
  ShellWidgets shell_;
  MENU menu_{layout::kMenuTop, layout::kMenuLeft, menuitems, num_of_menu_items,
             layout::kMenuColour};
  PALETTE palette_{layout::kPalette.top, layout::kPalette.left, layout::kPalette.right,
                   layout::kPalette.bottom, layout::kPaletteColour};
};

// The area holds the working canvas and touches no widget of the working
// screen: not the open menu, the panels of either mode, the palette, nor the
// status line.
TEST_F(PictureCommands, TheAreaForPicturesCoversNoWidget) {
  EXPECT_LE(kArea.left, layout::kCanvas.left);
  EXPECT_LE(kArea.top, layout::kCanvas.top);
  EXPECT_GE(kArea.right, layout::kCanvas.right);
  EXPECT_GE(kArea.bottom, layout::kCanvas.bottom);
  EXPECT_EQ(kArea.right, getmaxx());
  menu_.Open();
  TOOLBOX draft(layout::kToolPanelTop, layout::kPanelLeft, draftboxitems, num_of_draftboxitems,
                layout::kToolPanelColour);
  const Frame* widgets[] = {&menu_, shell_.ToolBox.get(), shell_.LineBox.get(), &draft, &palette_};
  for (const Frame* w : widgets) {
    SCOPED_TRACE(w->frName);
    const bool apart = w->frRight < kArea.left || w->frLeft > kArea.right ||
                       w->frBottom < kArea.top || w->frTop > kArea.bottom;
    EXPECT_TRUE(apart) << w->frLeft << "," << w->frTop << " - " << w->frRight << "," << w->frBottom;
  }
  menu_.Close();
  // Below the console's five text rows of 8 pixels: the status line, which may
  // wrap, and the lines printed after it, which the undo history does not keep.
  EXPECT_GT(kArea.top, 5 * 8 - 1);
}

// A picture that fits loads whole, never cut, and inside the area: at the
// canvas's corner when it fits there, moved up and left as far as it must
// otherwise, and nothing outside it changes: the menu, the panels, the palette
// keep every pixel.
TEST_F(PictureCommands, APictureThatFitsLandsWholeInsideTheArea) {
  struct Case {
    int width, height;
    int left, top;  // where it lands
  } cases[] = {
      {503, 382, 118, 49},        {100, 382, 118, 49},
      {503, 390, 118, kArea.top}, {535, 390, kArea.left, kArea.top},
      {530, 100, 110, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    shell_.Canvas.reset();
    make_working_canvas(shell_, true);
    write("p.bmp", true_colour_bmp(c.width, c.height, bands));
    const std::vector<uint8_t> before = screen();
    play(answer("p.bmp"));
    run(kLoadBmp);
    EXPECT_STREQ(msg_.filename, "p.bmp") << "a notice or question was shown";
    const int right = c.left + c.width - 1, bottom = c.top + c.height - 1;
    EXPECT_EQ(shell_.Canvas->frLeft, c.left);
    EXPECT_EQ(shell_.Canvas->frTop, c.top);
    EXPECT_EQ(shell_.Canvas->frRight, right);
    EXPECT_EQ(shell_.Canvas->frBottom, bottom);
    EXPECT_EQ(changed_outside_canvas(before, c.left, c.top, right, bottom), 0);
    EXPECT_EQ(pixel(c.left - 1, c.top + 1), 1) << "the outline around the picture";
    EXPECT_EQ(pixel(c.left + 1, bottom + 1), 1);
    for (int y : {0, c.height / 2, c.height - 1})
      for (int x : {0, c.width / 2, c.width - 1})
        EXPECT_EQ(pixel(c.left + x, c.top + y), band_index(x, y)) << x << "," << y;
  }
}

// A BMP or PNG larger than the area: a question names both sizes; CANCEL
// changes nothing at all, OK loads the top-left part that fills the area.
TEST_F(PictureCommands, ALargerPictureIsOfferedInPart) {
  write("big.bmp", true_colour_bmp(600, 450, bands));
  const std::vector<uint8_t> before = screen();
  const std::vector<platform::Rgb> colours = colours_shown();
  play(answer("big.bmp") + shot("question.png") + kCancel);
  run(kLoadBmp);
  EXPECT_TRUE(shows_box("question.png", "big.bmp is 600 x 450, the canvas holds 535 x 390",
                        Answers::OkCancel, "Load its top-left part?"));
  EXPECT_EQ(shell_.Canvas->frLeft, 118);
  EXPECT_EQ(shell_.Canvas->frRight, 620);
  EXPECT_EQ(shell_.Canvas->frBottom, 430);
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(same_colours(colours_shown(), colours));

  play(answer("big.bmp") + answer(""));
  run(kLoadBmp);
  EXPECT_STREQ(msg_.filename, "big.bmp");
  EXPECT_EQ(shell_.Canvas->frLeft, kArea.left);
  EXPECT_EQ(shell_.Canvas->frTop, kArea.top);
  EXPECT_EQ(shell_.Canvas->frRight, kArea.right);
  EXPECT_EQ(shell_.Canvas->frBottom, kArea.bottom);
  EXPECT_EQ(changed_outside_canvas(before, kArea.left, kArea.top, kArea.right, kArea.bottom), 0);
  for (int y = 0; y < 390; y += 15)
    for (int x = 0; x < 535; x += 13)
      ASSERT_EQ(pixel(kArea.left + x, kArea.top + y), band_index(x, y)) << x << "," << y;
}

// A canvas file larger than the area is refused with both sizes, as is one
// cut short, one of another kind, and so on: each notice has OK alone and the
// reason on its second line; nothing changes.
TEST_F(PictureCommands, ARefusedLoadSaysWhyAndChangesNothing) {
  // Canvas files of earlier builds that are too large for the working screen:
  // the edges are set by hand, as no frame the program makes has them.
  const struct {
    const char* name;
    int top, left, right, bottom;
  } canvases[] = {{"tall.rib", 49, 118, 620, 479}, {"screen.rib", 0, 0, 639, 479}};
  for (const auto& c : canvases) {
    CANVAS canvas(49, 118, 620, 430, 15);
    canvas.frTop = short(c.top);
    canvas.frLeft = short(c.left);
    canvas.frRight = short(c.right);
    canvas.frBottom = short(c.bottom);
    ASSERT_EQ(canvas.SaveAsRIBFile(c.name), 1);
  }
  ASSERT_EQ(shell_.Canvas->Frame::SaveAsBMP("good.bmp"), 1);
  ASSERT_EQ(shell_.Canvas->SaveAsRIBFile("good.rib"), 1);
  const std::string png = ribtest::read_file(RIBPAINT_SOURCE_DIR "/docs/demo.png");
  write("cut.png", png.substr(0, png.size() / 2));
  write("zeros", std::string(600, '\0'));
  write("c.bmp", std::string("BM") + std::string(60, '\x01'));
  const struct {
    int command;
    const char* file;
    const char* reason;
  } cases[] = {
      {kLoadRib, "tall.rib", "503 x 431 is larger than the canvas holds (535 x 390)"},
      {kLoadRib, "screen.rib", "640 x 480 is larger than the canvas holds (535 x 390)"},
      {kLoadRib, "zeros", "not a picture"},
      {kLoadRib, "good.bmp", "not a RIB file"},
      {kLoadRib, "none.rib", "not a readable file"},
      {kLoadBmp, "cut.png", "damaged or cut short"},
      {kLoadBmp, "c.bmp", "damaged or cut short"},
      {kLoadBmp, "good.rib", "not a BMP or PNG file"},
      {kLoadBmp, "zeros", "not a picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> before = screen();
    play(answer(c.file) + shot("notice.png") + answer(""));
    run(c.command);
    const std::string first = "Can't read picture " + std::string(c.file) + " from file";
    EXPECT_TRUE(shows_box("notice.png", first.c_str(), Answers::OkOnly, c.reason));
    EXPECT_EQ(shell_.Canvas->frLeft, 118);
    EXPECT_EQ(shell_.Canvas->frRight, 620);
    EXPECT_EQ(shell_.Canvas->frBottom, 430);
    EXPECT_EQ(screen(), before);
  }
}

// A picture of more than 16 colours is shown in the nearest colours the
// screen has, and a notice with OK alone says so; the status line still names
// the file. One of 16 colours or fewer keeps them and shows no notice.
TEST_F(PictureCommands, APictureOfManyColoursIsShownInSixteenWithANotice) {
  write("c.bmp", true_colour_bmp(40, 30, bands));
  play(answer("c.bmp") + shot("notice.png") + answer(""));
  run(kLoadBmp);
  EXPECT_TRUE(shows_box("notice.png", "c.bmp: 24-bit picture shown in 16 colours", Answers::OkOnly,
                        nullptr));
  EXPECT_STREQ(msg_.filename, "c.bmp");
  EXPECT_EQ(pixel(118, 49), band_index(0, 0));
  EXPECT_EQ(pixel(118 + 39, 49 + 29), band_index(39, 29));
}

// Save as BMP with a name ending in .png writes a PNG of the canvas: 4 bits a
// pixel, the canvas's size, the colours the screen shows, which ImageMagick
// reads back pixel for pixel; ribtool's to-png of the same screen, saved as
// BMP, gives the very same bytes.
TEST_F(PictureCommands, SaveAsBmpWritesAPngForAPngName) {
  setrgbpalette(3, 12, 34, 56);
  rect bounds = shell_.Canvas->bounds();
  shell_.Canvas->add(new Full_Rectangle(100, 200, 260, 150, 3, &bounds));
  shell_.Canvas->mybuttons[0]->Draw(&bounds);
  setcolor(12);
  line(130, 60, 600, 420);
  for (const char* name : {"pic.png", "pic.bmp", "PIC.PNG"}) {
    play(answer(name));
    run(kSaveBmp);
  }
  const std::string png = ribtest::read_file("pic.png");
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(int(png[24]), 4) << "bit depth";
  EXPECT_EQ(int(png[25]), 3) << "palette colour type";
  EXPECT_EQ(ribtest::read_file("PIC.PNG"), png);
  EXPECT_EQ(ribtest::read_file("pic.bmp").substr(0, 2), "BM");

  ribtest::RunResult magick =
      ribtest::run_program({"convert", "pic.png", "-depth", "8", "rgb:-"}, dir_.path());
  ASSERT_EQ(magick.exit_code, 0) << magick.err;
  const int w = 503, h = 382;
  ASSERT_EQ(magick.out.size(), size_t(w * h * 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const platform::Rgb c = platform::palette_rgb(pixel(118 + x, 49 + y));
      const char* got = &magick.out[size_t(y * w + x) * 3];
      ASSERT_EQ(uint8_t(got[0]), c.r) << x << "," << y;
      ASSERT_EQ(uint8_t(got[1]), c.g) << x << "," << y;
      ASSERT_EQ(uint8_t(got[2]), c.b) << x << "," << y;
    }

  ribtest::RunResult tool =
      ribtest::run_program({RIBTOOL_BINARY, "to-png", "pic.bmp", "tool.png"}, dir_.path());
  ASSERT_EQ(tool.exit_code, 0) << tool.err;
  EXPECT_EQ(ribtest::read_file("tool.png"), png);
}

}  // namespace
