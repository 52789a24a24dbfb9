// The demo script of the README runs to its confirmed quit and leaves its
// pictures behind, so the demo cannot quietly stop working.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/support.h"

namespace {

// Plays the script in a run directory of its own, then checks the files and the last screenshot it
// leaves there.
TEST(Demo, DrawsSavesAndQuits) {
  ribtest::RunDir dir("demo");
  const std::string script =
      ribtest::read_file(std::string(RIBPAINT_SOURCE_DIR) + "/demo/demo.script");
  ASSERT_FALSE(script.empty());
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {"--screenshot", "end.png"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // 118 bytes of headers and 16-colour palette, then 382 rows of 503 pixels: at 4 bits each that
  // is 251.5 bytes, padded to 252.
  EXPECT_EQ(ribtest::read_file(dir.file("demo.bmp")).size(), 118u + 382 * 252);
  const std::string paint = ribtest::read_file(dir.file("paint.rib"));
  const std::string draft = ribtest::read_file(dir.file("draft.rib"));
  EXPECT_GT(paint.size(), 21u);
  EXPECT_GT(draft.size(), paint.size()) << "draft mode added objects";

  ribtest::PngImage end;
  ASSERT_TRUE(ribtest::read_png(dir.file("end.png"), &end));
  // One point inside each drawn thing; the deleted box's point must be back to white, 15.
  const struct {
    int x, y, colour;
    const char* what;
  } places[] = {
      {530, 110, 14, "sun"},  {290, 300, 4, "house"},        {315, 300, 6, "door"},
      {290, 200, 12, "roof"}, {300, 400, 2, "ground"},       {575, 220, 9, "balloon"},
      {200, 90, 7, "cloud"},  {170, 190, 15, "deleted box"},
  };
  for (const auto& p : places) EXPECT_EQ(end.at(p.x, p.y), p.colour) << p.what;
}

}  // namespace
