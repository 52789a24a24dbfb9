#!/usr/bin/env bash
# A --scale larger than the display fits: the program says so on standard
# error, opens the window at the largest scale that fits, and the whole window
# is on the display.
# Usage: window_scale.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2" 1600x1200x24

# scale N WIDTHxHEIGHT WARNS: --scale N gives that window, with or without the
# warning.
check_scale() {
  local asked=$1 size=$2 warns=$3
  win_start "scale$asked" --scale "$asked"
  step 0.3
  [ "${win_w}x${win_h}" = "$size" ] || fail "--scale $asked: window is ${win_w}x${win_h}, expected $size"
  [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ] && [ $((win_x + win_w)) -le 1600 ] &&
    [ $((win_y + win_h)) -le 1200 ] || fail "--scale $asked: window at ${win_x},${win_y} is off the display"
  if [ "$warns" = yes ]; then
    grep -q "does not fit the display; using scale 2" "$work/err.log" || fail "--scale $asked: no warning"
  else
    [ ! -s "$work/err.log" ] || fail "--scale $asked: unexpected message: $(cat "$work/err.log")"
  fi
  win_place
  click_at 300 20
  wait_colour 52 436 "srgb(0,170,170)" "--scale $asked: palette"
  echo "   --scale $asked: window at ${win_x},${win_y} ${win_w}x${win_h}"
  kill "$prog_pid"
  wait "$prog_pid" 2>/dev/null
  prog_pid=""
}

check_scale 2 1280x960 no
check_scale 3 1280x960 yes
check_scale 16 1280x960 yes
echo "PASS"
