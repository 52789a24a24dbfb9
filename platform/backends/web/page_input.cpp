#include "platform/backends/web/page_input.h"

#include <cmath>
#include <cstring>

#include "platform/keys.h"

namespace platform::page {
namespace {

// The keys with a name rather than a character: a plain code, or an extended
// key read as kExtended and then its scan code.
struct NamedKey {
  const char* name;
  int code;
  bool extended;
};
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", key::kBackspace, false}, {"Tab", key::kTab, false},
    {"Enter", key::kEnter, false},         {"Escape", key::kEscape, false},
    {"ArrowLeft", key::scan::kLeft, true}, {"ArrowRight", key::scan::kRight, true},
    {"ArrowUp", key::scan::kUp, true},     {"ArrowDown", key::scan::kDown, true},
    {"Home", key::scan::kHome, true},      {"End", key::scan::kEnd, true},
    {"PageUp", key::scan::kPgUp, true},    {"PageDown", key::scan::kPgDn, true},
    {"Insert", key::scan::kInsert, true},  {"Delete", key::scan::kDelete, true},
};

// F1 to F10 as their number, 0 for any other name.
int function_key_number(const char* name) {
  if (name[0] != 'F' || name[1] < '1' || name[1] > '9') return 0;
  if (name[2] == '\0') return name[1] - '0';
  if (name[1] == '1' && name[2] == '0' && name[3] == '\0') return 10;
  return 0;
}

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

int key_codes(const char* name, const Modifiers& held, int out[2]) {
  if (!name || held.meta) return 0;
  for (const NamedKey& k : kNamedKeys)
    if (std::strcmp(name, k.name) == 0)
      return k.extended ? key::extended_codes(k.code, out) : key::single_code(k.code, out);
  if (int f = function_key_number(name)) return key::extended_codes(key::scan::kF1 + f - 1, out);
  if (!name[0] || name[1]) return 0;  // not a single ASCII character
  const unsigned char c = static_cast<unsigned char>(name[0]);
  // Control with Alt is AltGr on many keyboards: it types a character.
  if (held.ctrl && !held.alt) {
    if (!is_letter(c)) return 0;
    const char letter = static_cast<char>(c);
    return key::single_code(held.shift ? key::ctrl_shift(letter) : key::ctrl(letter), out);
  }
  if (c < key::kFirstPrintable || c > key::kLastPrintable) return 0;
  return key::single_code(c, out);
}

int screen_pixel(double offset, double shown_size, int screen_size) {
  if (shown_size <= 0) return 0;
  int p = static_cast<int>(std::floor(offset * screen_size / shown_size));
  if (p < 0) return 0;
  if (p >= screen_size) return screen_size - 1;
  return p;
}

}  // namespace platform::page
