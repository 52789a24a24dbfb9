// Telling the picture files apart by content, with files made by the writers.
#include "canvas/file_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/screen.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

TEST(PictureFileKind, EachWriterIsRecognisedAndNothingElse) {
  platform::reset_graphics_for_tests();
  ribtest::RunDir dir("file-kind", false);
  auto at = [&](const char* name) { return dir.file(name); };

  Frame icon(90, 220, 250, 120, 3);
  icon.SaveAsRIBFile(at("icon.rib").c_str());
  icon.SaveAsBMP(at("icon.bmp").c_str());
  CANVAS canvas(49, 118, 620, 430, 15);
  canvas.add(new Full_Rectangle(100, 150, 200, 180, 4));
  canvas.SaveAsRIBFile(at("canvas.rib").c_str());
  // A square canvas whose one strip is as wide as it is high: its first words
  // also look like a picture's, which the blocks that follow must decide.
  CANVAS square(90, 220, 250, 120, 3);
  square.SaveAsRIBFile(at("square-canvas.rib").c_str());
  Frame wide(50, 120, 620, 60, 7);  // many strips
  wide.SaveAsRIBFile(at("wide.rib").c_str());

  const std::string icon_bytes = ribtest::read_file(at("icon.rib"));
  ribtest::write_file(at("header-only.rib"), icon_bytes.substr(0, kFrobHeaderSize));
  ribtest::write_file(at("cut.rib"), icon_bytes.substr(0, icon_bytes.size() - 1));
  ribtest::write_file(at("notes.txt"), "some words, no picture\n");
  ribtest::write_file(at("empty"), "");
  ribtest::write_file(at("BM.txt"), "BM");
  fs::create_directory(at("folder"));

  const struct {
    const char* name;
    PictureFileKind kind;
  } cases[] = {
      {"icon.rib", PictureFileKind::kRibPicture},
      {"wide.rib", PictureFileKind::kRibPicture},
      {"canvas.rib", PictureFileKind::kRibCanvas},
      {"square-canvas.rib", PictureFileKind::kRibCanvas},
      {"icon.bmp", PictureFileKind::kBmp},
      {"BM.txt", PictureFileKind::kBmp},  // the mark is all a BMP reader looks at first
      {"cut.rib", PictureFileKind::kUnknown},
      {"header-only.rib", PictureFileKind::kUnknown},  // a header and no pixels
      {"notes.txt", PictureFileKind::kUnknown},
      {"empty", PictureFileKind::kUnknown},
      {"missing.rib", PictureFileKind::kUnreadable},
      {"folder", PictureFileKind::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picture_file_kind(at(c.name).c_str()), c.kind)
        << picture_file_kind_name(picture_file_kind(at(c.name).c_str()));
  }
}

}  // namespace
