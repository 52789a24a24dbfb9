// Internal to the platform: the picture areas and covers that set_picture_areas
// and cover_picture_areas keep (graphics.h), and the usual colours.
#pragma once
#include "platform/screen.h"

namespace platform {

// The usual colour of index i (0..15): the registers' colours at start.
Rgb usual_rgb(int index);
// No picture areas and no covers: the registers show everywhere.
void reset_colour_areas();

}  // namespace platform
