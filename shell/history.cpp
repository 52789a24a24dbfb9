#include "shell/history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "shell/commands.h"
#include "widgets/frames1.h"

using canvas_state::ObjectCopy;
using screen_patch::Area;
using screen_patch::ScreenCopy;

namespace {

// Text rows 1 to 5 of the console: the status line (which wraps to a second
// row) and the lines printed after it.
constexpr int kConsoleRows = 5;
constexpr int kRowHeight = 8;

void take_marks(ButtonContainer* panel, std::vector<int16_t>& marks) {
  if (panel == nullptr) return;
  for (int i = 0; i < panel->counter; ++i) {
    marks.push_back(panel->mybuttons[i]->State);
    marks.push_back(panel->mybuttons[i]->frColor);
  }
}

// Puts back the marks taken by take_marks; the pixels come from the step.
void give_marks(ButtonContainer* panel, const std::vector<int16_t>& marks, size_t& at) {
  if (panel == nullptr) return;
  for (int i = 0; i < panel->counter && at + 1 < marks.size(); ++i, at += 2) {
    panel->mybuttons[i]->State = static_cast<char>(marks[at]);
    panel->mybuttons[i]->frColor = marks[at + 1];
  }
}

History::ShellState take_shell_state(const Message& msg, const ShellWidgets& shell) {
  History::ShellState s;
  s.mode = msg.mode;
  s.panels.paint = shell.LineBox != nullptr;
  take_marks(shell.ToolBox.get(), s.panels.marks);
  take_marks(shell.LineBox.get(), s.panels.marks);
  for (int i = 0; i < 16; ++i) {
    int r, g, b;
    getrgbpalette(i, &r, &g, &b);
    s.palette[i][0] = static_cast<uint8_t>(r);
    s.palette[i][1] = static_cast<uint8_t>(g);
    s.palette[i][2] = static_cast<uint8_t>(b);
  }
  s.top = shell.Canvas->frTop;
  s.left = shell.Canvas->frLeft;
  s.right = shell.Canvas->frRight;
  s.bottom = shell.Canvas->frBottom;
  s.color = shell.Canvas->frColor;
  s.tl = shell.Canvas->tl;
  s.br = shell.Canvas->br;
  std::memcpy(s.name, shell.Canvas->frName, sizeof s.name);
  return s;
}

// Everything of the state but the pixels, which the step puts back last: new
// panels draw themselves.
void give_shell_state(const History::ShellState& s, Message& msg, ShellWidgets& shell) {
  // Into or out of icon design the view shows the canvas as Draw Icon and
  // Change Mode do: the icon magnified, the full-size canvas at 1x.
  const bool icon_design_changes =
      s.mode != msg.mode && (s.mode == ICON_DESIGN || msg.mode == ICON_DESIGN);
  if (s.panels.paint != (shell.LineBox != nullptr)) build_panels(shell, s.panels.paint);
  size_t at = 0;
  give_marks(shell.ToolBox.get(), s.panels.marks, at);
  give_marks(shell.LineBox.get(), s.panels.marks, at);
  msg.mode = s.mode;
  for (int i = 0; i < 16; ++i) {
    int r, g, b;
    getrgbpalette(i, &r, &g, &b);
    if (r != s.palette[i][0] || g != s.palette[i][1] || b != s.palette[i][2])
      setrgbpalette(i, s.palette[i][0], s.palette[i][1], s.palette[i][2]);
  }
  shell.Canvas->frTop = s.top;
  shell.Canvas->frLeft = s.left;
  shell.Canvas->frRight = s.right;
  shell.Canvas->frBottom = s.bottom;
  shell.Canvas->frColor = s.color;
  shell.Canvas->tl = s.tl;
  shell.Canvas->br = s.br;
  std::memcpy(shell.Canvas->frName, s.name, sizeof s.name);
  if (icon_design_changes) fit_view_to_canvas(shell);
}

std::vector<ObjectCopy> copy_objects(const CANVAS& canvas, int from, int to) {
  std::vector<ObjectCopy> out;
  out.reserve(to - from);
  for (int i = from; i < to; ++i) out.push_back(canvas_state::copy_object(*canvas.mybuttons[i]));
  return out;
}

std::vector<ObjectCopy> copies_of(const std::vector<ObjectCopy>& objects) {
  std::vector<ObjectCopy> out;
  out.reserve(objects.size());
  for (const ObjectCopy& o : objects) out.push_back(o ? canvas_state::copy_object(*o) : nullptr);
  return out;
}

// An object copy that could not be made is memory run out: a step holding
// one would undo to a canvas short of that object.
std::vector<ObjectCopy> all_made(std::vector<ObjectCopy> copies) {
  for (const ObjectCopy& c : copies)
    if (c == nullptr) throw std::bad_alloc();
  return copies;
}

bool alike(const ObjectCopy& kept, const Button* now) {
  return kept != nullptr && canvas_state::same_object(*kept, *now);
}

size_t bytes_of(const std::vector<ObjectCopy>& objects) {
  size_t n = objects.capacity() * sizeof(ObjectCopy);
  for (const ObjectCopy& o : objects)
    if (o) n += canvas_state::object_bytes(*o);
  return n;
}

}  // namespace

