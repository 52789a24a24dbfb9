// Draft objects reshaped from their handles and drawn under Shift, through the
// real program: each case saves what the edit made and, on a new canvas, what
// drawing the expected object straight away makes; the two canvas files must
// be the same, byte for byte (the pixels, the object's box, name, direction
// and colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "message/message.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

// The move tool's icon slot in the draft panel.
constexpr int kMoveSlot = 8;

class Reshape : public ProgramRun {
 protected:
  // Runs `edit` in draft mode and saves got.rib; then draws `expected` on a
  // new canvas and saves want.rib.
  void expect_same_file(const std::string& edit, const std::string& expected) {
    // Saving over another case's files would ask "Replace NAME?" first.
    std::filesystem::remove(dir_.file("got.rib"));
    std::filesystem::remove(dir_.file("want.rib"));
    run(menu(kChangeMode) + colour(4) + edit + save_rib("got.rib") + menu(kNewCanvas) + expected +
        save_rib("want.rib"));
    const std::string got = file("got.rib"), want = file("want.rib");
    ASSERT_GT(want.size(), 100u);
    EXPECT_TRUE(got == want) << "the saved canvas files differ";
  }
};

struct Pt {
  int x, y;
};

std::string move_to(Pt p) { return "move " + at(p.x, p.y) + "\nwait 1\n"; }
std::string drag_from_to(Pt a, Pt b) { return drag(a.x, a.y, b.x, b.y); }

// Hovers inside the object so its handles show, goes onto the handle at
// `handle` and drags it to `to`.
std::string reshape(Pt inside, Pt handle, Pt to, bool shift = false) {
  return tool(kMoveSlot) + move_to(inside) + move_to(handle) + (shift ? "down shift\n" : "") +
         "down\nmove " + at((handle.x + to.x) / 2, (handle.y + to.y) / 2) + "\nmove " +
         at(to.x, to.y) + "\nup\nwait 1\n" + (shift ? "up shift\n" : "");
}

TEST_F(Reshape, EachCornerOfEachShapeResizesFromThere) {
  const int kinds[] = {TOOL_RECTS, TOOL_BARS, TOOL_ELLIPSES, TOOL_DISCS};
  const Pt tl{200, 150}, br{300, 250};
  const Pt corners[4] = {{200, 150}, {300, 150}, {200, 250}, {300, 250}};
  // Where each corner is dragged; the last one crosses the opposite corner.
  const Pt targets[4] = {{170, 120}, {350, 110}, {160, 300}, {150, 100}};
  for (int kind : kinds) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("tool " + std::to_string(kind) + ", corner " + std::to_string(i));
      const Pt fixed = corners[3 - i];
      expect_same_file(
          tool(kind) + drag_from_to(tl, br) + reshape({250, 200}, corners[i], targets[i]),
          tool(kind) + drag_from_to(fixed, targets[i]));
    }
  }
}

TEST_F(Reshape, EitherEndOfALineMovesAndTheLineKeepsItsDirection) {
  struct Line {
    const char* name;
    Pt first, second;
  } lines[] = {
      {"vertical, downward", {300, 100}, {300, 250}},
      {"horizontal, leftward", {400, 200}, {150, 200}},
      {"diagonal, up and left", {450, 300}, {200, 100}},
      {"diagonal, up and right", {200, 300}, {400, 120}},
      {"two pixels wide", {340, 100}, {342, 250}},
      {"one pixel wide, upward", {341, 250}, {340, 100}},
  };
  const Pt shift{37, 23};
  for (const Line& l : lines) {
    const Pt inside{(std::min(l.first.x, l.second.x) + std::max(l.first.x, l.second.x) + 3) / 2,
                    (std::min(l.first.y, l.second.y) + std::max(l.first.y, l.second.y) + 3) / 2};
    for (int end = 0; end < 2; ++end) {
      SCOPED_TRACE(std::string(l.name) + (end == 0 ? ", first end" : ", second end"));
      const Pt moving = end == 0 ? l.first : l.second;
      const Pt to{moving.x + shift.x, moving.y + shift.y};
      const Pt first = end == 0 ? to : l.first, second = end == 0 ? l.second : to;
      expect_same_file(
          tool(TOOL_LINES) + drag_from_to(l.first, l.second) + reshape(inside, moving, to),
          tool(TOOL_LINES) + drag_from_to(first, second));
    }
  }
}

// What a reshape saved loads back as it was: saved again, the same bytes.
TEST_F(Reshape, AReshapedObjectLoadsAsItWasSaved) {
  run(menu(kChangeMode) + colour(4) + tool(TOOL_LINES) + drag(341, 250, 340, 100) +
      reshape({342, 175}, {341, 250}, {360, 300}) + colour(2) + tool(TOOL_DISCS) +
      drag(400, 150, 500, 250) + reshape({450, 200}, {400, 150}, {380, 120}) + save_rib("a.rib") +
      menu(kNewCanvas) + load_rib("a.rib") + save_rib("b.rib"));
  const std::string a = file("a.rib");
  ASSERT_NE(a.find("canef01"), std::string::npos);
  EXPECT_TRUE(file("b.rib") == a);
}

