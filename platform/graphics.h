// The graphics screen: a 640 x 480 picture of 16-colour indices held in memory,
// with the drawing state and operations the program uses. Coordinates passed to
// the drawing calls are relative to the current viewport and, when the viewport's
// clip flag is set, clipped to it. The backends (window or script player) only
// look at the finished picture; nothing here knows how it is shown.
#pragma once

enum graphics_drivers { DETECT = 0 };

enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
};

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1 };
enum font_names { DEFAULT_FONT = 0 };
enum text_directions { HORIZ_DIR = 0 };

struct viewporttype {
  int left, top, right, bottom;  // absolute screen pixels, inclusive
  int clip;                      // nonzero: drawing is clipped to the rectangle
};

struct palettetype {
  unsigned char size;      // number of entries: 16
  signed char colors[16];  // hardware register of each colour index
};

// Graphics mode.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();  // result of the last initgraph; reading it resets it to grOk
const char* grapherrormsg(int errorcode);
void closegraph();

int getmaxx();      // 639
int getmaxy();      // 479
int getmaxcolor();  // 15

// Drawing state.
void setcolor(int color);
int getcolor();
void setwritemode(int mode);  // COPY_PUT or XOR_PUT; applies to line, lineto, rectangle
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setfillstyle(int pattern, int color);
void getviewsettings(viewporttype* viewport);
void setviewport(int left, int top, int right, int bottom, int clip);

// Figures in the current colour, line style and write mode.
void moveto(int x, int y);
int getx();
int gety();
void lineto(int x, int y);                  // moves the current position
void line(int x1, int y1, int x2, int y2);  // leaves the current position
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);  // filled, no outline
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius,
                 int yradius);  // outline in colour, inside in fill colour
void floodfill(int x, int y, int border);
// Fills the 4-connected area of the colour of pixel (x, y) with the fill
// colour: it spreads over that one colour only.
void fillcolourarea(int x, int y);

unsigned getpixel(int x, int y);
void putpixel(int x, int y, int color);

// Colours: 16 registers, initially the usual 16-colour set.
void getpalette(palettetype* palette);
void setrgbpalette(int colornum, int red, int green, int blue);     // 8-bit components
void getrgbpalette(int colornum, int* red, int* green, int* blue);  // the colour shown now

// Puts the 16 registers back to the usual colours.
void resetpalette();

// Where the registers show. They hold the picture's colours; the screen shows
// them inside the picture areas only, and the usual colours everywhere else
// and over a cover (an open prompt), so that whatever colours a picture
// brings, the program's own drawing around it stays readable. Without
// picture areas the registers show everywhere. Screenshots keep the
// registers: they hold the colour indices, as the screen does.
struct ScreenBox {
  int left, top, right, bottom;  // absolute screen pixels, inclusive
};
void set_picture_areas(const ScreenBox* boxes, int count);  // replaces the areas
void cover_picture_areas(const ScreenBox& box);             // until the matching uncover
void uncover_picture_areas();

// Image blocks: two 16-bit little-endian words (width - 1, height - 1), then the
// rows top to bottom, each ceil(width / 2) bytes, the left pixel in the high nibble.
unsigned imagesize(int left, int top, int right, int bottom);  // 0xFFFF when 64 KiB or more
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Text in the built-in 8 x 8 font, magnified by size; placed by its top-left corner.
void settextstyle(int font, int direction, int charsize);
int textwidth(const char* textstring);
int textheight(const char* textstring);
void outtextxy(int x, int y, const char* textstring);
