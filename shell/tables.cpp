/*
 * Holds the menu captions and the tool panels, and publishes them as plain pointers with counts.
 * Each panel is written once as rows of icon and tool, checked while compiling, then split into
 * two parallel arrays, so slot i of both comes from the same row.
 */
#include "shell/tables.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

constexpr PanelSlot kPaintPanel[] = {
    {"newicons/freehand.rib", TOOL_FREEHAND}, {"newicons/lines.rib", TOOL_LINES},
    {"newicons/rects.rib", TOOL_RECTS},       {"newicons/bars.rib", TOOL_BARS},
    {"newicons/elips.rib", TOOL_ELLIPSES},    {"newicons/discs.rib", TOOL_DISCS},
    {"newicons/text.rib", TOOL_TEXT},         {"newicons/copy.rib", TOOL_COPY},
    {"newicons/objbrush.rib", TOOL_OBJBRUSH}, {"newicons/fill.rib", TOOL_FILL},
};

// Slot numbers mean different tools in the two panels: slot 8 is TOOL_MOVE here but TOOL_OBJBRUSH
// in the paint panel, so a slot must be looked up in its own mode's table.
constexpr PanelSlot kDraftPanel[] = {
    {"newicons/delete.rib", TOOL_DELETE},  {"newicons/lines.rib", TOOL_LINES},
    {"newicons/rects.rib", TOOL_RECTS},    {"newicons/bars.rib", TOOL_BARS},
    {"newicons/elips.rib", TOOL_ELLIPSES}, {"newicons/discs.rib", TOOL_DISCS},
    {"newicons/text.rib", TOOL_TEXT},      {"newicons/copy.rib", TOOL_COPY},
    {"newicons/move.rib", TOOL_MOVE},      {"newicons/clswitch.rib", TOOL_RECOLOUR},
    {"newicons/upstack.rib", TOOL_RAISE},  {"newicons/dwnstack.rib", TOOL_LOWER},
};

// N is deduced from the table, so an added row lengthens the split arrays and the counts without
// further edits.
template <std::size_t N>
constexpr std::array<const char*, N> icons_of(const PanelSlot (&panel)[N]) {
  std::array<const char*, N> icons{};
  for (std::size_t i = 0; i < N; ++i) icons[i] = panel[i].icon;
  return icons;
}

template <std::size_t N>
constexpr std::array<TOOL, N> tools_of(const PanelSlot (&panel)[N]) {
  std::array<TOOL, N> tools{};
  for (std::size_t i = 0; i < N; ++i) tools[i] = panel[i].tool;
  return tools;
}

// A panel shows each tool at most once, and only tools the canvas knows.
template <std::size_t N>
constexpr bool each_tool_once(const PanelSlot (&panel)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (panel[i].tool < 0 || panel[i].tool >= NUM_OF_TOOLS) return false;
    // Comparing with earlier slots only is enough, as each pair is met once, when i reaches its
    // later slot.
    for (std::size_t j = 0; j < i; ++j)
      if (panel[j].tool == panel[i].tool) return false;
  }
  return true;
}
static_assert(each_tool_once(kPaintPanel), "a paint panel slot without a tool of its own");
static_assert(each_tool_once(kDraftPanel), "a draft panel slot without a tool of its own");

// These arrays last as long as the program, which keeps the pointers taken from them below valid.
constexpr auto kPaintIcons = icons_of(kPaintPanel);
constexpr auto kDraftIcons = icons_of(kDraftPanel);
constexpr auto kPaintTools = tools_of(kPaintPanel);
constexpr auto kDraftTools = tools_of(kDraftPanel);

}  // namespace

// The shortcut table stores these positions as bare numbers, so moving or inserting a caption
// means changing them there as well.
const char* const menuitems[] = {
    "File",        "New Canvas",   "Load BMP",  "Load RIB",    "Save as BMP",
    "Save as RIB", "Quit Program", "Draw Icon", "Change Mode",
};
const short num_of_menu_items = std::size(menuitems);

const char* const* const paintboxitems = kPaintIcons.data();
const char* const* const draftboxitems = kDraftIcons.data();
const TOOL* const paintboxtools = kPaintTools.data();
const TOOL* const draftboxtools = kDraftTools.data();
// Counted from the source tables, which have the same length as the split arrays: 10 slots for
// paint, 12 for draft.
const short num_of_paintbox_items = std::size(kPaintPanel);
const short num_of_draftboxitems = std::size(kDraftPanel);

const char* const LineOptions[] = {
    "newicons/thin.rib",
    "newicons/thick.rib",
    "newicons/charcoal.rib",
    "newicons/more.rib",
};
const short num_of_lineoptions = std::size(LineOptions);
