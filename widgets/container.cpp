// ButtonContainer: owns an ordered list of child buttons and names each child
// after itself, the child's own tag and the child's index.
#include <cstring>
#include <initializer_list>
#include <new>

#include "widgets/frames1.h"

namespace {

// Longest part of the container's own name kept in a shortened child name, so
// that the child's two-character tag always fits in the 8 characters.
constexpr size_t kMaxOwnerPart = 6;

// Copies at most `most` characters of s to p; returns the end.
char* put_part(char* p, const char* s, size_t most) {
  const size_t n = strnlen(s, most);
  std::memcpy(p, s, n);
  return p + n;
}

// Writes index in decimal, at least two digits; returns the end. Names are
// made for every object a canvas load adds, so this is kept off the
// formatted-output path.
char* put_index(char* p, int index) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + index % 10);
    index /= 10;
  } while (index > 0);
  if (n < 2) digits[n++] = '0';
  while (n > 0) *p++ = digits[--n];
  return p;
}

// Builds "<owner><tag><index>" into out (8 characters at most). When the whole
// name fits, it is exactly the three parts, the index of at least two digits.
// Otherwise only the first two characters of the child's name are kept as its
// tag, the owner part is cut to leave room for them, and the index is cut
// last: the tag is what readers of the name rely on.
void compose_name(const char* owner, const char* kid, int index, char (&out)[9]) {
  char full[32];
  char* end = put_index(put_part(put_part(full, owner, 8), kid, 8), index);
  if (end - full > 8) {
    // Only the child's two-letter type tag survives; the owner's part is cut.
    end = put_index(put_part(put_part(full, owner, kMaxOwnerPart), kid, 2), index);
    if (end - full > 8) end = full + 8;
  }
  const size_t n = static_cast<size_t>(end - full);
  std::memcpy(out, full, n);
  out[n] = '\0';
}

}  // namespace

ButtonContainer::ButtonContainer(int nTop, int nLeft, int nRight, int nBottom, int nColor,
                                 rect* Bounds)
    : Button(nTop, nLeft, nRight, nBottom, nColor, Bounds), mybuttons(nullptr), counter(0) {
  SetName("bc");
}

ButtonContainer::~ButtonContainer() {
  for (int i = 0; i < counter; ++i) delete mybuttons[i];
  delete[] mybuttons;
}

// Children are dispatched in index order; the count is read anew on every
// pass because a child's handler may change the list.
void ButtonContainer::MessageHandler(Message& msg) {
  for (int i = 0; i < counter; ++i) {
    if (mybuttons[i]->U(msg.mouseH, msg.mouseV)) mybuttons[i]->MessageHandler(msg);
  }
}

// The array doubles when full, so adding n children copies fewer than 2n
// pointers. When the doubled array cannot be had, one more place is tried.
bool ButtonContainer::make_room() {
  if (mybuttons == nullptr) places = 0;
  if (counter < places) return true;
  const int want = counter < 8 ? 8 : 2 * counter;
  for (const int size : {want < kMaxChildren ? want : kMaxChildren, counter + 1}) {
    Button** grown = new (std::nothrow) Button*[size];
    if (grown == nullptr) continue;
    for (int k = 0; k < counter; ++k) grown[k] = mybuttons[k];
    delete[] mybuttons;
    mybuttons = grown;
    places = size;
    return true;
  }
  return false;
}

int ButtonContainer::add_named(Button* newkid) {
  if (newkid == nullptr) return 0;
  if (counter >= kMaxChildren || !make_room()) {
    delete newkid;
    return 0;
  }
  mybuttons[counter] = newkid;
  counter = static_cast<short>(counter + 1);
  return 1;
}

int ButtonContainer::add(Button* newkid) {
  if (!add_named(newkid)) return 0;
  char name[9];
  compose_name(frName, newkid->frName, counter - 1, name);
  newkid->SetName(name);
  return 1;
}

int ButtonContainer::splice(int first, int count, Button* const* fresh, int n) {
  if (first < 0 || count < 0 || n < 0 || first > counter - count) return 0;
  const int total = counter - count + n;
  if (total > kMaxChildren) return 0;
  Button** list = nullptr;
  if (total > 0) {
    list = new (std::nothrow) Button*[total];
    if (list == nullptr) return 0;
    int k = 0;
    for (int i = 0; i < first; ++i) list[k++] = mybuttons[i];
    for (int i = 0; i < n; ++i) list[k++] = fresh[i];
    for (int i = first + count; i < counter; ++i) list[k++] = mybuttons[i];
  }
  for (int i = first; i < first + count; ++i) delete mybuttons[i];
  delete[] mybuttons;
  mybuttons = list;
  places = total;
  counter = static_cast<short>(total);
  return 1;
}

int ButtonContainer::drop(int item) {
  if (item >= counter || item < 0) return 0;
  delete mybuttons[item];
  for (int k = item; k + 1 < counter; ++k) mybuttons[k] = mybuttons[k + 1];
  counter = static_cast<short>(counter - 1);
  if (counter == 0) {
    delete[] mybuttons;
    mybuttons = nullptr;
    places = 0;
  }

  // Each moved child keeps its owner part and its own two-character tag and
  // takes its new index.
  const size_t ownerlen = std::strlen(frName) < kMaxOwnerPart ? std::strlen(frName) : kMaxOwnerPart;
  for (int k = item; k < counter; ++k) {
    Button* kid = mybuttons[k];
    char full[32];
    *put_index(put_part(full, kid->frName, ownerlen + 2), k) = '\0';
    kid->SetName(full);
  }
  return 1;
}
