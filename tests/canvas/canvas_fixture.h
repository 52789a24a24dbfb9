// Shared helpers of the canvas tests: a fresh in-memory screen, a canvas on it
// and a way to feed the canvas presses, drags and releases directly.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "message/message.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/support/screen_probe.h"

namespace canvastest {

using ribtest::Count;
using ribtest::Pixel;
using ribtest::Snapshot;

// The tool that drags an object across the canvas: move in draft mode, the
// object brush in the others.
inline TOOL dragging_tool(MODE mode) { return mode == DRAFT ? TOOL_MOVE : TOOL_OBJBRUSH; }

inline std::string Tag(const Button* b) { return std::string(b->frName).substr(3, 2); }

struct Box {
  int top, left, right, bottom;
};
inline Box BoxOf(Frame* f) { return {f->frTop, f->frLeft, f->frRight, f->frBottom}; }
inline bool operator==(const Box& a, const Box& b) {
  return a.top == b.top && a.left == b.left && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{top " << b.top << ", left " << b.left << ", right " << b.right << ", bottom "
            << b.bottom << "}";
}

// The working canvas of the program on a 640 x 480 screen, white.
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int kTop = 49, kLeft = 118, kRight = 620, kBottom = 430, kColor = 15;

  void SetUp() override {
    platform::reset_graphics_for_tests();
    canvas = new CANVAS(kTop, kLeft, kRight, kBottom, kColor);
    canvas->Draw(nullptr);
    msg.DrawColor = 4;
    msg.mode = PAINT;
  }
  void TearDown() override { delete canvas; }
  // A fresh screen and canvas within one test, for tables of cases.
  void Reset() {
    delete canvas;
    msg = Message();
    SetUp();
  }

  // One message to the canvas with the pointer at (x, y).
  void Send(int x, int y, int button) {
    msg.mouseH = static_cast<short>(x);
    msg.mouseV = static_cast<short>(y);
    msg.mouseButton = static_cast<short>(button);
    canvas->MessageHandler(msg);
  }
  void Hover(int x, int y) { Send(x, y, 0); }
  // Press at the first point, drag through the others, release at the last.
  void Gesture(std::initializer_list<std::pair<int, int>> points) {
    std::pair<int, int> last{};
    for (const auto& p : points) {
      Send(p.first, p.second, 1);
      last = p;
    }
    Send(last.first, last.second, 0);
  }
  void Drag(int x1, int y1, int x2, int y2) { Gesture({{x1, y1}, {x2, y2}}); }
  void Click(int x, int y) { Gesture({{x, y}}); }

  void Use(int tool, MODE mode) {
    msg.DrawingTool = static_cast<short>(tool);
    msg.mode = mode;
  }
  // Adds an object and draws it, as the tools do.
  Button* Put(Button* b) {
    canvas->add(b);
    rect r = canvas->bounds();
    b->Draw(&r);
    return b;
  }
  Button* Kid(int i) { return canvas->mybuttons[i]; }

  CANVAS* canvas = nullptr;
  Message msg;
};

}  // namespace canvastest
