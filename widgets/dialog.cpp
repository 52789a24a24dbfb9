// dialogbox: the modal prompt. A message, an optional input field or second
// line, and the buttons OK and CANCEL (a notice has OK alone); the answer goes
// into Message.answer.
#include <cstdio>
#include <cstring>
#include <new>

#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/view.h"
#include "widgets/frames1.h"

namespace {

constexpr int kBoxTop = 200, kBoxLeft = 200, kBoxRight = 390, kBoxBottom = 280;
constexpr int kBoxColor = 3;    // cyan
constexpr int kBoxRim = 5;      // magenta
constexpr int kChosenRim = 14;  // yellow
constexpr int kHoverRim = 15;   // white
constexpr int kMaxCells = 29;   // the widest field the screen holds beside the box's edge

constexpr int kMessagePadding = 6;
constexpr int kFieldPadding = 3;
constexpr int kFieldIndent = 10;  // the field and OK from the box's left edge
constexpr int kCancelIndent = 100;

constexpr int kField = 1;
constexpr int kDetailTop = 220;  // the field's row: a box with a detail has no field

// A long message and a wide input field reach past the box's right edge. The
// box covers, and saves, the union of its own rectangle and every child's, so
// that everything it shows can be read and closing it puts back exactly what
// was there before.
rect covered_area(ButtonContainer& box) {
  rect area = box.bounds();
  for (int i = 0; i < box.counter; ++i) {
    const rect r = box.mybuttons[i]->bounds();
    if (r.top < area.top) area.top = r.top;
    if (r.bottom > area.bottom) area.bottom = r.bottom;
    if (r.left < area.left) area.left = r.left;
    if (r.right > area.right) area.right = r.right;
  }
  return area;
}

// The area is saved as horizontal bands, each small enough for one image
// block; all bands lie one after the other in a single buffer.
int band_rows(const rect& area) {
  int rows = area.bottom - area.top + 1;
  while (rows > 1 && imagesize(area.left, 0, area.right, rows - 1) == 0xFFFF) rows = (rows + 1) / 2;
  return rows;
}

unsigned band_size(const rect& area, int y, int rows) {
  const int last = y + rows - 1 < area.bottom ? y + rows - 1 : area.bottom;
  return imagesize(area.left, y, area.right, last);
}

// Returns the buffer of all bands, or null when it cannot be had.
unsigned char* save_area(const rect& area) {
  const int rows = band_rows(area);
  unsigned long total = 0;
  for (int y = area.top; y <= area.bottom; y += rows) {
    const unsigned size = band_size(area, y, rows);
    if (size == 0 || size == 0xFFFF) return nullptr;
    total += size;
  }
  unsigned char* buffer = new (std::nothrow) unsigned char[total];
  if (buffer == nullptr) return nullptr;
  unsigned long at = 0;
  for (int y = area.top; y <= area.bottom; y += rows) {
    const int last = y + rows - 1 < area.bottom ? y + rows - 1 : area.bottom;
    getimage(area.left, y, area.right, last, buffer + at);
    at += band_size(area, y, rows);
  }
  return buffer;
}

void restore_area(const rect& area, const unsigned char* buffer) {
  const int rows = band_rows(area);
  unsigned long at = 0;
  for (int y = area.top; y <= area.bottom; y += rows) {
    putimage(area.left, y, buffer + at, COPY_PUT);
    at += band_size(area, y, rows);
  }
}

// Polls until no mouse button is down. A poll that reports the end of the
// program reads no mouse, so waiting on would never end: it stops there.
void wait_for_release(Message& msg) {
  do {
    if (!msg.GetMessage()) return;
    msg.RefreshStatus();
  } while (msg.mouseButton != 0);
}

int field_cells(int opts) { return opts >= 30 ? kMaxCells : opts; }

// The box is as wide as its message and its field need, and at least the
// usual width; the constructor moves it left as far as it must to stay on the
// screen.
int box_width(const char* text, const char* detail, int opts) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  int message = textwidth(text) + 2 * kMessagePadding + 1;
  if (detail != nullptr && textwidth(detail) + 2 * kMessagePadding + 1 > message)
    message = textwidth(detail) + 2 * kMessagePadding + 1;
  const int field = kFieldIndent + field_cells(opts) * textwidth("M") + 2 * kFieldPadding + 1;
  int width = kBoxRight - kBoxLeft;
  if (message > width) width = message;
  if (field > width) width = field;
  return width < getmaxx() ? width : getmaxx();
}

}  // namespace

