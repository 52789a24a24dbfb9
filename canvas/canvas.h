// The drawing canvas: turns presses, drags and releases into drawing according
// to the current tool and mode. Its children are the drawing objects, bottom of
// the stack first.
#pragma once
#include <cstdio>

#include "platform/area_copy.h"
#include "widgets/frames1.h"

// What the canvas's last redraw of its objects left on the screen, so that a
// drag step can repaint only the area it changed (canvas_redraw.cpp).
struct ObjectPicture {
  platform::AreaCopy pixels;     // the canvas as the last redraw or stamp left it
  bool objects_on_top = false;   // those pixels show every object over anything else
  int objects = 0;               // the number of objects then
  const Button* held = nullptr;  // the object the last drag step handled ...
  rect held_box{};               // ... and its box once that step was done
};

struct CanvasFile;

// TooLarge: the file is whole, but its picture is larger than the area the
// load was given.
enum class LoadResult { Loaded, Unreadable, TooManyObjects, TooLarge };

// True when `fp`, read from where it stands, holds a whole canvas file that
// LoadCanvasFile would load (`filesize` bytes in all).
bool holds_canvas_file(FILE* fp, long filesize);

class CANVAS : public ButtonContainer {
 public:
  point offset;           // grab offset of the selected object
  bool at_press;          // true while the message that starts a press is handled
  short press_button;     // the button that began the press: 1 left, 2 right
  ObjectPicture picture;  // what the last object redraw left on the screen
  // The dotted box of a drag, on the screen from one message to the next;
  // shown is false while there is none.
  struct Band {
    bool shown = false;
    rect box{};
  } band;

  // Set when a press is given up before its release: the canvas keeps the
  // pointer and ignores the press up to the release.
  bool cancelled = false;
  // The handles of the object under the pointer while the move tool is in
  // force in draft mode: its box's corners, a line's two ends. They are on
  // the screen only between two turns of the main loop, and are remembered
  // after they are taken off so that the next press can tell it hit one.
  struct Handles {
    bool shown = false;
    int object = -1;  // index of the object they belong to; -1: none
    int count = 0;
    point at[4]{};
  } handles;
  // A press on a handle: its drag reshapes the object from that handle while
  // the handle opposite (the line's other end) stays.
  struct Reshape {
    bool active = false;
    int handle = 0;
    point fixed{};  // the corner or end that stays
    point grab{};   // the handle minus the press point
  } reshape;
  bool text_retyped = false;  // the press retyped a text: its release places none

  CANVAS(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds = nullptr);

  void MessageHandler(Message& msg) override;
  void HoldPointer(Message& msg);  // clamps the pointer to the inside
  // Gives up the press under way: its dotted box goes, its selection ends and
  // its release will do nothing.
  void CancelPress(Message& msg);
  // The largest brush radius whose disc fits inside the canvas.
  int LargestBrush() const;
  // Draws the handles of the object under the pointer when the move tool is
  // in force in draft mode and no button is down; HideHandles takes them
  // off, leaving the picture exactly as it was.
  void ShowHandles(const Message& msg);
  bool HideHandles();  // true when they were on the screen
  // Puts back the handles HideHandles took off, for a save between turns.
  void RedrawHandles();
  void Fill(int x, int y, int color);
  // Fills the 4-connected area of the colour at (x, y), within the canvas.
  void FillOneColour(int x, int y, int color);
  int SaveAsRIBFile(const char* bmpfile) override;  // a canvas file; 0 when it was not saved
  int ReadRIBFile(const char* bmpfile) override;    // a canvas file; 0 when nothing was read
  // The pixels and the objects as a canvas file, with what became of the save.
  SaveResult SaveCanvasFile(const char* path);

  // Loads a canvas file or, failing that, a RIB picture file, placed inside
  // `area` (see Frame::TakeSize). Anything but Loaded leaves the canvas as it
  // was; `size`, when given, receives the stored picture's width and height.
  LoadResult LoadRIB(const char* path, const rect& area, point* size = nullptr);
  LoadResult LoadCanvasFile(const char* path, const rect& area, point* size = nullptr);
  void ShowCanvasFile(CanvasFile& file);  // the file's picture fits where TakeSize put it
};
