#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "widgets/frames1.h"

namespace {

// A child that records when it receives a message and when it dies.
class Probe : public Button {
 public:
  Probe(int top, int left, int right, int bottom, const char* tag, std::vector<std::string>* log)
      : Button(top, left, right, bottom, 1), log_(log) {
    SetName(tag);
  }
  ~Probe() override {
    if (log_ != nullptr) log_->push_back(std::string("gone ") + tag_);
  }
  void MessageHandler(Message&) override {
    if (log_ != nullptr) log_->push_back(frName);
  }
  void Remember() { std::strcpy(tag_, frName); }

 private:
  std::vector<std::string>* log_;
  char tag_[9] = "";
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_graphics_for_tests(); }
  static std::vector<std::string> Names(ButtonContainer& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.counter; ++i) names.push_back(c.mybuttons[i]->frName);
    return names;
  }
};

// A container owns its children: a copy would free them twice, so it has none.
static_assert(!std::is_copy_constructible_v<ButtonContainer> &&
              !std::is_copy_assignable_v<ButtonContainer>);

TEST_F(ContainerTest, FreshContainerIsEmptyAndIgnoresMessages) {
  ButtonContainer c(10, 10, 100, 100, 3);
  EXPECT_EQ(c.counter, 0);
  EXPECT_EQ(c.mybuttons, nullptr);
  EXPECT_STREQ(c.frName, "bc");
  Message msg;
  msg.mouseH = 50;
  msg.mouseV = 50;
  msg.mouseButton = 1;
  c.MessageHandler(msg);
  EXPECT_EQ(c.Pressed(), 0);
}

TEST_F(ContainerTest, AddNamesChildrenAndDropRenamesThoseThatMoved) {
  ButtonContainer c(10, 10, 100, 100, 3);
  Button* kids[3];
  for (Button*& k : kids) {
    k = new Button(20, 20, 30, 30, 1);
    c.add(k);
  }
  EXPECT_EQ(Names(c), (std::vector<std::string>{"bcbt00", "bcbt01", "bcbt02"}));
  EXPECT_NE(c.drop(1), 0);
  EXPECT_EQ(c.counter, 2);
  EXPECT_EQ(c.mybuttons[1], kids[2]);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"bcbt00", "bcbt01"}));
  EXPECT_EQ(c.drop(2), 0);
  EXPECT_EQ(c.drop(-1), 0);
  EXPECT_EQ(c.counter, 2);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"bcbt00", "bcbt01"}));
  EXPECT_NE(c.drop(0), 0);
  EXPECT_NE(c.drop(0), 0);
  EXPECT_EQ(c.counter, 0);
  EXPECT_EQ(c.mybuttons, nullptr);
}

TEST_F(ContainerTest, CanvasStyleNamesKeepTheObjectKind) {
  ButtonContainer can(10, 10, 100, 100, 3);
  can.SetName("can");
  for (const char* tag : {"ee", "li", "rf"}) {
    Button* b = new Button(20, 20, 30, 30, 1);
    b->SetName(tag);
    can.add(b);
  }
  EXPECT_EQ(Names(can), (std::vector<std::string>{"canee00", "canli01", "canrf02"}));
  can.drop(0);
  EXPECT_EQ(Names(can), (std::vector<std::string>{"canli00", "canrf01"}));
}

TEST_F(ContainerTest, LongNamesNeverOverrunAndKeepTheTag) {
  ButtonContainer can(10, 10, 100, 100, 3);
  can.SetName("can");
  Button* odd = new Button(20, 20, 30, 30, 1);
  odd->SetName("verylong");
  can.add(odd);
  EXPECT_STREQ(odd->frName, "canve00");

  // Indices of four digits fit a two-character container but not the canvas.
  ButtonContainer bc(10, 10, 100, 100, 3);
  for (int i = 0; i < 1001; ++i) {
    can.add(new Button(20, 20, 30, 30, 1));
    bc.add(new Button(20, 20, 30, 30, 1));
  }
  EXPECT_STREQ(bc.mybuttons[1000]->frName, "bcbt1000");
  EXPECT_STREQ(can.mybuttons[999]->frName, "canbt999");
  const char* cut = can.mybuttons[1000]->frName;
  EXPECT_EQ(std::strlen(cut), 8u);
  EXPECT_EQ(std::string(cut).substr(0, 5), "canbt");
  // Dropping renames the moved children within the same eight characters.
  can.drop(0);
  EXPECT_STREQ(can.mybuttons[0]->frName, "canbt00");
  EXPECT_STREQ(can.mybuttons[999]->frName, "canbt999");
  EXPECT_EQ(std::string(can.mybuttons[1000]->frName).substr(0, 5), "canbt");
  EXPECT_EQ(std::strlen(can.mybuttons[1000]->frName), 8u);

  ButtonContainer longowner(10, 10, 100, 100, 3);
  longowner.SetName("abcdefgh");
  Button* b = new Button(20, 20, 30, 30, 1);
  b->SetName("xy");
  longowner.add(b);
  EXPECT_STREQ(b->frName, "abcdefxy");
}

