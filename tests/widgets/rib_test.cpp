#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

using Bytes = std::vector<unsigned char>;

int Pattern(int x, int y) { return (x * 7 + y * 3 + x / 5) % 16; }

class RibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    char tmpl[] = "/tmp/ribtestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    platform::set_save_failure_after(-1);
    std::system(("rm -rf " + dir).c_str());
  }
  std::string Path(const char* name) const { return dir + "/" + name; }

  static void PaintPattern() {
    uint8_t* p = platform::screen_pixels_mut();
    for (int y = 0; y < platform::kScreenHeight; ++y)
      for (int x = 0; x < platform::kScreenWidth; ++x)
        p[y * platform::kScreenWidth + x] = Pattern(x, y);
  }
  static void Clear() {
    uint8_t* p = platform::screen_pixels_mut();
    for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i) p[i] = 0;
  }
  static int CountNonZero() {
    int n = 0;
    for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i)
      n += platform::screen_pixels()[i] != 0;
    return n;
  }
  static Bytes Read(const std::string& path) {
    Bytes b;
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) return b;
    int c;
    while ((c = std::fgetc(fp)) != EOF) b.push_back(static_cast<unsigned char>(c));
    std::fclose(fp);
    return b;
  }
  static void Write(const std::string& path, const Bytes& b) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), fp);
    std::fclose(fp);
  }
  static int Word(const Bytes& b, size_t at) {
    return static_cast<short>(b[at] | (b[at + 1] << 8));
  }
  static void PutWord(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  static Bytes Header(int w, int h) {
    Bytes b;
    PutWord(b, w);
    PutWord(b, h);
    PutWord(b, 1);
    PutWord(b, 1);
    for (int i = 0; i < 9; ++i) b.push_back(i < 2 ? "fm"[i] : 0);
    PutWord(b, 4);
    return b;
  }
  // A piece as getimage makes it, of a rectangle of one colour.
  static Bytes Piece(int w1, int h1, int color) {
    Bytes b(imagesize(0, 0, w1, h1));
    setfillstyle(SOLID_FILL, color);
    bar(0, 0, w1, h1);
    getimage(0, 0, w1, h1, b.data());
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, w1, h1);
    return b;
  }
  static void Append(Bytes& to, const Bytes& b) { to.insert(to.end(), b.begin(), b.end()); }

  // The pieces of a RIB picture file as (first word, second word) pairs;
  // fails the test when the pieces do not fill the file exactly.
  static std::vector<std::pair<int, int>> Pieces(const Bytes& file) {
    std::vector<std::pair<int, int>> pieces;
    size_t at = kFrobHeaderSize;
    while (at + 4 <= file.size()) {
      int w = Word(file, at), h = Word(file, at + 2);
      pieces.push_back({w, h});
      at += imagesize(0, 0, w, h);
    }
    EXPECT_EQ(at, file.size());
    return pieces;
  }

  std::string dir;
};

TEST_F(RibTest, MainCanvasSizeIsSevenStripsAndReadsBackElsewhere) {
  PaintPattern();
  Frame f(49, 118, 620, 430, 11);
  const std::string path = Path("main.rib");
  EXPECT_EQ(f.SaveAsRIBFile(path.c_str()), 1);
  Bytes file = Read(path);
  ASSERT_GE(file.size(), 19u);
  EXPECT_EQ(Word(file, 0), 502);
  EXPECT_EQ(Word(file, 2), 381);
  EXPECT_EQ(Word(file, 4), 118);
  EXPECT_EQ(Word(file, 6), 49);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[8])), "fm");
  EXPECT_EQ(Word(file, 17), 11);
  std::vector<std::pair<int, int>> expect(6, {78, 381});
  expect.push_back({34, 381});
  EXPECT_EQ(Pieces(file), expect);

  Clear();
  Frame g(60, 100, 602, 441, 2);
  EXPECT_EQ(g.ReadRIBFile(path.c_str()), 1);
  EXPECT_EQ(g.frRight, 602);  // same size: no resize
  EXPECT_EQ(g.frBottom, 441);
  int wrong = 0;
  for (int y = 0; y <= 381; ++y)
    for (int x = 0; x <= 502; ++x) wrong += Pixel(100 + x, 60 + y) != Pattern(118 + x, 49 + y);
  EXPECT_EQ(wrong, 0);
  // Nothing outside the frame was painted.
  EXPECT_EQ(Pixel(99, 200), 0);
  EXPECT_EQ(Pixel(603, 200), 0);
  EXPECT_EQ(Pixel(300, 442), 0);
}

