#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Differences;
using ribtest::Pixel;
using ribtest::Snapshot;

const char* const kItems[] = {"File",         "New Canvas",  "Load BMP",
                              "Load RIB",     "Save as BMP", "Save as RIB",
                              "Quit Program", "Draw Icon",   "Change Mode"};
constexpr int kCount = 9;
// The menu as the main program places it: entries 14 pixels high, each
// starting on the bottom row of the one above, 8 * 12 + 6 pixels wide.
constexpr int kTop = 50, kLeft = 2, kRight = 104, kOpenBottom = 176;
int EntryTop(int i) { return kTop + 14 * i; }
int EntryMid(int i) { return EntryTop(i) + 7; }
constexpr int kMidX = 50;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    // A busy picture under the menu shows any pixel that is not put back.
    uint8_t* p = platform::screen_pixels_mut();
    for (int i = 0; i < platform::kScreenWidth * platform::kScreenHeight; ++i)
      p[i] = static_cast<uint8_t>((i * 7 + i / 640 * 5) % 16);
    menu = new MENU(kTop, kLeft, kItems, kCount, 3);
    menu->Draw(nullptr);
    drawn = Snapshot();
  }
  void TearDown() override { delete menu; }

  // One turn of the main loop as far as the menu goes; returns the entry that
  // the turn reported (NO_MENU_ENTRY for none) and sets it back as the loop does.
  int Poll(int x, int y, int button) {
    msg.TakePointer(static_cast<short>(x), static_cast<short>(y), static_cast<short>(button));
    if (menu->U(x, y)) {
      msg.DrawingTool = NO_TOOL;
      menu->MessageHandler(msg);
    } else if (menu->Pressed()) {
      menu->Close();
    }
    const int chosen = msg.MenuSelect;
    msg.MenuSelect = NO_MENU_ENTRY;
    return chosen;
  }
  void OpenList() {
    ASSERT_EQ(Poll(kMidX, EntryMid(0), 1), NO_MENU_ENTRY);
    ASSERT_TRUE(IsOpen());
  }
  bool IsOpen() const { return menu->Pressed() && menu->frBottom == kOpenBottom; }
  bool IsClosed() const { return !menu->Pressed() && menu->frBottom == EntryTop(1); }
  Slate* Entry(int i) const { return static_cast<Slate*>(menu->mybuttons[i]); }
  // Background inside the entry (left of its text) and its outline colour.
  static int Fill(int i) { return Pixel(kLeft + 1, EntryMid(i)); }
  static int Rim(int i) { return Pixel(kRight, EntryMid(i)); }

  MENU* menu = nullptr;
  Message msg;
  std::vector<uint8_t> drawn;
};

TEST_F(MenuTest, EntriesArePaddedToTheLongestAndStackedOnTheirEdges) {
  ASSERT_EQ(menu->counter, kCount);
  EXPECT_EQ(menu->selecteditem, 0);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    Slate* e = Entry(i);
    EXPECT_EQ(e->frTop, EntryTop(i));
    EXPECT_EQ(e->frBottom, EntryTop(i) + 14);
    EXPECT_EQ(e->frLeft, kLeft);
    EXPECT_EQ(e->frRight, kRight);
    EXPECT_EQ(e->TextColor, 14);
    EXPECT_EQ(e->GetColor(), 3);
    std::string padded = kItems[i];
    padded.resize(12, ' ');
    EXPECT_EQ(std::string(e->Text.get()), padded);
  }
  // Closed, the menu is its title, and only the title is on the screen.
  EXPECT_EQ(menu->frTop, kTop);
  EXPECT_EQ(menu->frLeft, kLeft);
  EXPECT_EQ(menu->frRight, kRight);
  EXPECT_TRUE(IsClosed());
  EXPECT_EQ(Fill(0), 3);
  int yellow = 0;
  for (int x = kLeft + 3; x < kLeft + 3 + 8 * 4; ++x)
    for (int y = kTop + 3; y < kTop + 11; ++y) yellow += Pixel(x, y) == 14;
  EXPECT_GT(yellow, 10);  // the caption "File"
  EXPECT_NE(Fill(1), 3);  // still the picture below
}

TEST_F(MenuTest, LeftPressOnTheTitleOpensTheRightButtonOnlyHighlights) {
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 2), NO_MENU_ENTRY);
  EXPECT_TRUE(IsClosed());
  EXPECT_EQ(Fill(0), 12);
  EXPECT_EQ(Rim(0), 14);
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 0), NO_MENU_ENTRY);
  EXPECT_TRUE(IsClosed());

  OpenList();
  for (int i = 1; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Fill(i), 3);
    EXPECT_EQ(Rim(i), 0);  // a fresh list is outlined in black
  }
  // A right press over an entry of the open list chooses nothing.
  EXPECT_EQ(Poll(kMidX, EntryMid(4), 2), NO_MENU_ENTRY);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Fill(4), 12);
}

