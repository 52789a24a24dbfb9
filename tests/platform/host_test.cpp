// What the page asks of the running program through platform::host: files
// handed over are opened one at a time in the order given, and before the
// working screen is up (the page may ask during the start-up picture) there
// is nothing unsaved to keep.
#include "platform/host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform::host;

TEST(Host, FilesHandedOverAreTakenOnceEachInOrderAndTheAnswerReachesTheHost) {
  std::vector<std::pair<std::string, bool>> heard;
  set_open_listener([&](const std::string& path, bool opened) { heard.push_back({path, opened}); });
  request_open("a.bmp");
  request_open("b.rib");
  request_open("a.bmp");  // the same file twice opens twice
  std::vector<std::string> taken;
  while (open_requested()) {
    std::optional<std::string> path = take_open_request();
    ASSERT_TRUE(path);
    taken.push_back(*path);
    report_opened(*path, *path == "b.rib");
  }
  EXPECT_FALSE(take_open_request());
  EXPECT_EQ(taken, (std::vector<std::string>{"a.bmp", "b.rib", "a.bmp"}));
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{
                       {"a.bmp", false}, {"b.rib", true}, {"a.bmp", false}}));
  set_open_listener(nullptr);
  report_opened("c.bmp", true);  // nobody listening: nothing happens
  EXPECT_EQ(heard.size(), 3u);
}

TEST(Host, WithoutAWorkingScreenNothingIsUnsavedOrKeptAndAPromptMarksItself) {
  set_work({});
  EXPECT_FALSE(work_unsaved());
  EXPECT_FALSE(keep_work("recovered.rib"));
  EXPECT_FALSE(takes_control_code(26));
  int box[4] = {1, 2, 3, 4};
  picture_box(box);
  EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 0, 0}));

  std::string kept;
  set_work({[] { return true; },
            [&](const char* path) {
              kept = path;
              return true;
            },
            [](int b[4]) { b[0] = 42, b[1] = 52, b[2] = 637, b[3] = 430; },
            [](int code) { return code == 26; }});
  EXPECT_TRUE(work_unsaved());
  EXPECT_TRUE(keep_work("recovered.rib"));
  EXPECT_EQ(kept, "recovered.rib");
  EXPECT_TRUE(takes_control_code(26));
  EXPECT_FALSE(takes_control_code(18));  // Ctrl+R stays the browser's
  picture_box(box);
  EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{42, 52, 637, 430}));
  set_work({});

  EXPECT_FALSE(prompt_open());
  {
    const PromptOpen outer;
    {
      const PromptOpen inner;  // a prompt opened from within another
      EXPECT_TRUE(prompt_open());
    }
    EXPECT_TRUE(prompt_open());
  }
  EXPECT_FALSE(prompt_open());
}

}  // namespace