dialogbox::dialogbox(const char* TEXT, int opts, Answers answers, const char* detail)
    : ButtonContainer(kBoxTop, kBoxLeft, kBoxRight, kBoxBottom, kBoxColor, nullptr),
      answers(answers) {
  selectedbutton = OK;
  if (TEXT == nullptr) TEXT = "";
  if (opts > 0) detail = nullptr;
  const int width = box_width(TEXT, detail, opts);
  const int room = getmaxx() - width;
  const int left = room < kBoxLeft ? room : kBoxLeft;
  Move(kBoxTop, left);
  ReSize(kBoxBottom, left + width);
  opts = field_cells(opts);
  // An input field of n cells is sized from n spaces and then emptied; without
  // one the second child is an empty label on the box's colour.
  char cells[kMaxCells + 1] = "";
  if (opts > 0) {
    std::memset(cells, ' ', opts);
    cells[opts] = '\0';
  }
  // A child's index is its role, so building stops at a child the box could
  // not add; MessageHandler then answers CANCEL without asking.
  if (!add(new Slate(kBoxTop, left, TEXT, 14, 3, 1, kMessagePadding))) return;
  if (!add(new Slate(220, left + kFieldIndent, cells, 1, opts > 0 ? 15 : 3, 1, kFieldPadding)))
    return;
  if (opts > 0) field()->MakeField(opts);
  if (!add(new Slate(240, left + kFieldIndent, "OK", 14, 1, 1, 6))) return;
  if (!add(new Slate(240, left + kCancelIndent, "CANCEL", 14, 1, 1, 6))) return;
  // The detail lines up with the message's text.
  const int indent = kMessagePadding - kFieldPadding;
  if (detail != nullptr) add(new Slate(kDetailTop, left + indent, detail, 14, 3, 1, kFieldPadding));
}

dialogbox::dialogbox(const char* TEXT, int opts, int most) : dialogbox(TEXT, opts) {
  if (opts > 0 && most > 0 && counter > kField) field()->MakeField(most);
}

namespace {

// A notice has no CANCEL: it is neither shown nor chosen.
bool shown_child(const dialogbox& box, int i) {
  return !(i == CANCEL && box.answers == Answers::OkOnly);
}

}  // namespace

void dialogbox::Draw(rect* cliprect) {
  mouse_cursor_off();
  rect area = covered_area(*this);
  // The box shows at 1x also over a magnified viewport.
  platform::show_unmagnified(area.left, area.top, area.right, area.bottom);
  delete[] frUnder;
  // Without memory for the block the box still works; closing it then leaves
  // its picture on the screen.
  frUnder = save_area(area);
  // Over a picture with colours of its own the box keeps the usual ones.
  if (!covering_) cover_picture_areas(ScreenBox{area.left, area.top, area.right, area.bottom});
  covering_ = true;
  Frame::Draw(nullptr);
  Outline(kBoxRim, 0, nullptr);
  for (int i = 0; i < counter; ++i)
    if (shown_child(*this, i)) mybuttons[i]->Draw(&area);
  mouse_cursor_on();
}

// A box that was drawn and never answered still leaves the view and the
// picture's colours as they were.
dialogbox::~dialogbox() {
  Uncover();
  platform::end_unmagnified();
}

void dialogbox::Uncover() {
  if (covering_) uncover_picture_areas();
  covering_ = false;
}

void dialogbox::Cancel() { cancelled_ = true; }

Slate* dialogbox::field() { return static_cast<Slate*>(mybuttons[kField]); }

// The yellow rim shows the button Enter answers with, a white one the button
// under the pointer.
void dialogbox::MarkButtons(rect area) {
  mouse_cursor_off();
  for (int k = OK; k <= CANCEL; ++k) {
    if (!shown_child(*this, k)) continue;
    Button* b = mybuttons[k];
    if (k == selectedbutton)
      b->Press();
    else
      b->UnPress();
    b->Draw(&area);
    if (k == selectedbutton)
      b->Outline(kChosenRim, 0, nullptr);
    else if (k == hovered_)
      b->Outline(kHoverRim, 0, nullptr);
  }
  mouse_cursor_on();
}

