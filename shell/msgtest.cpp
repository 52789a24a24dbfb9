// The main program: checks the icon files, enters graphics mode, shows the
// start-up picture, builds the working screen and runs the event loop until the
// user confirms that the program is to quit.
#include "shell/msgtest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "canvas/canvas.h"
#include "platform/console.h"
#include "platform/dirsearch.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scratchfiles.h"
#include "platform/signals.h"
#include "shell/commands.h"
#include "shell/message.h"
#include "shell/mouse.h"
#include "widgets/frames1.h"

CANVAS* MainFrame = nullptr;

namespace {

// Ends the program at the first name of the table that is not there.
void check_table(const char* const* table, int count) {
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
  if (std::strcmp(msg.filename, "no") != 0)
    msg.quit = 1;
  else
    msg.keys = 0;
}

}  // namespace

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

// Only the scratch images this run made go; any other *.und file is the
// user's.
void remove_scratch() { platform::remove_scratch_files(); }

int ribpaint_main() {
  Message msg;
  platform::install_termination_handlers();
  findstuff();
  init();

  // The start-up picture takes the size stored in its file; an unreadable file
  // leaves the screen empty, and the program goes on.
  MainFrame = new CANVAS(100, 150, 160, 230, 15);
  MainFrame->ReadRIBFile("pellimor.rib");
  mouse_cursor_on();
  do {
    msg.GetMessage();
  } while (msg.mouseButton == 0 && msg.keys == 1);
  delete MainFrame;
  MainFrame = nullptr;

  // The working screen is built with the pointer hidden.
  mouse_cursor_off();
  const int W = getmaxx();
  const int H = getmaxy();
  make_working_canvas(true);
  PALETTE Palette(H - 47, 49, W - 19, H - 9, 3);
  MENU Menu(50, 2, menuitems, num_of_menu_items, 3);
  Menu.MENU::Draw(nullptr);
  ShellWidgets shell;
  shell.ToolBox = new TOOLBOX(180, 2, paintboxitems, num_of_paintbox_items, 1);
  shell.LineBox = new LINEOPTSBOX(360, 2, LineOptions, num_of_lineoptions, 12);
  mouse_cursor_on();

  while (msg.GetMessage()) {
    msg.ShowMessage();
    if (Menu.U(msg.mouseH, msg.mouseV)) {
      // No tool while the pointer is over the menu, so an open list lying over
      // the canvas never draws on it.
      msg.DrawingTool = 99;
      Menu.MENU::MessageHandler(msg);
    } else if (Menu.Pressed()) {
      Menu.MENU::Close();
    }
    run_menu_command(msg, shell);
    msg.MenuSelect = 99;
    if (shell.ToolBox->U(msg.mouseH, msg.mouseV)) shell.ToolBox->MessageHandler(msg);
    if (shell.LineBox != nullptr && shell.LineBox->U(msg.mouseH, msg.mouseV))
      shell.LineBox->MessageHandler(msg);
    if (Palette.U(msg.mouseH, msg.mouseV)) Palette.PALETTE::MessageHandler(msg);
    // The canvas of this moment: a command above may have replaced it.
    if (MainFrame->U(msg.mouseH, msg.mouseV)) MainFrame->MessageHandler(msg);
    if (msg.keys == key::kEscape) ask_to_quit(msg, shell);
  }

  delete shell.LineBox;
  shell.LineBox = nullptr;
  delete shell.ToolBox;
  shell.ToolBox = nullptr;
  // Freed so that a run leaves nothing behind for a leak checker, and so that
  // ribpaint_main can run again in the same process.
  delete MainFrame;
  MainFrame = nullptr;
  closegraph();
  remove_scratch();
  return 0;
}
