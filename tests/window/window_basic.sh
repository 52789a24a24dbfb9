#!/usr/bin/env bash
# The program in its real window under Xvfb: the window opens, a key leaves the
# start-up picture, the working screen is shown, Escape asks "Really Quit?" and
# Enter confirms, ending the program with exit code 0.
# Usage: window_basic.sh RIBPAINT_BINARY RUN_DIR
set -u
binary=$(realpath "$1")
run_dir=$(realpath "$2")

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/ribwindow-XXXXXX)
xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program stdout:"; cat "$work/out.log" 2>/dev/null
  echo "--- program stderr:"; cat "$work/err.log" 2>/dev/null
  exit 1
}

# A display number nobody uses.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
for _ in $(seq 1 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done

# In a sanitizer build the X, GL and D-Bus libraries that SDL loads report leaks
# of their own at exit; this test is about the window, and the program's own
# leaks are checked by the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cp -r "$run_dir" "$work/run"
cd "$work/run" || fail "no run folder"
"$binary" --scale 1 </dev/null >"$work/out.log" 2>"$work/err.log" &
prog_pid=$!

wid=$(timeout 20 xdotool search --sync --name '^ribpaint$' | head -n 1)
[ -n "$wid" ] || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 640x480"

# The colour of screen pixel (x, y) of the program, read from the root window.
pixel() {
  import -window root "$work/shot.png" 2>/dev/null || return
  convert "$work/shot.png" -format "%[pixel:p{$((X + $1)),$((Y + $2))}]" info:
}
# Waits until pixel (x, y) shows the colour, taking a fresh shot each time.
wait_colour() {
  local want=$3 got=""
  for _ in $(seq 1 50); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  fail "pixel ($1, $2) is '$got', expected '$want' ($4)"
}

xdotool windowfocus "$wid" 2>/dev/null
sleep 0.5
xdotool key a
# The working screen: white canvas, cyan menu and palette.
wait_colour 300 150 "srgb(255,255,255)" "canvas"
wait_colour 60 56 "srgb(0,170,170)" "menu"
wait_colour 52 436 "srgb(0,170,170)" "palette"

xdotool key Escape
# The prompt covers the middle of the canvas with its cyan box.
wait_colour 320 230 "srgb(0,170,170)" "Really Quit? prompt"
xdotool key Return

status=""
for _ in $(seq 1 100); do
  if ! kill -0 "$prog_pid" 2>/dev/null; then
    wait "$prog_pid"
    status=$?
    break
  fi
  sleep 0.1
done
prog_pid_done=$prog_pid
prog_pid=""
[ -n "$status" ] || { prog_pid=$prog_pid_done; fail "the program did not end after the quit was confirmed"; }
[ "$status" = 0 ] || fail "exit code $status, expected 0"
echo "PASS"