bool History::ShellState::operator==(const ShellState& o) const {
  return mode == o.mode && panels == o.panels &&
         std::memcmp(palette, o.palette, sizeof palette) == 0 && top == o.top && left == o.left &&
         right == o.right && bottom == o.bottom && color == o.color && tl.h == o.tl.h &&
         tl.v == o.tl.v && br.h == o.br.h && br.v == o.br.v && std::strcmp(name, o.name) == 0;
}

// The run of objects between the longest alike start and end of the kept
// copies and the canvas's list: kept[first, old_end) became
// canvas[first, new_end).
History::Run History::changed_run(const std::vector<ObjectCopy>& kept, const CANVAS& canvas) {
  const int old_count = static_cast<int>(kept.size());
  const int new_count = canvas.counter;
  const int shorter = std::min(old_count, new_count);
  int first = 0;
  while (first < shorter && alike(kept[first], canvas.mybuttons[first])) ++first;
  int tail = 0;
  while (tail < shorter - first &&
         alike(kept[old_count - 1 - tail], canvas.mybuttons[new_count - 1 - tail]))
    ++tail;
  return Run{first, old_count - tail, new_count - tail};
}

Area tracked_area() { return Area{0, kConsoleRows * kRowHeight, getmaxx(), getmaxy()}; }

void History::start(const ShellWidgets& shell) {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  current_id_ = saved_id_ = next_id_++;
  objects_ = copy_objects(*shell.Canvas, 0, shell.Canvas->counter);
  open_ = false;
}

void History::begin(const Message& msg, const ShellWidgets& shell) {
  if (open_) return;
  if (run_short_of_memory([&] { open_step(msg, shell); })) return;
  // Without the copies a step starts from, the change to come cannot be
  // undone: it counts as unsaved work whatever it is.
  forget_this_step();
}

void History::open_step(const Message& msg, const ShellWidgets& shell) {
  // The step starts from the objects as they are, as it starts from the
  // pixels as they are: a change made outside any step is not taken back.
  const Run run = changed_run(objects_, *shell.Canvas);
  if (run.changed())
    replace_kept(run, all_made(copy_objects(*shell.Canvas, run.first, run.new_end)));
  open_state_ = take_shell_state(msg, shell);
  open_pixels_.take(tracked_area());
  open_ = true;
}

bool History::end(const Message& msg, const ShellWidgets& shell) {
  if (!open_) return false;
  bool kept = false;
  if (!run_short_of_memory([&] { kept = close_step(msg, shell); })) {
    // The change stays on the canvas; only the way back is lost. Without
    // this step the older ones would undo onto a state they never left.
    forget_this_step();
  }
  open_ = false;
  open_pixels_.rows.clear();
  open_pixels_.rows.shrink_to_fit();
  return kept;
}

template <class Work>
bool History::run_short_of_memory(Work work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
  }
  if (steps_.empty()) return false;
  // The older steps go to make room, and the work is tried once more.
  forget_steps();
  lost_ = Lost::kOlderSteps;
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Everything that takes memory comes before anything changes, so a step that
// cannot be had leaves the history as it was.
bool History::close_step(const Message& msg, const ShellWidgets& shell) {
  Step step;
  step.before = open_state_;
  step.after = take_shell_state(msg, shell);

  ScreenCopy now;
  now.take(open_pixels_.area);
  Area changed;
  if (screen_patch::changed_area(open_pixels_, now, &changed))
    step.pixels = screen_patch::PixelPatch(open_pixels_, now, changed);

  const Run run = changed_run(objects_, *shell.Canvas);
  if (step.pixels.empty() && !run.changed() && step.before == step.after) return false;

  step.first = run.first;
  step.objects_before.reserve(run.old_end - run.first);
  for (int i = run.first; i < run.old_end; ++i) {
    if (objects_[i] == nullptr) throw std::bad_alloc();  // a copy an earlier step could not make
    step.objects_before.push_back(canvas_state::copy_object(*objects_[i]));
  }
  step.objects_before = all_made(std::move(step.objects_before));
  step.objects_after = all_made(copy_objects(*shell.Canvas, run.first, run.new_end));
  std::vector<ObjectCopy> fresh = all_made(copies_of(step.objects_after));
  objects_.reserve(objects_.size() - (run.old_end - run.first) + fresh.size());
  keep(std::move(step));
  replace_kept(run, std::move(fresh));  // within the room reserved: cannot fail
  return true;
}

