// Undo and redo. Every change of the canvas is one step: a press on the canvas
// up to its release, or one menu command. Before a step the history takes a
// copy of the screen below the console rows and of the small shell state (mode,
// panels, palette, the canvas's size, place and colour); after it, it keeps only
// what differs: the smallest rectangle of changed pixels, as it was and as it
// became, and the run of objects that changed. The objects are compared with
// copies the history keeps of them as the last step left them.
//
// Steps are kept within a byte budget; once it is passed the oldest go first.
// The history also knows whether the canvas is as the last save or load left
// it: undoing back to that point counts as saved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "canvas/canvas_state.h"
#include "message/message.h"
#include "shell/commands.h"
#include "shell/screen_patch.h"

class History {
 public:
  static constexpr size_t kDefaultBudget = size_t{64} << 20;

  explicit History(size_t budget = kDefaultBudget) : budget_(budget) {}

  // Forgets every step and takes the canvas as it is now as the start, which
  // counts as saved.
  void start(const ShellWidgets& shell);

  // Opens a step; nothing happens when one is open already.
  void begin(const Message& msg, const ShellWidgets& shell);
  // Closes the open step; keeps it when anything changed. True when kept.
  bool end(const Message& msg, const ShellWidgets& shell);
  bool open() const { return open_; }

  // Memory running out never ends the program, nor takes back a change: the
  // history drops its older steps to make room for the step, and when even
  // that is not enough, this step too, so no step is left that would undo
  // onto a state it never left. take_lost tells once what went since the
  // last call, for a notice.
  enum class Lost { kNothing, kOlderSteps, kThisStep };
  Lost take_lost();

  // Undo and redo close an open step first. False when there is nothing to do.
  bool undo(Message& msg, ShellWidgets& shell);
  bool redo(Message& msg, ShellWidgets& shell);

  // The canvas is now as a file holds it.
  void mark_saved() { saved_id_ = current_id_; }
  bool unsaved() const { return current_id_ != saved_id_; }

  size_t undo_steps() const { return done_; }
  size_t redo_steps() const { return steps_.size() - done_; }
  size_t bytes() const { return bytes_; }
  size_t budget() const { return budget_; }

  // What is kept of the shell for a step; public for the tests.
  struct PanelState {
    bool paint = true;           // the paint tool panel and the line options; else the draft panel
    std::vector<int16_t> marks;  // each icon's pressed flag and colour, tool panel first
    bool operator==(const PanelState&) const = default;
  };
  struct ShellState {
    MODE mode = PAINT;
    PanelState panels;
    uint8_t palette[16][3] = {};
    int16_t top = 0, left = 0, right = 0, bottom = 0, color = 0;  // the canvas
    point tl{0, 0}, br{0, 0};                                     // its corners as first given
    char name[9] = {};
    bool operator==(const ShellState& o) const;
  };

 private:
  struct Step {
    ShellState before, after;
    screen_patch::PixelPatch pixels;
    int first = 0;  // index of the first object that changed
    std::vector<canvas_state::ObjectCopy> objects_before, objects_after;
    long before_id = 0, after_id = 0;
    size_t bytes = 0;
  };

  struct Run {
    int first, old_end, new_end;
    bool changed() const { return first != old_end || first != new_end; }
  };
  static Run changed_run(const std::vector<canvas_state::ObjectCopy>& kept, const CANVAS& canvas);
  void replace_kept(const Run& run, std::vector<canvas_state::ObjectCopy> fresh);

  void open_step(const Message& msg, const ShellWidgets& shell);
  bool close_step(const Message& msg, const ShellWidgets& shell);
  // Runs `work`; when memory runs out, forgets the steps and runs it once
  // more. False when it could not be done.
  template <class Work>
  bool run_short_of_memory(Work work);
  void forget_steps();
  void forget_this_step();

  void apply(const Step& step, bool forward, Message& msg, ShellWidgets& shell);
  bool apply_or_forget(size_t at, bool forward, Message& msg, ShellWidgets& shell);
  void keep(Step step);
  void close_open(const Message& msg, const ShellWidgets& shell);

  size_t budget_;
  size_t bytes_ = 0;
  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0 .. done_) are in force
  long next_id_ = 1, current_id_ = 0, saved_id_ = 0;

  // The canvas's objects as the last step left them.
  std::vector<canvas_state::ObjectCopy> objects_;

  bool open_ = false;
  Lost lost_ = Lost::kNothing;
  ShellState open_state_;
  screen_patch::ScreenCopy open_pixels_;
};

// The part of the screen a step may change: everything below the console's
// text rows, where the status line and the program's messages are written.
screen_patch::Area tracked_area();

// Tells in a notice what the history lost for want of memory since the last
// call, if anything.
void tell_lost_steps(History& history, Message& msg);

// Hands the message to the canvas as one turn of the main loop does: a step
// opens before a press on the canvas (or before a release still to come) and
// closes once the canvas is no longer pressed.
void canvas_turn(History& history, Message& msg, ShellWidgets& shell);
// The menu command of this turn, if any, as one step.
void command_turn(History& history, Message& msg, ShellWidgets& shell);

// Runs `change` as one step, closing a step still open first; a save or load
// in it that succeeded marks the result as saved.
template <class Change>
void as_one_step(History& history, Message& msg, ShellWidgets& shell, Change change) {
  history.end(msg, shell);
  history.begin(msg, shell);
  shell.matches_file = false;
  change();
  history.end(msg, shell);
  if (shell.matches_file) history.mark_saved();
}
