# Shell functions for the tests that drive the program in a real window under
# Xvfb with xdotool. Source it; it is not a test of its own (ctest runs only
# the *.sh files here).
#
# After win_setup BINARY RUN_DIR:  $work is a scratch folder removed at exit,
# $DISPLAY is a fresh Xvfb display. win_start runs the program in a copy of the
# run folder and sets $wid, $win_x, $win_y, $win_w, $win_h; win_place then sets
# the picture's placement in the window ($pic_x, $pic_y, $scale) so that
# win_pos maps a screen pixel to the root position of the middle of its block.

win_binary=""
win_run_dir=""
work=""
xvfb_pid=""
prog_pid=""
wm_pid=""
wid=""

win_cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  echo "--- program stdout:"; cat "$work/out.log" 2>/dev/null
  echo "--- program stderr:"; cat "$work/err.log" 2>/dev/null
  if [ -n "${KEEP_SHOTS:-}" ] && [ -e "$work/shot.png" ]; then
    cp "$work/shot.png" "$KEEP_SHOTS" && echo "--- last screenshot kept in $KEEP_SHOTS"
  fi
  exit 1
}

# win_setup BINARY RUN_DIR [SCREEN]: checks the tools and starts Xvfb on a
# display number nobody uses.
win_setup() {
  win_binary=$(realpath "$1")
  win_run_dir=$(realpath "$2")
  local screen=${3:-1024x768x24}
  local tool
  for tool in Xvfb xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
  done
  work=$(mktemp -d /tmp/ribwindow-XXXXXX)
  trap win_cleanup EXIT

  local display="" n
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"
  Xvfb "$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  for _ in $(seq 1 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  # In a sanitizer build the X and D-Bus libraries that SDL loads report leaks
  # of their own at exit; the program's own leaks are checked by the headless
  # runs.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# win_wm NAME: starts that window manager on the display and waits until it
# has announced itself on the root window; win_wm_stop ends it.
win_wm() {
  command -v "$1" >/dev/null || fail "missing $1 (scripts/install-deps.sh installs it)"
  "$1" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null || fail "$1 did not start: $(cat "$work/wm.log")"
    sleep 0.1
  done
  fail "$1 did not announce itself"
}
win_wm_stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  wm_pid=""
}

# Reads the window's place and size on the root window. The place comes from
# xwininfo: under a window manager that puts the window in a frame, xdotool
# counts the window's offset in its frame twice.
win_geometry() {
  local info
  info=$(xwininfo -id "$wid")
  win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# win_start NAME ARGS...: runs the program with ARGS in a fresh copy of the run
# folder $work/NAME and waits for its window.
win_start() {
  local name=$1
  shift
  rm -rf "${work:?}/$name"
  cp -r "$win_run_dir" "$work/$name"
  cd "$work/$name" || fail "no run folder"
  "$win_binary" "$@" </dev/null >"$work/out.log" 2>"$work/err.log" &
  prog_pid=$!
  wid=$(timeout 10 xdotool search --sync --name '^ribpaint$' | head -n 1)
  [ -n "$wid" ] || fail "the window did not appear"
  win_geometry
  xdotool windowfocus "$wid" 2>/dev/null
}

# The picture's place in the window, as the window draws it: the largest whole
# multiple of 640 x 480 that fits, centred.
win_place() {
  win_geometry
  scale=$((win_w / 640 < win_h / 480 ? win_w / 640 : win_h / 480))
  [ "$scale" -ge 1 ] || fail "window ${win_w}x${win_h} is smaller than the picture"
  pic_x=$(((win_w - 640 * scale) / 2))
  pic_y=$(((win_h - 480 * scale) / 2))
}

# win_pos X Y: root position of the middle of screen pixel (X, Y)'s block.
win_pos() {
  echo "$((win_x + pic_x + $1 * scale + scale / 2)) $((win_y + pic_y + $2 * scale + scale / 2))"
}

# Short pauses between input steps: the program polls.
step() { sleep "${1:-0.08}"; }

move_to() { xdotool mousemove $(win_pos "$1" "$2"); step 0.05; }
# click X Y: press and release the left button there, a poll apart.
click_at() {
  move_to "$1" "$2"
  xdotool mousedown 1; step
  xdotool mouseup 1; step
}
# drag X1 Y1 X2 Y2 [STEPS]: press, move in steps, release.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 n=${5:-6} i
  move_to "$x1" "$y1"
  xdotool mousedown 1; step
  for i in $(seq 1 "$n"); do
    xdotool mousemove $(win_pos $((x1 + (x2 - x1) * i / n)) $((y1 + (y2 - y1) * i / n)))
    step 0.04
  done
  step
  xdotool mouseup 1; step
}

# shot: a fresh screenshot of the root window in $work/shot.png.
shot() { import -window root "$work/shot.png" 2>/dev/null; }

# colours_at [--raw] X Y ...: the colours of the shot at the given pixels, one
# a line. Screen pixels are mapped through the placement; with --raw the
# positions are root positions.
colours_at() {
  local raw="" fmt=""
  [ "$1" = --raw ] && { raw=1; shift; }
  while [ $# -ge 2 ]; do
    local p
    if [ -n "$raw" ]; then p="$1,$2"; else p=$(win_pos "$1" "$2" | tr ' ' ,); fi
    fmt="$fmt%[pixel:p{$p}]\n"
    shift 2
  done
  convert "$work/shot.png" -format "$fmt" info:
}

# wait_colour X Y COLOUR WHAT: waits until screen pixel (X, Y) shows COLOUR.
wait_colour() {
  local want=$3 got=""
  for _ in $(seq 1 40); do
    shot && got=$(colours_at "$1" "$2")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "pixel ($1, $2) is '$got', expected '$want' ($4)"
}

# win_wait_exit: waits for the program to end and checks its exit code is 0.
win_wait_exit() {
  local status="" pid=$prog_pid
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end after the quit was confirmed"
  prog_pid=""
  [ "$status" = 0 ] || fail "exit code $status, expected 0"
}
