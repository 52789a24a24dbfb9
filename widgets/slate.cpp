// Slate: a one-line text of a fixed number of character cells. As the
// prompt's input field it is edited from the keyboard fields of the shared
// Message and scrolls behind its cells.
#include "message/mouse.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "widgets/frames1.h"
#include "widgets/viewport_scope.h"

Slate::Slate(int Top, int Left, const char* TEXT, int textcol, int backcol, int chSize, int Padding,
             rect* Bounds)
    : Button(Top, Left, Left + 20, Top + 20, backcol, Bounds) {
  if (TEXT == nullptr) TEXT = "";
  padding = static_cast<short>(Padding);
  int tc = textcol;
  CheckColor(tc);
  TextColor = static_cast<short>(tc);
  // Text in the background colour would be invisible: show black on white.
  if (frColor == TextColor) {
    TextColor = 0;
    frColor = 15;
  }
  CharSize = static_cast<short>(chSize);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  ReSize(Top + textheight(TEXT) + 2 * Padding, Left + textwidth(TEXT) + 2 * Padding, nullptr);
  const int cell = textwidth("M");
  windowsize = static_cast<short>(cell > 0 ? textwidth(TEXT) / cell : 0);
  Text = TEXT;
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  SetName("sl");
  current = 0;
  limit = windowsize;
}

Slate::~Slate() {}

namespace {

constexpr int kCaretColour = 12;  // light red; light cyan on light red text
constexpr int kRefusedRim = 12;

int caret_colour(int text_colour) { return text_colour == kCaretColour ? 11 : kCaretColour; }

// The editing keys of an extended key, each a small step on the field.
struct ExtendedKey {
  int scan;
  void (*edit)(Slate& s);
};

void caret_left(Slate& s) {
  if (s.current > 0) --s.current;
}
void caret_right(Slate& s) {
  if (s.current < s.Text.len()) ++s.current;
}
void caret_home(Slate& s) { s.current = 0; }
void caret_end(Slate& s) { s.current = static_cast<short>(s.Text.len()); }
void delete_at_caret(Slate& s) {
  if (s.current < s.Text.len()) s.Text.splice(s.current, 1);
}

// Up, Down and every other extended key are taken and do nothing.
constexpr ExtendedKey kExtendedKeys[] = {
    {key::scan::kLeft, caret_left},        {key::scan::kRight, caret_right},
    {key::scan::kHome, caret_home},        {key::scan::kEnd, caret_end},
    {key::scan::kDelete, delete_at_caret},
};

}  // namespace

void Slate::Draw(rect* cliprect) {
  Button::Draw(cliprect);
  setcolor(TextColor);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  // A field shows its cells from the first shown character on; a label's
  // text fills its cells exactly.
  char* shown = Text.subchrs(first, windowsize);
  {
    const ViewportScope view(cliprect, ClipAfter::Off);
    outtextxy(frLeft + padding - view.offh, frTop + padding - view.offv,
              shown != nullptr ? shown : "");
  }
  delete[] shown;
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  if (refused) Outline(kRefusedRim, 0, cliprect);
}

void Slate::MakeField(int most) {
  Text.set("");
  current = 0;
  first = 0;
  limit = static_cast<short>(most);
}

void Slate::Scroll() {
  if (current < 0) current = 0;
  if (current > Text.len()) current = static_cast<short>(Text.len());
  if (windowsize <= 0) {
    first = 0;
    return;
  }
  // The caret needs a cell of its own, also after the last character.
  if (current < first) first = current;
  if (current > first + windowsize - 1) first = static_cast<short>(current - windowsize + 1);
  // A shortened text is pulled back so that no cell is left empty before it.
  const int fullest = Text.len() + 1 - windowsize;
  if (first > fullest) first = static_cast<short>(fullest > 0 ? fullest : 0);
}

void Slate::ShowCaret() {
  mouse_cursor_off();
  Draw(nullptr);
  setcolor(caret_colour(TextColor));
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  char* before = Text.subchrs(first, current - first);
  const int x = frLeft + padding + (before != nullptr ? textwidth(before) : 0);
  delete[] before;
  outtextxy(x, frTop + padding, "_");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  mouse_cursor_on();
}

void Slate::CaretAt(int x) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, CharSize);
  const int cell = textwidth("M");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  if (cell <= 0) return;
  const int column = x - frLeft - padding + cell / 2;
  current = static_cast<short>(first + (column > 0 ? column / cell : 0));
  Scroll();
  ShowCaret();
}

void Slate::MessageHandler(Message& msg) {
  if (msg.key_used_up != 0) return;
  const bool extended = msg.special_key != 0;
  const int code = msg.keys;
  bool edited = true;
  if (extended) {
    for (const ExtendedKey& k : kExtendedKeys)
      if (k.scan == code) k.edit(*this);
    msg.special_key = 0;
  } else if (code == key::kBackspace) {
    if (current > 0 && current <= Text.len()) {
      Text.splice(current - 1, 1);
      --current;
    }
  } else if (code >= key::kFirstPrintable && code <= key::kLastPrintable) {
    // Nothing typed is lost in silence: past the limit the field says no.
    edited = Text.len() < limit;
    if (edited) {
      Text.insert(current, static_cast<char>(code));
      ++current;
    }
  } else {
    return;  // not a key of the field: left for whoever comes next
  }
  msg.key_used_up = 1;
  refused = !edited;
  Scroll();
  ShowCaret();
}

char* Slate::value() {
  if (Text.get() == nullptr) Text.set("");
  Text.fit();
  return Text.get();
}

int Slate::GetTextColor() { return TextColor; }
