// The names of the recovery copies: made by time and mode, told apart again,
// and ordered by the time they tell, later copies of one second after the
// first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/recovery.h"

namespace {

TEST(RecoveryCopyName, NamesAreMadeAndReadBack) {
  // A copy without a number counts as number 1, and a written 1 is refused, so that no copy has
  // two spellings. The stamp needs eight digits, a hyphen and six digits: seven and seven fail
  // although the length is the same.
  struct Case {
    const char* file;
    bool is_copy;
    RecoveryCopyName name;
  } cases[] = {
      {"recovered-20261225-194500-paint.rib", true, {"20261225-194500", 1, PAINT}},
      {"recovered-20261225-194500-2-draft.rib", true, {"20261225-194500", 2, DRAFT}},
      {"recovered-20261225-194500-100-icon.rib", true, {"20261225-194500", 100, ICON_DESIGN}},
      {"recovered.rib", true, {"", 1, PAINT}},
      {"recovered-20261225-194500.rib", false, {}},          // no mode
      {"recovered-20261225-194500-1-paint.rib", false, {}},  // 1 is never written
      {"recovered-20261225-194500-x-paint.rib", false, {}},
      {"recovered-2026122-1945001-paint.rib", false, {}},
      {"recovered-20261225-194500-zoom.rib", false, {}},
      {"recovered-20261225-194500-paint.bmp", false, {}},
      {"other-20261225-194500-paint.rib", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecoveryCopyName name;
    ASSERT_EQ(parse_recovery_copy_name(c.file, &name), c.is_copy);
    // A refused name has no fields worth comparing, so those rows end here.
    if (!c.is_copy) continue;
    EXPECT_EQ(name.stamp, c.name.stamp);
    EXPECT_EQ(name.number, c.name.number);
    EXPECT_EQ(name.mode, c.name.mode);
    // Building the name again from the parsed fields must give the same text, which ties the two
    // functions to one format.
    EXPECT_EQ(recovery_copy_name(name), c.file);
  }
}

TEST(RecoveryCopyName, TheNewestIsTheLatestTimeThenTheHighestNumber) {
  // The stamp decides first and the number only breaks ties, compared as a number: 10 beats 9,
  // though as text it would sort lower. The folder plays no part: the copy of the 31st wins over
  // number 99 of the 25th. A plain recovered.rib loses to a stamped copy, and files that are not
  // copies are passed over.
  struct Case {
    std::vector<std::string> files;
    const char* newest;
  } cases[] = {
      {{}, ""},
      {{"a/notes.txt", "a/recovered-x.rib"}, ""},
      {{"a/recovered.rib"}, "a/recovered.rib"},
      {{"a/recovered-20261225-194500-paint.rib", "a/recovered.rib"},
       "a/recovered-20261225-194500-paint.rib"},
      {{"a/recovered-20261225-194500-3-paint.rib", "a/recovered-20261225-194500-paint.rib",
        "a/recovered-20261225-194500-2-draft.rib"},
       "a/recovered-20261225-194500-3-paint.rib"},
      {{"a/recovered-20261225-194500-10-paint.rib", "a/recovered-20261225-194500-9-paint.rib"},
       "a/recovered-20261225-194500-10-paint.rib"},
      {{"./recovered-20261231-000000-paint.rib", "s/recovered-20261225-235959-99-paint.rib"},
       "./recovered-20261231-000000-paint.rib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest);
    // The result is the path as it was listed, folder included.
    EXPECT_EQ(newest_recovery_copy(c.files), c.newest);
  }
}

}  // namespace
