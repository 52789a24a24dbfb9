// Keyboard and text output of the console. In graphics mode the keys come from
// the backend's queue and text is drawn onto the screen memory as opaque 8 x 8
// cells; outside it both go to the terminal.
#include "platform/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

constexpr int kColumns = platform::kScreenWidth / 8;
constexpr int kRows = platform::kScreenHeight / 8;
constexpr uint8_t kInk = 7;    // light grey
constexpr uint8_t kPaper = 0;  // black

int g_col = 1, g_row = 1;
// The text of the current console line since its start or the last gotoxy;
// copied to standard output when the line is completed by a newline.
std::string g_line;
constexpr size_t kMaxLine = 4096;

// The eight pixels of one glyph row, leftmost in the lowest byte: the rows of
// a cell are then compared and written eight pixels at a time.
struct GlyphRows {
  uint64_t pixels[256];
  constexpr GlyphRows() : pixels() {
    for (int bits = 0; bits < 256; ++bits)
      for (int x = 0; x < 8; ++x)
        pixels[bits] |= static_cast<uint64_t>((bits & (0x80 >> x)) ? kInk : kPaper) << (8 * x);
  }
};
constexpr GlyphRows kGlyphRows;

// Returns true when the cell changed. The status line is rewritten every turn
// with mostly the same text; unchanged cells must not make the window redraw.
bool draw_cell(int col, int row, unsigned char c) {
  if (col < 1 || col > kColumns || row < 1 || row > kRows) return false;
  const uint8_t* glyph = platform::font_glyph(c);
  uint8_t* px = platform::screen_pixels_mut();
  int x0 = (col - 1) * 8, y0 = (row - 1) * 8;
  bool changed = false;
  for (int y = 0; y < 8; ++y) {
    uint8_t* p = px + (y0 + y) * platform::kScreenWidth + x0;
    uint64_t shown;
    std::memcpy(&shown, p, sizeof shown);
    uint64_t want = kGlyphRows.pixels[glyph[y]];
    if constexpr (std::endian::native == std::endian::big) want = __builtin_bswap64(want);
    if (shown != want) {
      std::memcpy(p, &want, sizeof want);
      changed = true;
    }
  }
  return changed;
}

void finish_line() {
  g_line.push_back('\n');
  std::fwrite(g_line.data(), 1, g_line.size(), stdout);
  std::fflush(stdout);
  g_line.clear();
}

void put_graphics_text(const char* s, size_t n) {
  bool drawn = false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n') {
      finish_line();
      g_col = 1;
      ++g_row;
      continue;
    }
    if (c == '\r') {
      g_col = 1;
      continue;
    }
    if (g_line.size() < kMaxLine) g_line.push_back(static_cast<char>(c));
    // A line longer than the screen goes on in the next row; text below the
    // last row is not drawn, the picture is never scrolled away.
    if (g_col > kColumns) {
      g_col = 1;
      ++g_row;
    }
    if (draw_cell(g_col, g_row, c)) drawn = true;
    ++g_col;
  }
  if (drawn) platform::mark_dirty();
}

bool stdin_is_tty() { return isatty(STDIN_FILENO) == 1; }

// One byte from the terminal, unechoed and unbuffered; -1 at end of input.
int read_terminal_byte() {
  termios saved;
  bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  unsigned char c;
  ssize_t n = read(STDIN_FILENO, &c, 1);
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? c : -1;
}

}  // namespace

int kbhit() {
  if (platform::graphics_mode_active()) return platform::input::key_waiting() ? 1 : 0;
  if (platform::input::key_waiting()) return 1;
  if (!stdin_is_tty()) return 0;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 ? 1 : 0;
}

int shift_key_held() { return platform::input::shift_held() ? 1 : 0; }

int getch() {
  if (platform::input::key_waiting()) return platform::input::pop_key();
  if (platform::graphics_mode_active()) {
    while (platform::backend_can_wait_for_key()) {
      platform::poll_input();
      if (platform::input::key_waiting()) return platform::input::pop_key();
    }
    return key::kEnter;  // nothing can deliver a key: answer as a terminal-less run does
  }
  // Not a terminal (a pipe, a test harness, /dev/null): never wait for a key.
  if (!stdin_is_tty()) return key::kEnter;
  int c = read_terminal_byte();
  if (c < 0 || c == '\n') return key::kEnter;
  if (c == 127) return key::kBackspace;  // the terminal's erase key
  return c;
}

void gotoxy(int x, int y) {
  g_col = x < 1 ? 1 : x;
  g_row = y < 1 ? 1 : y;
  g_line.clear();
}

int con_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(copy);
    return n;
  }
  std::vector<char> big;
  const char* text = small;
  if (static_cast<size_t>(n) >= sizeof small) {
    big.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    text = big.data();
  }
  va_end(copy);
  if (platform::graphics_mode_active()) {
    put_graphics_text(text, static_cast<size_t>(n));
  } else {
    std::fwrite(text, 1, static_cast<size_t>(n), stdout);
    // Completed lines reach a pipe at once, so a log never lags the program.
    for (int i = 0; i < n; ++i)
      if (text[i] == '\n') {
        std::fflush(stdout);
        break;
      }
  }
  return n;
}
