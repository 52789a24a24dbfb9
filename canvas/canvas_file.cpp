// Canvas files: a 21-byte header, the canvas's pixels as vertical strips, then
// one 19-byte record per object, bottom of the stack first; a text object's
// record is followed by its text. All numbers are 16-bit little-endian.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"
#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/savefile.h"
#include "platform/whole_file.h"
#include "widgets/file_codec.h"
#include "widgets/rib_pieces.h"

namespace {

constexpr int kCanHeaderSize = 21;
constexpr int kMaxTextLength = 0x7FFF;
constexpr char kLineTag[] = "li";

struct CanvasHeader {
  point sz;
  point where;
  short records;
};

// sz at 0, where at 4, colour at 8, name at 10, the record count at 19.
void encode_header(CANVAS& canvas, unsigned char (&out)[kCanHeaderSize]) {
  put16(out + 0, canvas.frRight - canvas.frLeft);
  put16(out + 2, canvas.frBottom - canvas.frTop);
  put16(out + 4, canvas.frLeft);
  put16(out + 6, canvas.frTop);
  put16(out + 8, canvas.frColor);
  put_name(out + 10, canvas.frName);
  put16(out + 19, canvas.counter);
}

CanvasHeader decode_header(const unsigned char (&in)[kCanHeaderSize]) {
  return CanvasHeader{
      {get16(in + 0), get16(in + 2)}, {get16(in + 4), get16(in + 6)}, get16(in + 19)};
}

// ---- writing ----

// A line's record carries which way it runs in the second character of its tag.
frobheader object_record(Button* kid) {
  const ObjectKind kind = kind_of(kid);
  const int color =
      kind == ObjectKind::Text ? static_cast<Slate*>(kid)->GetTextColor() : kid->GetColor();
  frobheader r = record_of(*kid, color);
  if (kind == ObjectKind::Line) r.name[4] = line_direction(*kid);
  return r;
}

bool write_object(Button* kid, FILE* fp) {
  unsigned char rec[kFrobHeaderSize];
  encode_record(object_record(kid), rec);
  if (std::fwrite(rec, 1, sizeof rec, fp) != sizeof rec) return false;
  const char* text = kid->value();
  if (text == nullptr) return true;
  size_t len = std::strlen(text);
  if (len > kMaxTextLength) len = kMaxTextLength;
  unsigned char lenbytes[2];
  put16(lenbytes, static_cast<int>(len));
  return std::fwrite(lenbytes, 1, sizeof lenbytes, fp) == sizeof lenbytes &&
         std::fwrite(text, 1, len, fp) == len;
}

// ---- reading ----

// Objects come back with exactly the box they were saved with, so that a
// reloaded canvas saves to the same bytes: the constructors would clamp a box
// that a move had pushed partly off the screen, and would widen once more a
// line that was both narrow and short. Only boxes within a screen's width or
// height of the screen are taken; anything further out comes from a damaged
// file and keeps the box its constructor made.
void keep_stored_box(Button* b, const frobheader& r) {
  const int maxx = getmaxx(), maxy = getmaxy();
  const int left = r.where.h, top = r.where.v;
  const int right = left + r.sz.h, bottom = top + r.sz.v;
  if (r.sz.h < 0 || r.sz.v < 0) return;
  if (left < -maxx || right > 2 * maxx || top < -maxy || bottom > 2 * maxy) return;
  b->frTop = static_cast<short>(top);
  b->frLeft = static_cast<short>(left);
  b->frRight = static_cast<short>(right);
  b->frBottom = static_cast<short>(bottom);
}

// A text object gets the stored colour as text colour and the canvas colour
// as background. Where the two are the same, the text field would swap to
// black on white and the next save would store black instead; a contrasting
// background keeps the stored colour and the text readable.
int text_background(int textcol, int canvas_color) {
  if (canvas_color != textcol) return canvas_color;
  return textcol == getmaxcolor() ? 0 : getmaxcolor();
}

int clamped_color(int color) {
  if (color < 0) return 0;
  return color > getmaxcolor() ? getmaxcolor() : color;
}

using ObjectList = std::vector<std::unique_ptr<Button>>;

enum class Read { Ok, Damaged, Skip };

// Reads a text object's length and text; false for one the file does not hold.
bool read_text(FILE* fp, long filesize, std::vector<char>& text) {
  unsigned char lenbytes[2];
  if (std::fread(lenbytes, 1, sizeof lenbytes, fp) != sizeof lenbytes) return false;
  const short len = get16(lenbytes);
  if (len < 0 || std::ftell(fp) + len > filesize) return false;
  text.assign(static_cast<size_t>(len) + 1, '\0');
  return std::fread(text.data(), 1, len, fp) == static_cast<size_t>(len);
}

Read read_object(FILE* fp, long filesize, int canvas_color, ObjectList& out) {
  unsigned char rec[kFrobHeaderSize];
  if (std::fread(rec, 1, sizeof rec, fp) != sizeof rec) return Read::Damaged;
  const frobheader r = decode_record(rec);
  const ObjectKind kind = kind_of_name(r.name);
  ObjectPlan plan{kind, r.where.v, r.where.h, r.where.h + r.sz.h, r.where.v + r.sz.v, r.color};
  std::vector<char> text;
  if (kind == ObjectKind::Text) {
    if (!read_text(fp, filesize, text)) return Read::Damaged;
    plan.text = text.data();
    plan.color = clamped_color(r.color);
    plan.backcolor = text_background(plan.color, canvas_color);
  }
  if (kind == ObjectKind::None) return Read::Skip;  // a tag of no kind adds nothing
  std::unique_ptr<Button> object(make_object(plan));
  keep_stored_box(object.get(), r);
  object->SetName(r.name);
  if (kind == ObjectKind::Line) {
    // The direction lives only in the file; the line's own tag stays "li".
    set_line_direction(*object, r.name[4]);
    object->frName[4] = kLineTag[1];
  }
  out.push_back(std::move(object));
  return Read::Ok;
}

// The objects of the file, in file order; false when the file does not hold
// as many records as its header says.
bool read_objects(FILE* fp, long filesize, int records, int canvas_color, ObjectList& out) {
  for (int i = 0; i < records; ++i)
    if (read_object(fp, filesize, canvas_color, out) == Read::Damaged) return false;
  return true;
}

// Moves an object and both its end points by the same amount, wherever the
// end points lie in its box.
void shift(Button& b, int dh, int dv) {
  b.frLeft = static_cast<short>(b.frLeft + dh);
  b.frRight = static_cast<short>(b.frRight + dh);
  b.frTop = static_cast<short>(b.frTop + dv);
  b.frBottom = static_cast<short>(b.frBottom + dv);
  b.tl = point{static_cast<short>(b.tl.h + dh), static_cast<short>(b.tl.v + dv)};
  b.br = point{static_cast<short>(b.br.h + dh), static_cast<short>(b.br.v + dv)};
}

bool plausible(const CanvasHeader& h) {
  return h.sz.h >= 1 && h.sz.v >= 1 && h.sz.h <= getmaxx() && h.sz.v <= getmaxy() && h.records >= 0;
}

}  // namespace

