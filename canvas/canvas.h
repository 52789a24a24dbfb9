// The drawing canvas: turns presses, drags and releases into drawing according
// to the current tool and mode. Its children are the drawing objects, bottom of
// the stack first.
#pragma once
#include "widgets/frames1.h"

struct CanvasFile;

enum class LoadResult { Loaded, Unreadable, TooManyObjects };

class CANVAS : public ButtonContainer {
 public:
  point offset;   // grab offset of the selected object
  bool at_press;  // true while the message that starts a press is handled

  CANVAS(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds = nullptr);

  void MessageHandler(Message& msg) override;
  void Fill(int x, int y, int color);
  int SaveAsRIBFile(const char* bmpfile) override;
  int ReadRIBFile(const char* bmpfile) override;  // a canvas file; 0 when nothing was read

  // Loads a canvas file or, failing that, a RIB picture file. Anything but
  // Loaded leaves the canvas as it was.
  LoadResult LoadRIB(const char* path);
  LoadResult LoadCanvasFile(const char* path);
  void ShowCanvasFile(CanvasFile& file);
};
