// Drags that repaint only where an object moved must leave exactly the pixels
// of repainting every object, and a drag held still must draw nothing.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "canvas_fixture.h"

namespace {

using canvastest::CanvasTest;
using canvastest::dragging_tool;
using canvastest::Pixel;
using canvastest::Snapshot;

// One message as the canvas receives it, and what kind of gesture it is part of.
struct Step {
  int x, y, button, tool;
  MODE mode;
  int thickness;
  const char* gesture;
};

class Redraw : public CanvasTest {
 protected:
  // Objects of every kind, some reaching past the canvas or the screen: a text
  // whose box was cut at the screen edge, lines whose ends lie outside their box.
  void Scene(std::mt19937& rng) {
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 60; ++i) {
      const int top = coord(kTop - 30, kBottom), left = coord(kLeft - 30, kRight);
      const int bottom = top + coord(2, 90), right = left + coord(2, 120);
      const int colour = coord(0, 14);
      switch (i % 6) {
        case 0:
          Put(new Line(bottom, left, right, top, colour));
          break;
        case 1:
          Put(new Rectangle(top, left, right, bottom, colour));
          break;
        case 2:
          Put(new Full_Rectangle(top, left, right, bottom, colour));
          break;
        case 3:
          Put(new Ellipse(top, left, right, bottom, colour));
          break;
        case 4:
          Put(new Full_Ellipse(top, left, right, bottom, colour));
          break;
        case 5:
          Put(new Slate(top, left, "moved text", colour, coord(0, 15), 1, 3));
          break;
      }
    }
    Put(new Slate(300, 600, "cut at the screen edge", 1, 14, 1, 3));
    Put(new Line(100, 80, 700, 200, 5));
  }

  // A press on a random object (or anywhere), then a walk that often stays
  // put, then the release where the walk ended.
  void Walk(std::mt19937& rng, std::vector<Step>& out, int tool, MODE mode, const char* name) {
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int x = coord(kLeft + 1, kRight - 1), y = coord(kTop + 1, kBottom - 1);
    if (canvas->counter > 0) {
      Button* b = Kid(coord(0, canvas->counter - 1));
      if (b->frRight - b->frLeft > 2 && b->frBottom - b->frTop > 2) {
        x = std::clamp(coord(b->frLeft + 1, b->frRight - 1), kLeft + 1, kRight - 1);
        y = std::clamp(coord(b->frTop + 1, b->frBottom - 1), kTop + 1, kBottom - 1);
      }
    }
    const int thickness = coord(0, 3);
    const int steps = coord(1, 12);
    for (int i = 0; i < steps; ++i) {
      out.push_back({x, y, 1, tool, mode, thickness, name});
      const int reach = coord(0, 5) == 0 ? 250 : 25;  // now and then a long jump
      if (coord(0, 2) != 0) {
        x = std::clamp(x + coord(-reach, reach), kLeft + 1, kRight - 1);
        y = std::clamp(y + coord(-reach, reach), kTop + 1, kBottom - 1);
      }
    }
    out.push_back({x, y, 0, tool, mode, thickness, name});
  }

  std::vector<Step> Gestures(std::mt19937& rng, int count) {
    struct Kind {
      int tool;
      MODE mode;
      const char* name;
    };
    const Kind kinds[] = {{TOOL_MOVE, DRAFT, "move"},
                          {TOOL_MOVE, DRAFT, "move"},
                          {TOOL_OBJBRUSH, PAINT, "object brush"},
                          {TOOL_FREEHAND, PAINT, "freehand"},
                          {TOOL_FILL, PAINT, "fill"},
                          {TOOL_DELETE, DRAFT, "delete"},
                          {TOOL_RAISE, DRAFT, "raise"},
                          {TOOL_LOWER, DRAFT, "lower"},
                          {TOOL_BARS, PAINT, "bar"},
                          {TOOL_RECOLOUR, DRAFT, "recolour"},
                          {TOOL_OBJBRUSH, ICON_DESIGN, "brush"}};
    std::vector<Step> out;
    for (int i = 0; i < count; ++i) {
      const Kind& k = kinds[std::uniform_int_distribution<int>(0, std::size(kinds) - 1)(rng)];
      Walk(rng, out, k.tool, k.mode, k.name);
    }
    return out;
  }

  // What one message of the object brush or the move tool must leave, the
  // plain way, from the screen before it and the object back at its old place:
  // a stamp just draws the object where it goes; a move step erases its box, a
  // put-down its shape, and then every object is drawn in stacking order.
  void Expected(const Step& s, Button* o, int top, int left) {
    rect all = canvas->bounds();
    if (s.button != 0 && s.mode != DRAFT) {
      o->Move(top, left);
      o->Draw(&all);
      return;
    }
    const int colour = o->GetColor();
    o->ChangeColor(canvas->frColor);
    if (s.button != 0 || canvastest::Tag(o) == "sl")  // a text's shape is its box
      o->Button::Draw(&all);
    else
      o->Draw(&all);
    o->ChangeColor(colour);
    o->Move(top, left);
    for (int k = 0; k < canvas->counter; ++k) Kid(k)->Draw(&all);
  }

