// ribtool run as a program: round trips through PNG with files the program
// itself wrote and with files ImageMagick wrote, what info reports, and how
// it fails.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Takes the arguments by value so that the program's path can go in front of them. The command
// runs inside the test's own directory, so the tests name their files without a path.
ribtest::RunResult ribtool(const ribtest::RunDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), RIBTOOL_BINARY);
  return ribtest::run_program(args, dir.path());
}

// The size and pixels of any picture as ImageMagick decodes them.
std::string rgb_pixels(const ribtest::RunDir& dir, const std::string& name) {
  // The output is one text line followed by raw bytes, three per pixel: a 4 x 3 picture gives "4 x
  // 3", a newline and 36 bytes. The readers below split it at the first newline.
  ribtest::RunResult r = ribtest::run_program(
      {"convert", name, "-format", "%w x %h\n", "-write", "info:-", "rgb:-"}, dir.path());
  // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
  // functions that return void.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return r.out;
}

// Equal pictures, or where the first difference is.
::testing::AssertionResult same_pixels(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  const size_t header = std::min(a.find('\n'), b.find('\n'));
  if (a.substr(0, header) != b.substr(0, header))
    return ::testing::AssertionFailure()
           << "sizes " << a.substr(0, a.find('\n')) << " and " << b.substr(0, b.find('\n'));
  // The loop stops at the end of the shorter string at the latest, so pixels that are cut short
  // are reported at the place where they end.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // The offset leaves out the size line and its newline. With "2 x 2" the newline is at 5 and the
  // pixels begin at 6, so a difference at i = 6 is reported as byte 0; dividing the offset by 3
  // gives the pixel.
  return ::testing::AssertionFailure()
         << "first different byte at " << i - header - 1 << " of the RGB pixels";
}

// Three objects drawn in the program: a red bar, a blue rectangle and a text.
std::string three_objects() {
  // Colour and tool are chosen before each drag, and the drag's two points become the object's
  // corners that info reports later. The bar and the rectangle overlap from (200, 150) to (260,
  // 180), so the order of drawing shows in the saved pixels as well as in the list of objects.
  return colour(4) + tool(3) + drag(150, 100, 260, 180) + colour(1) + tool(2) +
         drag(200, 150, 330, 260) + colour(14) + tool(6) + "move 160 300\ndown\nup\n" +
         answer("hello") + "wait 2\n";
}

// Lets the program write the files the round trips start from: a canvas with
// objects as RIB and BMP, a canvas of pixels only, and an icon.
void save_pictures_in_the_program(const ribtest::RunDir& dir) {
  // One run makes all four files, so the order matters: both files with objects are saved before
  // the new canvas is asked for, and the icon comes last. The icon's bar starts at (223, 93) on a
  // canvas whose corner is (220, 90), which puts it at pixels 3 to 20 of the icon in both
  // directions.
  const std::string script =
      std::string(kStart) + three_objects() + save_bmp("objects.bmp") + save_rib("objects.rib") +
      menu(kNewCanvas) + line_option(1) + colour(5) + drag(300, 100, 420, 300) + colour(2) +
      tool(9) + "click 500 400\nwait 1\n" + save_rib("pixels.rib") + icon_at_1x() + colour(12) +
      tool(3) + drag(223, 93, 240, 110) + save_rib("icon.rib") + kQuit;
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
  // An ASSERT here ends this helper only; the test that called it records the failure and goes on
  // to its next statement.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* name : {"objects.bmp", "objects.rib", "pixels.rib", "icon.rib"})
    ASSERT_TRUE(fs::exists(dir.file(name))) << name;
}

