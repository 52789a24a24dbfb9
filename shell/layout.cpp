#include "shell/layout.h"

#include "shell/commands.h"
#include "shell/msgtest.h"
#include "widgets/frames1.h"

void build_paint_panels(ShellWidgets& shell) {
  shell.ToolBox = new TOOLBOX(layout::kToolPanelTop, layout::kPanelLeft, paintboxitems,
                              num_of_paintbox_items, layout::kToolPanelColour);
  shell.LineBox = new LINEOPTSBOX(layout::kLineOptionsTop, layout::kPanelLeft, LineOptions,
                                  num_of_lineoptions, layout::kLineOptionsColour);
}

void build_draft_panels(ShellWidgets& shell) {
  shell.ToolBox = new TOOLBOX(layout::kToolPanelTop, layout::kPanelLeft, draftboxitems,
                              num_of_draftboxitems, layout::kToolPanelColour);
}
