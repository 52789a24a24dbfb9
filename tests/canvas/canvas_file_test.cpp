// Canvas files: the header, the pixel strips, object and text records, reading
// back, and damaged input.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "platform/savefile.h"

namespace {

using canvastest::Box;
using canvastest::BoxOf;
using canvastest::CanvasTest;
using canvastest::Count;
using canvastest::Pixel;
using canvastest::Snapshot;
using canvastest::Tag;

using Bytes = std::vector<uint8_t>;

int Word(const Bytes& b, size_t at) { return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8)); }

class CanvasFile : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    char tmpl[] = "/tmp/canvasfileXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    CanvasTest::TearDown();
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Path(const char* name) { return dir + "/" + name; }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Bytes Save(const char* name = "c.rib") {
    EXPECT_EQ(canvas->SaveAsRIBFile(Path(name).c_str()), 1);
    return Read(Path(name));
  }
  // Where the object records begin: after the header and the pieces.
  static size_t RecordsStart(const Bytes& f, int* pieces = nullptr, int* width = nullptr) {
    size_t at = 21;
    int n = 0, w = 0;
    while (at + 4 <= f.size()) {
      const int jh = Word(f, at), jv = Word(f, at + 2);
      const size_t size = 4 + static_cast<size_t>((jh + 2) / 2) * (jv + 1);
      if (at + size > f.size()) break;
      at += size;
      ++n;
      w += jh;
      if (w >= Word(f, 0)) break;
    }
    if (pieces) *pieces = n;
    if (width) *width = w;
    return at;
  }
  // A picture to store: a few stripes of colour in the canvas.
  void Scribble() {
    for (int i = 0; i < 16; ++i) {
      setcolor(i);
      line(kLeft + 10 + i * 20, kTop + 5, kLeft + 300 - i * 7, kBottom - 5);
    }
  }
  // Every kind of object, as the tools would leave them.
  void AllKinds() {
    Put(new Line(300, 150, 250, 100, 4));  // drawn upward
    Put(new Rectangle(100, 300, 400, 150, 1));
    Put(new Full_Rectangle(200, 320, 380, 260, 2));
    Put(new Ellipse(250, 150, 260, 330, 5));
    Put(new Full_Ellipse(300, 400, 500, 380, 12));
    Put(new Slate(120, 420, "Hello", 0, 14, 1, 3));
  }

  std::string dir;
};

TEST_F(CanvasFile, HeaderAndSevenPiecesOfTheMainCanvas) {
  Scribble();
  const Bytes f = Save();
  ASSERT_GE(f.size(), 21u);
  EXPECT_EQ(Word(f, 0), 502);
  EXPECT_EQ(Word(f, 2), 381);
  EXPECT_EQ(Word(f, 4), 118);
  EXPECT_EQ(Word(f, 6), 49);
  EXPECT_EQ(Word(f, 8), 15);
  EXPECT_EQ(std::memcmp(&f[10], "can\0\0\0\0\0\0", 9), 0);
  EXPECT_EQ(Word(f, 19), 0);
  int pieces = 0, width = 0;
  EXPECT_EQ(RecordsStart(f, &pieces, &width), f.size());
  EXPECT_EQ(pieces, 7);  // six strips of w = 78 and a last one of 34
  EXPECT_EQ(width, 502);
  EXPECT_EQ(Word(f, 21), 78);
  EXPECT_EQ(Word(f, 23), 381);
}

TEST_F(CanvasFile, StripCountFollowsTheHeight) {
  struct Case {
    int top, left, right, bottom, pieces;
  } cases[] = {
      {50, 100, 600, 450, 7},  // H 400: w 75, 500 / 75 = 6 strips and a rest
      {100, 10, 610, 130, 1},  // H 30: a single piece for W up to 1000
      {50, 100, 256, 431, 2},  // W 156 = 2 * 78: no short last strip
  };
  for (const auto& c : cases) {
    delete canvas;
    canvas = new CANVAS(c.top, c.left, c.right, c.bottom, 3);
    int pieces = 0, width = 0;
    const Bytes f = Save();
    EXPECT_EQ(RecordsStart(f, &pieces, &width), f.size());
    EXPECT_EQ(pieces, c.pieces) << c.top << "," << c.left;
    EXPECT_EQ(width, c.right - c.left);
  }
}

