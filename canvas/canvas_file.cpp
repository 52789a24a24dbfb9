// Canvas files: a 21-byte header, the canvas's pixels as vertical strips, then
// one 19-byte record per object, bottom of the stack first; a text object's
// record is followed by its text. All numbers are 16-bit little-endian.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "shell/mouse.h"
#include "widgets/le16.h"

namespace {

constexpr int kCanHeaderSize = 21;

// Bytes left between the stream's position and its end, or 0 when that cannot
// be told (then no text is trusted).
long bytes_left(FILE* fp) {
  const long here = std::ftell(fp);
  if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(fp);
  if (std::fseek(fp, here, SEEK_SET) != 0 || end < here) return 0;
  return end - here;
}

struct Record {
  int top, left, right, bottom;
  short sizeh, sizev;
  short color;
  char name[10];
};

Record parse_record(const unsigned char* p) {
  Record r;
  r.sizeh = get16(p + 0);
  r.sizev = get16(p + 2);
  r.left = get16(p + 4);
  r.top = get16(p + 6);
  r.right = r.left + r.sizeh;
  r.bottom = r.top + r.sizev;
  std::memcpy(r.name, p + 8, 9);
  r.name[9] = '\0';  // a stored name without terminator must not run on
  r.color = get16(p + 17);
  return r;
}

// Objects come back with exactly the box they were saved with, so that a
// reloaded canvas saves to the same bytes: the constructors would clamp a box
// that a move had pushed partly off the screen, and would widen once more a
// line that was both narrow and short. Only boxes within a screen's width or
// height of the screen are taken; anything further out comes from a damaged
// file and keeps the box its constructor made.
void keep_stored_box(Button* b, const Record& r) {
  const int maxx = getmaxx(), maxy = getmaxy();
  if (r.sizeh < 0 || r.sizev < 0) return;
  if (r.left < -maxx || r.right > 2 * maxx || r.top < -maxy || r.bottom > 2 * maxy) return;
  b->frTop = static_cast<short>(r.top);
  b->frLeft = static_cast<short>(r.left);
  b->frRight = static_cast<short>(r.right);
  b->frBottom = static_cast<short>(r.bottom);
}

// A shape for the type tag at characters 4 and 5 of the stored name, or null
// for a tag that names no shape (text is made by the caller).
Button* make_shape(const Record& r) {
  const char c1 = r.name[3], c2 = r.name[4];
  if (c1 == 'e' && c2 == 'e') return new Ellipse(r.top, r.left, r.right, r.bottom, r.color);
  if (c1 == 'e' && c2 == 'f') return new Full_Ellipse(r.top, r.left, r.right, r.bottom, r.color);
  if (c1 == 'r' && c2 == 'e') return new Rectangle(r.top, r.left, r.right, r.bottom, r.color);
  if (c1 == 'r' && c2 == 'f') return new Full_Rectangle(r.top, r.left, r.right, r.bottom, r.color);
  if (c1 == 'l') return new Line(r.top, r.left, r.right, r.bottom, r.color);
  return nullptr;
}

// A text object gets the stored colour as text colour and the canvas colour
// as background. Where the two are the same, the text field would swap to
// black on white and the next save would store black instead; a contrasting
// background keeps the stored colour and the text readable.
Slate* make_text(const Record& r, const char* text, int canvas_color) {
  int textcol = r.color;
  if (textcol < 0) textcol = 0;
  if (textcol > getmaxcolor()) textcol = getmaxcolor();
  int backcol = canvas_color;
  if (backcol == textcol) backcol = textcol == 15 ? 0 : 15;
  return new Slate(r.top, r.left, text, textcol, backcol, 1, 3);
}

}  // namespace