void History::forget_steps() {
  steps_.clear();
  steps_.shrink_to_fit();
  done_ = 0;
  bytes_ = 0;
}

void History::forget_this_step() {
  forget_steps();
  // A state of its own: it matches no file, and nothing leads back to a save.
  current_id_ = next_id_++;
  lost_ = Lost::kThisStep;
}

History::Lost History::take_lost() {
  const Lost lost = lost_;
  lost_ = Lost::kNothing;
  return lost;
}

void History::replace_kept(const Run& run, std::vector<ObjectCopy> fresh) {
  objects_.erase(objects_.begin() + run.first, objects_.begin() + run.old_end);
  objects_.insert(objects_.begin() + run.first, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
}

void History::keep(Step step) {
  // A new change drops every step that could have been redone.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  step.before_id = current_id_;
  step.after_id = current_id_ = next_id_++;
  step.bytes =
      sizeof(Step) + step.pixels.bytes() + bytes_of(step.objects_before) +
      bytes_of(step.objects_after) +
      (step.before.panels.marks.capacity() + step.after.panels.marks.capacity()) * sizeof(int16_t);
  bytes_ += step.bytes;
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  // The newest step stays even on its own over the budget.
  while (bytes_ > budget_ && steps_.size() > 1) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --done_;
  }
}

void History::close_open(const Message& msg, const ShellWidgets& shell) {
  if (open_) end(msg, shell);
}

void History::apply(const Step& step, bool forward, Message& msg, ShellWidgets& shell) {
  const ShellState& state = forward ? step.after : step.before;
  const std::vector<ObjectCopy>& gone = forward ? step.objects_before : step.objects_after;
  const std::vector<ObjectCopy>& come = forward ? step.objects_after : step.objects_before;
  // The copies first: when they cannot be had, nothing has changed yet.
  std::vector<ObjectCopy> kept = all_made(copies_of(come));
  objects_.reserve(objects_.size() - gone.size() + kept.size());
  if (!canvas_state::replace_objects(*shell.Canvas, step.first, static_cast<int>(gone.size()),
                                     come))
    throw std::bad_alloc();
  give_shell_state(state, msg, shell);
  objects_.erase(objects_.begin() + step.first, objects_.begin() + step.first + gone.size());
  objects_.insert(objects_.begin() + step.first, std::make_move_iterator(kept.begin()),
                  std::make_move_iterator(kept.end()));
  if (forward)
    step.pixels.put_after();
  else
    step.pixels.put_before();
  // A selection, a press or the canvas's memory of its last redraw name
  // objects that may be gone now.
  msg.SelectedObject = -1;
  shell.Canvas->UnPress();
  shell.Canvas->picture = ObjectPicture{};
  current_id_ = forward ? step.after_id : step.before_id;
}

// An undo or redo that runs out of memory part way leaves the canvas
// between two states, which no step leads from: the history is forgotten.
bool History::apply_or_forget(size_t at, bool forward, Message& msg, ShellWidgets& shell) {
  try {
    apply(steps_[at], forward, msg, shell);
    return true;
  } catch (const std::bad_alloc&) {
    forget_this_step();
    return false;
  }
}

bool History::undo(Message& msg, ShellWidgets& shell) {
  close_open(msg, shell);
  if (done_ == 0) return false;
  if (apply_or_forget(done_ - 1, false, msg, shell)) --done_;
  return true;
}

bool History::redo(Message& msg, ShellWidgets& shell) {
  close_open(msg, shell);
  if (done_ == steps_.size()) return false;
  if (apply_or_forget(done_, true, msg, shell)) ++done_;
  return true;
}

void tell_lost_steps(History& history, Message& msg) {
  static constexpr struct {
    History::Lost lost;
    const char* text;
  } kNotices[] = {
      {History::Lost::kOlderSteps, "Out of memory: older undo steps dropped"},
      {History::Lost::kThisStep, "Out of memory: the last change cannot be undone"},
  };
  const History::Lost lost = history.take_lost();
  for (const auto& n : kNotices) {
    if (n.lost != lost) continue;
    try {
      show_notice(msg, n.text);
    } catch (const std::bad_alloc&) {
      // Not even the notice can be had: standard error has to do.
      std::fprintf(stderr, "ribpaint: %s\n", n.text);
    }
  }
}

void canvas_turn(History& history, Message& msg, ShellWidgets& shell) {
  if (msg.mouseButton != 0 || shell.Canvas->Pressed()) history.begin(msg, shell);
  shell.Canvas->MessageHandler(msg);
  if (!shell.Canvas->Pressed()) history.end(msg, shell);
}

void command_turn(History& history, Message& msg, ShellWidgets& shell) {
  if (!is_menu_command(msg.MenuSelect)) return;
  // A press on the canvas whose release was not seen ends its step here.
  as_one_step(history, msg, shell, [&] { run_menu_command(msg, shell); });
}
