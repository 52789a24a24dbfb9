#include "widgets/viewport_scope.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace {

viewporttype current() {
  viewporttype v;
  getviewsettings(&v);
  return v;
}

// Inside the scope the area is the viewport, clipped; after it the earlier
// rectangle is back with the clipping the policy names. Without an area
// nothing changes at either end.
TEST(ViewportScope, EachPolicyLeavesClippingAsItsNameSays) {
  const struct {
    ClipAfter after;
    int clip_before;
    int clip_after;
  } cases[] = {
      {ClipAfter::Off, 1, 0}, {ClipAfter::Off, 0, 0},      {ClipAfter::On, 0, 1},
      {ClipAfter::On, 1, 1},  {ClipAfter::AsBefore, 0, 0}, {ClipAfter::AsBefore, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "policy " << static_cast<int>(c.after) << ", clip before " << c.clip_before);
    platform::reset_graphics_for_tests();
    setviewport(10, 20, 600, 400, c.clip_before);
    const rect area{100, 300, 150, 450};  // top, bottom, left, right
    {
      const ViewportScope scope(area, c.after);
      const viewporttype in = current();
      EXPECT_EQ(in.left, 150);
      EXPECT_EQ(in.top, 100);
      EXPECT_EQ(in.right, 450);
      EXPECT_EQ(in.bottom, 300);
      EXPECT_EQ(in.clip, 1);
      EXPECT_EQ(scope.offh, 140);
      EXPECT_EQ(scope.offv, 80);
    }
    const viewporttype out = current();
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.top, 20);
    EXPECT_EQ(out.right, 600);
    EXPECT_EQ(out.bottom, 400);
    EXPECT_EQ(out.clip, c.clip_after);

    {
      const ViewportScope none(nullptr, c.after);
      EXPECT_EQ(none.offh, 0);
      EXPECT_EQ(none.offv, 0);
      EXPECT_EQ(current().left, 10);
      EXPECT_EQ(current().clip, c.clip_after);
    }
    EXPECT_EQ(current().clip, c.clip_after);
    EXPECT_EQ(current().bottom, 400);
  }
}

}  // namespace