int CANVAS::SaveAsRIBFile(const char* bmpfile) {
  int top, left, bottom, right;
  Position(top, left);
  Size(bottom, right);
  const int W = right - left;
  const int H = bottom - top;

  unsigned char header[kCanHeaderSize];
  put16(header + 0, W);
  put16(header + 2, H);
  put16(header + 4, left);
  put16(header + 6, top);
  put16(header + 8, frColor);
  put_name(header + 10, frName);
  put16(header + 19, counter);

  FILE* fp = save_open(bmpfile);
  if (fp == nullptr) {
    con_printf("Unable to save picture to file\n");
    return 1;
  }
  std::fwrite(header, 1, sizeof header, fp);

  // The same strips as a picture file.
  writepieces(fp);

  // Each object is painted again as it is written, in stacking order; the
  // pixels above were taken before this repaint.
  rect mybounds = bounds();
  for (int i = 0; i < counter; ++i) {
    Button* kid = mybuttons[i];
    int t, l, b, r;
    kid->Position(t, l);
    kid->Size(b, r);
    const char* text = kid->value();
    int color = kid->GetColor();
    if (text != nullptr) {
      if (Slate* s = dynamic_cast<Slate*>(kid)) color = s->GetTextColor();
    }

    unsigned char rec[kFrobHeaderSize];
    put16(rec + 0, r - l);
    put16(rec + 2, b - t);
    put16(rec + 4, l);
    put16(rec + 6, t);
    put_name(rec + 8, kid->frName);
    put16(rec + 17, color);

    mouse_cursor_off();
    kid->Draw(&mybounds);
    mouse_cursor_on();
    std::fwrite(rec, 1, sizeof rec, fp);

    if (text != nullptr) {
      size_t len = std::strlen(text);
      if (len > 0x7FFF) len = 0x7FFF;
      unsigned char lenbytes[2];
      put16(lenbytes, static_cast<int>(len));
      std::fwrite(lenbytes, 1, sizeof lenbytes, fp);
      std::fwrite(text, 1, len, fp);
    }
  }

  if (!save_close(fp)) con_printf("Unable to save picture to file\n");
  return 1;
}

// Reading trusts nothing the file says about sizes: every loop ends at the end
// of the file, and the only buffer sized from the file (a text) is refused
// unless the file really holds that many bytes.
int CANVAS::ReadRIBFile(const char* bmpfile) {
  point newpos;
  newpos.h = frLeft;
  newpos.v = frTop;
  FILE* fp = std::fopen(bmpfile, "rb");
  if (fp == nullptr) return 0;

  unsigned char header[kCanHeaderSize];
  if (std::fread(header, 1, sizeof header, fp) != sizeof header) {
    std::fclose(fp);
    return 1;
  }
  const short szh = get16(header + 0);
  const short szv = get16(header + 2);
  const short whereh = get16(header + 4);
  const short wherev = get16(header + 6);
  const short records = get16(header + 19);

  // The canvas keeps its top-left corner and takes the stored far corner.
  if (whereh + szh != frRight || wherev + szv != frBottom) {
    ReSize(wherev + szv, whereh + szh);
  }

  // The pieces of a file together are as wide as the stored width. Reading
  // exactly that many, from the canvas's own left edge, leaves the stream at
  // the first object record wherever the file was written; stopping at the
  // stored right edge instead would read too few or too many pieces for a file
  // written at another position and lose its objects.
  const int pixels_end = newpos.h + szh;
  int status;
  do {
    const short before = newpos.h;
    status = readpiece(newpos, fp);
    // A piece that does not move on to the right (a zero or wrapped width)
    // comes only from a damaged file; the pixels end there.
    if (status == 1 && newpos.h <= before) break;
  } while (!std::feof(fp) && newpos.h < pixels_end && status != 0);

  if (status != 0 && records > 0 && !std::feof(fp)) {
    for (int i = 0; i < records && !std::feof(fp); ++i) {
      unsigned char rec[kFrobHeaderSize];
      if (std::fread(rec, 1, sizeof rec, fp) != sizeof rec) break;
      const Record r = parse_record(rec);

      Button* object = nullptr;
      if (r.name[3] == 's') {
        unsigned char lenbytes[2];
        if (std::fread(lenbytes, 1, sizeof lenbytes, fp) != sizeof lenbytes) break;
        const short len = get16(lenbytes);
        if (len < 0 || len > bytes_left(fp)) break;
        char* text = new (std::nothrow) char[len + 1];
        if (text == nullptr) break;
        if (std::fread(text, 1, len, fp) != static_cast<size_t>(len)) {
          delete[] text;
          break;
        }
        text[len] = '\0';
        object = make_text(r, text, frColor);
        delete[] text;
      } else {
        object = make_shape(r);
      }
      if (object == nullptr) continue;

      keep_stored_box(object, r);
      if (!add(object)) break;  // the list could take no more objects
      object->SetName(r.name);
    }
  }
  std::fclose(fp);
  return 1;
}
