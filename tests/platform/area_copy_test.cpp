// A remembered screen rectangle: it must notice any pixel drawn inside it, no
// pixel drawn outside it, and take back exactly the part it is told to.
#include "platform/area_copy.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

class AreaCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
};

TEST_F(AreaCopyTest, SeesEveryPixelInsideAndNoneOutside) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {100, 50, true},  {300, 50, true},   {100, 200, true}, {300, 200, true},  // corners
      {99, 120, false}, {301, 120, false}, {200, 49, false}, {200, 201, false},
      {0, 0, false},    {639, 479, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    platform::reset_graphics_for_tests();
    platform::AreaCopy copy;
    copy.take(100, 50, 300, 200);
    ASSERT_TRUE(copy.unchanged());
    putpixel(c.x, c.y, 9);
    EXPECT_EQ(copy.unchanged(), !c.inside);
  }
}

TEST_F(AreaCopyTest, RefreshTakesBackOnlyThePartGiven) {
  platform::AreaCopy copy;
  copy.take(100, 50, 300, 200);
  setfillstyle(SOLID_FILL, 4);
  bar(150, 80, 180, 90);
  copy.refresh(150, 80, 180, 89);  // one row short
  EXPECT_FALSE(copy.unchanged());
  copy.refresh(140, 90, 190, 90);
  EXPECT_TRUE(copy.unchanged());
  bar(290, 190, 320, 220);  // reaching past the copy's corner
  copy.refresh(290, 190, 400, 400);
  EXPECT_TRUE(copy.unchanged());
}

TEST_F(AreaCopyTest, NothingTakenOrForgottenIsNeverUnchanged) {
  platform::AreaCopy copy;
  EXPECT_FALSE(copy.unchanged());
  copy.take(700, 10, 800, 20);  // wholly off the screen
  EXPECT_FALSE(copy.unchanged());
  copy.take(10, 10, 20, 20);
  copy.forget();
  EXPECT_FALSE(copy.unchanged());
}

}  // namespace
