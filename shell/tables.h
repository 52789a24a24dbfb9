// The captions of the menu and the icon files of the three panels. The index of
// an entry is the value its widget reports, so the order is fixed.
#pragma once

extern const char* const menuitems[];
extern const char* const paintboxitems[];
extern const char* const LineOptions[];
extern const char* const draftboxitems[];
extern const short num_of_menu_items;
extern const short num_of_paintbox_items;
extern const short num_of_lineoptions;
extern const short num_of_draftboxitems;
