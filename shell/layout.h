// The working screen: its layout (widgets/screen_layout.h) and the functions
// that build the panels of each mode.
#pragma once
#include "widgets/screen_layout.h"

class Message;
struct ShellWidgets;

// Build the panels of a mode where none are: paint mode has the paint tools
// and the line options, draft mode only the draft tools.
void build_paint_panels(ShellWidgets& shell);
void build_draft_panels(ShellWidgets& shell);

// The panels and the palette mark what is in force: the tool panel the tool,
// the line options the thickness, the palette the colour, whoever chose them.
void show_choices(const Message& msg, ShellWidgets& shell);
