/*
 * Checks the string class through its public calls, comparing text, stored length and return value
 * after each edit. One table covers the editing calls on ordinary text; separate tests cover
 * shifts, strings without text, assignment and substring extraction. The tests distinguish a
 * string with no text, whose get() is null, from one holding "", and ExpectText accepts only the
 * latter.
 */
#include "text/listz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The invariant every operation keeps: length matches the text, and the
// buffer is exactly length + 1 bytes as far as strlen can tell.
void ExpectText(lString& s, const char* text) {
  // A null pointer must stop the helper here, before strlen reads it. ASSERT_NE leaves only this
  // helper, so the calling test continues.
  ASSERT_NE(s.get(), nullptr);
  EXPECT_STREQ(s.get(), text);
  EXPECT_EQ(s.len(), static_cast<int>(std::strlen(text)));
}

// One row of the table: op edits a string built from start, then text is what must remain and
// result what op must return. In the rows below that is the new length, except for set, which
// returns 1.
struct EditCase {
  const char* name;
  const char* start;
  std::function<int(lString&)> op;
  const char* text;
  int result;
};

// Out-of-range arguments are clamped, not rejected. An insert at 9 into "ab" goes to the end and
// one at -4 to the front. A splice at -2 of length 2 starts at 0 and still removes two characters,
// so "hello" becomes "llo". The last row sets a string from its own buffer, so the old text must
// stay readable until it has been copied.
TEST(LString, EditOperationsTable) {
  const EditCase cases[] = {
      {"insert middle char", "ab", [](lString& s) { return s.insert(1, 'x'); }, "axb", 3},
      {"insert text at end", "ab", [](lString& s) { return s.insert(2, "cd"); }, "abcd", 4},
      {"insert text at front", "ab", [](lString& s) { return s.insert(0, "cd"); }, "cdab", 4},
      {"insert NUL char adds nothing", "ab", [](lString& s) { return s.insert(1, '\0'); }, "ab", 2},
      {"insert offset past end appends", "ab", [](lString& s) { return s.insert(9, "z"); }, "abz",
       3},
      {"insert negative offset prepends", "ab", [](lString& s) { return s.insert(-4, "z"); }, "zab",
       3},
      {"insert null text", "ab",
       [](lString& s) { return s.insert(1, static_cast<const char*>(nullptr)); }, "ab", 2},
      {"splice middle", "hello", [](lString& s) { return s.splice(1, 2); }, "hlo", 3},
      {"splice past end", "hello", [](lString& s) { return s.splice(3, 10); }, "hel", 3},
      {"splice at end", "hello", [](lString& s) { return s.splice(5, 1); }, "hello", 5},
      {"splice beyond end", "hello", [](lString& s) { return s.splice(9, 1); }, "hello", 5},
      {"splice negative len", "hello", [](lString& s) { return s.splice(1, -3); }, "hello", 5},
      {"splice negative offset", "hello", [](lString& s) { return s.splice(-2, 2); }, "llo", 3},
      {"splice everything", "hello", [](lString& s) { return s.splice(0, 5); }, "", 0},
      {"padleft", "ab", [](lString& s) { return s.padleft(2); }, "  ab", 4},
      {"padright", "ab", [](lString& s) { return s.padright(3); }, "ab   ", 5},
      {"padleft negative", "ab", [](lString& s) { return s.padleft(-1); }, "ab", 2},
      {"fit both sides", "  ab  ", [](lString& s) { return s.fit(); }, "ab", 2},
      {"fit blanks only", "   ", [](lString& s) { return s.fit(); }, "", 0},
      {"fit nothing to do", "ab", [](lString& s) { return s.fit(); }, "ab", 2},
      {"fit inner blanks kept", " a b ", [](lString& s) { return s.fit(); }, "a b", 3},
      {"set", "ab", [](lString& s) { return s.set("xyz"); }, "xyz", 1},
      {"set own text", "abc", [](lString& s) { return s.set(s.get() + 1); }, "bc", 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh string, so no edit carries over to the next.
    lString s(c.start);
    EXPECT_EQ(c.op(s), c.result);
    ExpectText(s, c.text);
  }
}

// A shift drops the character at one end and fills the other with a blank: "abc" shifted left
// returns 'a' and leaves "bc ", still three long.
TEST(LString, ShiftsKeepLengthAndReturnRemovedChar) {
  lString s("abc");
  EXPECT_EQ(s.shiftleft(), 'a');
  ExpectText(s, "bc ");
  lString t("abc");
  EXPECT_EQ(t.shiftright(), 'c');
  ExpectText(t, " ab");

  // Without text there is nothing to remove, so shifts return NUL and must not allocate a buffer.
  lString empty;
  EXPECT_EQ(empty.shiftleft(), '\0');
  EXPECT_EQ(empty.shiftright(), '\0');
  EXPECT_EQ(empty.get(), nullptr);
  EXPECT_EQ(empty.len(), 0);
}

TEST(LString, EmptyStringsAndAssignment) {
  lString s;
  EXPECT_EQ(s.get(), nullptr);
  EXPECT_EQ(s.len(), 0);
  // Edits that only remove do nothing on a string without text, while insert creates the text.
  EXPECT_EQ(s.fit(), 0);
  EXPECT_EQ(s.splice(0, 1), 0);
  EXPECT_EQ(s.insert(0, "ab"), 2);
  ExpectText(s, "ab");

  lString copy(s);
  EXPECT_NE(copy.get(), s.get());  // a copy owns its own text
  ExpectText(copy, "ab");
  // Copying a string without text keeps it null instead of turning it into "".
  lString none;
  lString copy_of_none(none);
  EXPECT_EQ(copy_of_none.get(), nullptr);

  copy = copy;  // self-assignment leaves it unchanged
  ExpectText(copy, "ab");
  // Assigning null drops the text and returns the string to its initial state, from which it can
  // be assigned again.
  copy = static_cast<const char*>(nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(copy.len(), 0);
  copy = "xyz";
  ExpectText(copy, "xyz");
  s = copy;
  ExpectText(s, "xyz");
  copy = s.get() + 1;  // assigning from one's own text is safe
  ExpectText(copy, "yz");
}

// The offset is clamped first and the length then counts from there: -3 with length 2 gives "he",
// and 2 with length 10 gives the three characters left, "llo". A negative length counts as zero.
TEST(LString, SubchrsAndSubstrClampToTheText) {
  struct Case {
    int offset, sublen;
    const char* expect;
  } cases[] = {
      {2, 10, "llo"}, {5, 3, ""}, {0, 2, "he"}, {1, 0, ""}, {9, 2, ""}, {-3, 2, "he"}, {1, -5, ""},
  };
  lString s("hello");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "," + std::to_string(c.sublen));
    // subchrs returns an array that the caller owns and must release with delete[], even when it
    // holds only the terminator.
    char* chars = s.subchrs(c.offset, c.sublen);
    ASSERT_NE(chars, nullptr);
    EXPECT_STREQ(chars, c.expect);
    delete[] chars;
    lString sub = s.substr(c.offset, c.sublen);
    ExpectText(sub, c.expect);
  }
  // Neither kind of extraction may alter the source string.
  ExpectText(s, "hello");

  // Even a string without text yields an allocated "", so callers need no null check for this
  // case.
  lString empty;
  char* chars = empty.subchrs(0, 4);
  EXPECT_STREQ(chars, "");
  delete[] chars;
}

}  // namespace
