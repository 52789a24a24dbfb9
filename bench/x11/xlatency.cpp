// Input-to-screen latency under X, measured from outside the program: an XTest
// event is sent, then a small box of the window is read back with XGetImage
// until its pixels change. Prints the median, minimum and maximum in ms.
//
//   xlatency hold                               stays connected until killed
//   xlatency motion WIN X1 Y1 X2 Y2 RUNS        pointer moves between two points;
//                                               the box around the new point is watched
//   xlatency click  WIN X1 Y1 X2 Y2 BX BY RUNS  presses at the two points in turn
//                                               (released once timed); the box
//                                               at BX, BY is watched
//   xlatency drag   WIN X Y DX RUNS             presses at X, Y, then moves by DX
//                                               and back, button held; the box around
//                                               the pointer's new place is watched
//   xlatency stream WIN X Y STEP COUNT HZ HELD EX EY
//                                               streams COUNT motion events HZ times
//                                               a second, each STEP further right of
//                                               X, Y (the button held when HELD is 1,
//                                               then moved back and released); the
//                                               right edge of what moves is watched
//                                               on row Y + EY, starting from the
//                                               pixel at X + EX, Y + EY inside it.
//                                               Prints the median lag of the events
//                                               and their 90th percentile
// Coordinates are window pixels; WIN is a window id (decimal or 0x hex).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBox = 8;                  // the watched box: kBox x kBox around the point
constexpr double kGiveUpMs = 2000;       // a change that never comes counts as this
constexpr useconds_t kSettleUs = 60000;  // between runs, so each starts from rest

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Session {
  Display* display;
  Window window;
  int root_x = 0, root_y = 0;  // the window's origin on the root window
};

std::vector<char> grab(Session& s, int x, int y) {
  XImage* im = XGetImage(s.display, s.window, std::max(0, x - kBox / 2), std::max(0, y - kBox / 2),
                         kBox, kBox, AllPlanes, ZPixmap);
  if (im == nullptr) return {};
  std::vector<char> bytes(im->data, im->data + im->bytes_per_line * im->height);
  XDestroyImage(im);
  return bytes;
}

void move_to(Session& s, int x, int y) {
  XTestFakeMotionEvent(s.display, -1, s.root_x + x, s.root_y + y, CurrentTime);
}

void button(Session& s, bool down) { XTestFakeButtonEvent(s.display, 1, down, CurrentTime); }

// Sends the event, then reads the box until it differs from how it was before.
template <class Send>
double time_change(Session& s, int bx, int by, Send send) {
  const std::vector<char> before = grab(s, bx, by);
  const double t0 = now_ms();
  send();
  XFlush(s.display);
  while (now_ms() - t0 < kGiveUpMs) {
    if (grab(s, bx, by) != before) return now_ms() - t0;
  }
  return kGiveUpMs;
}

// The right end of the run of `colour` in `row` that holds column `inside`.
int run_end(const XImage* row, int inside, unsigned long colour) {
  int x = inside;
  while (x + 1 < row->width && XGetPixel(const_cast<XImage*>(row), x + 1, 0) == colour) ++x;
  return x + 1;
}