TEST_F(CanvasFile, EmptyCanvasReadsBackWithNoObjects) {
  Scribble();
  const auto picture = Snapshot();
  Save();
  canvas->Draw(nullptr);
  EXPECT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
  EXPECT_EQ(canvas->counter, 0);
  EXPECT_EQ(Snapshot(), picture);
}

TEST_F(CanvasFile, TextRecordOfTwoCharacters) {
  Put(new Slate(120, 420, "ab", 1, 14, 1, 3));
  const Bytes f = Save();
  const size_t at = RecordsStart(f);
  ASSERT_EQ(f.size(), at + 19 + 2 + 2);
  EXPECT_EQ(Word(f, 19), 1);
  EXPECT_EQ(Word(f, at + 0), 2 * 8 + 6);  // box width
  EXPECT_EQ(Word(f, at + 2), 8 + 6);
  EXPECT_EQ(Word(f, at + 4), 420);
  EXPECT_EQ(Word(f, at + 6), 120);
  EXPECT_EQ(std::memcmp(&f[at + 8], "cansl00\0\0", 9), 0);
  EXPECT_EQ(Word(f, at + 17), 1);  // the text colour, not the background
  EXPECT_EQ(f[at + 19], 2);
  EXPECT_EQ(f[at + 20], 0);
  EXPECT_EQ(f[at + 21], 'a');
  EXPECT_EQ(f[at + 22], 'b');

  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, 11);
  ASSERT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
  ASSERT_EQ(canvas->counter, 1);
  auto* t = static_cast<Slate*>(Kid(0));
  EXPECT_STREQ(t->value(), "ab");
  EXPECT_EQ(t->GetTextColor(), 1);
  EXPECT_EQ(t->GetColor(), 11);  // background: the reading canvas's colour
}

TEST_F(CanvasFile, ObjectColoursAreStored) {
  Put(new Line(100, 150, 300, 200, 4));
  Put(new Rectangle(120, 200, 350, 250, 1));
  const Bytes f = Save();
  const size_t at = RecordsStart(f);
  ASSERT_EQ(f.size(), at + 2 * 19);
  EXPECT_EQ(std::memcmp(&f[at + 8], "canli00", 8), 0);
  EXPECT_EQ(Word(f, at + 17), 4);
  EXPECT_EQ(std::memcmp(&f[at + 19 + 8], "canre01", 8), 0);
  EXPECT_EQ(Word(f, at + 19 + 17), 1);
}

// The screen keeps what it showed: painting over an object and saving
// stores and shows the paint, and a second save stores the same bytes.
TEST_F(CanvasFile, SavingDrawsNothing) {
  Put(new Full_Rectangle(100, 150, 200, 150, 2));
  setfillstyle(SOLID_FILL, 9);
  bar(140, 90, 210, 160);  // paint over the object
  const auto before = Snapshot();
  const Bytes f = Save();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Save(), f);
  canvas->Draw(nullptr);
  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
  canvas->ReadRIBFile(Path("c.rib").c_str());
  EXPECT_EQ(Pixel(175, 125), 9);
}

