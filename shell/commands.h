// The commands of the File menu. The menu only reports the index of the chosen
// entry in Message::MenuSelect; the main loop hands that index to
// run_menu_command() in the same turn, before the panels, the palette and the
// canvas see the poll.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "canvas/canvas.h"
#include "message/message.h"
#include "platform/savefile.h"
#include "widgets/frames1.h"

// The parts of the running program, held by the main loop: the canvas and the
// panels, which a command may replace, and the palette, which stays. The
// canvas and the panels are owned here alone: replacing one deletes the old.
struct ShellWidgets {
  std::unique_ptr<CANVAS> Canvas;  // the working canvas (at start, the start-up picture's)
  PALETTE* Palette = nullptr;      // the loop's own; null where nothing shows colours
  std::unique_ptr<TOOLBOX> ToolBox;
  std::unique_ptr<LINEOPTSBOX> LineBox;  // null while the mode is DRAFT
  dialogbox* Dialog = nullptr;           // the prompt being shown, if any
  // Set by a save or load that succeeded: the canvas is as a file holds it.
  bool matches_file = false;
  // The file this picture was last loaded from or saved to; empty for a
  // picture no file holds yet. Saving there again asks nothing.
  std::string picture_file;
};

// The cells of the file-name prompts' field; the name itself scrolls behind
// them up to kMaxFileName characters.
constexpr int kFileNameCells = 14;

using MenuCommand = void (*)(Message& msg, ShellWidgets& shell);

struct MenuCommandEntry {
  short index;  // the value the menu reports for the entry
  const char* name;
  MenuCommand run;
};

// One entry per menu index that carries a command (1 to 8).
extern const MenuCommandEntry menu_commands[];
extern const std::size_t num_of_menu_commands;

// Carries out the command of msg.MenuSelect; the title (0), NO_MENU_ENTRY and
// every other value do nothing. MenuSelect itself is left for the main loop to reset.
void run_menu_command(Message& msg, ShellWidgets& shell);
// True for a menu index that has a command.
bool is_menu_command(int index);

void new_canvas(Message& msg, ShellWidgets& shell);
void load_bmp(Message& msg, ShellWidgets& shell);
void load_rib(Message& msg, ShellWidgets& shell);
void save_as_bmp(Message& msg, ShellWidgets& shell);
void save_as_rib(Message& msg, ShellWidgets& shell);
void quit_program(Message& msg, ShellWidgets& shell);
void draw_icon(Message& msg, ShellWidgets& shell);
void change_mode(Message& msg, ShellWidgets& shell);

// Writes the canvas as Save as RIB does: a picture file in icon design, a
// canvas file otherwise.
SaveResult save_canvas_as_rib(const Message& msg, const ShellWidgets& shell, const char* name);

// A notice: OK alone, no field; what it is answered with changes nothing.
void show_notice(Message& msg, const char* text);

// The text of the read-error notice for `name`. The name is cut to 29
// characters, so the notice stays on the screen; it is never written past
// the end of the buffer.
constexpr std::size_t kNoticeSize = 29 + 29 + 1;
void compose_read_error(char (&inform_user)[kNoticeSize], const char* name);

// The loading halves of Load BMP and Load RIB: `path` into the canvas (for
// Load RIB a canvas file or a picture file), with the notice, naming
// msg.filename, when it cannot be loaded. True when it was loaded.
bool load_bmp_file(Message& msg, ShellWidgets& shell, const char* path);
bool load_rib_file(Message& msg, ShellWidgets& shell, const char* path);

// Opens a file named on the command line: a BMP file as Load BMP would load it,
// a RIB canvas or picture file as Load RIB would, told apart by content; any
// other file, or one that cannot be read, gets the read-error notice. `path`
// becomes the last file name, as if it had been typed into the prompt. True
// when the file was loaded.
bool open_file(Message& msg, ShellWidgets& shell, const char* path);

// The view shows the canvas at the largest level at which it fits, centred:
// the icon magnified, a full-size canvas at 1x.
void fit_view_to_canvas(const ShellWidgets& shell);

// Builds the full-size working canvas, draws it and, when asked, outlines it.
void make_working_canvas(ShellWidgets& shell, bool outline);

// The canvas's outline, one pixel around its box, shown in every mode but
// icon design.
struct CanvasRim {
  rect box;
  bool shown;
};
CanvasRim canvas_rim(const Message& msg, const ShellWidgets& shell);
void draw_canvas_rim(const rect& canvas);
// Draws the outline around the canvas as it is now, after a change that may
// have moved or replaced it; the outline it had before goes where the canvas
// does not cover it.
void renew_canvas_rim(const CanvasRim& before, const Message& msg, const ShellWidgets& shell);

// Replaces the panels of the left column, without erasing the old ones, by
// new ones that draw themselves: the paint tool panel and the line options,
// or the draft tool panel alone.
void build_panels(ShellWidgets& shell, bool paint);