int CANVAS::SaveAsRIBFile(const char* bmpfile) { return SaveCanvasFile(bmpfile).saved() ? 1 : 0; }

SaveResult CANVAS::SaveCanvasFile(const char* path) {
  unsigned char header[kCanHeaderSize];
  encode_header(*this, header);

  FILE* fp = save_open(path);
  if (fp == nullptr) return save_failed(SaveResult::Kind::NotOpened);
  // The same strips as a picture file, then the objects as they are; saving
  // draws nothing.
  bool written = std::fwrite(header, 1, sizeof header, fp) == sizeof header && writepieces(fp);
  for (int i = 0; written && i < counter; ++i) written = write_object(mybuttons[i], fp);
  return save_finish(fp, written);
}

struct CanvasFile {
  CanvasHeader header;
  std::vector<PieceBlock> pieces;
  ObjectList objects;
};

namespace {

bool read_canvas(FILE* fp, long filesize, int canvas_color, CanvasFile& out) {
  unsigned char header[kCanHeaderSize];
  if (std::fread(header, 1, sizeof header, fp) != sizeof header) return false;
  out.header = decode_header(header);
  if (!plausible(out.header)) return false;
  return read_pieces(fp, out.header.sz.h, out.header.sz.v, out.pieces) &&
         read_objects(fp, filesize, out.header.records, canvas_color, out.objects);
}

}  // namespace

bool holds_canvas_file(FILE* fp, long filesize) {
  CanvasFile file;
  try {
    return read_canvas(fp, filesize, 15, file);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The canvas keeps its top-left corner and takes the file's size; the pixels
// are painted from that corner and the objects go with them, on top of the
// objects the canvas has.
void CANVAS::ShowCanvasFile(CanvasFile& file) {
  const CanvasHeader& h = file.header;
  paint_pieces(*this, file.pieces);
  const int dh = frLeft - h.where.h;
  const int dv = frTop - h.where.v;
  for (std::unique_ptr<Button>& object : file.objects) {
    shift(*object, dh, dv);
    // The stored name, not the one the list would give.
    if (!add_named(object.release())) break;  // no memory for a larger list; deleted
  }
}

namespace {

point picture_size(point sz) {
  return point{static_cast<short>(sz.h + 1), static_cast<short>(sz.v + 1)};
}

}  // namespace

LoadResult CANVAS::LoadCanvasFile(const char* path, const rect& area, point* size) {
  CanvasFile file;
  if (read_whole_file_in_memory(path, [&](FILE* fp, long filesize) {
        return read_canvas(fp, filesize, frColor, file);
      }) != WholeFile::kRead)
    return LoadResult::Unreadable;
  if (size != nullptr) *size = picture_size(file.header.sz);
  if (counter + static_cast<long>(file.objects.size()) > kMaxChildren)
    return LoadResult::TooManyObjects;
  if (!TakeSize(file.header.sz.h, file.header.sz.v, &file.header.where, area))
    return LoadResult::TooLarge;
  ShowCanvasFile(file);
  return LoadResult::Loaded;
}

// Reading trusts nothing the file says about sizes: every loop ends at the end
// of the file, and the only buffer sized from the file (a text) is refused
// unless the file really holds that many bytes. A file that cannot be read
// whole changes nothing (result 0).
int CANVAS::ReadRIBFile(const char* bmpfile) {
  return LoadCanvasFile(bmpfile, whole_screen_area()) == LoadResult::Loaded ? 1 : 0;
}

// A canvas file first, as Load RIB always read; failing that, a picture file
// (an icon, say), whose pixels become the canvas's.
LoadResult CANVAS::LoadRIB(const char* path, const rect& area, point* size) {
  const LoadResult as_canvas = LoadCanvasFile(path, area, size);
  if (as_canvas != LoadResult::Unreadable) return as_canvas;
  PictureFile picture;
  if (read_whole_file(path, [&](FILE* fp, long filesize) {
        return read_picture(fp, filesize, true, picture);
      }) != WholeFile::kRead)
    return LoadResult::Unreadable;
  if (size != nullptr) *size = picture_size(picture.header.sz);
  return ShowPicture(picture, area) ? LoadResult::Loaded : LoadResult::TooLarge;
}
