#!/usr/bin/env bash
# The program in its real window under Xvfb: the window opens at the asked
# scale, a key leaves the start-up picture, the working screen is shown, Escape
# asks "Really Quit?" and Enter confirms, ending the program with exit code 0.
# Usage: window_basic.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"
win_start basic --scale 1
[ "$win_w" = 640 ] && [ "$win_h" = 480 ] || fail "window is ${win_w}x${win_h}, expected 640x480"
win_place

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

win_wait_exit
echo "PASS"
