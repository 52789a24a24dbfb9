// Keyboard polling and text output of the console.
// Keys come as character codes; an extended key (arrows, Delete, F1...) comes
// as a 0 followed by its scan code, each read by its own getch().
// Text output goes to standard output outside graphics mode; in graphics mode it
// is drawn onto the screen as opaque 8 x 8 text cells at the console cursor, and
// every line that ends in a newline is also copied to standard output.
#pragma once

int kbhit();                // nonzero when a key code is waiting
int getch();                // next key code, without echo; in text mode reads the terminal
int shift_key_held();       // nonzero while Shift is held (graphics mode)
void gotoxy(int x, int y);  // 1-based text column and row
int con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