// Compares whole files and not just pixels, so headers, palette and padding have to come back the
// same too.
TEST(Ribtool, FilesOfTheProgramComeBackByteForByteThroughPng) {
  ribtest::RunDir dir("ribtool-round");
  save_pictures_in_the_program(dir);
  const struct {
    std::string file;
    std::vector<std::string> from_png_options;
  } cases[] = {
      {"objects.bmp", {}},
      {"pixels.rib", {}},
      {"icon.rib", {"--picture"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ribtest::RunResult to = ribtool(dir, {"to-png", c.file, "mid.png"});
    ASSERT_EQ(to.exit_code, 0) << to.err;
    // The output keeps the extension of the input because from-png tells the format by it:
    // objects.bmp comes back as back.bmp, the other two as back.rib.
    const std::string back = "back" + fs::path(c.file).extension().string();
    std::vector<std::string> args{"from-png", "mid.png", back};
    // icon.rib is of the kind that info calls a RIB picture, while objects.rib is a RIB canvas.
    // The icon's case therefore passes --picture to get the same kind back.
    args.insert(args.end(), c.from_png_options.begin(), c.from_png_options.end());
    ribtest::RunResult from = ribtool(dir, args);
    // mid.png and back.rib are used again by later cases. Stopping at a failed exit code keeps the
    // comparison below from reading what an earlier case left there.
    ASSERT_EQ(from.exit_code, 0) << from.err;
    EXPECT_EQ(ribtest::read_file(dir.file(back)), ribtest::read_file(dir.file(c.file)));
  }
}

TEST(Ribtool, ToPngKeepsTheSizeAndScalesEveryPixel) {
  ribtest::RunDir dir("ribtool-scale");
  save_pictures_in_the_program(dir);
  // Scale 1 is the plain conversion; 3 shows that a pixel grows in both directions, with 31 pixels
  // becoming 93.
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    ASSERT_EQ(ribtool(dir, {"to-png", "icon.rib", "icon.png", "--scale", std::to_string(scale)})
                  .exit_code,
              0);
    ribtest::PngImage png;
    ASSERT_TRUE(ribtest::read_png(dir.file("icon.png"), &png));
    EXPECT_EQ(png.width, 31 * scale);
    EXPECT_EQ(png.height, 31 * scale);
    // The icon canvas is cyan (3) with the red bar drawn from (223, 93).
    EXPECT_EQ(png.at(0, 0), 3);
    // Icon pixel (10, 10) lies inside the bar. At scale 3 it covers 30 to 32 in both directions,
    // and the two checks take the first and the last corner of that block; at scale 1 both read
    // the same pixel.
    EXPECT_EQ(png.at(10 * scale, 10 * scale), 12);
    EXPECT_EQ(png.at(10 * scale + scale - 1, 10 * scale + scale - 1), 12);
  }
}

TEST(Ribtool, InfoListsTheObjectsTheProgramDrew) {
  ribtest::RunDir dir("ribtool-info");
  save_pictures_in_the_program(dir);
  ribtest::RunResult text = ribtool(dir, {"info", "objects.rib"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // The parts are searched for one by one, so a failure names the missing one. Where a part ends
  // in a newline the value must end there too: "objects: 3" would otherwise also match 30. For the
  // text only colour and content are checked, not its position.
  for (const char* line :
       {"kind: RIB canvas\n", "size: 503 x 382\n", "position: 118, 49\n", "objects: 3\n",
        "  bar (150, 100)-(260, 180) colour 4\n", "  rectangle (200, 150)-(330, 260) colour 1\n",
        " colour 14 text \"hello\"\n", "palette: #000000 #0000aa"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin:\n" << text.out;
  EXPECT_LT(text.out.find("bar"), text.out.find("rectangle")) << "bottom of the stack first";

  ribtest::RunResult json = ribtool(dir, {"info", "objects.rib", "--json"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  // The same facts as in the text form. The bar is matched as one complete object, which also
  // fixes the order of its keys and the spaces between them.
  for (const char* part :
       {"\"kind\": \"RIB canvas\"", "\"width\": 503, \"height\": 382", "\"left\": 118, \"top\": 49",
        "{\"kind\": \"bar\", \"left\": 150, \"top\": 100, \"right\": 260, \"bottom\": 180, "
        "\"colour\": 4}",
        "\"colour\": 14, \"text\": \"hello\"}"})
    EXPECT_NE(json.out.find(part), std::string::npos) << part << "\nin:\n" << json.out;
  EXPECT_EQ(json.out.back(), '\n');

  ribtest::RunResult icon = ribtool(dir, {"info", "icon.rib"});
  EXPECT_NE(icon.out.find("kind: RIB picture\nsize: 31 x 31\nposition: 220, 90\n"),
            std::string::npos)
      << icon.out;
  // Empty output would pass this check by itself; the one before it makes sure that there is a
  // report to search.
  EXPECT_EQ(icon.out.find("objects"), std::string::npos) << "a picture holds no objects";
}

TEST(Ribtool, PicturesFromImageMagickKeepTheirPixelsThroughTheProgramsFiles) {
  ribtest::RunDir dir("ribtool-magick", false);
  // Colours of the default palette, so the nearest colour is the colour itself;
  // PNG8 writes a palette image, PNG24 a true-colour one.
  const struct { int width, height; } sizes[] = {{2, 2}, {7, 5}, {301, 3}};
  // None of the widths is a multiple of 4, the unit to which BMP pads its rows, and 301 does not
  // fit in one byte.
  for (const auto& size : sizes) {
    for (const char* kind : {"PNG8", "PNG24"}) {
      for (const char* format : {"bmp", "rib"}) {
        const std::string geometry = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(geometry + " " + kind + " " + format);
        // Red fills the top two pixels of the left column, blue is at (1, 0) and cyan in the
        // bottom right corner. The pattern has no symmetry, so a picture that comes back mirrored
        // or upside down differs even at 2 x 2, where these four pixels are the whole picture.
        ribtest::RunResult made = ribtest::run_program(
            {"convert", "-size", geometry, "xc:#ffffff", "-fill", "#aa0000", "-draw",
             "rectangle 0,0 0,1", "-fill", "#55ffff", "-draw",
             "point " + std::to_string(size.width - 1) + "," + std::to_string(size.height - 1),
             "-fill", "#0000aa", "-draw", "point 1,0", std::string(kind) + ":in.png"},
            dir.path());
        ASSERT_EQ(made.exit_code, 0) << made.err;
        const std::string middle = std::string("mid.") + format;
        ASSERT_EQ(ribtool(dir, {"from-png", "in.png", middle}).exit_code, 0);
        ribtest::RunResult back = ribtool(dir, {"to-png", middle, "out.png"});
        ASSERT_EQ(back.exit_code, 0) << back.err;
        // The PNG files themselves may differ in compression or colour type, so the decoded pixels
        // are compared.
        EXPECT_TRUE(same_pixels(rgb_pixels(dir, "out.png"), rgb_pixels(dir, "in.png")));
      }
    }
  }
}

// A BMP file stores its colours, a RIB file is shown in the default ones.
TEST(Ribtool, APaletteOfItsOwnStaysInABmpFileAndTakesTheNearestDefaultInARibFile) {
  ribtest::RunDir dir("ribtool-palette", false);
  ASSERT_EQ(ribtest::run_program({"convert", "-size", "4x3", "xc:#123456", "-fill", "#fedcba",
                                  "-draw", "point 1,1", "PNG8:odd.png"},
                                 dir.path())
                .exit_code,
            0);
  // The colours are raw RGB bytes, six to a case. None of them is zero, so building the string
  // from a literal keeps all six. In squared RGB distance the background #123456 is 5579 from dark
  // grey and 10424 from black; the point #fedcba is 5987 from white and 9812 from light grey.
  const struct {
    const char* file;
    std::string colours;  // the background's, then the point's
  } cases[] = {
      {"odd.bmp", "\x12\x34\x56\xfe\xdc\xba"},
      {"odd.rib", "\x55\x55\x55\xff\xff\xff"},  // dark grey and white are nearest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(ribtool(dir, {"from-png", "odd.png", c.file}).exit_code, 0);
    ASSERT_EQ(ribtool(dir, {"to-png", c.file, "back.png"}).exit_code, 0);
    const std::string pixels = rgb_pixels(dir, "back.png");
    const std::string rgb = pixels.substr(pixels.find('\n') + 1);
    // 4 x 3 pixels of 3 bytes make 36. The check stops the test before substr could be given an
    // offset past the end, which throws.
    ASSERT_EQ(rgb.size(), 4u * 3 * 3);
    // Pixel (0, 0) is background, as the point was drawn at (1, 1).
    EXPECT_EQ(rgb.substr(0, 3), c.colours.substr(0, 3));
    // Pixel (1, 1) in a row of 4 is pixel number 5, so its colour starts at byte 15.
    EXPECT_EQ(rgb.substr((1 * 4 + 1) * 3, 3), c.colours.substr(3, 3));
  }
}

TEST(Ribtool, TheLargestPictureIsTheCanvas) {
  ribtest::RunDir dir("ribtool-size", false);
  // One column or one row beyond 503 x 382 is refused, and so is a width of 1, although it is far
  // below the limit.
  const struct {
    std::string geometry;
    int exit_code;
  } cases[] = {{"503x382", 0}, {"504x382", 1}, {"503x383", 1}, {"1x5", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.geometry);
    ASSERT_EQ(
        ribtest::run_program({"convert", "-size", c.geometry, "xc:#ffffff", "in.png"}, dir.path())
            .exit_code,
        0);
    ribtest::RunResult r = ribtool(dir, {"from-png", "in.png", "out.rib"});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(fs::exists(dir.file("out.rib")), c.exit_code == 0);
    // The first case writes out.rib and the others must not, so it has to go before the next case
    // looks for it. Removing a file that does not exist is no error here.
    fs::remove(dir.file("out.rib"));
  }
}

TEST(Ribtool, ErrorsNameTheFileAndEndWithTheirCode) {
  ribtest::RunDir dir("ribtool-errors");
  save_pictures_in_the_program(dir);
  ribtest::write_file(dir.file("notes.rib"), "just some text, no picture\n");
  ribtest::write_file(dir.file("notes.png"), "just some text, no picture\n");
  // Folders with valid extensions get past the check of the name, so the failure comes from
  // opening or saving.
  fs::create_directory(dir.file("folder.png"));
  fs::create_directory(dir.file("folder.bmp"));
  ASSERT_EQ(ribtest::run_program({"convert", "-size", "4x4", "xc:#ffffff", "small.png"}, dir.path())
                .exit_code,
            0);
  // Exit code 2 stands for a wrong command line and 1 for a file that cannot be read or written.
  // The command line is judged first: x.png does not exist, yet "from-png x.png x.gif" ends with
  // 2. The scales 0 and 17 lie just outside the range; 16 is used further down and works.
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string message;  // part of standard error
  } cases[] = {
      {{}, 2, "no command given"},
      {{"paint"}, 2, "unknown command paint"},
      {{"info"}, 2, "info takes 1 file"},
      {{"info", "icon.rib", "pixels.rib"}, 2, "info takes 1 file"},
      {{"info", "icon.rib", "--scale", "2"}, 2, "info has no option --scale"},
      {{"to-png", "icon.rib", "icon.bmp"}, 2, "must end in .png"},
      {{"to-png", "icon.rib", "x.png", "--scale", "0"}, 2, "--scale takes a whole number"},
      {{"to-png", "icon.rib", "x.png", "--scale", "17"}, 2, "--scale takes a whole number"},
      {{"to-png", "icon.rib", "x.png", "--scale"}, 2, "--scale needs a value"},
      {{"from-png", "x.png", "x.gif"}, 2, "must end in .bmp or .rib"},
      {{"from-png", "x.png", "x.bmp", "--picture"}, 2, "--picture makes a RIB file"},
      {{"info", "missing.rib"}, 1, "missing.rib: not a readable file"},
      {{"info", "newicons"}, 1, "newicons: not a readable file"},
      {{"to-png", "notes.rib", "x.png"}, 1, "notes.rib: not a picture file"},
      {{"from-png", "notes.png", "x.bmp"}, 1, "notes.png: not a PNG file"},
      {{"from-png", "missing.png", "x.bmp"}, 1, "missing.png: No such file"},
      {{"to-png", "icon.rib", "folder.png"}, 1, "folder.png: Is a directory"},
      {{"to-png", "icon.rib", "no/such/folder/x.png"}, 1, "x.png: No such file or directory"},
      {{"from-png", "small.png", "no/such/folder/x.rib"},
       1,
       "x.rib: cannot be saved: No such file or directory"},
      {{"from-png", "small.png", "folder.bmp"}, 1, "folder.bmp: cannot be saved: Is a directory"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ribtest::RunResult r = ribtool(dir, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Messages go to standard error alone, so a caller that reads the output never takes an error
    // for a result.
    EXPECT_EQ(r.out, "");
  }
  // Several cases above name x.png or x.bmp as their output, and no failed run may leave one
  // behind.
  EXPECT_FALSE(fs::exists(dir.file("x.png")));
  EXPECT_FALSE(fs::exists(dir.file("x.bmp")));
  // A failed save must not have put a file in the place of the folder.
  EXPECT_TRUE(fs::is_directory(dir.file("folder.png")));
}

// A PNG of 16384 x 16384 pixels in 32 KB, each row filter 0 and zeros: a
// reader that decodes before it looks at the size takes 256 MB and more.
std::string png_bomb() {
  constexpr uint32_t kSide = 16384;
  // PNG stores its numbers with the highest byte first: 16384 becomes 00 00 40 00.
  auto be32 = [](std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
  };
  // A chunk is length, type, data and checksum. The length counts the data alone, while the
  // checksum covers type and data, which is why the two are joined first.
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    be32(out,
         static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  };
  std::string ihdr;
  be32(ihdr, kSide);
  be32(ihdr, kSide);
  // The length is given because the string holds zero bytes, at which a plain literal would end.
  ihdr += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit grey, no interlace
  // A row is one filter byte and 16384 / 8 = 2048 bytes of pixels, so 2049 bytes; all rows
  // together are 33570816 bytes, about 32 MB before compression.
  const std::string raw(static_cast<size_t>(kSide) * (kSide / 8 + 1), '\0');
  // packed_size goes in as the room available and comes back as the bytes used. The buffer is cut
  // to that afterwards, or the IDAT chunk would end in unused zeros.
  uLongf packed_size = compressBound(raw.size());
  std::string packed(packed_size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
            reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
  packed.resize(packed_size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

// An input is refused before it is decoded or waited on: a PNG whose header
// gives a size no canvas holds, a FIFO (no writer ever comes), a device.
// Each is refused at once, in little memory, with an error naming the file.
TEST(Ribtool, InputsAreRefusedBeforeTheyAreDecodedOrWaitedOn) {
  ribtest::RunDir dir("ribtool-refused", false);
  const std::string bomb = png_bomb();
  // The file has to be small, or it could be refused for its length in bytes and the test would
  // say nothing about the size in its header.
  ASSERT_LT(bomb.size(), 64u * 1024);
  ribtest::write_file(dir.file("bomb.png"), bomb);
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so a program
  // that just opens its input would hang here.
  ASSERT_EQ(mkfifo(dir.file("fifo.png").c_str(), 0600), 0);
  ribtest::write_file(dir.file("huge.rib"), "");
  // Growing an empty file gives it 17 x 1048576 = 17825792 bytes, the number in the expected
  // message, without the test having to build that content in memory.
  fs::resize_file(dir.file("huge.rib"), 17u << 20);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"from-png", "bomb.png", "out.bmp"}, "bomb.png: 16384 x 16384 is larger than the canvas"},
      {{"from-png", "fifo.png", "out.bmp"}, "fifo.png: not a regular file"},
      {{"from-png", "/dev/zero", "out.rib"}, "/dev/zero: not a regular file"},
      {{"to-png", "fifo.png", "out.png"}, "fifo.png: not a readable file"},
      {{"info", "/dev/zero"}, "/dev/zero: not a readable file"},
      {{"info", "huge.rib"}, "huge.rib: 17825792 bytes is more than a picture file holds (16 MB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // The command is put together here and not by ribtool(), which has no parameter for the time
    // limit of 10 passed below.
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), RIBTOOL_BINARY);
    // The steady clock does not jump when the system time is set, so the measured time stays
    // right.
    const auto start = std::chrono::steady_clock::now();
    ribtest::RunResult r = ribtest::run_program(args, dir.path(), 10);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Stricter than the time limit: a run that waits or reads for a while and then gives the right
    // message still fails.
    EXPECT_LT(seconds, 2.0);
  }
  EXPECT_FALSE(fs::exists(dir.file("out.bmp")));
  // The largest resident size of any program this test process ran.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  // Linux gives ru_maxrss in kilobytes, hence the division. For children it is the largest single
  // one that has been waited for, not a sum, so programs run by earlier tests in the same process
  // count as well.
  std::printf("peak resident size of the refused inputs: %ld MB\n", usage.ru_maxrss / 1024);
  // Decoding the bomb takes 1.8 GB; the sanitizer build alone takes 80 MB.
  EXPECT_LT(usage.ru_maxrss / 1024, 256);
}

// ribtool saves as the program does: a file-size limit is a failed save
// (exit 1, the old file kept, no temporary file), not a kill by SIGXFSZ.
TEST(Ribtool, AFileSizeLimitIsAFailedSave) {
  ribtest::RunDir dir("ribtool-fsize", false);
  ASSERT_EQ(
      ribtest::run_program({"convert", "-size", "503x382", "plasma:fractal", "big.png"}, dir.path())
          .exit_code,
      0);
  ribtest::write_file(dir.file("out.bmp"), "the old file");
  // The limit is set in a shell of its own, so the test process keeps its own limits. bash counts
  // it in units of 1024 bytes, which makes 40960 bytes; at four bits a pixel this picture alone
  // needs about 96 KB. exec puts ribtool in the place of the shell, so the exit code is ribtool's
  // own, and $0 takes the program's path without any quoting.
  ribtest::RunResult r = ribtest::run_program(
      {"bash", "-c", "ulimit -f 40; exec \"$0\" from-png big.png out.bmp", RIBTOOL_BINARY},
      dir.path());
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.err.find("out.bmp: cannot be saved"), std::string::npos) << r.err;
  EXPECT_EQ(ribtest::read_file(dir.file("out.bmp")), "the old file");
  // The temporary file of a save has ".saving-" in its name, so the whole directory is searched
  // for that part.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

// SIGTERM, SIGHUP and SIGINT at any moment of a long to-png leave no
// temporary file, and the old output is either kept whole or replaced whole.
TEST(Ribtool, ATerminationSignalRemovesTheTemporaryFile) {
  ribtest::RunDir dir("ribtool-kill", false);
  ASSERT_EQ(
      ribtest::run_program({"convert", "-size", "503x382", "plasma:fractal", "big.png"}, dir.path())
          .exit_code,
      0);
  ASSERT_EQ(ribtool(dir, {"from-png", "big.png", "big.rib"}).exit_code, 0);
  // An undisturbed run gives the reference for a complete output. The comparison below relies on
  // the same input and scale giving the same bytes each time.
  ASSERT_EQ(ribtool(dir, {"to-png", "big.rib", "whole.png", "--scale", "16"}).exit_code, 0);
  const std::string whole = ribtest::read_file(dir.file("whole.png"));
  const int signals[] = {SIGTERM, SIGHUP, SIGINT};
  int killed = 0;
  // The signal comes 0, 25, 50 and so on up to 575 ms after the start, to meet the program at
  // different stages. The three signals take turns, so each is sent eight times.
  for (int i = 0; i < 24; ++i) {
    // Written anew each round, because a run that finished before its signal has replaced it.
    ribtest::write_file(dir.file("out.png"), "the old file");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // After the fork the child only changes directory and starts the program. If either fails it
    // leaves through _exit, which skips the exit handlers and buffered output copied from the test
    // process.
    if (child == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      execl(RIBTOOL_BINARY, RIBTOOL_BINARY, "to-png", "big.rib", "out.png", "--scale", "16",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25 * i));
    // If the child has already finished, its process number stays taken until waitpid below, so
    // the signal cannot reach another process.
    kill(child, signals[i % 3]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Counts the runs that ended by the signal itself. A run that finished first exits normally
    // and is not counted, but its files are checked all the same.
    if (WIFSIGNALED(status)) ++killed;
    const std::string out = ribtest::read_file(dir.file("out.png"));
    // A mixture or a cut-off file equals neither of the two, so this catches an output that was
    // written in place.
    EXPECT_TRUE(out == "the old file" || out == whole) << "after " << 25 * i << " ms";
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos)
          << entry.path() << " after " << 25 * i << " ms";
  }
  EXPECT_GT(killed, 0) << "no run was killed while it worked";
}

TEST(Ribtool, AFailedConversionLeavesTheOldOutputAsItWas) {
  ribtest::RunDir dir("ribtool-keep");
  save_pictures_in_the_program(dir);
  ribtest::write_file(dir.file("old.rib"), "the old file");
  ASSERT_EQ(
      ribtest::run_program({"convert", "-size", "600x10", "xc:#ffffff", "big.png"}, dir.path())
          .exit_code,
      0);
  // 600 pixels are wider than the canvas's 503, so the conversion fails although the input is a
  // valid PNG.
  EXPECT_EQ(ribtool(dir, {"from-png", "big.png", "old.rib"}).exit_code, 1);
  EXPECT_EQ(ribtest::read_file(dir.file("old.rib")), "the old file");
  // A save over a file leaves no temporary file beside it.
  ASSERT_EQ(ribtool(dir, {"to-png", "icon.rib", "icon.png"}).exit_code, 0);
  // The second conversion writes to the name the first one has just made, so this save replaces an
  // existing file.
  ASSERT_EQ(ribtool(dir, {"to-png", "pixels.rib", "icon.png"}).exit_code, 0);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

}  // namespace