// Streams the motion events at a steady rate and notes, for each, the first
// time the watched edge stood where that event put it: the lag a user sees
// while moving the mouse, which single events from rest do not show when a
// program holds frames back.
std::vector<double> stream(Session& s, int x, int y, int step, int count, int hz, bool held, int ex,
                           int ey) {
  const int span = step * count + 2 * kBox;
  const int left = x + ex, row_y = y + ey;
  // From one step short, so the start is reached by a motion the program sees.
  move_to(s, x - step, y);
  XSync(s.display, False);
  usleep(kSettleUs);
  move_to(s, x, y);
  if (held) button(s, true);
  XSync(s.display, False);
  usleep(5 * kSettleUs);
  auto read_row = [&] {
    return XGetImage(s.display, s.window, left, row_y, span, 1, AllPlanes, ZPixmap);
  };
  XImage* first = read_row();
  if (first == nullptr) return {};
  const unsigned long colour = XGetPixel(first, 0, 0);
  const int start_edge = run_end(first, 0, colour);
  XDestroyImage(first);

  const double period = 1000.0 / hz;
  std::vector<double> sent(count + 1, 0), seen(count + 1, -1);
  int edge = start_edge, sent_count = 0, shown = 0;
  const double t0 = now_ms();
  while (shown < count && now_ms() - t0 < kGiveUpMs + count * period) {
    const double t = now_ms();
    if (sent_count < count && t >= t0 + sent_count * period) {
      ++sent_count;
      move_to(s, x + step * sent_count, y);
      XFlush(s.display);
      sent[sent_count] = now_ms();
      continue;
    }
    XImage* im = read_row();
    if (im == nullptr) break;
    // The edge only moves right; a run reaching past the last event sent is
    // something of the same colour beside it, not the moved thing.
    edge = std::min(run_end(im, std::max(0, edge - 1), colour), start_edge + step * sent_count);
    XDestroyImage(im);
    const double when = now_ms();
    while (shown < sent_count && edge >= start_edge + step * (shown + 1)) seen[++shown] = when;
  }
  std::vector<double> lags;
  for (int k = 1; k <= count; ++k) lags.push_back(seen[k] < 0 ? kGiveUpMs : seen[k] - sent[k]);
  move_to(s, x, y);
  XSync(s.display, False);
  usleep(kSettleUs);
  if (held) button(s, false);
  XSync(s.display, False);
  usleep(kSettleUs);
  return lags;
}

void report(const char* what, std::vector<double> t) {
  std::sort(t.begin(), t.end());
  std::printf("%-8s median %7.2f ms   min %7.2f   max %7.2f   (%zu runs)\n", what, t[t.size() / 2],
              t.front(), t.back(), t.size());
}

int arg(char** argv, int i) { return static_cast<int>(std::strtol(argv[i], nullptr, 0)); }

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xlatency: no display\n");
    return 1;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "hold") {
    for (;;) pause();
  }
  const int needed = mode == "motion"   ? 8
                     : mode == "click"  ? 10
                     : mode == "drag"   ? 7
                     : mode == "stream" ? 11
                                        : 0;
  if (needed == 0 || argc != needed) {
    std::fprintf(stderr, "usage: see the head of bench/x11/xlatency.cpp\n");
    return 2;
  }
  Session s{display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0))};
  Window child;
  XTranslateCoordinates(display, s.window, DefaultRootWindow(display), 0, 0, &s.root_x, &s.root_y,
                        &child);
  std::vector<double> times;
  if (mode == "stream") {
    times = stream(s, arg(argv, 3), arg(argv, 4), arg(argv, 5), arg(argv, 6), arg(argv, 7),
                   arg(argv, 8) != 0, arg(argv, 9), arg(argv, 10));
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    std::printf("stream   median %7.2f ms   p90 %7.2f   max %7.2f   (%zu events)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), times.size());
    XCloseDisplay(display);
    return 0;
  }
  if (mode == "motion" || mode == "click") {
    const int x1 = arg(argv, 3), y1 = arg(argv, 4), x2 = arg(argv, 5), y2 = arg(argv, 6);
    const int runs = arg(argv, mode == "motion" ? 7 : 9);
    for (int i = 0; i < runs; ++i) {
      const int x = i % 2 ? x2 : x1, y = i % 2 ? y2 : y1;
      if (mode == "motion") {
        times.push_back(time_change(s, x, y, [&] { move_to(s, x, y); }));
      } else {
        // The button stays down until the change is seen: a program that
        // samples the button state need not see a press shorter than a poll.
        move_to(s, x, y);
        XSync(display, False);
        usleep(kSettleUs);
        times.push_back(time_change(s, arg(argv, 7), arg(argv, 8), [&] { button(s, true); }));
        button(s, false);
        XSync(display, False);
      }
      usleep(kSettleUs);
    }
  } else {
    const int x = arg(argv, 3), y = arg(argv, 4), dx = arg(argv, 5), runs = arg(argv, 6);
    move_to(s, x, y);
    button(s, true);
    XSync(display, False);
    usleep(5 * kSettleUs);
    for (int i = 0; i < runs; ++i) {
      const int to = x + (i % 2 ? 0 : dx);
      times.push_back(time_change(s, to, y, [&] { move_to(s, to, y); }));
      usleep(kSettleUs);
    }
    button(s, false);
    XSync(display, False);
  }
  report(mode.c_str(), times);
  XCloseDisplay(display);
  return 0;
}
