// The browser page: the screen is shown on the page's <canvas id="screen">
// through a 2D context, the page (web/page.js) hands its pointer, keys and
// opened files to the functions exported at the end, and every saved file is
// handed to the page, which keeps the program's folder in the browser and
// offers the file as a download.
//
// The program's loop blocks, which a page must not do. The build runs it under
// Asyncify: each poll yields to the browser, which lets the page's events in.
// With input still waiting it yields for a moment only (emscripten_sleep(0));
// otherwise it sleeps until the page hands it something, however long that
// is. The page calls the exported functions while the program sleeps; none of
// them yields.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/backends.h"
#include "platform/backends/web/page_input.h"
#include "platform/changed_areas.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/mouse_service.h"
#include "platform/present.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "platform/view_map.h"

// The page's side, in web/page.js: `Module.page`. A present shows one or more
// areas of the picture, then says when it began (emscripten_get_now), so the
// page can tell how long it took.
EM_JS(void, page_show, (const uint32_t* rgba, int x, int y, int w, int h),
      { Module.page.show(rgba, x, y, w, h); });
EM_JS(void, page_presented, (double started), { Module.page.presented(started); });
EM_JS(void, page_pointer_shown, (int visible), { Module.page.pointerShown(!!visible); });
EM_JS(void, page_file_saved, (const char* path), { Module.page.fileSaved(UTF8ToString(path)); });
EM_JS(void, page_file_opened, (const char* path, int opened),
      { Module.page.fileOpened(UTF8ToString(path), !!opened); });
EM_JS(void, page_state, (int unsaved, int prompt, int working),
      { Module.page.state(!!unsaved, !!prompt, !!working); });
EM_JS(void, page_polled, (), { Module.page.polled(); });
// Yields to the browser until the page hands the program input or a file.
// The program goes on from inside Emscripten's own timer callback, which ends
// the runtime (and so tells the page) once the program has returned.
EM_JS(void, page_wait_for_input, (), {
  Asyncify.handleSleep(
      function(wake_up) { Module.page.waitForInput(function() { safeSetTimeout(wake_up, 0); }); });
});

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

struct PageState {
  bool open = false;
  bool show_everything = true;  // the next present draws the whole picture
  bool pointer_shown = false;
  bool work_unsaved = false;  // as the page was last told
  bool prompt_open = false;
  bool working = false;  // the working screen is up
  int quiet_polls = 0;   // polls in a row with nothing to take in and nothing shown
  uint32_t rgba[W * H];  // the picture as the page shows it, R G B A bytes
  uint8_t shown[W * H];  // the screen as the last present showed it
  Rgb shown_palette[16];
  unsigned shown_plane_version = ~0u;
};
PageState g_page;

uint32_t rgba_of(Rgb c) { return 0xFF000000u | (uint32_t(c.b) << 16) | (uint32_t(c.g) << 8) | c.r; }

// Shows what changed since the last present: the whole picture after a
// palette change or at the first present, else only the changed areas. True
// when anything was shown.
bool present_changes() {
  const double started = emscripten_get_now();
  // New colours, or colours shown in other places, change every pixel.
  Rgb palette[16];
  bool palette_changed = colour_plane_version() != g_page.shown_plane_version;
  for (int i = 0; i < 16; ++i) {
    palette[i] = palette_rgb(i);
    palette_changed |= std::memcmp(&palette[i], &g_page.shown_palette[i], sizeof(Rgb)) != 0;
  }
  Rgb rgb[view::kViewColours];
  view::view_colours(rgb);
  uint32_t colours[view::kViewColours];
  for (int i = 0; i < view::kViewColours; ++i) colours[i] = rgba_of(rgb[i]);
  const uint8_t* now = view::view_pixels();
  const std::vector<Area> areas = g_page.show_everything || palette_changed
                                      ? std::vector<Area>{Area{0, 0, W, H}}
                                      : changed_areas(now, g_page.shown, {});
  if (!areas.empty()) {
    for (const Area& area : areas) {
      expand_area(g_page.rgba, W, now, area, colours);
      page_show(g_page.rgba, area.x, area.y, area.w, area.h);
    }
    page_presented(started);
    std::memcpy(g_page.shown, now, sizeof g_page.shown);
    std::memcpy(g_page.shown_palette, palette, sizeof palette);
    g_page.shown_plane_version = colour_plane_version();
    g_page.show_everything = false;
  }
  bool visible = mouse_pointer_visible();
  if (visible != g_page.pointer_shown) {
    page_pointer_shown(visible);
    g_page.pointer_shown = visible;
  }
  return !areas.empty();
}

// Tells the page what it shows beside the picture: whether leaving would
// lose work, whether a prompt is open, whether the working screen is up.
void tell_page_the_state() {
  const bool unsaved = host::work_unsaved();
  const bool prompt = host::prompt_open();
  int box[4];
  host::picture_box(box);
  const bool working = box[2] > box[0];
  if (unsaved != g_page.work_unsaved || prompt != g_page.prompt_open || working != g_page.working)
    page_state(unsaved, prompt, working);
  g_page.work_unsaved = unsaved;
  g_page.prompt_open = prompt;
  g_page.working = working;
}

void on_saved(const char* path) { page_file_saved(path); }
void on_opened(const std::string& path, bool opened) { page_file_opened(path.c_str(), opened); }

