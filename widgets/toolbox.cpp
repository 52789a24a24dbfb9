// TOOLBOX and LINEOPTSBOX: the two icon panels of the left column. Each is a
// grid of 30 x 30 icon buttons, two to a row, whose faces are RIB pictures.
#include "message/mouse.h"
#include "widgets/frames1.h"

namespace {

constexpr int kIconColor = 3;
constexpr int kChosen = 12;
constexpr int kChosenRim = 14;  // yellow
constexpr int kPlainRim = 0;    // black

// The fourth line option adds this much to the brush radius.
constexpr int kMoreIndex = 3;
constexpr int kMoreStep = 3;
// Thickness is a signed 8-bit field; the fourth option adds to it only while
// the sum stays at or below this, so the brush never wraps to a negative or
// tiny radius. Once the next step would pass it, the radius is kept as it is.
constexpr int kMaxThickness = 126;

// Creates the icon buttons, two to a row, and paints each icon with its black
// outline. A lone last icon of an odd count gets only the left cell.
void build_grid(ButtonContainer& panel, int nTop, int nLeft, const char* const* items, int n) {
  for (int i = 0; i < n; i += 2) {
    const int top = nTop + 2 * i + 30 * (i / 2);
    const int bottom = top + 30;
    Button* cells[2] = {new Button(top, nLeft + 2, nLeft + 32, bottom, kIconColor), nullptr};
    if (i + 1 < n) cells[1] = new Button(top, nLeft + 35, nLeft + 65, bottom, kIconColor);
    for (Button*& cell : cells) {
      if (cell == nullptr) continue;
      if (!panel.add(cell)) cell = nullptr;
    }
    for (int k = 0; k < 2; ++k) {
      if (cells[k] == nullptr) continue;
      // The picture is the button's face; faces are never filled.
      if (items != nullptr && items[i + k] != nullptr) cells[k]->ReadRIBFile(items[i + k]);
      cells[k]->Outline(kPlainRim, 0, nullptr);
    }
  }
}

int tool_panel_bottom(int nTop, int n) {
  // For an odd count the lone last icon needs a whole row of its own, so the
  // panel reaches down to it; for even counts both forms agree.
  if (n % 2 != 0) return nTop + 34 * ((n + 1) / 2);
  return nTop + (30 * n) / 2 + 2 * n;
}

void mark(Button& b) {
  b.ChangeColor(kChosen);
  mouse_cursor_off();
  b.Outline(kChosenRim, 0, nullptr);
  mouse_cursor_on();
  b.Press();
}

void unmark(Button& b, int panelColor) {
  mouse_cursor_off();
  b.ChangeColor(panelColor);
  b.UnPress();
  b.Outline(kPlainRim, 0, nullptr);
  mouse_cursor_on();
}

// Marks exactly the icon `chosen` and unmarks every other one; an index
// outside the panel leaves no icon marked. Only icons that change are drawn.
void show_only(ButtonContainer& panel, int chosen) {
  for (int i = 0; i < panel.counter; ++i) {
    Button& b = *panel.mybuttons[i];
    const bool wanted = i == chosen;
    if (wanted && !b.Pressed()) mark(b);
    if (!wanted && b.Pressed()) unmark(b, panel.frColor);
  }
}

// The icon a new left press (or a held button coming onto it) chooses in
// this poll, or -1. With the button held across several icons in one poll
// sequence, each one entered is chosen in turn.
int chosen_icon(ButtonContainer& panel, const Message& msg) {
  for (int i = 0; i < panel.counter; ++i)
    if (panel.mybuttons[i]->NewLeftPress(msg)) return i;
  return -1;
}

}  // namespace

TOOLBOX::TOOLBOX(int nTop, int nLeft, const char* const* items, int num_of_items, int nColor,
                 const TOOL* tools)
    : ButtonContainer(nTop, nLeft, nLeft + 68,
                      tool_panel_bottom(nTop, num_of_items < 0 ? 0 : num_of_items), nColor,
                      nullptr),
      tools_(tools) {
  if (num_of_items < 0) num_of_items = 0;
  Draw(nullptr);
  build_grid(*this, nTop, nLeft, items, num_of_items);
}

// Every new press chooses, also on the icon marked already; the mark then
// follows the tool in force.
void TOOLBOX::MessageHandler(Message& msg) {
  const int i = chosen_icon(*this, msg);
  if (i >= 0) msg.DrawingTool = static_cast<short>(ToolAt(i));
  ShowTool(msg.DrawingTool);
}

void TOOLBOX::ShowTool(int tool) { show_only(*this, SlotOf(tool)); }

int TOOLBOX::MarkedTool() {
  for (int i = 0; i < counter; ++i)
    if (mybuttons[i]->Pressed()) return ToolAt(i);
  return NO_TOOL;
}

int TOOLBOX::ToolAt(int slot) const { return tools_ != nullptr ? tools_[slot] : slot; }

int TOOLBOX::SlotOf(int tool) const {
  for (int i = 0; i < counter; ++i)
    if (ToolAt(i) == tool) return i;
  return -1;
}

LINEOPTSBOX::LINEOPTSBOX(int nTop, int nLeft, const char* const* items, int num_of_items,
                         int nColor)
    : ButtonContainer(nTop, nLeft, nLeft + 68, nTop + 30 * (num_of_items - 2) + 2 * num_of_items,
                      nColor, nullptr) {
  if (num_of_items < 0) num_of_items = 0;
  Draw(nullptr);
  build_grid(*this, nTop, nLeft, items, num_of_items);
}

// A line option is a line for the freehand tool, so choosing one also chooses
// freehand. "More" grows the brush at every new press.
void LINEOPTSBOX::MessageHandler(Message& msg) {
  const int i = chosen_icon(*this, msg);
  if (i >= 0) {
    if (i == kMoreIndex) {
      if (msg.Thickness + kMoreStep <= kMaxThickness)
        msg.Thickness = static_cast<signed char>(msg.Thickness + kMoreStep);
    } else {
      msg.Thickness = static_cast<signed char>(i);
    }
    msg.DrawingTool = TOOL_FREEHAND;
  }
  ShowThickness(msg.Thickness);
}

// Thin, thick and charcoal stand for 0, 1 and 2; every larger brush was made
// with "more".
void LINEOPTSBOX::ShowThickness(int thickness) {
  show_only(*this, thickness < kMoreIndex ? thickness : kMoreIndex);
}
