#include "text/listz.h"

#include <cstring>
#include <new>

// Every change builds the new text in a buffer of exactly the new size and
// then frees the old one. Arguments outside the meaningful range are clamped so
// that no operation ever reads or writes outside the buffer.

namespace {

// A new zero-terminated copy of n characters of src; null when memory is short.
char* copy_of(const char* src, int n) {
  char* p = new (std::nothrow) char[n + 1];
  if (p == nullptr) return nullptr;
  if (n > 0) std::memcpy(p, src, n);
  p[n] = '\0';
  return p;
}

int clamp(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

lString::lString() : buffer(nullptr), length(0) {}

lString::lString(const char* Value) : buffer(nullptr), length(0) { set(Value); }

lString::lString(const lString& P) : buffer(nullptr), length(0) {
  if (P.buffer != nullptr) set(P.buffer);
}

lString::~lString() { delete[] buffer; }

int lString::set(const char* InpBuffer) {
  // The copy is taken before the old text is freed, so a pointer into our own
  // text is safe to pass.
  // A text longer than a 16-bit count can hold is cut to fit it.
  char* copy = nullptr;
  if (InpBuffer != nullptr) copy = copy_of(InpBuffer, static_cast<int>(strnlen(InpBuffer, 0x7FFF)));
  delete[] buffer;
  buffer = copy;
  length = copy != nullptr ? static_cast<short>(std::strlen(copy)) : 0;
  return (InpBuffer == nullptr || copy != nullptr) ? 1 : 0;
}

char* lString::get() { return buffer; }

int lString::len() { return length; }

void lString::operator=(const lString& P) {
  if (&P == this) return;
  set(P.buffer);
}

void lString::operator=(const char* Value) { set(Value); }

int lString::insert(int offset, const char* S) {
  if (S == nullptr) return length;
  offset = clamp(offset, 0, length);
  int add = static_cast<int>(std::strlen(S));
  int total = length + add;
  if (total > 0x7FFF) return length;  // the length must stay a 16-bit count
  char* p = new (std::nothrow) char[total + 1];
  if (p == nullptr) return length;
  std::memset(p, 0, total + 1);
  if (offset > 0) std::memcpy(p, buffer, offset);
  std::memcpy(p + offset, S, add);
  if (offset < length) std::memcpy(p + offset + add, buffer + offset, length - offset);
  delete[] buffer;
  buffer = p;
  length = static_cast<short>(std::strlen(buffer));
  return length;
}

int lString::insert(int offset, char c) {
  char two[2] = {c, '\0'};
  return insert(offset, two);
}

lString lString::substr(int offset, int sublen) {
  char* chars = subchrs(offset, sublen);
  lString result(chars != nullptr ? chars : "");
  delete[] chars;
  return result;
}

char* lString::subchrs(int offset, int sublen) {
  offset = clamp(offset, 0, length);
  if (sublen < 0) sublen = 0;
  int n = length - offset;
  if (sublen < n) n = sublen;
  return copy_of(buffer != nullptr ? buffer + offset : "", n);
}

int lString::splice(int offset, int len) {
  if (offset > length || len <= 0 || buffer == nullptr) return length;
  if (offset < 0) offset = 0;
  if (len > length - offset) len = length - offset;
  int total = length - len;
  char* p = new (std::nothrow) char[total + 1];
  if (p == nullptr) return length;
  std::memcpy(p, buffer, offset);
  std::memcpy(p + offset, buffer + offset + len, length - offset - len);
  p[total] = '\0';
  delete[] buffer;
  buffer = p;
  length = static_cast<short>(std::strlen(buffer));
  return length;
}

int lString::padleft(int spaces) {
  if (spaces <= 0 || spaces > 0x7FFF) return length;
  char* blanks = new (std::nothrow) char[spaces + 1];
  if (blanks == nullptr) return length;
  std::memset(blanks, ' ', spaces);
  blanks[spaces] = '\0';
  insert(0, blanks);
  delete[] blanks;
  return length;
}

int lString::padright(int spaces) {
  if (spaces <= 0 || spaces > 0x7FFF) return length;
  char* blanks = new (std::nothrow) char[spaces + 1];
  if (blanks == nullptr) return length;
  std::memset(blanks, ' ', spaces);
  blanks[spaces] = '\0';
  insert(length, blanks);
  delete[] blanks;
  return length;
}

// On an empty string both shifts change nothing and return the NUL character.
char lString::shiftleft() {
  if (length == 0) return '\0';
  char first = buffer[0];
  splice(0, 1);
  padright(1);
  return first;
}

char lString::shiftright() {
  if (length == 0) return '\0';
  char last = buffer[length - 1];
  splice(length - 1, 1);
  padleft(1);
  return last;
}

int lString::fit() {
  if (buffer == nullptr) return 0;
  int start = 0;
  while (start < length && buffer[start] == ' ') ++start;
  int end = length - 1;
  while (end >= start && buffer[end] == ' ') --end;
  char* p = subchrs(start, end - start + 1);
  if (p == nullptr) return length;
  delete[] buffer;
  buffer = p;
  length = static_cast<short>(std::strlen(buffer));
  return length;
}
