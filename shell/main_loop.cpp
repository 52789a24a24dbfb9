// The main program: checks the icon files, enters graphics mode, shows the
// start-up picture, builds the working screen and runs the event loop until the
// user confirms that the program is to quit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "message/message.h"
#include "message/mouse.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/datadir.h"
#include "platform/dirsearch.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/picture_export.h"
#include "platform/scratchfiles.h"
#include "platform/signals.h"
#include "platform/view.h"
#include "shell/colour_picker.h"
#include "shell/commands.h"
#include "shell/datafiles.h"
#include "shell/history.h"
#include "shell/layout.h"
#include "shell/msgtest.h"
#include "shell/recovery.h"
#include "shell/shortcuts.h"
#include "shell/tables.h"
#include "widgets/frames1.h"

namespace {

// Ends the program at the first name of the table that is not there.
void check_table(const char* const* names, int count) {
  const char* const* table = icon_files(names, count);
  for (int i = 0; i < count; ++i) {
    ffblk found;
    if (findfirst(table[i], &found, 0) != 0) {
      con_printf("error finding file %s\n", table[i]);
      std::exit(1);
    }
  }
}

// Asks "Really Quit?"; an OK sets the quit flag, so the next poll ends the loop.
void ask_to_quit(Message& msg, ShellWidgets& shell) {
  shell.Dialog = new dialogbox("Really Quit?", 0);
  shell.Dialog->Draw(nullptr);
  shell.Dialog->MessageHandler(msg);
  delete shell.Dialog;
  shell.Dialog = nullptr;
  if (msg.answer.confirmed)
    msg.quit = 1;
  else
    msg.keys = 0;
}

ScreenBox box_of(const Frame& f) { return {f.frLeft, f.frTop, f.frRight, f.frBottom}; }
// The inside of a colour pot; its rim is the mark of the chosen colour.
ScreenBox inside(const Frame& f) {
  return {f.frLeft + 1, f.frTop + 1, f.frRight - 1, f.frBottom - 1};
}

// A picture's own colours show on the canvas, every pixel of which is the
// picture's, and in the colour pots: the menu, the panels, the status line,
// the prompts and the pots' rims keep the usual colours, so the working
// screen stays readable whatever the picture brings.
void show_picture_colours(const ShellWidgets& shell) {
  std::vector<ScreenBox> areas{box_of(*shell.Canvas)};
  const PALETTE& palette = *shell.Palette;
  for (int i = 0; i < palette.counter; ++i) areas.push_back(inside(*palette.mybuttons[i]));
  set_picture_areas(areas.data(), static_cast<int>(areas.size()));
}

// One turn for the menu, the commands, the panels, the palette and the
// canvas, each only while the pointer is strictly inside it.
void dispatch(Message& msg, ShellWidgets& shell, MENU& Menu, History& history) {
  // First, so that the tool in force below is read from the panels as an undo
  // left them.
  take_shortcut(msg, shell, history);
  const bool in_menu = Menu.U(msg.mouseH, msg.mouseV);
  if (in_menu) {
    // No tool while the pointer is over the menu, so an open list lying over
    // the canvas never draws on it; the marks stay, and once the pointer is
    // elsewhere the marked icon's tool is in force again.
    msg.DrawingTool = NO_TOOL;
    Menu.MENU::MessageHandler(msg);
  } else {
    if (Menu.Pressed()) Menu.MENU::Close();
    msg.DrawingTool = static_cast<short>(shell.ToolBox->MarkedTool());
  }
  command_turn(history, msg, shell);
  msg.MenuSelect = NO_MENU_ENTRY;
  if (shell.ToolBox->U(msg.mouseH, msg.mouseV)) shell.ToolBox->MessageHandler(msg);
  if (shell.LineBox != nullptr && shell.LineBox->U(msg.mouseH, msg.mouseV))
    shell.LineBox->MessageHandler(msg);
  // "more" stops at the largest brush that fits the canvas.
  if (msg.Thickness > shell.Canvas->LargestBrush())
    msg.Thickness = static_cast<signed char>(shell.Canvas->LargestBrush());
  // Before the marks are brought up to date, so the palette marks a colour
  // taken from the canvas in this same turn.
  take_colour_under_pointer(msg, shell);
  // A line option chooses freehand: the tool panel marks it.
  if (!in_menu) show_choices(msg, shell);
  if (shell.Palette->U(msg.mouseH, msg.mouseV)) shell.Palette->PALETTE::MessageHandler(msg);
  // The canvas of this moment: a command above may have replaced it.
  if (shell.Canvas->U(msg.mouseH, msg.mouseV)) canvas_turn(history, msg, shell);
}

// A file the host handed over opens as one step, as the FILE named on the
// command line does; the host hears whether it could be read.
void open_handed_over_file(History& history, Message& msg, ShellWidgets& shell) {
  const std::optional<std::string> path = platform::host::take_open_request();
  if (!path) return;
  bool opened = false;
  as_one_step(history, msg, shell, [&] { opened = open_file(msg, shell, path->c_str()); });
  platform::host::report_opened(*path, opened);
}

// The move tool's handles belong to the screen, not to the picture: a save
// the host asks for between two turns, while they are shown, takes them off
// for its length.
template <class Save>
int without_handles(CANVAS& canvas, Save save) {
  const bool shown = canvas.HideHandles();
  const int result = save();
  if (shown) canvas.RedrawHandles();
  return result;
}

// What the host may ask of the working screen: whether work is unsaved, a
// copy of it (written as a quit with unsaved work writes it), the canvas.
platform::host::Work work_for_host(History& history, Message& msg, ShellWidgets& shell) {
  return {
      [&history] { return history.unsaved() || history.open(); },
      [&msg, &shell](const char* path) {
        return without_handles(*shell.Canvas,
                               [&] { return save_canvas_as_rib(msg, shell, path).saved(); });
      },
      [&shell](int box[4]) {
        box[0] = shell.Canvas->frLeft;
        box[1] = shell.Canvas->frTop;
        box[2] = shell.Canvas->frRight;
        box[3] = shell.Canvas->frBottom;
      },
      [](int code) {
        return std::any_of(shortcuts, shortcuts + num_of_shortcuts,
                           [code](const Shortcut& s) { return s.key == code; });
      },
  };
}

void findstuff() {
  con_printf("Locating Icon files...\n");
  check_table(paintboxitems, num_of_paintbox_items);
  check_table(LineOptions, num_of_lineoptions);
  check_table(draftboxitems, num_of_draftboxitems);
}

void init() {
  int graphdriver = DETECT;
  int graphmode = 0;
  initgraph(&graphdriver, &graphmode, "");
  int errorcode = graphresult();
  if (errorcode != grOk) {
    con_printf("Graphics error: %s\n", grapherrormsg(errorcode));
    con_printf("Press any key to halt:");
    std::fflush(stdout);
    getch();
    std::exit(1);
  }
}

// The program whose canvas the page's "Save as PNG" writes.
ShellWidgets* running_program = nullptr;

int picture_as_png(const char* path, int scale) {
  CANVAS* canvas = running_program != nullptr ? running_program->Canvas.get() : nullptr;
  if (canvas == nullptr) return 0;
  return without_handles(*canvas, [&] { return canvas->Frame::SaveAsPNG(path, scale); });
}

}  // namespace

