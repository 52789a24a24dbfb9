/*
 * Creates the left column's panels for paint or draft mode and marks the current tool, thickness
 * and colour on them; a tool panel must exist before the choices are shown.
 */
#include "shell/layout.h"

#include "shell/commands.h"
#include "shell/datafiles.h"
#include "shell/tables.h"
#include "widgets/frames1.h"

void build_paint_panels(ShellWidgets& shell) {
  shell.ToolBox = std::make_unique<TOOLBOX>(
      layout::kToolPanelTop, layout::kPanelLeft, icon_files(paintboxitems, num_of_paintbox_items),
      num_of_paintbox_items, layout::kToolPanelColour, paintboxtools);
  shell.LineBox = std::make_unique<LINEOPTSBOX>(layout::kLineOptionsTop, layout::kPanelLeft,
                                                icon_files(LineOptions, num_of_lineoptions),
                                                num_of_lineoptions, layout::kLineOptionsColour);
}

void show_choices(const Message& msg, ShellWidgets& shell) {
  shell.ToolBox->ShowTool(msg.DrawingTool);
  // Draft mode has no line options, so the thickness goes unmarked there.
  if (shell.LineBox != nullptr) shell.LineBox->ShowThickness(msg.Thickness);
  if (shell.Palette != nullptr) shell.Palette->ShowColour(msg.DrawColor);
}

void build_draft_panels(ShellWidgets& shell) {
  // LineBox is left untouched, so it must already be null: the history takes a non-null one to
  // mean the paint panels.
  shell.ToolBox = std::make_unique<TOOLBOX>(
      layout::kToolPanelTop, layout::kPanelLeft, icon_files(draftboxitems, num_of_draftboxitems),
      num_of_draftboxitems, layout::kToolPanelColour, draftboxtools);
}
