// The widget tree: every visible element is a Frame, a screen rectangle in
// absolute pixels with a colour, a short name tag and an optional saved image of
// the screen under it. Buttons receive the shared Message; containers own an
// ordered list of child buttons and name each child after themselves.
//
// Where each class lives:
//   Frame            frame.cpp (geometry, drawing), frame_screen.cpp (saved screen
//                    blocks and scratch images), frame_rib.cpp (RIB picture files),
//                    frame_bmp.cpp (BMP files)
//   Button           button.cpp
//   ButtonContainer  container.cpp
//   ColorPot, PALETTE  palette.cpp
//   Slate            slate.cpp
//   MENU             menu.cpp
//   TOOLBOX, LINEOPTSBOX  toolbox.cpp
//   dialogbox        dialog.cpp
// and ViewportScope, the guard of every clipped drawing, in viewport_scope.h; the
// files' little-endian fields and 19-byte record in file_codec.h; the RIB pixel
// pieces read into memory in rib_pieces.h.
#pragma once
#include <cstdio>

#include "platform/savefile.h"

struct PictureFile;
struct IndexedPicture;

// One colour of a picture file's table.
struct Rgb3 {
  unsigned char red, green, blue;
};

#include "message/message.h"
#include "text/listz.h"

struct rect {
  short top;
  short bottom;
  short left;
  short right;
};

struct point {
  short h;
  short v;
};

// Where a loaded picture may lie: a box of the screen, edges included. The
// whole screen is every place a frame keeps as given: never the first column
// or row, and a bottom edge above the last row.
rect whole_screen_area();
// True when a picture of width x height pixels fits inside `area`.
bool area_holds(const rect& area, int width, int height);

// Header of a RIB picture file and record of each object in a canvas file.
// Written field by field (19 bytes, little-endian), never as a whole struct.
struct frobheader {
  point sz;     // width - 1, height - 1
  point where;  // left, top
  char name[9];
  short color;
};
constexpr int kFrobHeaderSize = 19;

class Frame {
 public:
  short frTop;
  short frLeft;
  short frRight;
  short frBottom;
  short frColor;
  unsigned char* frUnder;  // image block of the screen under the frame, or null
  point tl;                // first corner as given to the constructor
  point br;                // second corner as given to the constructor
  char frName[9];

  Frame(int top, int left, int right, int bottom, int Color);
  Frame(int top, int left, int right, int bottom, int Color, const char* name);
  // A copy has every field but the saved screen block: that block is the
  // screen under the original, which only the original puts back, and each
  // block has one owner. Assigning a frame over another is never needed.
  Frame(const Frame& other);
  Frame& operator=(const Frame&) = delete;
  virtual ~Frame();

  virtual int U(int x, int y);
  virtual void Draw(rect* cliprect);
  virtual int SaveAsRIBFile(const char* bmpfile);  // 0 when the file could not be written
  virtual int ReadRIBFile(const char* bmpfile);    // 0 when nothing was read
  virtual rect bounds();

  void CheckCoOrds(int& top, int& left, int& right, int& bottom);
  int CheckColor(int& Color);
  void SetName(const char* name);  // copies at most 8 characters

  void ReSize(int newBottom, int newRight, rect* Bounds = nullptr);
  // Takes a loaded picture's size (width - 1, height - 1) inside `area`: at the
  // frame's own top-left corner when the picture fits in the area there,
  // otherwise at `stored` (the place a file was saved from) when given and it
  // fits, and failing both moved up and left just enough to fit. False, with
  // nothing changed, when the area cannot hold the picture at all.
  bool TakeSize(int szh, int szv, const point* stored, const rect& area);
  void Move(int newTop, int newLeft);
  void Position(int& top, int& left);
  void Size(int& bottom, int& right);

  int GetColor();
  void ChangeColor(int newcol);

  void Outline(int BorderColor, int XorP, rect* cliprect);
  void Flicker();

  // Screen buffers and undo images.
  int SaveScreenBmp();
  void RestoreScreenBmp();
  void Save(int mode);
  void Restore();