int ribpaint_main(const std::string& file_to_open) {
  Message msg;
  // The canvas and the panels, for the whole run; the commands replace them.
  ShellWidgets shell;
  platform::install_termination_handlers();
  // SIGTERM and SIGHUP end the loop in order, so unsaved work is kept first.
  platform::set_deferred_termination(true);
  set_data_folder(platform::find_data_folder());
  findstuff();
  init();
  // The browser page's "Save as PNG": the canvas as Save as BMP writes a PNG.
  running_program = &shell;
  platform::set_picture_png_writer(picture_as_png);

  // The start-up picture takes the size stored in its file; an unreadable file
  // leaves the screen empty, and the program goes on.
  constexpr layout::Box start = layout::kStartupCanvas;
  shell.Canvas = std::make_unique<CANVAS>(start.top, start.left, start.right, start.bottom,
                                          layout::kCanvasColour);
  shell.Canvas->ReadRIBFile(startup_picture().c_str());
  mouse_cursor_on();
  // A termination signal ends the wait too, so the program can end in order;
  // so does a file handed over by the host, which the working screen opens.
  do {
    if (!msg.GetMessage()) break;
  } while (msg.mouseButton == 0 && msg.keys == 1 && !platform::host::open_requested());

  // The working screen is built with the pointer hidden.
  mouse_cursor_off();
  make_working_canvas(shell, true);
  // The working area zooms: where the canvas and any picture loaded into it
  // lie, which no widget covers. Everything around it stays at 1x.
  constexpr layout::Box area = layout::kPictureArea;
  platform::set_view_area(area.left, area.top, area.right, area.bottom);
  constexpr layout::Box pal = layout::kPalette;
  PALETTE Palette(pal.top, pal.left, pal.right, pal.bottom, layout::kPaletteColour);
  MENU Menu(layout::kMenuTop, layout::kMenuLeft, menuitems, num_of_menu_items, layout::kMenuColour);
  Menu.MENU::Draw(nullptr);
  shell.Palette = &Palette;
  build_paint_panels(shell);
  show_choices(msg, shell);
  show_picture_colours(shell);
  mouse_cursor_on();
  History history;
  history.start(shell);
  if (platform::recover_requested()) load_recovered_work(history, msg, shell);
  if (!file_to_open.empty())
    as_one_step(history, msg, shell, [&] { open_file(msg, shell, file_to_open.c_str()); });
  show_picture_colours(shell);
  platform::host::set_work(work_for_host(history, msg, shell));

  while (msg.GetMessage()) {
    // The move tool's handles are on the screen only between turns: nothing
    // of the turn (a step of the history, a prompt, a save) sees them.
    shell.Canvas->HideHandles();
    msg.ShowMessage();
    // From a press on the canvas until the release every message is the
    // canvas's, wherever the pointer is; nothing else acts meanwhile.
    if (shell.Canvas->Pressed()) {
      take_shortcut_while_pressed(msg, shell, history);
      canvas_turn(history, msg, shell);
    } else {
      open_handed_over_file(history, msg, shell);
      dispatch(msg, shell, Menu, history);
    }
    if (!shell.Canvas->Pressed()) tell_lost_steps(history, msg);
    if (msg.keys == key::kEscape) ask_to_quit(msg, shell);
    shell.Canvas->ShowHandles(msg);
    // A command or an undo may have given the canvas another size.
    show_picture_colours(shell);
  }
  shell.Canvas->HideHandles();

  platform::host::set_work({});
  keep_unsaved_work(history, msg, shell);
  platform::set_picture_png_writer(nullptr);
  running_program = nullptr;
  // The canvas and the panels go with `shell` when the run ends, so that it
  // leaves nothing behind for a leak checker and ribpaint_main can run again
  // in the same process.
  shell.Palette = nullptr;
  closegraph();
  // Only the scratch images this run made go; any other *.und file is the user's.
  platform::remove_scratch_files();
  return 0;
}
