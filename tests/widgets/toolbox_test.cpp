#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"
#include "widgets/frames1.h"

namespace {

using ribtest::Pixel;

// The colour of icon k's picture at (dx, dy) from its corner: a frame in one
// colour with a diagonal in another, so a picture painted at the wrong place
// or with a lost column shows.
int IconPixel(int k, int dx, int dy) { return dx == dy ? 15 : (k + 4) % 15; }

constexpr int kTop = 180, kLeft = 2;
int CellLeft(int i) { return kLeft + (i % 2 == 0 ? 2 : 35); }
int CellTop(int i, int top = kTop) { return top + 34 * (i / 2); }

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_graphics_for_tests();
    char tmpl[] = "/tmp/toolboxtestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Icon files written the way the program writes any RIB picture: paint
    // a 30 x 30 area, save the frame over it.
    for (int k = 0; k < 12; ++k) {
      for (int dy = 0; dy <= 30; ++dy)
        for (int dx = 0; dx <= 30; ++dx) putpixel(100 + dx, 100 + dy, IconPixel(k, dx, dy));
      Frame icon(100, 100, 130, 130, 0);
      names.push_back(dir + "/icon" + std::to_string(k) + ".rib");
      icon.SaveAsRIBFile(names.back().c_str());
    }
    for (const std::string& n : names) items.push_back(n.c_str());
    platform::reset_graphics_for_tests();
  }
  void TearDown() override {
    delete panel;
    std::system(("rm -rf " + dir).c_str());
  }

  // One turn of the main loop: the panel sees the poll only with the pointer
  // strictly inside it.
  void Poll(int x, int y, int button) {
    msg.TakePointer(static_cast<short>(x), static_cast<short>(y), static_cast<short>(button));
    if (panel->U(x, y)) panel->MessageHandler(msg);
  }
  void Click(int i, int button = 1) {
    Poll(CellLeft(i) + 15, CellTop(i, panel->frTop) + 15, button);
    Poll(CellLeft(i) + 15, CellTop(i, panel->frTop) + 15, 0);
  }
  // Inside the panel but over no icon: the gap between the two columns.
  void PollInGap() { Poll(kLeft + 34, panel->frTop + 15, 0); }
  bool Marked(int i) const {
    const bool rim = Pixel(CellLeft(i), CellTop(i, panel->frTop)) == 14;
    EXPECT_EQ(rim, panel->mybuttons[i]->Pressed() == 1) << "icon " << i;
    return rim;
  }

  std::string dir;
  std::vector<std::string> names;
  std::vector<const char*> items;
  ButtonContainer* panel = nullptr;
  Message msg;
};

TEST_F(PanelTest, PanelsLayTheirIconsOutTwoToARow) {
  struct Case {
    const char* name;
    bool line;
    int count;
    int top;
    int bottom;
  };
  const Case cases[] = {
      {"tool panel of 10", false, 10, 180, 180 + 170},
      {"tool panel of 12", false, 12, 180, 180 + 204},
      {"odd tool panel reaches its lone icon", false, 5, 180, 180 + 102},
      {"line panel of 4", true, 4, 360, 360 + 68},
      {"odd line panel", true, 3, 360, 360 + 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::reset_graphics_for_tests();
    delete panel;
    panel = c.line ? static_cast<ButtonContainer*>(
                         new LINEOPTSBOX(c.top, kLeft, items.data(), c.count, 12))
                   : new TOOLBOX(c.top, kLeft, items.data(), c.count, 1);
    ASSERT_EQ(panel->counter, c.count);
    EXPECT_EQ(panel->frTop, c.top);
    EXPECT_EQ(panel->frRight, kLeft + 68);
    EXPECT_EQ(panel->frBottom, c.bottom);
    const int background = c.line ? 12 : 1;
    EXPECT_EQ(Pixel(kLeft + 34, c.top + 15), background);
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(i);
      Button* b = panel->mybuttons[i];
      EXPECT_EQ(b->frLeft, CellLeft(i));
      EXPECT_EQ(b->frTop, CellTop(i, c.top));
      EXPECT_EQ(b->frRight, CellLeft(i) + 30);
      EXPECT_EQ(b->frBottom, CellTop(i, c.top) + 30);
      EXPECT_EQ(b->frName, "bcbt" + std::string(i < 10 ? "0" : "") + std::to_string(i));
      EXPECT_EQ(Pixel(b->frLeft, b->frTop), 0);  // black outline
      EXPECT_EQ(Pixel(b->frRight, b->frBottom), 0);
      for (int d = 1; d < 30; d += 7) {
        EXPECT_EQ(Pixel(b->frLeft + d, b->frTop + d), IconPixel(i, d, d));
        EXPECT_EQ(Pixel(b->frLeft + d, b->frTop + 30 - d), IconPixel(i, d, 30 - d));
      }
    }
    // A tool panel with a lone last icon reaches down to it and leaves the
    // cell beside it empty.
    if (!c.line && c.count % 2 != 0) {
      Button* last = panel->mybuttons[c.count - 1];
      EXPECT_TRUE(panel->U(last->frLeft + 15, last->frBottom - 2));
      EXPECT_EQ(Pixel(CellLeft(1) + 15, last->frTop + 15), background);
    }
  }
}

