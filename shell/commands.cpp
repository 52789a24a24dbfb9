#include "shell/commands.h"

#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "shell/msgtest.h"
#include "widgets/frames1.h"

namespace {

// A prompt's answer is "no" when the user cancelled it.
bool refused(const Message& msg) { return std::strcmp(msg.filename, "no") == 0; }

// Asks for a file name; the answer is left in msg.filename. No file has an
// empty name, so confirming the prompt without typing one is a cancel.
void file_prompt(Message& msg, ShellWidgets& shell, const char* text) {
  shell.Dialog = new dialogbox(text, 14);
  shell.Dialog->Draw(nullptr);
  shell.Dialog->MessageHandler(msg);
  delete shell.Dialog;
  shell.Dialog = nullptr;
  if (msg.filename[0] == '\0') std::strcpy(msg.filename, "no");
}

// Tells the user that msg.filename could not be read. The notice is a prompt
// like any other, so its answer replaces msg.filename.
void read_error_notice(Message& msg, const char* name) {
  char inform_user[kNoticeSize];
  compose_read_error(inform_user, name);
  dialogbox Tbox(inform_user, 0);
  Tbox.dialogbox::Draw(nullptr);
  Tbox.dialogbox::MessageHandler(msg);
}

// The canvas holds at most 32,767 objects; a file that would pass that is not
// loaded at all rather than loaded in part.
void too_many_objects_notice(Message& msg, const char* name) {
  char inform_user[kNoticeSize];
  std::snprintf(inform_user, sizeof inform_user, "Too many objects to load %.29s", name);
  dialogbox Tbox(inform_user, 0);
  Tbox.dialogbox::Draw(nullptr);
  Tbox.dialogbox::MessageHandler(msg);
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

void destroy_canvas() {
  delete MainFrame;
  MainFrame = nullptr;
}

// A selection names an object of the canvas as it was; once the canvas, its
// objects or the mode change it names nothing.
void forget_selection(Message& msg) { msg.SelectedObject = -1; }

}  // namespace

void compose_read_error(char (&inform_user)[kNoticeSize], const char* name) {
  std::snprintf(inform_user, sizeof inform_user, "Can't read picture %.29s from file", name);
}

void make_working_canvas(bool outline) {
  MainFrame = new CANVAS(49, 118, getmaxx() - 19, getmaxy() - 49, 15);
  MainFrame->Draw(nullptr);
  if (outline) MainFrame->Outline(1, 0, nullptr);
}

void new_canvas(Message& msg, ShellWidgets& shell) {
  // The old canvas is not erased: the new one covers it, and in icon design the
  // black square of the old one stays where it was.
  forget_selection(msg);
  destroy_canvas();
  remove_scratch();
  make_working_canvas(false);
}

void load_bmp(Message& msg, ShellWidgets& shell) {
  file_prompt(msg, shell, "Enter file to load:");
  if (refused(msg)) return;
  if (MainFrame->Frame::ReadBMPFile(msg.filename) == 0) read_error_notice(msg, msg.filename);
}

void load_rib(Message& msg, ShellWidgets& shell) {
  file_prompt(msg, shell, "Enter file to load:");
  if (refused(msg)) return;
  load_rib_file(msg, msg.filename);
}

void load_rib_file(Message& msg, const char* path) {
  forget_selection(msg);
  switch (MainFrame->LoadRIB(path)) {
    case LoadResult::Loaded:
      return;
    case LoadResult::Unreadable:
      read_error_notice(msg, path);
      return;
    case LoadResult::TooManyObjects:
      too_many_objects_notice(msg, path);
      return;
  }
}

void save_as_bmp(Message& msg, ShellWidgets& shell) {
  file_prompt(msg, shell, "Enter file to save:");
  if (refused(msg)) return;
  (void)MainFrame->Frame::SaveAsBMP(msg.filename);
}

void save_as_rib(Message& msg, ShellWidgets& shell) {
  file_prompt(msg, shell, "Enter file to save:");
  if (refused(msg)) return;
  // An icon is saved as a plain picture, the format the tool panels read;
  // any other canvas keeps its editable objects.
  if (msg.mode == ICON_DESIGN)
    MainFrame->Frame::SaveAsRIBFile(msg.filename);
  else
    MainFrame->SaveAsRIBFile(msg.filename);
}

void quit_program(Message& msg, ShellWidgets& shell) {
  // The quit question at the end of the turn asks before anything is lost.
  msg.keys = key::kEscape;
}

void draw_icon(Message& msg, ShellWidgets& shell) {
  forget_selection(msg);
  MainFrame->ChangeColor(0);
  MainFrame->Draw(nullptr);
  destroy_canvas();
  remove_scratch();
  MainFrame = new CANVAS(90, 220, 250, 120, 3);
  MainFrame->Draw(nullptr);
  msg.mode = ICON_DESIGN;
}

void change_mode(Message& msg, ShellWidgets& shell) {
  forget_selection(msg);
  if (msg.mode == ICON_DESIGN) {
    // Leaving icon design: back to the mode whose panels are on the screen,
    // with a full-size canvas in place of the icon.
    msg.mode = shell.LineBox != nullptr ? PAINT : DRAFT;
    destroy_canvas();
    remove_scratch();
    make_working_canvas(true);
    return;
  }
  if (msg.mode == DRAFT) {
    msg.mode = PAINT;
    erase_panel(shell.ToolBox);
    shell.ToolBox = new TOOLBOX(180, 2, paintboxitems, num_of_paintbox_items, 1);
    shell.LineBox = new LINEOPTSBOX(360, 2, LineOptions, num_of_lineoptions, 12);
  } else {
    msg.mode = DRAFT;
    erase_panel(shell.LineBox);
    erase_panel(shell.ToolBox);
    shell.ToolBox = new TOOLBOX(180, 2, draftboxitems, num_of_draftboxitems, 1);
  }
}

const MenuCommandEntry menu_commands[] = {
    {1, "New Canvas", new_canvas},   {2, "Load BMP", load_bmp},
    {3, "Load RIB", load_rib},       {4, "Save as BMP", save_as_bmp},
    {5, "Save as RIB", save_as_rib}, {6, "Quit Program", quit_program},
    {7, "Draw Icon", draw_icon},     {8, "Change Mode", change_mode},
};
const std::size_t num_of_menu_commands = sizeof menu_commands / sizeof menu_commands[0];

void run_menu_command(Message& msg, ShellWidgets& shell) {
  for (const MenuCommandEntry& entry : menu_commands) {
    if (entry.index == msg.MenuSelect) {
      entry.run(msg, shell);
      return;
    }
  }
}
