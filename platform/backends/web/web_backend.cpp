// The browser page: the screen is shown on the page's <canvas id="screen">
// through a 2D context, the page's pointer and keyboard feed the shared input
// state, and every saved file is handed to the page (web/page.js), which keeps
// the program's folder in the browser and offers the file as a download.
//
// The program's loop blocks, which a page must not do. The build runs it under
// Asyncify: each poll yields to the browser, which lets the page's events in.
// With input still waiting it yields for a moment only (emscripten_sleep(0));
// otherwise it sleeps until the page's next input event, instead of spinning.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/backends.h"
#include "platform/backends/web/page_input.h"
#include "platform/changed_areas.h"
#include "platform/input.h"
#include "platform/mouse_service.h"
#include "platform/present.h"
#include "platform/savefile.h"
#include "platform/screen.h"

// The page's side, in web/page.js: `Module.page`. A present shows one or more
// areas of the picture, then says when it began (emscripten_get_now), so the
// page can tell how long it took.
EM_JS(void, page_show, (const uint32_t* rgba, int x, int y, int w, int h),
      { Module.page.show(rgba, x, y, w, h); });
EM_JS(void, page_presented, (double started), { Module.page.presented(started); });
EM_JS(void, page_pointer_shown, (int visible), { Module.page.pointerShown(!!visible); });
EM_JS(void, page_file_saved, (const char* path), { Module.page.fileSaved(UTF8ToString(path)); });
EM_JS(void, page_polled, (), { Module.page.polled(); });
// Yields to the browser until the page's next input event or `ms` have passed.
// The program goes on from inside Emscripten's own timer callback, which ends
// the runtime (and so tells the page) once the program has returned.
EM_JS(void, page_wait_for_input, (int ms), {
  Asyncify.handleSleep(function(wake_up) {
    Module.page.waitForInput(
        ms, function() { safeSetTimeout(wake_up, 0); });
  });
});
// Where the pointer of the event being handled is on the picture, and the
// picture's shown size, in CSS pixels: [x, y, width, height]. The page keeps
// the position from the pointer events, which is fractional on a scaled
// display, where whole CSS pixels would be off by part of a picture pixel.
EM_JS(void, page_pointer_on_screen, (double* box), {
  const r = Module.canvas.getBoundingClientRect();
  const p = Module.page.pointer;
  HEAPF64.set([ p.x - r.left, p.y - r.top, r.width, r.height ], box >> 3);
});

namespace platform {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;
constexpr const char* kScreenElement = "#screen";

// Longest sleep of a poll with no input waiting. Input ends the sleep at once,
// so this only bounds how long the loop goes without a turn when nothing
// happens; a sleep of one frame instead cost an idle page 2 % of a core.
constexpr int kIdleWaitMs = 100;

struct PageState {
  bool open = false;
  bool show_everything = true;  // the next present draws the whole picture
  bool pointer_shown = false;
  uint32_t rgba[W * H];  // the picture as the page shows it, R G B A bytes
  uint8_t shown[W * H];  // the screen as the last present showed it
  Rgb shown_palette[kShownColours];
  unsigned shown_plane_version = ~0u;
};
PageState g_page;

struct ScreenPoint {
  int x, y;
};

ScreenPoint screen_point() {
  double box[4];
  page_pointer_on_screen(box);
  return {page::screen_pixel(box[0], box[2], W), page::screen_pixel(box[1], box[3], H)};
}

int button_bit(unsigned short dom_button) {
  static constexpr int kBits[] = {input::kLeft, input::kMiddle, input::kRight};
  return dom_button < 3 ? kBits[dom_button] : 0;
}

// A press counts only on the picture; a release or a motion anywhere on the
// page, so a drag that leaves the picture still ends.
EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent* e, void*) {
  int bit = button_bit(e->button);
  if (!bit) return EM_FALSE;
  ScreenPoint p = screen_point();
  input::note_buttons(p.x, p.y, input::latest_buttons() | bit);
  return EM_TRUE;
}
EM_BOOL on_mouse_up(int, const EmscriptenMouseEvent* e, void*) {
  int bit = button_bit(e->button);
  if (!bit || !(input::latest_buttons() & bit)) return EM_FALSE;
  ScreenPoint p = screen_point();
  input::note_buttons(p.x, p.y, input::latest_buttons() & ~bit);
  return EM_TRUE;
}
EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent* e, void*) {
  ScreenPoint p = screen_point();
  input::note_motion(p.x, p.y);
  return EM_FALSE;
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* e, void*) {
  int codes[2];
  const page::Modifiers held{e->ctrlKey != 0, e->shiftKey != 0, e->altKey != 0, e->metaKey != 0};
  int n = page::key_codes(e->key, held, codes);
  if (n == 2)
    input::push_extended(codes[1]);
  else if (n == 1)
    input::push_key(codes[0]);
  return n > 0 ? EM_TRUE : EM_FALSE;  // the program's keys do nothing else on the page
}

uint32_t rgba_of(Rgb c) { return 0xFF000000u | (uint32_t(c.b) << 16) | (uint32_t(c.g) << 8) | c.r; }

// Shows what changed since the last present: the whole picture after a
// palette change or at the first present, else only the changed areas.
void present_changes() {
  const double started = emscripten_get_now();
  // New colours, or colours shown in other places, change every pixel.
  Rgb palette[kShownColours];
  uint32_t colours[kShownColours];
  bool palette_changed = colour_plane_version() != g_page.shown_plane_version;
  for (int i = 0; i < kShownColours; ++i) {
    palette[i] = shown_colour(i);
    colours[i] = rgba_of(palette[i]);
    palette_changed |= std::memcmp(&palette[i], &g_page.shown_palette[i], sizeof(Rgb)) != 0;
  }
  const uint8_t* now = screen_pixels();
  const std::vector<Area> areas = g_page.show_everything || palette_changed
                                      ? std::vector<Area>{Area{0, 0, W, H}}
                                      : changed_areas(now, g_page.shown, {});
  if (!areas.empty()) {
    for (const Area& area : areas) {
      expand_area(g_page.rgba, W, area, colours);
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
}

void on_saved(const char* path) { page_file_saved(path); }

// The page's input and the saved-file listener, on while the backend is open.
void listen(bool on) {
  auto* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousedown_callback(kScreenElement, nullptr, EM_TRUE, on ? on_mouse_down : nullptr);
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, on ? on_mouse_up : nullptr);
  emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, on ? on_mouse_move : nullptr);
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, on ? on_key_down : nullptr);
  set_saved_file_listener(on ? on_saved : nullptr);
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
  present_changes();
  return true;
}

void web_poll() {
  if (!g_page.open) return;
  take_dirty();
  present_changes();
  page_polled();
  // Always yield, so the page's events come in; sleep only when none waits.
  if (input::changes_pending() || input::key_waiting())
    emscripten_sleep(0);
  else
    page_wait_for_input(kIdleWaitMs);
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
