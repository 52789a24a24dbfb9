// The canvas's tool table and the actions in it. Internal to the canvas.
#pragma once
#include "canvas/canvas.h"
#include "canvas/fshapes.h"

namespace canvas_tools {

// One action of a tool: what a press or drag (down) or a release does. The
// rectangle is the canvas's own, taken at the start of the message; objects
// are drawn clipped to it and receive it as their bounds.
using Action = void (*)(CANVAS& canvas, Message& msg, rect& mybounds);

constexpr int kModes = 3;  // PAINT, DRAFT, ICON_DESIGN
constexpr int kTools = NUM_OF_TOOLS;

struct ToolRow {
  TOOL tool;               // the row's key: kToolTable[t].tool == t
  Action down[kModes];     // indexed by MODE; null does nothing
  Action release[kModes];  // indexed by MODE; null does nothing
  // The pointer is hidden while the tool's actions draw. A tool whose action
  // opens a prompt (text) keeps it, since the prompt polls for the pointer.
  bool hides_pointer;
};

extern const ToolRow kToolTable[kTools];

// The action for a tool and mode, or null when there is none (also for any
// tool or mode outside the table).
Action down_action(int tool, int mode);
Action release_action(int tool, int mode);
// The release of a press made with `button` (1 left, 2 right): the right
// button's own cell where a tool has one, else the same as the left's.
Action release_action(int tool, int mode, int button);
// Runs `action`, hiding the pointer meanwhile when the tool's row says so.
void run_action(Action action, int tool, CANVAS& canvas, Message& msg, rect& mybounds);

// Drawing tools (canvas_tools.cpp).
void stroke_step(CANVAS& canvas, Message& msg, rect& mybounds);
void rubber_band(CANVAS& canvas, Message& msg, rect& mybounds);
void copy_band(CANVAS& canvas, Message& msg, rect& mybounds);
void line_to_release(CANVAS& canvas, Message& msg, rect& mybounds);
void add_rectangle(CANVAS& canvas, Message& msg, rect& mybounds);
void add_full_rectangle(CANVAS& canvas, Message& msg, rect& mybounds);
void add_ellipse(CANVAS& canvas, Message& msg, rect& mybounds);
void add_full_ellipse(CANVAS& canvas, Message& msg, rect& mybounds);
void fill_release(CANVAS& canvas, Message& msg, rect& mybounds);
void fill_one_colour_release(CANVAS& canvas, Message& msg, rect& mybounds);

// Object tools (canvas_objects.cpp).
void text_prompt(CANVAS& canvas, Message& msg, rect& mybounds);
void place_text(CANVAS& canvas, Message& msg, rect& mybounds);
void select_topmost(CANVAS& canvas, Message& msg, rect& mybounds);
void copy_selected(CANVAS& canvas, Message& msg, rect& mybounds);
void select_and_stamp(CANVAS& canvas, Message& msg, rect& mybounds);
void put_down(CANVAS& canvas, Message& msg, rect& mybounds);

// Draft tools (canvas_draft.cpp).
void delete_bottommost(CANVAS& canvas, Message& msg, rect& mybounds);
void add_line_object(CANVAS& canvas, Message& msg, rect& mybounds);
void select_and_drag(CANVAS& canvas, Message& msg, rect& mybounds);
void recolour(CANVAS& canvas, Message& msg, rect& mybounds);
void raise_object(CANVAS& canvas, Message& msg, rect& mybounds);
void lower_object(CANVAS& canvas, Message& msg, rect& mybounds);

// Reshaping (canvas_handles.cpp).
// Shift's rule: from `anchor`, a box's far corner keeps the box square, a
// line's end keeps it horizontal, vertical or at 45 degrees; the point stays
// inside `inside`.
point constrained(point anchor, point p, bool line, const rect& inside);
// Applies Shift's rule to the pointer of a drag of the lines and shape tools.
void constrain_pointer(CANVAS& canvas, Message& msg);
// At a press of the move tool: when it is on a handle of the object whose
// handles were shown, selects the object and starts reshaping it.
bool start_reshape(CANVAS& canvas, Message& msg);
void reshape_band(CANVAS& canvas, Message& msg);
void finish_reshape(CANVAS& canvas, Message& msg, rect& mybounds);
// Release of the move tool in draft mode: finishes a reshape or puts down.
void release_move(CANVAS& canvas, Message& msg, rect& mybounds);

// The dotted box of a drag (canvas_tools.cpp). show_band takes the previous
// box off the screen and draws the new one; hide_band takes it off. Both
// leave the picture under the box as it was.
void show_band(CANVAS& canvas, const rect& box);
void hide_band(CANVAS& canvas);

// Shared helpers.
// Paints every object, bottom of the stack first, clipped to the canvas, and
// remembers the picture it leaves (canvas_redraw.cpp).
void redraw_all(CANVAS& canvas, rect& mybounds);
// Fills the object's whole box in the canvas colour; its own colour is left
// as the canvas colour, the caller puts it back where it needs to.
void box_erase(CANVAS& canvas, Button* object, rect& mybounds);
// Puts a new object on top of the stack. The list takes no more than 32767
// objects (and none when memory runs out); one it refuses it deletes.
void add_object(CANVAS& canvas, Button* object);
// Adds a new object of `kind` whose box has the press point and the mouse as
// opposite corners, in the drawing colour (canvas_tools.cpp).
void add_from_press_to_release(CANVAS& canvas, const Message& msg, rect& mybounds, ObjectKind kind);
// True when SelectedObject names a child of the canvas.
bool has_selection(const CANVAS& canvas, const Message& msg);

}  // namespace canvas_tools
