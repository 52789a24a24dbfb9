#!/usr/bin/env bash
# Typing into a prompt in the real window under Xvfb: letters of both cases,
# digits and the punctuation that needs Shift reach the program as typed, so
# "Save as RIB" writes a file of exactly the typed name.
# Usage: window_typing.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"
win_start typing --scale 1
win_place
step 0.5
click_at 300 20
wait_colour 300 150 "srgb(255,255,255)" "working canvas"

# File menu, then its fifth entry, "Save as RIB".
click_at 30 57
step 0.1
click_at 30 $((57 + 14 * 5))
wait_colour 260 250 "srgb(0,170,170)" "file name prompt"
name='Ab~9+x=@_.rib'
xdotool type --delay 30 "$name"
step
xdotool key Return
for _ in $(seq 1 40); do
  [ -s "$work/typing/$name" ] && break
  sleep 0.1
done
[ -s "$work/typing/$name" ] || fail "no file '$name'; the folder holds: $(ls "$work/typing")"

xdotool key Escape
wait_colour 320 230 "srgb(0,170,170)" "Really Quit? prompt"
xdotool key Return
win_wait_exit
echo "PASS"