TEST_F(PanelTest, AMissingIconLeavesAnOutlinedEmptyCellThatStillWorks) {
  items[1] = "/nonexistent/icon.rib";
  testing::internal::CaptureStdout();
  panel = new TOOLBOX(kTop, kLeft, items.data(), 2, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unable to read picture /nonexistent/icon.rib from file\n");
  EXPECT_EQ(Pixel(CellLeft(1) + 10, kTop + 20), 1);
  EXPECT_EQ(Pixel(CellLeft(1), kTop), 0);
  Click(1);
  EXPECT_EQ(msg.DrawingTool, 1);
}

TEST_F(PanelTest, TheToolPanelMarksTheToolInForce) {
  auto* tools = new TOOLBOX(kTop, kLeft, items.data(), 10, 1);
  panel = tools;
  auto only_marked = [&](int k) {
    for (int i = 0; i < 10; ++i)
      if (Marked(i) != (i == k)) return ::testing::AssertionFailure() << "icon " << i;
    return ::testing::AssertionSuccess();
  };
  msg.DrawingTool = 7;
  Click(4, 2);  // the right button chooses nothing; the mark shows the tool
  EXPECT_EQ(msg.DrawingTool, 7);
  EXPECT_TRUE(only_marked(7));

  Click(2);
  EXPECT_EQ(msg.DrawingTool, 2);
  EXPECT_TRUE(only_marked(2));
  EXPECT_EQ(panel->mybuttons[2]->GetColor(), 12);
  // A press on the marked icon chooses it again, whatever the tool was.
  msg.DrawingTool = NO_TOOL;
  Click(2);
  EXPECT_EQ(msg.DrawingTool, 2);
  EXPECT_TRUE(only_marked(2));

  // The old mark goes in the same poll, for a higher index as for a lower.
  Poll(CellLeft(5) + 15, CellTop(5) + 15, 1);
  EXPECT_EQ(msg.DrawingTool, 5);
  EXPECT_TRUE(only_marked(5));
  EXPECT_EQ(panel->mybuttons[2]->GetColor(), 1);
  // Holding the button on an icon chooses it once.
  msg.DrawingTool = 3;
  Poll(CellLeft(5) + 15, CellTop(5) + 15, 1);
  EXPECT_EQ(msg.DrawingTool, 3);
  EXPECT_TRUE(only_marked(3));
  Poll(CellLeft(5) + 15, CellTop(5) + 15, 0);
  Click(1);
  EXPECT_EQ(msg.DrawingTool, 1);
  EXPECT_TRUE(only_marked(1));
  EXPECT_EQ(tools->MarkedTool(), 1);

  // Dragging across the panel with the button held chooses each icon entered.
  Poll(CellLeft(6) + 15, CellTop(6) + 15, 1);
  EXPECT_EQ(msg.DrawingTool, 6);
  Poll(CellLeft(7) + 15, CellTop(7) + 15, 1);
  Poll(CellLeft(8) + 15, CellTop(8) + 15, 1);
  EXPECT_EQ(msg.DrawingTool, 8);
  EXPECT_TRUE(only_marked(8));

  tools->ShowTool(NO_TOOL);
  EXPECT_TRUE(only_marked(-1));
  EXPECT_EQ(tools->MarkedTool(), NO_TOOL);
}

// With a slot -> tool table the panel reports and marks tools, not slots: a
// tool that no slot shows marks nothing.
TEST_F(PanelTest, TheSlotTableGivesEachIconItsTool) {
  const TOOL slots[] = {TOOL_DELETE, TOOL_LINES, TOOL_MOVE};
  auto* tools = new TOOLBOX(kTop, kLeft, items.data(), 3, 1, slots);
  panel = tools;
  const struct {
    int slot;
    TOOL tool;
  } cases[] = {{0, TOOL_DELETE}, {2, TOOL_MOVE}, {1, TOOL_LINES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    Click(c.slot);
    EXPECT_EQ(msg.DrawingTool, c.tool);
    EXPECT_EQ(tools->MarkedTool(), c.tool);
    EXPECT_TRUE(Marked(c.slot));
  }
  tools->ShowTool(TOOL_MOVE);
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Marked(1));
  tools->ShowTool(TOOL_FREEHAND);  // slot 0's index, but not its tool
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Marked(i)) << i;
  EXPECT_EQ(tools->MarkedTool(), NO_TOOL);
}