  // Plays the steps. Every message of the object-dragging tool is checked against the screen
  // the plain way gives from the same start; returns the first step where
  // they differ, or -1.
  int Play(const std::vector<Step>& steps) {
    const size_t n = platform::kScreenWidth * platform::kScreenHeight;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      msg.DrawingTool = static_cast<short>(s.tool);
      msg.mode = s.mode;
      msg.Thickness = static_cast<signed char>(s.thickness);
      msg.DrawColor = static_cast<short>(s.x % 16);
      const std::vector<uint8_t> before = Snapshot();
      std::vector<std::pair<int, int>> places;
      for (int k = 0; k < canvas->counter; ++k) places.push_back({Kid(k)->frTop, Kid(k)->frLeft});
      const int held = msg.SelectedObject;
      Send(s.x, s.y, s.button);
      const int selected = s.button != 0 ? msg.SelectedObject : held;
      if (s.tool != dragging_tool(s.mode) || selected < 0 || selected >= canvas->counter) continue;

      const std::vector<uint8_t> got = Snapshot();
      Button* o = Kid(selected);
      const int top = o->frTop, left = o->frLeft;
      std::memcpy(platform::screen_pixels_mut(), before.data(), n);
      o->Move(places[selected].first, places[selected].second);
      Expected(s, o, top, left);
      if (Snapshot() != got) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(Redraw, RandomDragsLeaveThePixelsOfRedrawingEveryObject) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed * 7919);
    const std::vector<Step> steps = Gestures(rng, 40);
    Reset();
    std::mt19937 scene(seed);
    Scene(scene);
    const int bad = Play(steps);
    if (bad >= 0)
      ADD_FAILURE() << "the screen differs from a full redraw after step " << bad << " ("
                    << steps[bad].gesture << " to " << steps[bad].x << ", " << steps[bad].y << ")";
  }
}

// Texts and lines can paint outside their boxes: a text whose box was cut at
// the screen edge and then moved back, a line whose end lies off the screen.
TEST_F(Redraw, ObjectsPaintingOutsideTheirBoxesAreRepaintedWhole) {
  struct Case {
    const char* name;
    std::vector<Button*> (*scene)();
    int press_x, press_y, to_x, to_y;
  } cases[] = {
      {"a text moved in from the screen edge",
       [] {
         return std::vector<Button*>{
             new Slate(300, 560, "a long text cut at the edge", 1, 14, 1, 3)};
       },
       590, 305, 300, 305},
      {"a line with one end off the screen",
       [] { return std::vector<Button*>{new Line(100, 300, 900, 150, 5)}; }, 400, 120, 150, 130},
      {"a bar moved under a text reaching past its box",
       [] {
         Button* text = new Slate(200, 560, "a long text cut at the edge", 1, 14, 1, 3);
         text->Move(200, 300);
         return std::vector<Button*>{new Full_Rectangle(190, 420, 500, 230, 2), text};
       },
       460, 220, 465, 222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (Button* b : c.scene()) Put(b);
    Use(TOOL_MOVE, DRAFT);
    Drag(kLeft + 5, kTop + 5, kLeft + 6, kTop + 6);  // the canvas shows every object on top
    const std::vector<Step> steps = {{c.press_x, c.press_y, 1, 8, DRAFT, 0, "press"},
                                     {c.to_x, c.to_y, 1, 8, DRAFT, 0, "move"},
                                     {c.to_x, c.to_y, 0, 8, DRAFT, 0, "release"}};
    EXPECT_EQ(Play(steps), -1);
  }
}

TEST_F(Redraw, AButtonHeldStillDrawsNothing) {
  struct Case {
    MODE mode;
    const char* name;
  } cases[] = {{DRAFT, "move"}, {PAINT, "object brush"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (int i = 0; i < 200; ++i) Put(new Full_Ellipse(60 + i, 130 + i, 330 + i, 200 + i, i % 15));
    Use(dragging_tool(c.mode), c.mode);
    Send(250, 150, 1);
    Send(260, 155, 1);
    Send(260, 155, 1);  // the move's first message here still erases the new box
    platform::take_dirty();
    for (int i = 0; i < 5; ++i) Send(260, 155, 1);
    EXPECT_FALSE(platform::take_dirty());
    Send(270, 150, 1);
    EXPECT_TRUE(platform::take_dirty());
  }
}

TEST_F(Redraw, ObjectsComeBackOverAStrokeAtTheFirstDragStep) {
  Put(new Full_Rectangle(100, 150, 250, 200, 2));
  Put(new Full_Rectangle(300, 400, 500, 400, 3));
  Use(TOOL_MOVE, DRAFT);
  Drag(200, 150, 205, 155);  // the canvas now shows every object on top
  Use(TOOL_FREEHAND, PAINT);
  Gesture({{380, 350}, {480, 350}});  // a stroke across the second bar only
  ASSERT_EQ(Pixel(450, 350), msg.DrawColor);
  Use(TOOL_MOVE, DRAFT);
  Drag(200, 150, 210, 160);  // moving the first bar repaints the second over the stroke
  EXPECT_EQ(Pixel(450, 350), 3);
}

}  // namespace
