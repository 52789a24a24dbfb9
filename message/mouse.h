// The pointer as the program sees it, over the platform's mouse service: the
// button count, showing and hiding the pointer, and where it is with which
// buttons down. Hides nest: each hide needs its own show before the pointer
// is seen again.
#pragma once

int mouse_status(short* buttons);  // reset; stores and returns the button count
void mouse_cursor_on();
void mouse_cursor_off();
void read_mouse(short* col, short* row, short* button);