// A release outside the canvas ends the reshape at the canvas's edge.
TEST_F(Reshape, AReleaseOutsideEndsAtTheEdge) {
  expect_same_file(
      tool(TOOL_BARS) + drag(200, 150, 300, 250) + reshape({250, 200}, {300, 250}, {kW, kH}),
      tool(TOOL_BARS) + drag(200, 150, kCanvasRight - 1, kCanvasBottom - 1));
}

TEST_F(Reshape, ShiftKeepsBoxesSquareAndLinesStraight) {
  struct Case {
    const char* name;
    std::string with_shift, expected;
  } cases[] = {
      {"a rectangle, wider than high",
       tool(TOOL_RECTS) + "move 200 150\ndown shift\ndown\nmove 300 200\nup\nwait 1\nup shift\n",
       tool(TOOL_RECTS) + drag(200, 150, 300, 250)},
      {"a disc dragged up and left",
       tool(TOOL_DISCS) + "move 300 300\ndown shift\ndown\nmove 250 180\nup\nwait 1\nup shift\n",
       tool(TOOL_DISCS) + drag(300, 300, 180, 180)},
      {"a bar at the edge stays square and on the canvas",
       tool(TOOL_BARS) + "move 560 380\ndown shift\ndown\nmove 610 200\nup\nwait 1\nup shift\n",
       tool(TOOL_BARS) + drag(560, 380, kCanvasRight - 1, 380 - (kCanvasRight - 1 - 560))},
      {"an ellipse, Shift let go before the release",
       tool(TOOL_ELLIPSES) +
           "move 200 150\ndown shift\ndown\nmove 260 300\nwait 1\nup shift\nmove 300 200\nup\n"
           "wait 1\n",
       tool(TOOL_ELLIPSES) + drag(200, 150, 300, 200)},
      {"a line, nearly horizontal",
       tool(TOOL_LINES) + "move 200 200\ndown shift\ndown\nmove 400 230\nup\nwait 1\nup shift\n",
       tool(TOOL_LINES) + drag(200, 200, 400, 200)},
      {"a line, nearly vertical, upward",
       tool(TOOL_LINES) + "move 300 350\ndown shift\ndown\nmove 320 100\nup\nwait 1\nup shift\n",
       tool(TOOL_LINES) + drag(300, 350, 300, 100)},
      {"a line, near 45 degrees",
       tool(TOOL_LINES) + "move 200 300\ndown shift\ndown\nmove 330 180\nup\nwait 1\nup shift\n",
       tool(TOOL_LINES) + drag(200, 300, 330, 170)},
      {"a reshaped rectangle keeps square from the corner that stays",
       tool(TOOL_RECTS) + drag(200, 150, 300, 250) +
           reshape({250, 200}, {300, 250}, {420, 300}, true),
       tool(TOOL_RECTS) + drag(200, 150, 420, 370)},
      {"a line end under Shift",
       tool(TOOL_LINES) + drag(200, 300, 400, 320) +
           reshape({300, 311}, {400, 320}, {450, 290}, true),
       tool(TOOL_LINES) + drag(200, 300, 450, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_same_file(c.with_shift, c.expected);
  }
}

// The text tool pressed on a text object in draft mode opens "Enter text:"
// with its text; Enter puts the new text in its place (the box follows its
// length), Escape keeps it, and the retyping is one step of the history.
TEST_F(Reshape, ATextIsRetypedInDraftMode) {
  const std::string place =
      tool(TOOL_TEXT) + "move 250 150\ndown\nup\n" + answer("hello") + "wait 2\n";
  const std::string press_on_it = "move 262 158\ndown\nup\nwait 2\n";
  const std::string retype = press_on_it +
                             "key backspace\nkey backspace\ntype p, a longer one\n"
                             "key enter\nwait 3\n";
  auto placed = [&](const std::string& text) {
    return tool(TOOL_TEXT) + "move 250 150\ndown\nup\n" + answer(text) + "wait 2\n";
  };
  struct Case {
    const char* name;
    std::string edit, expected;
  } cases[] = {
      {"Enter replaces the text", place + retype, placed("help, a longer one")},
      {"a shorter text",
       place + press_on_it +
           "key backspace\nkey backspace\nkey backspace\n"
           "key enter\nwait 3\n",
       placed("he")},
      {"Escape keeps it", place + press_on_it + "type xyz\nkey esc\nwait 3\n", placed("hello")},
      {"an empty answer keeps it",
       place + press_on_it +
           "key backspace\nkey backspace\nkey backspace\nkey backspace\n"
           "key backspace\nkey enter\nwait 3\n",
       placed("hello")},
      {"undo takes the retyping back", place + retype + "move 130 420\nkey ctrl+z\nwait 1\n",
       placed("hello")},
      {"redo brings it again",
       place + retype + "move 130 420\nkey ctrl+z\nwait 1\nkey ctrl+y\nwait 1\n",
       placed("help, a longer one")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_same_file(c.edit, c.expected);
  }
  // In paint mode the press places a new text over the old one.
  run(placed("hello") + "move 262 158\ndown\nup\n" + answer("new") + "wait 2\n" +
      save_rib("paint.rib"));
  const std::string paint = file("paint.rib");
  EXPECT_NE(paint.find("cansl00"), std::string::npos);
  EXPECT_NE(paint.find("cansl01"), std::string::npos);
}

}  // namespace
