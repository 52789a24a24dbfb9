// MENU: the drop-down list in the top-left corner. Closed it shows only its
// title; open it lies over whatever is below it, which it saves and puts back.
#include <cstring>

#include "message/mouse.h"
#include "widgets/frames1.h"

namespace {

// Captions are built in a buffer of this size, so one caption keeps at most
// kCaptionBuffer - 1 characters.
constexpr int kCaptionBuffer = 80;

constexpr int kEntryText = 14;     // yellow
constexpr int kHighlight = 12;     // light red
constexpr int kHighlightRim = 14;  // yellow
constexpr int kLeftRim = 8;        // dark grey, after a highlight is removed
constexpr int kFreshRim = 0;       // black, in a freshly opened list

int caption_length(const char* caption) {
  if (caption == nullptr) return 0;
  const size_t n = std::strlen(caption);
  return n > kCaptionBuffer - 1 ? kCaptionBuffer - 1 : static_cast<int>(n);
}

}  // namespace

MENU::MENU(int nTop, int nLeft, const char* const* items, int num_of_items, int nColor,
           rect* Bounds)
    : ButtonContainer(nTop, nLeft, nLeft + 10, nTop + 10, nColor, Bounds), selecteditem(0) {
  if (items == nullptr || num_of_items < 0) num_of_items = 0;

  int longest = 0;
  for (int j = 0; j < num_of_items; ++j) {
    const int n = caption_length(items[j]);
    if (n > longest) longest = n;
  }

  int y = nTop;
  for (int j = 0; j < num_of_items; ++j) {
    // Every entry is as wide as the widest caption: shorter ones get spaces.
    char buffer[kCaptionBuffer];
    const int n = caption_length(items[j]);
    if (n > 0) std::memcpy(buffer, items[j], n);
    std::memset(buffer + n, ' ', longest - n);
    buffer[longest] = '\0';
    Slate* entry = new Slate(y, nLeft, buffer, kEntryText, nColor, 1, 3);
    if (!add(entry)) break;
    // The next entry starts on this one's bottom row.
    y = entry->frBottom;
  }

  if (counter > 0) {
    Button* last = mybuttons[counter - 1];
    ReSize(last->frBottom, last->frRight, nullptr);
    Button* title = mybuttons[0];
    ReSize(title->frBottom, title->frRight, nullptr);
  }
}

void MENU::Draw(rect* cliprect) {
  if (counter == 0) return;
  rect clip = bounds();
  if (frBottom == mybuttons[0]->frBottom) {
    mouse_cursor_off();
    mybuttons[0]->Draw(&clip);
    mouse_cursor_on();
  } else if (frBottom == mybuttons[counter - 1]->frBottom) {
    mouse_cursor_off();
    for (int i = 0; i < counter; ++i) mybuttons[i]->Draw(&clip);
    mouse_cursor_on();
  }
}

void MENU::Open() {
  if (counter == 0) return;
  mouse_cursor_off();
  Button* last = mybuttons[counter - 1];
  ReSize(last->frBottom, last->frRight, nullptr);
  // Without memory for the block the list still works; closing it then
  // leaves its picture behind.
  SaveScreenBmp();
  rect clip = bounds();
  for (int i = 0; i < counter; ++i) {
    mybuttons[i]->Draw(&clip);
    mybuttons[i]->Outline(kFreshRim, 0, nullptr);
  }
  mouse_cursor_on();
}

void MENU::Close() {
  if (counter == 0) {
    UnPress();
    return;
  }
  // The block was saved with the full list's corner and size, and the top-left
  // corner never moves, so restoring at the full size puts back exactly it.
  Button* last = mybuttons[counter - 1];
  ReSize(last->frBottom, last->frRight, nullptr);
  mouse_cursor_off();
  RestoreScreenBmp();
  Button* title = mybuttons[0];
  ReSize(title->frBottom, title->frRight, nullptr);
  for (int i = 0; i < counter; ++i) {
    mybuttons[i]->UnPress();
    mybuttons[i]->ChangeColor(frColor);
  }
  UnPress();
  Draw(nullptr);
  mouse_cursor_on();
}

// A choice happens on a new press of the left button, or when the button
// is held onto an entry; so one entry can be chosen any number of times in a
// row, and the press that opened the list, still down on the title in the
// next polls, chooses nothing. The title is an ordinary entry while the list
// is open: a new press on it closes the list with no command.
void MENU::MessageHandler(Message& msg) {
  if (counter == 0) return;
  if (frBottom == mybuttons[0]->frBottom && !Pressed() && mybuttons[0]->NewLeftPress(msg)) {
    Open();
    Press();
    return;
  }

  // The loop runs on after a Close; by then no entry is highlighted, so the
  // rest of it draws nothing.
  for (int i = 0; i < counter; ++i) {
    Button* entry = mybuttons[i];
    if (entry->U(msg.mouseH, msg.mouseV)) {
      if (!entry->Pressed()) {
        entry->ChangeColor(kHighlight);
        entry->Press();
        rect clip = bounds();
        mouse_cursor_off();
        entry->Draw(&clip);
        entry->Outline(kHighlightRim, 0, nullptr);
        mouse_cursor_on();
      }
      if (entry->NewLeftPress(msg)) {
        selecteditem = static_cast<short>(i);
        msg.MenuSelect = static_cast<short>(i);
        Close();
      }
    } else if (entry->Pressed()) {
      rect clip = bounds();
      mouse_cursor_off();
      entry->ChangeColor(frColor);
      entry->UnPress();
      entry->Draw(&clip);
      entry->Outline(kLeftRim, 0, nullptr);
      mouse_cursor_on();
    }
  }
}
