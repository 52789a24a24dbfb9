// The one input and shared-state record. Widgets talk to each other only
// through its fields; it is polled, not queued.
#pragma once
#include <string>

enum MODE : short { PAINT = 0, DRAFT = 1, ICON_DESIGN = 2 };

// Tool numbers: the index of a tool's icon in the tool panel. The paint and
// the draft panel share 1 to 7; 0, 8 and 9 are other tools in draft mode, and
// 10 and 11 exist only there.
enum TOOL : short {
  TOOL_FREEHAND = 0,
  TOOL_DELETE = 0,
  TOOL_LINES = 1,
  TOOL_RECTS = 2,
  TOOL_BARS = 3,
  TOOL_ELLIPSES = 4,
  TOOL_DISCS = 5,
  TOOL_TEXT = 6,
  TOOL_COPY = 7,
  TOOL_OBJBRUSH = 8,
  TOOL_MOVE = 8,
  TOOL_FILL = 9,
  TOOL_RECOLOUR = 9,
  TOOL_RAISE = 10,
  TOOL_LOWER = 11,
  NUM_OF_TOOLS = 12,  // the longest panel, the draft one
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
  short mouseButton;  // 0 none, 1 left only, 2 right only
  short lastH;        // the pointer at the poll before this one
  short lastV;
  short lastButton;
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

  Message();
  int GetMessage();  // 0 once quit is set
  // Takes a new pointer state; the one it replaces becomes the last one.
  void TakePointer(short h, short v, short button);
  void ShowMessage();
  // Shows the status line again, if this record shows one: a modal prompt
  // polls on its own, and the line keeps telling the state as it is.
  void RefreshStatus();

 private:
  bool status_shown_ = false;
};