TEST_F(MenuTest, HighlightFollowsThePointer) {
  OpenList();
  Poll(kMidX, EntryMid(3), 0);
  EXPECT_EQ(Fill(3), 12);
  EXPECT_EQ(Rim(3), 14);
  EXPECT_EQ(Entry(3)->Pressed(), 1);

  Poll(kMidX, EntryMid(4), 0);
  EXPECT_EQ(Fill(3), 3);
  EXPECT_EQ(Rim(3), 8);  // a removed highlight leaves a dark grey rim
  EXPECT_EQ(Entry(3)->Pressed(), 0);
  EXPECT_EQ(Fill(4), 12);
  EXPECT_EQ(Rim(4), 14);
}

TEST_F(MenuTest, ChoosingHappensOnThePressAndPutsTheScreenBack) {
  OpenList();
  // The opening press is still down: dragging into the list chooses the
  // first entry it enters.
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 1), NO_MENU_ENTRY);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Poll(kMidX, EntryMid(2), 1), 2);
  EXPECT_EQ(menu->selecteditem, 2);
  EXPECT_TRUE(IsClosed());
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(Entry(i)->Pressed(), 0) << i;
  EXPECT_EQ(Differences(drawn), 0);
}

TEST_F(MenuTest, PointerLeavingTheListClosesItWithoutAChoice) {
  struct Case {
    int x, y;
    const char* where;
  };
  const Case cases[] = {{kRight, EntryMid(5), "right border column"},
                        {kMidX, kOpenBottom, "bottom border row"},
                        {300, 300, "over the canvas"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    OpenList();
    Poll(kMidX, EntryMid(5), 0);
    EXPECT_EQ(Poll(c.x, c.y, 1), NO_MENU_ENTRY);
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(menu->selecteditem, 0);
    EXPECT_EQ(Differences(drawn), 0);
    Poll(c.x, c.y, 0);
  }
}

TEST_F(MenuTest, EveryNewPressChoosesAndAHoldChoosesOnce) {
  // The same entry twice in a row: each new press on it is a choice.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OpenList();
    EXPECT_EQ(Poll(kMidX, EntryMid(0), 0), NO_MENU_ENTRY);
    EXPECT_EQ(Poll(kMidX, EntryMid(4), 0), NO_MENU_ENTRY);
    EXPECT_EQ(Poll(kMidX, EntryMid(4), 1), 4);
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(menu->selecteditem, 4);
    EXPECT_EQ(Poll(300, 300, 0), NO_MENU_ENTRY);
  }

  // The opening press held on the title chooses nothing, however long.
  OpenList();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Poll(kMidX, EntryMid(0), 1), NO_MENU_ENTRY);
  EXPECT_TRUE(IsOpen());
  // A new press on the title closes the list with no command, and the
  // button held on afterwards does not open it again.
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 0), NO_MENU_ENTRY);
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 1), 0);
  EXPECT_TRUE(IsClosed());
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 1), NO_MENU_ENTRY);
  EXPECT_TRUE(IsClosed());
  // A button held onto an entry chooses it.
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 0), NO_MENU_ENTRY);
  OpenList();
  EXPECT_EQ(Poll(kMidX, EntryMid(0), 0), NO_MENU_ENTRY);
  EXPECT_EQ(Poll(kMidX, EntryMid(6), 1), 6);
}

TEST(MenuCaptions, ALongCaptionIsCutToSeventyNineCharacters) {
  platform::reset_graphics_for_tests();
  const std::string huge(300, 'W');
  const char* items[] = {"File", huge.c_str(), "Quit"};
  MENU m(kTop, kLeft, items, 3, 3);
  ASSERT_EQ(m.counter, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Slate* e = static_cast<Slate*>(m.mybuttons[i]);
    EXPECT_EQ(e->Text.len(), 79);
    EXPECT_EQ(e->windowsize, 79);
    EXPECT_EQ(e->frRight, getmaxx());  // 8 * 79 + 6 pixels reach the screen's edge
  }
  EXPECT_EQ(std::string(static_cast<Slate*>(m.mybuttons[1])->Text.get()), huge.substr(0, 79));
  EXPECT_EQ(std::string(static_cast<Slate*>(m.mybuttons[2])->Text.get()),
            "Quit" + std::string(75, ' '));
}

}  // namespace
