// The one input and shared-state record. Widgets talk to each other only
// through its fields; it is polled, not queued.
#pragma once
#include <string>

enum MODE : short { PAINT = 0, DRAFT = 1, ICON_DESIGN = 2 };

// Each tool's own identity, whatever panel slot shows its icon: each mode's
// panel has a table from slot to tool (shell/tables.cpp), and the canvas's tool
// table is keyed by these values (canvas/canvas_tools.cpp). A new tool takes
// the next value before NUM_OF_TOOLS.
enum TOOL : short {
  TOOL_FREEHAND,
  TOOL_LINES,
  TOOL_RECTS,
  TOOL_BARS,
  TOOL_ELLIPSES,
  TOOL_DISCS,
  TOOL_TEXT,
  TOOL_COPY,
  TOOL_OBJBRUSH,
  TOOL_FILL,
  TOOL_DELETE,
  TOOL_MOVE,
  TOOL_RECOLOUR,
  TOOL_RAISE,
  TOOL_LOWER,
  NUM_OF_TOOLS,
  NO_TOOL = 99,
};

// The value of MenuSelect in a turn in which no menu entry was chosen.
constexpr short NO_MENU_ENTRY = 99;

// Where the status line starts: 1-based text column and row.
constexpr int kStatusColumn = 2;
constexpr int kStatusRow = 3;

// The longest file name a prompt keeps and the status line remembers: a
// path as long as the system takes.
constexpr int kMaxFileName = 4095;

// What the last prompt was answered with. CANCEL is told apart from every
// text, the word "no" and the empty text among them.
struct PromptAnswer {
  bool confirmed = false;  // OK; false after CANCEL or Escape
  std::string text;        // the field's text without leading and trailing spaces
};

// The status line's form of a file name: the whole name when it fits, else
// its last part, else the end of that.
std::string status_file_name(const char* name);

class Message {
 public:
  signed char special_key;  // 1: keys holds the second code of an extended key
  signed char keys;         // last key code; 1 before any key
  signed char key_used_up;  // 0 while keys is fresh
  short current;
  short mouseH;
  short mouseV;
  short mouseButton;   // 0 none, 1 left only, 2 right only
  short middleButton;  // 1 while the middle button is down (or the left with Alt), else 0
  short lastH;         // the pointer at the poll before this one
  short lastV;
  short lastButton;
  short lastMiddle;
  short oldH;  // anchor of the current press on the canvas
  short oldV;
  short DrawingTool;  // a TOOL; NO_TOOL: none
  short DrawColor;
  short MenuSelect;      // NO_MENU_ENTRY: none chosen this turn
  short SelectedObject;  // -1: none
  signed char Thickness;
  char filename[kMaxFileName + 1];  // the last file name answered or opened
  PromptAnswer answer;              // of the last prompt
  short BackColor;
  signed char quit;
  MODE mode;
  signed char shift;  // 1 while Shift is held: shapes keep square, lines straight

  Message();
  int GetMessage();  // 0 once quit is set
  // Takes a new pointer state; the one it replaces becomes the last one.
  void TakePointer(short h, short v, short button, short middle = 0);
  // True at the first poll of a press of the middle button.
  bool NewMiddlePress() const { return middleButton != 0 && lastMiddle == 0; }
  void ShowMessage();
  // Shows the status line again, if this record shows one: a modal prompt
  // polls on its own, and the line keeps telling the state as it is.
  void RefreshStatus();

 private:
  bool status_shown_ = false;
};