TEST_F(RibTest, StripCounts) {
  struct {
    int top, left, right, bottom;
    std::vector<std::pair<int, int>> pieces;
  } cases[] = {
      {49, 118, 274, 430, {{78, 381}, {78, 381}}},  // W = 156 is two full strips
      {10, 10, 40, 40, {{30, 30}}},                 // an icon is one piece
      {10, 10, 600, 12, {{590, 2}}},                // a flat frame fits one strip
  };
  PaintPattern();
  int n = 0;
  for (auto& c : cases) {
    Frame f(c.top, c.left, c.right, c.bottom, 3);
    std::string path = Path(("s" + std::to_string(n++) + ".rib").c_str());
    f.SaveAsRIBFile(path.c_str());
    EXPECT_EQ(Pieces(Read(path)), c.pieces) << path;
  }
}

TEST_F(RibTest, IconReadIntoAButtonOfTheSameSize) {
  PaintPattern();
  Frame icon(10, 10, 40, 40, 3);
  const std::string path = Path("icon.rib");
  icon.SaveAsRIBFile(path.c_str());
  EXPECT_EQ(Read(path).size(), 19u + imagesize(0, 0, 30, 30));
  Clear();
  Button b(100, 200, 230, 130, 1);
  b.ReadRIBFile(path.c_str());
  EXPECT_EQ(b.frRight, 230);
  EXPECT_EQ(b.frBottom, 130);
  for (int y = 0; y <= 30; ++y)
    for (int x = 0; x <= 30; ++x) ASSERT_EQ(Pixel(200 + x, 100 + y), Pattern(10 + x, 10 + y));
  EXPECT_EQ(CountNonZero(), 31 * 31 - 31 * 31 / 16 - 1);  // pattern holds a few zeros
}