TEST_F(CanvasFile, LoadingAddsObjectsOnTopWithTheirStoredNames) {
  AllKinds();
  Save();
  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
  Put(new Full_Rectangle(400, 150, 200, 420, 3));
  Put(new Full_Rectangle(400, 250, 300, 420, 7));
  canvas->drop(0);  // the kept object is now canrf00 again
  ASSERT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
  ASSERT_EQ(canvas->counter, 7);
  const char* names[] = {"canrf00", "canli00", "canre01", "canrf02",
                         "canee03", "canef04", "cansl05"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(Kid(i)->frName, names[i]);
  EXPECT_EQ(Kid(0)->GetColor(), 7);
  // A line comes back running the way it was drawn: upward.
  EXPECT_EQ(Kid(1)->tl.h, Kid(1)->frLeft);
  EXPECT_EQ(Kid(1)->tl.v, Kid(1)->frBottom);
  EXPECT_EQ(Kid(1)->br.h, Kid(1)->frRight);
  EXPECT_EQ(Kid(1)->br.v, Kid(1)->frTop);
  EXPECT_EQ(BoxOf(Kid(2)), (Box{100, 300, 400, 150}));
  EXPECT_EQ(Kid(5)->GetColor(), 12);
  EXPECT_STREQ(Kid(6)->value(), "Hello");
}

TEST_F(CanvasFile, LoadingIntoACanvasElsewhere) {
  delete canvas;
  canvas = new CANVAS(60, 130, 330, 260, 15);
  canvas->Draw(nullptr);
  Scribble();
  Put(new Full_Ellipse(100, 150, 250, 200, 5));
  Save();
  // What lands inside the reading canvas's new box: 131 x 161 pixels.
  auto region = [](int left, int top) {
    Bytes out;
    for (int y = top; y <= top + 160; ++y)
      for (int x = left; x <= left + 130; ++x) out.push_back(static_cast<uint8_t>(Pixel(x, y)));
    return out;
  };
  const Bytes picture = region(130, 60);
  auto whole = [](int left, int top) {
    Bytes out;
    for (int y = top; y <= top + 200; ++y)
      for (int x = left; x <= left + 200; ++x) out.push_back(static_cast<uint8_t>(Pixel(x, y)));
    return out;
  };
  const Bytes saved = whole(130, 60);

  platform::reset_graphics_for_tests();
  delete canvas;
  canvas = new CANVAS(100, 200, 350, 300, 15);
  ASSERT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
  // Top-left kept, the file's size taken, the pixels at its own corner.
  EXPECT_EQ(BoxOf(canvas), (Box{100, 200, 400, 300}));
  EXPECT_EQ(region(200, 100), picture);
  EXPECT_EQ(whole(200, 100), saved);
  // The records are found after all the pieces, and the objects go with the
  // pixels: 70 right and 40 down.
  ASSERT_EQ(canvas->counter, 1);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{140, 220, 320, 240}));
}

// A file too large for the canvas's corner (a full canvas opened while an
// icon is designed, say) goes back to where it was saved instead of being cut
// at the screen's edge; its objects stay where they were drawn.
TEST_F(CanvasFile, LoadingTooLargeForTheCornerUsesTheSavedPlace) {
  Put(new Full_Rectangle(100, 300, 400, 200, 4));
  Save();
  delete canvas;
  canvas = new CANVAS(90, 220, 250, 120, 15);
  ASSERT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
  EXPECT_EQ(BoxOf(canvas), (Box{49, 118, 620, 430}));
  ASSERT_EQ(canvas->counter, 1);
  EXPECT_EQ(BoxOf(Kid(0)), (Box{100, 300, 400, 200}));
}

TEST_F(CanvasFile, SaveLoadSaveIsByteIdentical) {
  Scribble();
  AllKinds();
  // Objects whose boxes a constructor would not rebuild as they are: a line
  // both narrow and short, a bar moved partly off the screen, and a text in
  // the canvas colour on another colour.
  Put(new Line(200, 200, 201, 201, 6));
  Button* bar = Put(new Full_Rectangle(300, 560, 619, 340, 10));
  bar->Move(300, 600);
  Put(new Slate(400, 150, "white", 15, 4, 1, 3));
  canvas->drop(2);
  const Bytes first = Save("first.rib");

  platform::reset_graphics_for_tests();
  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
  ASSERT_EQ(canvas->ReadRIBFile(Path("first.rib").c_str()), 1);
  ASSERT_EQ(canvas->counter, 8);
  const Bytes second = Save("second.rib");
  EXPECT_EQ(first, second);
}

TEST_F(CanvasFile, MissingFileReadsNothingAndReportsZero) {
  AllKinds();
  const auto before = Snapshot();
  EXPECT_EQ(canvas->ReadRIBFile(Path("none.rib").c_str()), 0);
  EXPECT_EQ(canvas->counter, 6);
  EXPECT_EQ(Snapshot(), before);
}