  // The frame's rectangle as a RIB picture file, with what became of the save.
  SaveResult SavePictureFile(const char* path);

  // BMP files.
  int SaveAsBMP(const char* pictname);  // 0 when the file could not be written
  SaveResult SaveBMPFile(const char* path);
  int ReadBMPFile(const char* pictname);  // 0 when nothing was read
  // Takes the picture's size in `area` and paints its colour indices (rows
  // top first) with the given colours loaded into the first palette entries.
  // False, with nothing changed, when the area cannot hold it.
  bool ShowBMP(int width, int rows, const unsigned char* pixels, const Rgb3* colours, int ncolours,
               const rect& area);
  // The same for a picture in 16 colours, with its colours (`own_colours`) or
  // in the colours the screen has.
  bool ShowIndexed(const IndexedPicture& picture, bool own_colours, const rect& area);

  // PNG files: the frame's pixels as a 4-bit palette picture in the colours
  // the display shows, each pixel `scale` x `scale`. 0 when the file could not
  // be written (the old one is kept).
  int SaveAsPNG(const char* pictname, int scale = 1);
  SaveResult SavePNGFile(const char* path, int scale = 1);

  // Pieces of RIB files: one image block per vertical strip.
  int writepiece(int left, int top, int right, int bottom, FILE* fp);
  int writepieces(FILE* fp);  // the whole rectangle, strip by strip; 0 on a failed write
  // Takes the picture's size in `area` and paints it; false, with nothing
  // changed, when the area cannot hold it.
  bool ShowPicture(const PictureFile& picture, const rect& area);
};

class Button : public Frame {
 public:
  char State;  // 1 while pressed

  Button(int top, int left, int right, int bottom, int Color, rect* Bounds = nullptr);

  void Draw(rect* cliprect) override;
  virtual void MessageHandler(Message& msg);
  virtual char* value();

  void Press();
  void UnPress();
  int Pressed();
  // True when the left button went down over this button in this poll, or
  // the pointer came onto it with the left button held: holding acts once.
  bool NewLeftPress(const Message& msg);
};

class ButtonContainer : public Button {
 public:
  Button** mybuttons;  // children in the order added; owned
  short counter;
  static constexpr int kMaxChildren = 0x7FFF;
  // Counts the changes of the list through add, add_named, drop and splice, so
  // that what was worked out from the list can tell it is out of date.
  unsigned long list_changes = 0;

  ButtonContainer(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds = nullptr);
  // The children have one owner: a container is never copied.
  ButtonContainer(const ButtonContainer&) = delete;
  ButtonContainer& operator=(const ButtonContainer&) = delete;
  ~ButtonContainer() override;

  void MessageHandler(Message& msg) override;
  // Adopts the child as the last one and returns 1. A child the list cannot
  // take (it holds kMaxChildren, or memory ran out) is deleted and 0 returned,
  // so a caller never owns what it handed over.
  int add(Button* newkid);
  // The same, but the child keeps the name it has (a loaded object keeps the
  // name it was stored with).
  int add_named(Button* newkid);
  int drop(int item);
  // Replaces the `count` children from index `first` on by the `n` children of
  // `fresh`, adopted in that order with the names they have, and deletes the
  // ones replaced; returns 1. Returns 0 and changes nothing (the caller keeps
  // `fresh`) when the range is not in the list or the result would not fit.
  int splice(int first, int count, Button* const* fresh, int n);

 private:
  int places = 0;  // length of the mybuttons array; it grows by doubling
  bool make_room();
};

class ColorPot : public Button {
 public:
  ColorPot(int top, int left, int right, int bottom, int Color, rect* Bounds = nullptr);
  void MessageHandler(Message& msg) override;
};

class PALETTE : public ButtonContainer {
 public:
  PALETTE(int nTop, int nLeft, int nRight, int nBottom, int nColor, rect* Bounds = nullptr);
  void MessageHandler(Message& msg) override;
  // Marks the pot of `colour` and shows it in the indicator; nothing is drawn
  // when that colour is shown already.
  void ShowColour(int colour);
};

