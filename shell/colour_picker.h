// The colour picker: a middle press on the canvas, or a left press with Alt
// (which the platform reports as the middle button), takes the colour of the
// screen pixel under the pointer as the drawing colour, at any zoom and in
// every mode. It draws nothing and is no step of the undo history; the
// palette marks the colour as for a click on its pot.
#pragma once
#include "message/message.h"
#include "shell/commands.h"

// Acts at the first poll of a middle press over the canvas.
void take_colour_under_pointer(Message& msg, const ShellWidgets& shell);