// The saved-file and opened-file listeners, on while the backend is open.
void listen(bool on) {
  set_saved_file_listener(on ? on_saved : nullptr);
  host::set_open_listener(on ? on_opened : nullptr);
}

bool web_open(const char** error_message) {
  if (g_page.open) return true;
  // Emscripten starts with a umask of 0777, under which every file the program
  // makes could not be read back; this is the usual one.
  umask(022);
  listen(true);
  g_page.open = true;
  g_page.show_everything = true;
  g_page.pointer_shown = true;  // the page starts with its own pointer shown
  g_page.work_unsaved = false;
  g_page.prompt_open = false;
  g_page.working = false;
  g_page.quiet_polls = 0;
  present_changes();
  return true;
}

// The program is idle once two polls in a row had nothing to take in and
// nothing to show: a poll only reads the input, and the program may still
// have work to do after the poll that follows one with input (a prompt that
// has just been answered takes it away after one more poll).
constexpr int kQuietPollsBeforeSleep = 2;

void web_poll() {
  if (!g_page.open) return;
  take_dirty();
  const bool shown = present_changes();
  tell_page_the_state();
  page_polled();
  const bool input_waiting =
      input::changes_pending() || input::key_waiting() || host::open_requested();
  g_page.quiet_polls = input_waiting || shown ? 0 : g_page.quiet_polls + 1;
  // Always yield, so the page's events come in; sleep only when idle.
  if (g_page.quiet_polls < kQuietPollsBeforeSleep) {
    emscripten_sleep(0);
  } else {
    page_wait_for_input();
    g_page.quiet_polls = 0;  // woken by the page: what it handed over comes next
  }
  input::begin_poll();
}

void web_present() {
  if (!g_page.open) return;
  g_page.show_everything = true;
  present_changes();
}

void web_close() {
  if (!g_page.open) return;
  present_changes();
  listen(false);
  g_page.open = false;
}

bool web_can_wait_for_key() { return g_page.open; }

}  // namespace

const Backend web_backend = {"web",       web_open,  web_poll,
                             web_present, web_close, web_can_wait_for_key};

const Backend& display_backend() { return web_backend; }

}  // namespace platform

// The page's side: its input and its requests, called from web/page.js. Text
// (a key name, a path) comes in one buffer that the page writes into.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* page_text_buffer() {
  static char buffer[4096];
  return buffer;
}

// A pointer event at (x, y) CSS pixels from the picture's top-left corner,
// shown at w x h: 0 a motion, 1 a press, 2 a release of `button` (the DOM's
// number: 0 left, 1 middle, 2 right), `alt` 1 with Alt held. The page sends
// presses on the picture only; a release counts only for a button the program
// holds. `shift` is the event's Shift: every pointer event carries it, so a
// drag sees it change at once.
EMSCRIPTEN_KEEPALIVE void page_pointer(int what, double x, double y, double w, double h, int button,
                                       int alt, int shift) {
  using namespace platform;
  input::set_shift(shift != 0);
  static constexpr int kBits[] = {input::kLeft, input::kMiddle, input::kRight};
  const int px = page::screen_pixel(x, w, W), py = page::screen_pixel(y, h, H);
  const int bit = button >= 0 && button < 3 ? kBits[button] : 0;
  // A left press with Alt is the middle button, as in the window.
  if ((what == 1 || what == 2) && bit && input::note_button(px, py, bit, what == 1, alt != 0))
    return;
  input::note_motion(px, py);
}

// The wheel turned at (x, y) CSS pixels from the picture's top-left corner,
// shown at w x h: `steps` levels in (above 0) or out. 1 when it was the
// view's, over the working area with no prompt open, so the page keeps it
// from the browser; also at the last level, where it changes nothing.
EMSCRIPTEN_KEEPALIVE int page_wheel(double x, double y, double w, double h, int steps) {
  using namespace platform;
  return view::wheel(page::screen_pixel(x, w, W), page::screen_pixel(y, h, H), steps) ? 1 : 0;
}

// A key named in the buffer, with the modifiers as bits (1 Control, 2 Shift,
// 4 Alt, 8 Meta); 1 when the program takes it, so the page keeps it from the
// browser.
EMSCRIPTEN_KEEPALIVE int page_key(int modifiers) {
  using namespace platform;
  const page::Modifiers held{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                             (modifiers & 8) != 0};
  input::set_shift(held.shift);
  const page::KeyUse use{host::prompt_open(), host::takes_control_code};
  int codes[2];
  const int n = page::key_codes(page_text_buffer(), held, use, codes);
  if (n == 2)
    input::push_extended(codes[1]);
  else if (n == 1)
    input::push_key(codes[0]);
  return n > 0;
}

// The file named in the buffer is to be opened; the page hears how it went.
EMSCRIPTEN_KEEPALIVE void page_open_file() { platform::host::request_open(page_text_buffer()); }

EMSCRIPTEN_KEEPALIVE int page_work_is_unsaved() { return platform::host::work_unsaved(); }

// Writes the work to the path in the buffer; 1 when it was written.
EMSCRIPTEN_KEEPALIVE int page_keep_work() { return platform::host::keep_work(page_text_buffer()); }

// The canvas's box on the screen (left, top, right, bottom), all zero while
// there is no working screen.
EMSCRIPTEN_KEEPALIVE const int* page_picture_box() {
  static int box[4];
  platform::host::picture_box(box);
  return box;
}

}  // extern "C"