// A one-line text: a label, a menu entry, a canvas text object, or the
// prompt's input field. As a field it shows `windowsize` cells of its text,
// scrolled so that the caret is always in view, and keeps up to `limit`
// characters; a character past the limit is refused and the field's rim
// turns red until the next edit.
class Slate : public Button {
 public:
  lString Text;
  short TextColor;
  short padding;
  short CharSize;
  short current;         // the caret: the index of the character it stands before
  short windowsize;      // the cells shown
  short first = 0;       // the first character shown
  short limit;           // the most characters kept; the cells, unless a field widens it
  bool refused = false;  // the last character typed did not fit

  Slate(int Top, int Left, const char* TEXT, int textcol, int backcol, int chSize, int Padding,
        rect* Bounds = nullptr);
  ~Slate() override;

  void Draw(rect* cliprect) override;
  void MessageHandler(Message& msg) override;
  char* value() override;
  int GetTextColor();
  // Empties the text and lets it grow to `most` characters behind its cells.
  void MakeField(int most);
  // Puts the caret at the character nearest to screen column x and shows it.
  void CaretAt(int x);

 private:
  void Scroll();
  void ShowCaret();
};

class MENU : public ButtonContainer {
 public:
  short selecteditem;  // the entry chosen last

  MENU(int nTop, int nLeft, const char* const* items, int num_of_items, int nColor,
       rect* Bounds = nullptr);

  void Draw(rect* cliprect) override;
  void MessageHandler(Message& msg) override;
  void Open();
  void Close();
};

// The tool panel marks the icon of the tool in force, the line-option panel
// the option of the current thickness; a panel never marks more than one.
class TOOLBOX : public ButtonContainer {
 public:
  // `tools` gives the tool of each icon slot, `num_of_items` of them; without
  // it the slot's index is its tool.
  TOOLBOX(int nTop, int nLeft, const char* const* items, int num_of_items, int nColor,
          const TOOL* tools = nullptr);
  void MessageHandler(Message& msg) override;
  void ShowTool(int tool);  // marks the icon of `tool` only; none for a tool not here
  int MarkedTool();         // the marked icon's tool; NO_TOOL when none is marked

 private:
  int ToolAt(int slot) const;
  int SlotOf(int tool) const;  // -1 when no icon has the tool

  const TOOL* tools_;
};

class LINEOPTSBOX : public ButtonContainer {
 public:
  LINEOPTSBOX(int nTop, int nLeft, const char* const* items, int num_of_items, int nColor);
  void MessageHandler(Message& msg) override;
  void ShowThickness(int thickness);  // marks the option that gives it
};

enum Choice : short { OK = 2, CANCEL = 3 };

// A question has OK and CANCEL; a notice, which only informs, has OK alone.
enum class Answers : char { OkCancel, OkOnly };

// The modal prompt: a message, an input field of `opts` cells when opts > 0
// and the buttons OK and CANCEL. The answer goes into Message::answer.
class dialogbox : public ButtonContainer {
 public:
  Choice selectedbutton;  // the button Enter answers with; Tab switches it
  Answers answers;

  // `detail`, when given, is a second line under the message, in a box
  // without an input field. The field keeps as many characters as its cells
  // show, or with `most` that many, scrolling behind its cells.
  dialogbox(const char* TEXT, int opts, Answers answers = Answers::OkCancel,
            const char* detail = nullptr);
  dialogbox(const char* TEXT, int opts, int most);
  ~dialogbox() override;
  // The input field starts with `text` (as much as it holds), the caret after
  // it. Call before Draw.
  void Prefill(const char* text);

  void Draw(rect* cliprect) override;
  void MessageHandler(Message& msg) override;
  // Ends the prompt at its next poll with CANCEL, whatever was typed or
  // marked: for whatever must close it from outside the user's answer.
  void Cancel();

 private:
  bool cancelled_ = false;
  bool covering_ = false;  // the box lies over the picture areas, in the usual colours
  int hovered_ = -1;       // the button under the pointer, if any
  void Uncover();
  Slate* field();
  void MarkButtons(rect area);
  bool Answered(Message& msg, const rect& area);
};
