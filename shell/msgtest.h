// The main program: start-up checks, the working screen, the event loop and
// shutdown. ribpaint_main() is what main() runs once the platform is configured.
#pragma once
#include <string>

class CANVAS;
extern CANVAS* MainFrame;

extern const char* const menuitems[];
extern const char* const paintboxitems[];
extern const char* const LineOptions[];
extern const char* const draftboxitems[];
extern const short num_of_menu_items;
extern const short num_of_paintbox_items;
extern const short num_of_lineoptions;
extern const short num_of_draftboxitems;

void findstuff();
void init();
void remove_scratch();
// Runs the program; a non-empty `file_to_open` is loaded into the working
// canvas once it is shown, as the File menu would load it.
int ribpaint_main(const std::string& file_to_open = "");
