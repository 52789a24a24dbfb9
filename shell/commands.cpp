#include "shell/commands.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "canvas/canvas.h"
#include "canvas/file_kind.h"
#include "message/mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scratchfiles.h"
#include "platform/view.h"
#include "shell/layout.h"
#include "shell/tables.h"
#include "widgets/frames1.h"
#include "widgets/picture_file.h"

namespace {

// Asks for a file name. True when one was given: it is then the last file
// name, in msg.filename. No file has an empty name, so confirming the prompt
// without typing one is a cancel; either leaves msg.filename as it was.
bool file_prompt(Message& msg, ShellWidgets& shell, const char* text) {
  shell.Dialog = new dialogbox(text, kFileNameCells, kMaxFileName);
  shell.Dialog->Draw(nullptr);
  shell.Dialog->MessageHandler(msg);
  delete shell.Dialog;
  shell.Dialog = nullptr;
  if (!msg.answer.confirmed || msg.answer.text.empty()) return false;
  std::snprintf(msg.filename, sizeof msg.filename, "%s", msg.answer.text.c_str());
  return true;
}

// A notice only informs: OK alone, and the reason, if any, on a second line.
// What it is answered with changes nothing.
void notice(Message& msg, const char* text, const char* reason = nullptr) {
  dialogbox Tbox(text, 0, Answers::OkOnly, reason);
  Tbox.dialogbox::Draw(nullptr);
  Tbox.dialogbox::MessageHandler(msg);
}

// A yes/no question, with a second line when `detail` is given; true for OK.
bool question(Message& msg, const char* text, const char* detail = nullptr) {
  dialogbox Tbox(text, 0, Answers::OkCancel, detail);
  Tbox.dialogbox::Draw(nullptr);
  Tbox.dialogbox::MessageHandler(msg);
  return msg.answer.confirmed;
}

// A save over a file that exists asks first, unless that file is the one
// this picture came from or went to last: saving there again is the usual
// way of keeping one's work.
bool may_write(Message& msg, const ShellWidgets& shell, const char* name) {
  if (shell.picture_file == name) return true;
  FILE* existing = std::fopen(name, "rb");
  if (existing == nullptr) return true;
  std::fclose(existing);
  const std::string text = "Replace " + status_file_name(name) + "?";
  return question(msg, text.c_str());
}

// A fresh canvas is a picture no file holds yet, in the usual colours
// whatever the last one brought.
void start_new_picture(ShellWidgets& shell) {
  shell.picture_file.clear();
  resetpalette();
}

// The file a successful load or save leaves the picture as.
void picture_is(ShellWidgets& shell, const char* name) {
  shell.matches_file = true;
  shell.picture_file = name;
}

// Tells the user that the file `name` could not be read, and why.
void read_error_notice(Message& msg, const char* name, const char* reason) {
  char inform_user[kNoticeSize];
  compose_read_error(inform_user, name);
  notice(msg, inform_user, reason);
}

void read_error_notice(Message& msg, const char* name, PictureProblem problem) {
  read_error_notice(msg, name, picture_problem_reason(problem));
}

// ---- where a loaded picture goes ----

rect picture_area() {
  constexpr layout::Box a = layout::kPictureArea;
  return rect{a.top, a.bottom, a.left, a.right};
}
constexpr int kAreaWidth = layout::kPictureArea.right - layout::kPictureArea.left + 1;
constexpr int kAreaHeight = layout::kPictureArea.bottom - layout::kPictureArea.top + 1;

// A picture that the area cannot hold is refused with both sizes.
void too_large_notice(Message& msg, const char* name, int width, int height) {
  char reason[80];
  std::snprintf(reason, sizeof reason, "%d x %d is larger than the canvas holds (%d x %d)", width,
                height, kAreaWidth, kAreaHeight);
  read_error_notice(msg, name, reason);
}

// Offers the top-left part of a picture the area cannot hold; nothing is
// loaded unless the user accepts.
bool accepts_top_left(Message& msg, const char* name, int width, int height) {
  char text[96];
  std::snprintf(text, sizeof text, "%.29s is %d x %d, the canvas holds %d x %d", name, width,
                height, kAreaWidth, kAreaHeight);
  return question(msg, text, "Load its top-left part?");
}

void shown_in_sixteen_colours_notice(Message& msg, const char* name, int bits) {
  char text[80];
  std::snprintf(text, sizeof text, "%.29s: %d-bit picture shown in 16 colours", name, bits);
  notice(msg, text);
}

using PictureReader = PictureProblem (*)(const char*, int, int, SourcePicture*);

// A BMP or PNG file of any kind into the canvas: a picture of up to 16 colours
// with its colours, any other in the nearest colours the screen has.
bool load_picture(Message& msg, ShellWidgets& shell, const char* path, PictureReader read) {
  char name[sizeof msg.filename];
  std::snprintf(name, sizeof name, "%s", msg.filename);
  SourcePicture picture;
  const PictureProblem problem = read(path, kAreaWidth, kAreaHeight, &picture);
  if (problem == PictureProblem::kTooLarge && picture.width > 0) {
    too_large_notice(msg, name, picture.width, picture.height);
    return false;
  }
  if (problem != PictureProblem::kNone) {
    read_error_notice(msg, name, problem);
    return false;
  }
  const rect area = picture_area();
  if (!area_holds(area, picture.width, picture.height)) {
    if (!accepts_top_left(msg, name, picture.width, picture.height)) return false;
  }
  const bool own_colours = keeps_own_colours(picture);
  const IndexedPicture shown = to_sixteen_colours(picture, shown_palette(), true, false);
  const CanvasRim rim = canvas_rim(msg, shell);
  const bool shown_on_canvas = shell.Canvas->ShowIndexed(shown, own_colours, area);
  renew_canvas_rim(rim, msg, shell);
  if (!shown_on_canvas) return false;
  if (!own_colours) shown_in_sixteen_colours_notice(msg, name, picture.bits);
  return true;
}

// Why a file is not loaded, by its kind, for Load BMP and for Load RIB: a
// file of the other load's kinds says so; one of the load's own kinds that
// its reader still refused is damaged.
struct KindReasons {
  const char* for_pictures;
  const char* for_rib;
};
const KindReasons kind_reasons[] = {
    {"not a readable file", "not a readable file"},     // kUnreadable
    {"not a picture", "not a picture"},                 // kUnknown
    {"damaged or cut short", "not a RIB file"},         // kBmp
    {"not a BMP or PNG file", "damaged or cut short"},  // kRibCanvas
    {"not a BMP or PNG file", "damaged or cut short"},  // kRibPicture
    {"damaged or cut short", "not a RIB file"},         // kPng
};

const KindReasons& reasons_for(PictureFileKind kind) {
  return kind_reasons[static_cast<int>(kind)];
}

// The canvas holds at most 32,767 objects; a file that would pass that is not
// loaded at all rather than loaded in part.
void too_many_objects_notice(Message& msg, const char* name) {
  char inform_user[kNoticeSize];
  std::snprintf(inform_user, sizeof inform_user, "Too many objects to load %.29s", name);
  notice(msg, inform_user);
}

// A failed save is told twice: as a console line, which the console copies
// to standard output, and in a notice. The line starts at the status line, so
// the next status line covers it instead of leaving it on the screen in
// pieces; the notice shows the failure whole. A successful save makes the file
// the picture's.
void after_save(Message& msg, ShellWidgets& shell, const SaveResult& result) {
  if (!result.saved()) {
    constexpr const char* kFailure = "Unable to save picture to file";
    gotoxy(kStatusColumn, kStatusRow);
    con_printf("%s\n", kFailure);
    shell.matches_file = false;
    notice(msg, kFailure);
    return;
  }
  picture_is(shell, msg.filename);
}

// Paints a panel's rectangle black and deletes it.
template <class Panel>
void erase_panel(std::unique_ptr<Panel>& panel) {
  if (panel == nullptr) return;
  panel->ChangeColor(0);
  panel->Frame::Draw(nullptr);
  panel.reset();
}

// A selection names an object of the canvas as it was; once the canvas, its
// objects or the mode change it names nothing.
void forget_selection(Message& msg) { msg.SelectedObject = -1; }

}  // namespace