// Any failed write or allocation: not saved, the step that failed and why, the
// old file as it was and no temporary file left. The writer itself prints
// nothing; its caller tells the user.
TEST_F(CanvasFile, FailedSaveKeepsTheOldFileAndSaysSo) {
  AllKinds();
  Scribble();
  const Bytes good = Save("keep.rib");
  using Kind = SaveResult::Kind;
  struct Case {
    const char* what;
    std::string path;
    long fail_after;  // bytes written before writes fail
    long buffers;     // strip buffers granted before none is
    Kind kind;
    int error;
  } cases[] = {
      {"no folder", Path("missing/x.rib"), -1, -1, Kind::NotOpened, ENOENT},
      {"header fails", Path("keep.rib"), 0, -1, Kind::NotWritten, ENOSPC},
      {"write fails in the pixels", Path("keep.rib"), 100, -1, Kind::NotWritten, ENOSPC},
      {"write fails in the records", Path("keep.rib"), long(good.size()) - 30, -1, Kind::NotWritten,
       ENOSPC},
      {"no memory for the first strip", Path("keep.rib"), -1, 0, Kind::NotWritten, ENOMEM},
      {"no memory for the fourth strip", Path("keep.rib"), -1, 3, Kind::NotWritten, ENOMEM},
      {"no memory for the last strip", Path("keep.rib"), -1, 6, Kind::NotWritten, ENOMEM},
  };
  canvas->ChangeColor(3);  // a changed header would show in the file
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::set_save_failure_after(c.fail_after);
    platform::set_save_buffer_failure_after(c.buffers);
    testing::internal::CaptureStdout();
    const SaveResult result = canvas->SaveCanvasFile(c.path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    platform::set_save_failure_after(-1);
    platform::set_save_buffer_failure_after(-1);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.error, c.error) << std::strerror(result.error);
    EXPECT_EQ(out, "");
    EXPECT_EQ(Read(Path("keep.rib")), good);
    EXPECT_EQ(std::system(("test $(ls -A '" + dir + "' | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left";
  }
}

// A line keeps its direction and its end points across save and load, also
// when it is narrower than its box; files of earlier builds ("li") come back
// from the box's top-left corner.
TEST_F(CanvasFile, LinesKeepTheirEndPoints) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  } cases[] = {
      {"vertical, downward", 300, 100, 300, 250},
      {"vertical, upward", 300, 250, 300, 100},
      {"horizontal, leftward", 400, 200, 150, 200},
      {"one pixel wide", 200, 120, 201, 300},
      {"two pixels wide, upward", 202, 300, 200, 120},
      {"steep, right to left", 400, 60, 390, 400},
      {"a point", 250, 250, 250, 250},
      {"diagonal, up and left", 500, 400, 130, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete canvas;
    platform::reset_graphics_for_tests();
    canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
    Button* line = Put(new Line(c.y1, c.x1, c.x2, c.y2, 4));
    const Box box = BoxOf(line);
    Save();
    delete canvas;
    canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
    ASSERT_EQ(canvas->ReadRIBFile(Path("c.rib").c_str()), 1);
    ASSERT_EQ(canvas->counter, 1);
    EXPECT_EQ(BoxOf(Kid(0)), box);
    EXPECT_EQ(Kid(0)->tl.h, c.x1);
    EXPECT_EQ(Kid(0)->tl.v, c.y1);
    EXPECT_EQ(Kid(0)->br.h, c.x2);
    EXPECT_EQ(Kid(0)->br.v, c.y2);
    EXPECT_EQ(Tag(Kid(0)), "li");
  }
  // An earlier build's record of the vertical line.
  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
  Put(new Line(100, 300, 300, 250, 4));
  Bytes f = Save();
  f[RecordsStart(f) + 8 + 4] = 'i';
  Write(Path("old.rib"), f);
  delete canvas;
  canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
  ASSERT_EQ(canvas->ReadRIBFile(Path("old.rib").c_str()), 1);
  EXPECT_EQ(Kid(0)->tl.h, Kid(0)->frLeft);
  EXPECT_EQ(Kid(0)->br.h, Kid(0)->frRight);
}

// Damaged files: every one must read without touching memory outside its
// buffers (run under the sanitizer build) and end quickly; one that cannot be
// read whole gives 0 and leaves the canvas as it was.
class DamagedCanvasFile : public CanvasFile {
 protected:
  // A small canvas holding every kind of object, as bytes.
  Bytes SmallFile() {
    delete canvas;
    canvas = new CANVAS(60, 130, 147, 71, 11);
    canvas->Draw(nullptr);
    Put(new Line(62, 132, 140, 69, 4));
    Put(new Rectangle(61, 131, 146, 70, 1));
    Put(new Slate(62, 131, "Hi", 0, 14, 1, 3));
    Put(new Full_Ellipse(63, 133, 145, 69, 12));
    return Save("small.rib");
  }
  // Reads `bytes` into a fresh canvas and gives the number of objects read.
  int Load(const Bytes& bytes) {
    Write(Path("bad.rib"), bytes);
    delete canvas;
    canvas = new CANVAS(60, 130, 147, 71, 11);
    const auto before = Snapshot();
    const int result = canvas->ReadRIBFile(Path("bad.rib").c_str());
    if (result == 0) {
      EXPECT_EQ(BoxOf(canvas), (Box{60, 130, 147, 71}));
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(canvas->counter, 0);
    } else {
      EXPECT_EQ(result, 1);
    }
    for (int i = 0; i < canvas->counter; ++i) EXPECT_LE(std::strlen(Kid(i)->frName), 8u);
    return canvas->counter;
  }
};

// Only the whole file loads; every shorter one changes nothing.
TEST_F(DamagedCanvasFile, TruncatedAtEveryLength) {
  const Bytes full = SmallFile();
  for (size_t n = 0; n < full.size(); ++n) {
    Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
    EXPECT_EQ(Load(cut), 0) << n;
  }
  EXPECT_EQ(Load(full), 4);
}

TEST_F(DamagedCanvasFile, CounterHugeOrNegative) {
  Bytes f = SmallFile();
  struct Case {
    int counter;
    int objects;
  } cases[] = {{0x7FFF, 0}, {-1, 0}, {-32768, 0}, {5, 0}, {3, 3}, {0, 0}};
  for (const Case& c : cases) {
    f[19] = static_cast<uint8_t>(c.counter & 0xFF);
    f[20] = static_cast<uint8_t>((c.counter >> 8) & 0xFF);
    EXPECT_EQ(Load(f), c.objects) << c.counter;
  }
}

TEST_F(DamagedCanvasFile, TextLengthNegativeOrBeyondTheFile) {
  const Bytes f = SmallFile();
  const size_t text = RecordsStart(f) + 2 * 19;  // the third record is the text
  ASSERT_EQ(f[text + 8 + 3], 's');
  for (int len : {-1, -32768, 0x7FFF, 1000}) {
    Bytes bad = f;
    bad[text + 19] = static_cast<uint8_t>(len & 0xFF);
    bad[text + 20] = static_cast<uint8_t>((len >> 8) & 0xFF);
    EXPECT_EQ(Load(bad), 0) << len;
  }
}

TEST_F(DamagedCanvasFile, NameWithoutTerminatorAndUnknownTags) {
  Bytes f = SmallFile();
  const size_t first = RecordsStart(f);
  std::memcpy(&f[first + 8], "canliXYZW", 9);         // no terminator
  std::memcpy(&f[first + 19 + 8], "canzz01\0\0", 9);  // no such kind
  ASSERT_EQ(Load(f), 3);
  EXPECT_STREQ(Kid(0)->frName, "canliXYZ");
  EXPECT_EQ(Tag(Kid(0)), "li");
  EXPECT_EQ(Tag(Kid(1)), "sl");
}

TEST_F(DamagedCanvasFile, HugeSizesAndRandomBytes) {
  Bytes f = SmallFile();
  Bytes huge = f;
  huge[0] = 0xFF;
  huge[1] = 0x7F;  // a width of 32767
  huge[2] = 0x00;
  huge[3] = 0x80;  // a negative height
  Load(huge);
  Bytes piece = f;
  piece[21] = 0xFF;
  piece[22] = 0x7F;
  piece[23] = 0xFF;
  piece[24] = 0x7F;
  EXPECT_EQ(Load(piece), 0);
  Bytes object = f;
  const size_t first = RecordsStart(f);
  for (int k = 0; k < 8; ++k) object[first + k] = k % 2 ? 0x7F : 0x80;
  Load(object);

  uint32_t seed = 7;
  for (int round = 0; round < 200; ++round) {
    Bytes noise(static_cast<size_t>(round * 13 % 600));
    for (auto& b : noise) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    // Some with a plausible header so the pieces and records are reached.
    if (round % 2 && noise.size() > 30) std::copy(f.begin(), f.begin() + 25, noise.begin());
    Load(noise);
  }
}

}  // namespace
