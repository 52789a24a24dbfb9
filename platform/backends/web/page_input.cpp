#include "platform/backends/web/page_input.h"

#include <cmath>
#include <cstring>

namespace platform::page {
namespace {

// The keys with a name rather than a character. Scan code 0 marks a plain
// control code; otherwise the key is read as 0 and then the scan code.
struct NamedKey {
  const char* name;
  int code;
  int scan;
};
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 8, 0},  {"Tab", 9, 0},         {"Enter", 13, 0},   {"Escape", 27, 0},
    {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77}, {"ArrowUp", 0, 72}, {"ArrowDown", 0, 80},
    {"Home", 0, 71},      {"End", 0, 79},        {"PageUp", 0, 73},  {"PageDown", 0, 81},
    {"Insert", 0, 82},    {"Delete", 0, 83},     {"F1", 0, 59},      {"F2", 0, 60},
    {"F3", 0, 61},        {"F4", 0, 62},         {"F5", 0, 63},      {"F6", 0, 64},
    {"F7", 0, 65},        {"F8", 0, 66},         {"F9", 0, 67},      {"F10", 0, 68},
};

bool single_ascii(const char* key) { return key[0] && !key[1]; }

}  // namespace

int key_codes(const char* key, bool ctrl, bool alt, bool meta, int out[2]) {
  if (!key || meta) return 0;
  for (const NamedKey& k : kNamedKeys) {
    if (std::strcmp(key, k.name) != 0) continue;
    if (k.scan == 0) {
      out[0] = k.code;
      return 1;
    }
    out[0] = 0;
    out[1] = k.scan;
    return 2;
  }
  if (!single_ascii(key)) return 0;
  unsigned char c = static_cast<unsigned char>(key[0]);
  // Control with Alt is AltGr on many keyboards: it types a character.
  if (ctrl && !alt) {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    out[0] = 1 + (c - 'A');
    return 1;
  }
  if (c < 32 || c > 126) return 0;
  out[0] = c;
  return 1;
}

int screen_pixel(double offset, double shown_size, int screen_size) {
  if (shown_size <= 0) return 0;
  int p = static_cast<int>(std::floor(offset * screen_size / shown_size));
  if (p < 0) return 0;
  if (p >= screen_size) return screen_size - 1;
  return p;
}

}  // namespace platform::page
