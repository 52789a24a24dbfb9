#include "platform/backends/web/page_input.h"

#include <cmath>
#include <cstring>

#include "platform/keys.h"

namespace platform::page {
namespace {

// The named keys the program edits with; the others (F5, Home, PageDown and
// the like) stay the browser's.
struct NamedKey {
  const char* name;
  int code;
  bool extended;
};
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", key::kBackspace, false},   {"Enter", key::kEnter, false},
    {"Escape", key::kEscape, false},         {"ArrowLeft", key::scan::kLeft, true},
    {"ArrowRight", key::scan::kRight, true}, {"ArrowUp", key::scan::kUp, true},
    {"ArrowDown", key::scan::kDown, true},   {"Delete", key::scan::kDelete, true},
};

// The letters whose Control keys the browser keeps for itself: Alt gives them.
constexpr char kBrowserKeptLetters[] = "nwt";

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

int named_key_codes(const char* name, const Modifiers& held, const KeyUse& use, int out[2]) {
  if (held.ctrl || held.alt) return 0;
  if (std::strcmp(name, "Tab") == 0)
    return use.prompt_open && !held.shift ? key::single_code(key::kTab, out) : 0;
  for (const NamedKey& k : kNamedKeys)
    if (std::strcmp(name, k.name) == 0)
      return k.extended ? key::extended_codes(k.code, out) : key::single_code(k.code, out);
  return 0;
}

// Control (or, for the letters the browser keeps, Alt) with a letter: its
// control code, when the program acts on it.
int control_codes(unsigned char c, const Modifiers& held, const KeyUse& use, int out[2]) {
  if (!is_letter(c)) return 0;
  const char letter = lower(c);
  if (held.alt && (held.shift || !std::strchr(kBrowserKeptLetters, letter))) return 0;
  const int code = held.shift ? key::ctrl_shift(letter) : key::ctrl(letter);
  return use.control_code && use.control_code(code) ? key::single_code(code, out) : 0;
}

}  // namespace

int key_codes(const char* name, const Modifiers& held, const KeyUse& use, int out[2]) {
  if (!name || !name[0] || held.meta) return 0;
  if (name[1]) return named_key_codes(name, held, use, out);  // a name, or not ASCII
  const unsigned char c = static_cast<unsigned char>(name[0]);
  // Control with Alt is AltGr on many keyboards: it types a character.
  const bool alt_gr = held.ctrl && held.alt;
  if ((held.ctrl || held.alt) && !alt_gr) return control_codes(c, held, use, out);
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