// The frame takes the stored size at its own corner when the picture fits
// there; 400 + 502 would reach past the screen and cut the picture, so the
// frame goes to the place the picture was saved from and shows it whole.
TEST_F(RibTest, StoredSizeResizesTheFrameAndKeepsThePictureWhole) {
  PaintPattern();
  Frame f(49, 118, 620, 430, 11);
  const std::string path = Path("main.rib");
  f.SaveAsRIBFile(path.c_str());
  Clear();
  Frame g(20, 400, 450, 60, 1);
  g.ReadRIBFile(path.c_str());
  EXPECT_EQ(g.frTop, 49);
  EXPECT_EQ(g.frLeft, 118);
  EXPECT_EQ(g.frRight, 620);
  EXPECT_EQ(g.frBottom, 430);
  int wrong = 0;
  for (int y = 0; y <= 381; ++y)
    for (int x = 0; x <= 502; ++x) wrong += Pixel(118 + x, 49 + y) != Pattern(118 + x, 49 + y);
  EXPECT_EQ(wrong, 0);

  // The same picture read at a corner where it fits stays at that corner.
  Clear();
  Frame k(60, 130, 140, 70, 1);
  k.ReadRIBFile(path.c_str());
  EXPECT_EQ(k.frTop, 60);
  EXPECT_EQ(k.frLeft, 130);
  EXPECT_EQ(k.frRight, 632);
  EXPECT_EQ(k.frBottom, 441);

  // A header-only file holds no picture: the frame keeps its size and
  // nothing is painted.
  const std::string header_only = Path("header.rib");
  Bytes file = Read(path);
  file.resize(19);
  Write(header_only, file);
  Clear();
  Frame h(30, 30, 60, 60, 1);
  EXPECT_EQ(h.ReadRIBFile(header_only.c_str()), 0);
  EXPECT_EQ(h.frRight, 60);
  EXPECT_EQ(h.frBottom, 60);
  EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(RibTest, MissingFileAndFailedSaveAreReported) {
  Frame f(30, 30, 60, 60, 1);
  const std::string missing = Path("nosuch.rib");
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.ReadRIBFile(missing.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unable to read picture " + missing + " from file\n");
  EXPECT_EQ(f.frRight, 60);

  // A failed save prints nothing: its result tells the step and the cause.
  testing::internal::CaptureStdout();
  const SaveResult nowhere = f.SavePictureFile(Path("no/such/dir.rib").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(nowhere.kind, SaveResult::Kind::NotOpened);
  EXPECT_EQ(nowhere.error, ENOENT);
  EXPECT_EQ(f.SaveAsRIBFile(Path("no/such/dir.rib").c_str()), 0);

  // A save that fails part way keeps the earlier file as it was.
  const std::string path = Path("keep.rib");
  PaintPattern();
  f.SaveAsRIBFile(path.c_str());
  const Bytes before = Read(path);
  Clear();
  platform::set_save_failure_after(100);
  testing::internal::CaptureStdout();
  const SaveResult part_way = f.SavePictureFile(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(part_way.kind, SaveResult::Kind::NotWritten);
  EXPECT_EQ(part_way.error, ENOSPC);
  EXPECT_EQ(Read(path), before);
  platform::set_save_failure_after(-1);

  // So does one that runs out of memory for a strip.
  platform::set_save_buffer_failure_after(0);
  const SaveResult no_memory = f.SavePictureFile(path.c_str());
  platform::set_save_buffer_failure_after(-1);
  EXPECT_EQ(no_memory.kind, SaveResult::Kind::NotWritten);
  EXPECT_EQ(no_memory.error, ENOMEM);
  EXPECT_EQ(Read(path), before);
}

// A file whose pieces cannot be read whole paints nothing and leaves the
// frame as it was; whole pieces are painted side by side.
TEST_F(RibTest, DamagedPiecesPaintNothing) {
  const Bytes good = Piece(9, 9, 5);  // 10 x 10 pixels of colour 5
  struct Case {
    const char* name;
    int stored_width, stored_height;
    Bytes pieces;
    int result;
    int painted;  // pixels of colour 5 expected afterwards
  };
  Bytes negative;
  PutWord(negative, -1);
  PutWord(negative, 9);
  Bytes huge;
  huge.reserve(4 + 5000);
  PutWord(huge, 1000);
  PutWord(huge, 1000);
  huge.resize(4 + 5000, 5);
  Bytes cut(good.begin(), good.begin() + good.size() / 2);
  Bytes zero_width = Piece(0, 9, 5);
  Bytes good_then_cut = good;
  Append(good_then_cut, cut);
  Bytes bad_then_good = negative;
  Append(bad_then_good, good);
  Bytes stuck;  // one-column pieces, which no writer makes, then a good one
  for (int i = 0; i < 50; ++i) Append(stuck, zero_width);
  Append(stuck, good);
  Bytes three_words = {9, 0, 9};
  Bytes two_good = good;
  Append(two_good, good);
  const Case cases[] = {
      {"one whole piece", 9, 9, good, 1, 100},
      {"two pieces sharing a column", 18, 9, two_good, 1, 190},
      {"negative width", 9, 9, negative, 0, 0},
      {"block of 64 KiB or more", 9, 9, huge, 0, 0},
      {"piece cut short", 9, 9, cut, 0, 0},
      {"good piece, then one cut short", 18, 9, good_then_cut, 0, 0},
      {"bad piece, then a good one", 9, 9, bad_then_good, 0, 0},
      {"one-column pieces", 9, 9, stuck, 0, 0},
      {"less than the two words", 9, 9, three_words, 0, 0},
      {"pieces taller than the picture", 9, 5, good, 0, 0},
      {"stored width past the screen", 30000, 9, good, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Bytes file = Header(c.stored_width, c.stored_height);
    Append(file, c.pieces);
    const std::string path = Path("bad.rib");
    Write(path, file);
    Frame f(100, 100, 200, 200, 1);
    EXPECT_EQ(f.ReadRIBFile(path.c_str()), c.result);
    EXPECT_EQ(CountNonZero(), c.painted);
    if (c.result == 0) {
      EXPECT_EQ(f.frRight, 200);
      EXPECT_EQ(f.frBottom, 200);
    } else {
      EXPECT_EQ(Pixel(100, 100), 5);
    }
  }
}

TEST_F(RibTest, PipesDevicesAndFoldersAreRefusedAtOnce) {
  Frame f(100, 100, 200, 200, 1);
  const std::string fifo = Path("pipe.rib");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& p : {std::string("/dev/zero"), fifo, dir}) {
    SCOPED_TRACE(p);
    testing::internal::CaptureStdout();
    EXPECT_EQ(f.ReadRIBFile(p.c_str()), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.frRight, 200);
  }
}

// Pieces beyond the stored width are not read; a picture as wide as the
// screen allows reaches its last column, and one wider is not cut but refused.
TEST_F(RibTest, ReadingEndsAtTheStoredWidth) {
  struct Case {
    int szh;
    int result;
    int right;
  } cases[] = {{638, 1, 639}, {639, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szh);
    Bytes file = Header(c.szh, 9);
    for (int i = 0; i < 200; ++i) Append(file, Piece(9, 9, 1 + i % 15));
    const std::string path = Path("wide.rib");
    Write(path, file);
    Clear();
    Frame g(100, 0, 200, 200, 1);
    EXPECT_EQ(g.ReadRIBFile(path.c_str()), c.result);
    EXPECT_EQ(g.frRight, c.right);
    EXPECT_EQ(Pixel(639, 100) != 0, c.result == 1);
  }
}

}  // namespace