void show_notice(Message& msg, const char* text) { notice(msg, text); }

void compose_read_error(char (&inform_user)[kNoticeSize], const char* name) {
  std::snprintf(inform_user, sizeof inform_user, "Can't read picture %.29s from file", name);
}

void fit_view_to_canvas(const ShellWidgets& shell) {
  const rect r = shell.Canvas->bounds();
  platform::fit_view(r.left, r.top, r.right, r.bottom);
}

void make_working_canvas(ShellWidgets& shell, bool outline) {
  constexpr layout::Box c = layout::kCanvas;
  shell.Canvas = std::make_unique<CANVAS>(c.top, c.left, c.right, c.bottom, layout::kCanvasColour);
  shell.Canvas->Draw(nullptr);
  if (outline) draw_canvas_rim(shell.Canvas->bounds());
}

// The outline lies one pixel outside the canvas: it belongs to the screen,
// not to the picture, so no tool paints over it and no save writes it.
void draw_canvas_rim(const rect& canvas) {
  mouse_cursor_off();
  const int colour = getcolor();
  setcolor(layout::kCanvasRim);
  rectangle(canvas.left - 1, canvas.top - 1, canvas.right + 1, canvas.bottom + 1);
  setcolor(colour);
  mouse_cursor_on();
}

namespace {

bool same_box(const rect& a, const rect& b) {
  return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

bool inside(const rect& r, int x, int y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// Paints the outline of `old` in the screen's black wherever the canvas now
// in place does not cover it.
void erase_canvas_rim(const rect& old, const rect& canvas) {
  mouse_cursor_off();
  const int left = old.left - 1, right = old.right + 1, top = old.top - 1, bottom = old.bottom + 1;
  auto erase = [&](int x, int y) {
    if (!inside(canvas, x, y)) putpixel(x, y, 0);
  };
  for (int x = left; x <= right; ++x) {
    erase(x, top);
    erase(x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    erase(left, y);
    erase(right, y);
  }
  mouse_cursor_on();
}

}  // namespace

CanvasRim canvas_rim(const Message& msg, const ShellWidgets& shell) {
  return {shell.Canvas->bounds(), msg.mode != ICON_DESIGN};
}

void renew_canvas_rim(const CanvasRim& before, const Message& msg, const ShellWidgets& shell) {
  const CanvasRim now = canvas_rim(msg, shell);
  if (before.shown && !(now.shown && same_box(before.box, now.box)))
    erase_canvas_rim(before.box, now.box);
  if (now.shown) draw_canvas_rim(now.box);
}

void build_panels(ShellWidgets& shell, bool paint) {
  shell.LineBox.reset();
  shell.ToolBox.reset();
  if (paint)
    build_paint_panels(shell);
  else
    build_draft_panels(shell);
}

void new_canvas(Message& msg, ShellWidgets& shell) {
  // The old canvas is not erased: the new one covers it, and in icon design the
  // black square of the old one stays where it was.
  forget_selection(msg);
  start_new_picture(shell);
  platform::remove_scratch_files();
  make_working_canvas(shell, false);
  fit_view_to_canvas(shell);
}

void load_bmp(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to load:")) return;
  if (load_bmp_file(msg, shell, msg.filename)) picture_is(shell, msg.filename);
}

// Both loads name the file in their notices as the status line shows it: the
// answer to the prompt, or the shown name of a file opened on the command line.
// The kind is told by content: a PNG file loads whatever its name.
bool load_bmp_file(Message& msg, ShellWidgets& shell, const char* path) {
  const PictureFileKind kind = picture_file_kind(path);
  if (kind == PictureFileKind::kBmp) return load_picture(msg, shell, path, read_bmp_picture);
  if (kind == PictureFileKind::kPng) return load_picture(msg, shell, path, read_png_picture);
  read_error_notice(msg, msg.filename, reasons_for(kind).for_pictures);
  return false;
}

void load_rib(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to load:")) return;
  if (load_rib_file(msg, shell, msg.filename))
    picture_is(shell, msg.filename);
  else
    shell.matches_file = false;
}

bool load_rib_file(Message& msg, ShellWidgets& shell, const char* path) {
  forget_selection(msg);
  point size{};
  const CanvasRim rim = canvas_rim(msg, shell);
  const LoadResult result = shell.Canvas->LoadRIB(path, picture_area(), &size);
  renew_canvas_rim(rim, msg, shell);
  switch (result) {
    case LoadResult::Loaded:
      return true;
    case LoadResult::Unreadable:
      read_error_notice(msg, msg.filename, reasons_for(picture_file_kind(path)).for_rib);
      return false;
    case LoadResult::TooManyObjects:
      too_many_objects_notice(msg, msg.filename);
      return false;
    case LoadResult::TooLarge:
      too_large_notice(msg, msg.filename, size.h, size.v);
      return false;
  }
  return false;
}

bool open_file(Message& msg, ShellWidgets& shell, const char* path) {
  std::snprintf(msg.filename, sizeof msg.filename, "%s", path);
  bool loaded = false;
  switch (picture_file_kind(path)) {
    case PictureFileKind::kRibCanvas:
    case PictureFileKind::kRibPicture:
      loaded = load_rib_file(msg, shell, path);
      break;
    default:
      loaded = load_bmp_file(msg, shell, path);
  }
  if (loaded)
    picture_is(shell, path);
  else
    shell.matches_file = false;
  return loaded;
}

namespace {

// A name ending in .png asks for a PNG file; any other is a BMP file.
bool names_png(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".png") == 0;
}

}  // namespace

void save_as_bmp(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to save:")) return;
  if (!may_write(msg, shell, msg.filename)) return;
  const SaveResult saved = names_png(msg.filename) ? shell.Canvas->SavePNGFile(msg.filename)
                                                   : shell.Canvas->SaveBMPFile(msg.filename);
  after_save(msg, shell, saved);
}

void save_as_rib(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to save:")) return;
  if (!may_write(msg, shell, msg.filename)) return;
  after_save(msg, shell, save_canvas_as_rib(msg, shell, msg.filename));
}

// An icon is saved as a plain picture, the format the tool panels read; any
// other canvas keeps its editable objects.
SaveResult save_canvas_as_rib(const Message& msg, const ShellWidgets& shell, const char* name) {
  if (msg.mode == ICON_DESIGN) return shell.Canvas->SavePictureFile(name);
  return shell.Canvas->SaveCanvasFile(name);
}

void quit_program(Message& msg, ShellWidgets& shell) {
  // The quit question at the end of the turn asks before anything is lost.
  msg.keys = key::kEscape;
}

void draw_icon(Message& msg, ShellWidgets& shell) {
  forget_selection(msg);
  start_new_picture(shell);
  shell.Canvas->ChangeColor(0);
  shell.Canvas->Draw(nullptr);
  platform::remove_scratch_files();
  constexpr layout::Box c = layout::kIconCanvas;
  shell.Canvas =
      std::make_unique<CANVAS>(c.top, c.left, c.right, c.bottom, layout::kIconCanvasColour);
  shell.Canvas->Draw(nullptr);
  msg.mode = ICON_DESIGN;
  fit_view_to_canvas(shell);
}

void change_mode(Message& msg, ShellWidgets& shell) {
  forget_selection(msg);
  if (msg.mode == ICON_DESIGN) {
    // Leaving icon design: back to the mode whose panels are on the screen,
    // with a full-size canvas in place of the icon.
    msg.mode = shell.LineBox != nullptr ? PAINT : DRAFT;
    start_new_picture(shell);
    platform::remove_scratch_files();
    make_working_canvas(shell, true);
    fit_view_to_canvas(shell);
    return;
  }
  fit_view_to_canvas(shell);
  if (msg.mode == DRAFT) {
    msg.mode = PAINT;
    erase_panel(shell.ToolBox);
    build_paint_panels(shell);
  } else {
    msg.mode = DRAFT;
    erase_panel(shell.LineBox);
    erase_panel(shell.ToolBox);
    build_draft_panels(shell);
  }
  // A new panel starts with its first tool in force and marked, so a drag
  // right after the switch draws.
  const TOOL first = msg.mode == PAINT ? paintboxtools[0] : draftboxtools[0];
  shell.ToolBox->ShowTool(first);
  msg.DrawingTool = first;
}

const MenuCommandEntry menu_commands[] = {
    {1, "New Canvas", new_canvas},   {2, "Load BMP", load_bmp},
    {3, "Load RIB", load_rib},       {4, "Save as BMP", save_as_bmp},
    {5, "Save as RIB", save_as_rib}, {6, "Quit Program", quit_program},
    {7, "Draw Icon", draw_icon},     {8, "Change Mode", change_mode},
};
const std::size_t num_of_menu_commands = sizeof menu_commands / sizeof menu_commands[0];

bool is_menu_command(int index) {
  for (const MenuCommandEntry& entry : menu_commands)
    if (entry.index == index) return true;
  return false;
}

void run_menu_command(Message& msg, ShellWidgets& shell) {
  for (const MenuCommandEntry& entry : menu_commands) {
    if (entry.index == msg.MenuSelect) {
      // The outline looks the same after every command, wherever the
      // command left the canvas.
      const CanvasRim rim = canvas_rim(msg, shell);
      entry.run(msg, shell);
      renew_canvas_rim(rim, msg, shell);
      return;
    }
  }
}
