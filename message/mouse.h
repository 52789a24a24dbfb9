// Mouse driver wrappers over the interrupt 0x33 service.
#pragma once

int mouse_status(short* buttons);  // reset; stores and returns the button count
void mouse_cursor_on();
void mouse_cursor_off();
void read_mouse(short* col, short* row, short* button);
