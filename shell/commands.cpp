#include "shell/commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "canvas/canvas.h"
#include "canvas/file_kind.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scratchfiles.h"
#include "shell/layout.h"
#include "widgets/frames1.h"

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

// A question with OK and CANCEL; true for OK.
bool ask(Message& msg, const char* text) {
  dialogbox box(text, 0);
  box.Draw(nullptr);
  box.MessageHandler(msg);
  return msg.answer.confirmed;
}

// A notice informs; what it is answered with changes nothing.
void notice(Message& msg, const char* text) { ask(msg, text); }

// A save over a file that exists asks first, unless that file is the one
// this picture came from or went to last: saving there again is the usual
// way of keeping one's work.
bool may_write(Message& msg, const ShellWidgets& shell, const char* name) {
  if (shell.picture_file == name) return true;
  FILE* existing = std::fopen(name, "rb");
  if (existing == nullptr) return true;
  std::fclose(existing);
  const std::string question = "Replace " + status_file_name(name) + "?";
  return ask(msg, question.c_str());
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

// Tells the user that the file `name` could not be read.
void read_error_notice(Message& msg, const char* name) {
  char inform_user[kNoticeSize];
  compose_read_error(inform_user, name);
  notice(msg, inform_user);
}

// The canvas holds at most 32,767 objects; a file that would pass that is not
// loaded at all rather than loaded in part.
void too_many_objects_notice(Message& msg, const char* name) {
  char inform_user[kNoticeSize];
  std::snprintf(inform_user, sizeof inform_user, "Too many objects to load %.29s", name);
  notice(msg, inform_user);
}

// The writers print their failure on the console as well. Started at the
// status line, that print is replaced by the next status line instead of
// staying on the screen in pieces; the notice shows the failure whole.
void before_save() { gotoxy(kStatusColumn, kStatusRow); }

// A successful save makes the file the picture's; a failed one says so.
void after_save(Message& msg, ShellWidgets& shell, int saved) {
  if (saved == 0) {
    shell.matches_file = false;
    notice(msg, "Unable to save picture to file");
    return;
  }
  picture_is(shell, msg.filename);
}

// Paints a panel's rectangle black and deletes it.
template <class Panel>
void erase_panel(Panel*& panel) {
  if (panel == nullptr) return;
  panel->ChangeColor(0);
  panel->Frame::Draw(nullptr);
  delete panel;
  panel = nullptr;
}

void destroy_canvas(ShellWidgets& shell) {
  delete shell.Canvas;
  shell.Canvas = nullptr;
}

// A selection names an object of the canvas as it was; once the canvas, its
// objects or the mode change it names nothing.
void forget_selection(Message& msg) { msg.SelectedObject = -1; }

}  // namespace

void compose_read_error(char (&inform_user)[kNoticeSize], const char* name) {
  std::snprintf(inform_user, sizeof inform_user, "Can't read picture %.29s from file", name);
}

void make_working_canvas(ShellWidgets& shell, bool outline) {
  constexpr layout::Box c = layout::kCanvas;
  shell.Canvas = new CANVAS(c.top, c.left, c.right, c.bottom, layout::kCanvasColour);
  shell.Canvas->Draw(nullptr);
  if (outline) shell.Canvas->Outline(layout::kCanvasRim, 0, nullptr);
}

void build_panels(ShellWidgets& shell, bool paint) {
  delete shell.LineBox;
  shell.LineBox = nullptr;
  delete shell.ToolBox;
  shell.ToolBox = nullptr;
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
  destroy_canvas(shell);
  platform::remove_scratch_files();
  make_working_canvas(shell, false);
}

void load_bmp(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to load:")) return;
  if (load_bmp_file(msg, shell, msg.filename)) picture_is(shell, msg.filename);
}

// Both loads name the file in their notices as the status line shows it: the
// answer to the prompt, or the shown name of a file opened on the command line.
bool load_bmp_file(Message& msg, ShellWidgets& shell, const char* path) {
  if (shell.Canvas->Frame::ReadBMPFile(path) != 0) return true;
  read_error_notice(msg, msg.filename);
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
  switch (shell.Canvas->LoadRIB(path)) {
    case LoadResult::Loaded:
      return true;
    case LoadResult::Unreadable:
      read_error_notice(msg, msg.filename);
      return false;
    case LoadResult::TooManyObjects:
      too_many_objects_notice(msg, msg.filename);
      return false;
  }
  return false;
}

void open_file(Message& msg, ShellWidgets& shell, const char* path) {
  std::snprintf(msg.filename, sizeof msg.filename, "%s", path);
  bool loaded = false;
  switch (picture_file_kind(path)) {
    case PictureFileKind::kBmp:
      loaded = load_bmp_file(msg, shell, path);
      break;
    case PictureFileKind::kRibCanvas:
    case PictureFileKind::kRibPicture:
      loaded = load_rib_file(msg, shell, path);
      break;
    default:
      read_error_notice(msg, msg.filename);
  }
  if (loaded) picture_is(shell, path);
}

void save_as_bmp(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to save:")) return;
  if (!may_write(msg, shell, msg.filename)) return;
  before_save();
  after_save(msg, shell, shell.Canvas->Frame::SaveAsBMP(msg.filename));
}

void save_as_rib(Message& msg, ShellWidgets& shell) {
  if (!file_prompt(msg, shell, "Enter file to save:")) return;
  if (!may_write(msg, shell, msg.filename)) return;
  before_save();
  after_save(msg, shell, save_canvas_as_rib(msg, shell, msg.filename));
}

// An icon is saved as a plain picture, the format the tool panels read; any
// other canvas keeps its editable objects.
int save_canvas_as_rib(const Message& msg, const ShellWidgets& shell, const char* name) {
  if (msg.mode == ICON_DESIGN) return shell.Canvas->Frame::SaveAsRIBFile(name);
  return shell.Canvas->SaveAsRIBFile(name);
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
  destroy_canvas(shell);
  platform::remove_scratch_files();
  constexpr layout::Box c = layout::kIconCanvas;
  shell.Canvas = new CANVAS(c.top, c.left, c.right, c.bottom, layout::kIconCanvasColour);
  shell.Canvas->Draw(nullptr);
  msg.mode = ICON_DESIGN;
}

void change_mode(Message& msg, ShellWidgets& shell) {
  forget_selection(msg);
  if (msg.mode == ICON_DESIGN) {
    // Leaving icon design: back to the mode whose panels are on the screen,
    // with a full-size canvas in place of the icon.
    msg.mode = shell.LineBox != nullptr ? PAINT : DRAFT;
    start_new_picture(shell);
    destroy_canvas(shell);
    platform::remove_scratch_files();
    make_working_canvas(shell, true);
    return;
  }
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
      entry.run(msg, shell);
      return;
    }
  }
}
