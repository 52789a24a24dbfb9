#include "shell/tables.h"

#include <iterator>

#include "message/message.h"

const char* const menuitems[] = {
    "File",        "New Canvas",   "Load BMP",  "Load RIB",    "Save as BMP",
    "Save as RIB", "Quit Program", "Draw Icon", "Change Mode",
};

const char* const paintboxitems[] = {
    "newicons/freehand.rib", "newicons/lines.rib", "newicons/rects.rib", "newicons/bars.rib",
    "newicons/elips.rib",    "newicons/discs.rib", "newicons/text.rib",  "newicons/copy.rib",
    "newicons/objbrush.rib", "newicons/fill.rib",
};

const char* const LineOptions[] = {
    "newicons/thin.rib",
    "newicons/thick.rib",
    "newicons/charcoal.rib",
    "newicons/more.rib",
};

const char* const draftboxitems[] = {
    "newicons/delete.rib", "newicons/lines.rib",    "newicons/rects.rib",   "newicons/bars.rib",
    "newicons/elips.rib",  "newicons/discs.rib",    "newicons/text.rib",    "newicons/copy.rib",
    "newicons/move.rib",   "newicons/clswitch.rib", "newicons/upstack.rib", "newicons/dwnstack.rib",
};

const short num_of_menu_items = sizeof menuitems / sizeof menuitems[0];
const short num_of_paintbox_items = sizeof paintboxitems / sizeof paintboxitems[0];
const short num_of_lineoptions = sizeof LineOptions / sizeof LineOptions[0];
const short num_of_draftboxitems = sizeof draftboxitems / sizeof draftboxitems[0];

// The draft panel is the longest: one icon for every tool number the canvas
// knows. Its tool table is sized by the same constant.
static_assert(std::size(draftboxitems) == NUM_OF_TOOLS, "one draft icon per tool number");
static_assert(std::size(paintboxitems) <= NUM_OF_TOOLS, "no paint icon without a tool number");
