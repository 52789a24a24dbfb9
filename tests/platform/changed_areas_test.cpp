// What a window frame sends: the changed parts of the screen and the pointer's
// boxes as a few separate rectangles, never missing a changed pixel.
#include "platform/changed_areas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

using platform::Area;
constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

struct Change {
  int x, y, w, h;  // a rectangle of pixels that differ
};

// Writes areas as "x,y wxh" joined by spaces, in the order given, so an expected text fixes their
// order as well as their sizes. No areas give an empty string.
std::string describe(const std::vector<Area>& areas) {
  std::ostringstream s;
  for (const Area& a : areas) {
    if (s.tellp() > 0) s << ' ';
    s << a.x << ',' << a.y << ' ' << a.w << 'x' << a.h;
  }
  return s.str();
}

// The right and bottom edges are exclusive: an area at 10,10 of 12x17 holds x 10 to 21 and y 10 to
// 26.
bool covered(const std::vector<Area>& areas, int x, int y) {
  for (const Area& a : areas)
    if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) return true;
  return false;
}

TEST(ChangedAreas, FarApartIsSentApartAndNothingIsMissed) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
    // The pointer's boxes, sent even where no pixel differs. The two at 300,250 and 302,251, each
    // 12x17, overlap and join into x 300 to 313 and y 250 to 267, hence 14x18.
    std::vector<Area> boxes;
    const char* expected;  // nullptr: only the general rules are checked
  } cases[] = {
      {"nothing", {}, {}, ""},
      {"status line and pointer",
       {{0, 0, 300, 8}},
       {{300, 250, 12, 17}, {302, 251, 12, 17}},
       "0,0 300x8 300,250 14x18"},
      {"pointer moved far",
       {},
       {{10, 10, 12, 17}, {500, 400, 12, 17}},
       "10,10 12x17 500,400 12x17"},
      {"rows a few apart are one area", {{100, 100, 5, 1}, {200, 104, 5, 1}}, {}, "100,100 105x5"},
      {"rows far apart are two",
       {{100, 100, 5, 1}, {200, 200, 5, 1}},
       {},
       "100,100 5x1 200,200 5x1"},
      {"pointer over a change", {{300, 250, 40, 3}}, {{310, 245, 12, 17}}, "300,245 40x17"},
      {"pointer at the corner is clipped", {}, {{630, 470, 12, 17}}, "630,470 10x10"},
      {"whole screen", {{0, 0, W, H}}, {}, "0,0 640x480"},
      {"scattered changes are joined down to a few",
       {{5, 0, 1, 1},
        {600, 40, 1, 1},
        {30, 80, 1, 1},
        {500, 120, 1, 1},
        {60, 160, 1, 1},
        {400, 200, 1, 1},
        {90, 240, 1, 1},
        {300, 280, 1, 1},
        {120, 320, 1, 1},
        {200, 360, 1, 1},
        {150, 400, 1, 1},
        {639, 479, 1, 1}},
       {},
       nullptr},
  };
  // One plain colour, 15, is the picture already shown; changes are painted in 4, so every painted
  // pixel differs.
  std::vector<uint8_t> shown(W * H, 15);
  for (const Case& c : cases) {
    std::vector<uint8_t> now = shown;
    for (const Change& ch : c.changes)
      for (int y = ch.y; y < ch.y + ch.h; ++y)
        for (int x = ch.x; x < ch.x + ch.w; ++x) now[y * W + x] = 4;
    const std::vector<Area> areas = platform::changed_areas(now.data(), shown.data(), c.boxes);
    if (c.expected) {
      EXPECT_EQ(describe(areas), c.expected) << c.what;
    }
    // The general rules from here on hold for every case, also the one with no expected text.
    EXPECT_LE(areas.size(), static_cast<size_t>(platform::kMaxAreas)) << c.what;
    for (const Area& a : areas) {
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w >= 1 && a.h >= 1 && a.x + a.w <= W && a.y + a.h <= H)
          << c.what << ": " << describe({a});
    }
    // Compares the two pictures pixel by pixel instead of trusting the list of changes. The first
    // pixel missed ends the test, which keeps a large gap from printing thousands of failures.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (now[y * W + x] != shown[y * W + x]) {
          ASSERT_TRUE(covered(areas, x, y)) << c.what << ": (" << x << ", " << y << ") not sent";
        }
    // Only the part of a box on the screen has to be covered: the box at 630,470 is checked for x
    // 630 to 639 and y 470 to 479.
    for (const Area& b : c.boxes)
      for (int y = b.y; y < b.y + b.h && y < H; ++y)
        for (int x = b.x; x < b.x + b.w && x < W; ++x)
          ASSERT_TRUE(covered(areas, x, y))
              << c.what << ": pointer pixel (" << x << ", " << y << ") not sent";
  }
}

}  // namespace