TEST_F(PanelTest, LineOptionsSetTheThickness) {
  struct Case {
    int start;
    int option;
    int thickness;
  };
  // The fourth option adds 3, but never past 126.
  const Case cases[] = {{5, 0, 0},   {0, 1, 1},     {9, 2, 2},     {0, 3, 3},    {1, 3, 4},
                        {60, 3, 63}, {123, 3, 126}, {124, 3, 124}, {126, 3, 126}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " option " << c.option);
    delete panel;
    panel = new LINEOPTSBOX(360, kLeft, items.data(), 4, 12);
    msg.Thickness = static_cast<signed char>(c.start);
    msg.DrawingTool = 6;
    Click(c.option);
    EXPECT_EQ(msg.Thickness, c.thickness);
    EXPECT_EQ(msg.DrawingTool, 0);
    EXPECT_TRUE(Marked(c.option));
  }
}

TEST_F(PanelTest, MoreGrowsAtEveryNewPressAndTheMarkShowsTheThickness) {
  auto* options = new LINEOPTSBOX(360, kLeft, items.data(), 4, 12);
  panel = options;
  msg.Thickness = 0;
  Click(3);
  ASSERT_EQ(msg.Thickness, 3);
  PollInGap();
  EXPECT_TRUE(Marked(3));
  Click(3);
  EXPECT_EQ(msg.Thickness, 6);
  EXPECT_TRUE(Marked(3));
  // A hold grows the brush once.
  const int x = CellLeft(3) + 15, y = CellTop(3, 360) + 15;
  Poll(x, y, 1);
  Poll(x, y, 1);
  Poll(x, y, 1);
  EXPECT_EQ(msg.Thickness, 9);
  Poll(x, y, 0);

  // Choosing the current option again chooses freehand again.
  Click(1);
  EXPECT_EQ(msg.Thickness, 1);
  EXPECT_FALSE(Marked(3));
  EXPECT_TRUE(Marked(1));
  msg.DrawingTool = TOOL_BARS;
  Click(1);
  EXPECT_EQ(msg.DrawingTool, TOOL_FREEHAND);
  EXPECT_TRUE(Marked(1));

  Click(0, 2);  // the right button does nothing
  EXPECT_EQ(msg.Thickness, 1);
  EXPECT_FALSE(Marked(0));

  // Each thickness marks the option that gives it.
  const struct {
    int thickness, option;
  } shown[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {126, 3}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.thickness);
    options->ShowThickness(c.thickness);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Marked(i), i == c.option) << i;
  }
}

}  // namespace
