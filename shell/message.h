// The one input and shared-state record. Widgets talk to each other only
// through its fields; it is polled, not queued.
#pragma once

enum MODE : short { PAINT = 0, DRAFT = 1, ICON_DESIGN = 2 };

class Message {
 public:
  signed char special_key;  // 1: keys holds the second code of an extended key
  signed char keys;         // last key code; 1 before any key
  signed char key_used_up;  // 0 while keys is fresh
  short current;
  short mouseH;
  short mouseV;
  short mouseButton;  // 0 none, 1 left only, 2 right only
  short lastH;
  short lastV;
  short lastButton;
  short oldH;  // anchor of the current press on the canvas
  short oldV;
  short DrawingTool;  // 99: no tool
  short DrawColor;
  short MenuSelect;      // 99: no entry chosen this turn
  short SelectedObject;  // -1: none
  signed char Thickness;
  char filename[30];  // answer of the last prompt; "no" after CANCEL
  short BackColor;
  signed char quit;
  MODE mode;

  Message();
  int GetMessage();  // 0 once quit is set
  void ShowMessage();
};
