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

  CANVAS(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds = nullptr);

  void MessageHandler(Message& msg) override;
  void HoldPointer(Message& msg);  // clamps the pointer to the inside
  void Fill(int x, int y, int color);
  // Fills the 4-connected area of the colour at (x, y), within the canvas.
  void FillOneColour(int x, int y, int color);
  int SaveAsRIBFile(const char* bmpfile) override;
  int ReadRIBFile(const char* bmpfile) override;  // a canvas file; 0 when nothing was read

  // Loads a canvas file or, failing that, a RIB picture file, placed inside
  // `area` (see Frame::TakeSize). Anything but Loaded leaves the canvas as it
  // was; `size`, when given, receives the stored picture's width and height.
  LoadResult LoadRIB(const char* path, const rect& area, point* size = nullptr);
  LoadResult LoadCanvasFile(const char* path, const rect& area, point* size = nullptr);
  void ShowCanvasFile(CanvasFile& file);  // the file's picture fits where TakeSize put it
};