// One poll of the prompt; true once it is answered. A click on a button
// answers with it, Enter with the button Tab has chosen (OK unless switched),
// Escape with CANCEL. The pointer over a button only marks it, and a click in
// the field places the caret; a click anywhere else does nothing.
bool dialogbox::Answered(Message& msg, const rect& area) {
  const bool has_cancel = shown_child(*this, CANCEL);
  const int under = mybuttons[OK]->U(msg.mouseH, msg.mouseV)                     ? OK
                    : has_cancel && mybuttons[CANCEL]->U(msg.mouseH, msg.mouseV) ? CANCEL
                                                                                 : -1;
  if (under != hovered_) {
    hovered_ = under;
    MarkButtons(area);
  }
  const bool new_press = msg.mouseButton == 1 && msg.lastButton != 1;
  if (new_press && under >= 0) {
    selectedbutton = static_cast<Choice>(under);
    return true;
  }
  const bool has_field = field()->windowsize > 0;
  if (new_press && has_field && field()->U(msg.mouseH, msg.mouseV)) field()->CaretAt(msg.mouseH);
  if (msg.key_used_up != 0) return false;
  if (msg.keys == key::kEnter) return true;
  if (msg.keys == key::kEscape) {
    selectedbutton = CANCEL;
    return true;
  }
  if (msg.keys == key::kTab && has_cancel) {
    selectedbutton = selectedbutton == OK ? CANCEL : OK;
    msg.key_used_up = 1;
    MarkButtons(area);
    return false;
  }
  // In a box without a field, typed characters are ignored.
  if (has_field) field()->MessageHandler(msg);
  return false;
}

void dialogbox::MessageHandler(Message& msg) {
  if (counter <= CANCEL) {
    // The children could not all be made; there is nothing to ask with.
    msg.answer = PromptAnswer{};
    return;
  }
  const platform::host::PromptOpen open;
  rect area = covered_area(*this);

  // The press that opened the box is not an answer, nor is a key left over:
  // not even the mark of an extended key, which would make the first key
  // typed into the field count as the second half of one.
  wait_for_release(msg);
  msg.key_used_up = 1;
  msg.keys = 0;
  msg.special_key = 0;
  MarkButtons(area);

  for (;;) {
    // A poll that reports the end of the program (a termination signal)
    // answers CANCEL: nothing half typed is ever taken as the answer.
    if (!msg.GetMessage()) {
      selectedbutton = CANCEL;
      break;
    }
    msg.RefreshStatus();
    if (cancelled_) {
      selectedbutton = CANCEL;
      break;
    }
    if (Answered(msg, area)) break;
  }

  wait_for_release(msg);

  mouse_cursor_off();
  if (frUnder != nullptr) {
    restore_area(area, frUnder);
    delete[] frUnder;
    frUnder = nullptr;
  }
  Uncover();
  platform::end_unmagnified();
  mouse_cursor_on();

  // The Escape that cancelled the box must not reach the main loop, which
  // would ask to quit.
  msg.quit = 0;
  msg.current = 0;
  msg.keys = 0;

  msg.answer.confirmed = selectedbutton == OK;
  const char* typed = msg.answer.confirmed ? field()->value() : nullptr;
  msg.answer.text = typed != nullptr ? typed : "";
}

void dialogbox::Prefill(const char* text) {
  if (counter <= kField || text == nullptr || field()->windowsize <= 0) return;
  // The whole text, up to the field's limit, with the caret after it.
  Slate* f = field();
  f->Text = text;
  if (f->Text.len() > f->limit) f->Text.splice(f->limit, f->Text.len() - f->limit);
  f->current = static_cast<short>(f->Text.len());
  // Scrolled so that the caret's cell, after the last character, is shown.
  const int first = f->Text.len() + 1 - f->windowsize;
  f->first = static_cast<short>(first > 0 ? first : 0);
}