TEST_F(ContainerTest, DispatchReachesEveryChildUnderThePointerInOrder) {
  std::vector<std::string> log;
  ButtonContainer c(10, 10, 200, 200, 3);
  c.add(new Probe(20, 20, 100, 100, "aa", &log));
  c.add(new Probe(50, 50, 150, 150, "bb", &log));  // overlaps the first
  c.add(new Probe(60, 60, 70, 70, "cc", &log));
  Message msg;
  msg.mouseH = 60;
  msg.mouseV = 65;  // on the left edge of the third child
  c.MessageHandler(msg);
  EXPECT_EQ(log, (std::vector<std::string>{"bcaa00", "bcbb01"}));
}

// A child that adds a sibling while it handles the message: the container
// must see the new count on its next pass.
class Spawner : public Button {
 public:
  Spawner(ButtonContainer* owner, std::vector<std::string>* log)
      : Button(20, 20, 100, 100, 1), owner_(owner), log_(log) {}
  void MessageHandler(Message&) override {
    log_->push_back(frName);
    if (owner_->counter == 1) owner_->add(new Probe(20, 20, 100, 100, "nw", log_));
  }

 private:
  ButtonContainer* owner_;
  std::vector<std::string>* log_;
};

TEST_F(ContainerTest, DispatchReadsTheCountAnewAndDestructorDeletesChildren) {
  std::vector<std::string> log;
  {
    ButtonContainer c(10, 10, 200, 200, 3);
    c.add(new Spawner(&c, &log));
    Message msg;
    msg.mouseH = 50;
    msg.mouseV = 50;
    c.MessageHandler(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"bcbt00", "bcnw01"}));
    static_cast<Probe*>(c.mybuttons[1])->Remember();
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"gone bcnw01"}));
}

// The list keeps its order through every growth of its array and after it
// was emptied; a child it cannot take, at the limit, is deleted by the list
// and reported, so the caller never holds a dangling or leaked pointer.
TEST_F(ContainerTest, AddKeepsOrderUpToTheLimitAndDeletesWhatItRefuses) {
  std::vector<std::string> log;
  ButtonContainer c(10, 10, 100, 100, 3);
  EXPECT_EQ(c.add(nullptr), 0);
  EXPECT_EQ(c.counter, 0);

  std::vector<Button*> kids;
  for (int i = 0; i < ButtonContainer::kMaxChildren; ++i) {
    kids.push_back(new Button(20, 20, 30, 30, 1));
    ASSERT_EQ(c.add(kids.back()), 1) << i;
  }
  ASSERT_EQ(c.counter, ButtonContainer::kMaxChildren);
  for (int i = 0; i < c.counter; ++i) ASSERT_EQ(c.mybuttons[i], kids[i]) << i;
  EXPECT_STREQ(c.mybuttons[32766]->frName, "bcbt3276");  // cut to 8 characters

  Probe* refused = new Probe(20, 20, 30, 30, "zz", &log);
  refused->Remember();
  EXPECT_EQ(c.add(refused), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"gone zz"}));
  EXPECT_EQ(c.counter, ButtonContainer::kMaxChildren);
  EXPECT_EQ(c.mybuttons[c.counter - 1], kids.back());

  // Room made by a drop is taken again.
  ASSERT_NE(c.drop(0), 0);
  Button* last = new Button(20, 20, 30, 30, 1);
  EXPECT_EQ(c.add(last), 1);
  EXPECT_EQ(c.mybuttons[0], kids[1]);
  EXPECT_EQ(c.mybuttons[c.counter - 1], last);

  // Emptied, the list starts again from nothing.
  while (c.counter > 0) c.drop(c.counter - 1);
  EXPECT_EQ(c.mybuttons, nullptr);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(c.add(new Button(20, 20, 30, 30, 1)), 1);
  EXPECT_EQ(Names(c).back(), "bcbt19");
}

}  // namespace

namespace {

// A splice replaces a run of children by others that keep their own names,
// leaves the list as it was when the run is not in it, and the list keeps
// growing correctly after it (the array it made has no spare places).
TEST_F(ContainerTest, SpliceReplacesARunAndTheListGrowsOnAfterIt) {
  struct Case {
    int first, count, fresh;
    int result;
    std::vector<std::string> names;
  } cases[] = {
      {1, 1, 2, 1, {"bcbt00", "n0", "n1", "bcbt02"}},      // one in the middle by two
      {0, 3, 0, 1, {}},                                    // all of them by none
      {3, 0, 1, 1, {"bcbt00", "bcbt01", "bcbt02", "n0"}},  // none, one added at the end
      {2, 2, 1, 0, {"bcbt00", "bcbt01", "bcbt02"}},        // a run past the end
      {-1, 1, 1, 0, {"bcbt00", "bcbt01", "bcbt02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.count));
    ButtonContainer box(10, 10, 100, 100, 3);
    for (int i = 0; i < 3; ++i) box.add(new Button(20, 20, 30, 30, 1));
    std::vector<Button*> fresh;
    for (int i = 0; i < c.fresh; ++i) {
      fresh.push_back(new Button(20, 20, 30, 30, 1));
      fresh.back()->SetName(("n" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(box.splice(c.first, c.count, fresh.data(), c.fresh), c.result);
    if (c.result == 0)
      for (Button* b : fresh) delete b;
    EXPECT_EQ(Names(box), c.names);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(box.add(new Button(20, 20, 30, 30, 1)), 1);
    EXPECT_EQ(box.counter, static_cast<int>(c.names.size()) + 20);
  }
}

}  // namespace
