// The captions of the menu and the icon files of the three panels. The index of
// an entry is the value its widget reports, so the order is fixed.
#pragma once
#include "message/message.h"

extern const char* const menuitems[];
extern const short num_of_menu_items;

// One icon slot of a tool panel: the icon's file and the tool it chooses.
// Each mode's panel is a table of these in tables.cpp; the panel widget takes
// it split in two, the icon files and the slot -> tool table.
struct PanelSlot {
  const char* icon;
  TOOL tool;
};

extern const char* const* const paintboxitems;
extern const char* const* const draftboxitems;
extern const TOOL* const paintboxtools;
extern const TOOL* const draftboxtools;
extern const short num_of_paintbox_items;
extern const short num_of_draftboxitems;

extern const char* const LineOptions[];
extern const short num_of_lineoptions;
