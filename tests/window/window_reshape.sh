#!/usr/bin/env bash
# Draft objects in the program's real window under Xvfb, with real pointer and
# keyboard input from xdotool: after Change Mode a bar is drawn, the move tool's
# handles show on it, its bottom-right handle is dragged with Shift held (the
# bar stays square), a second bar's drag is taken back with Ctrl+Z before its
# release (the dotted box goes at once, no bar is made), and Save as RIB writes
# the square bar's record.
# Usage: window_reshape.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"

rgb=("0,0,0" "0,0,170" "0,170,0" "0,170,170" "170,0,0" "170,0,170" "170,85,0" "170,170,170"
     "85,85,85" "85,85,255" "85,255,85" "85,255,255" "255,85,85" "255,85,255" "255,255,85" "255,255,255")
srgb() { echo "srgb(${rgb[$1]})"; }
white=$(srgb 15) black=$(srgb 0) red=$(srgb 4) blue=$(srgb 1) cyan=$(srgb 3)

# The working screen: the File menu's title at (2..104, 50..64) with entries
# 14 px high below it, the draft panel at (2, 180) with icons two to a row 34 px
# apart (the bar tool in slot 3, the move tool in slot 8), the pots along the
# bottom.
menu_entry() { click_at 30 57; step 0.1; click_at 30 $((57 + 14 * $1)); }
choose_icon() {  # slot: the pointer rests in the gap between the columns first
  local x=$((2 + ($1 % 2 == 0 ? 2 : 35) + 15)) y=$((180 + 34 * ($1 / 2) + 15))
  move_to 35 "$y"
  step
  click_at "$x" "$y"
}

win_start reshape --scale 1
win_place
step 0.5
click_at 300 20
wait_colour 300 150 "$white" "working canvas"

menu_entry 8  # Change Mode
wait_colour 3 370 "$blue" "the draft panel"
click_at $((53 + 32 * 4 + 14)) 452
choose_icon 3
drag 200 150 300 250
move_to 300 20
wait_colour 250 200 "$red" "the bar"

# The move tool: inside the bar its handles show, white inverted to black just
# right of each right-hand corner.
choose_icon 8
move_to 250 200
step
wait_colour 302 150 "$black" "the top-right handle"
wait_colour 302 250 "$black" "the bottom-right handle"

# Shift held, the bottom-right handle dragged to (380, 260): the bar stays
# square, 181 pixels a side from its top-left corner.
move_to 300 250
step
xdotool keydown shift
step
xdotool mousedown 1
step
for p in "320 252" "350 256" "380 260"; do
  # shellcheck disable=SC2086
  xdotool mousemove $(win_pos $p)
  step 0.05
done
step
xdotool mouseup 1
step
xdotool keyup shift
move_to 560 400
wait_colour 370 320 "$red" "the square bar's lower right"
shot
got=$(colours_at 390 250 250 340 | tr '\n' ' ')
[ "$got" = "$white $white " ] || fail "outside the square bar: '$got', expected white"

# A second bar's drag taken back with Ctrl+Z before the release: its dotted box
# goes at once, and the release makes no bar.
choose_icon 3
move_to 450 80
xdotool mousedown 1
step
xdotool mousemove $(win_pos 560 200)
step 0.2
shot
band=$(colours_at 450 80 451 80 452 80 453 80 450 82 450 83 500 80 501 80 | grep -c "$black")
[ "$band" -gt 0 ] || fail "no dotted box mid-drag"
xdotool key ctrl+z
step 0.3
shot
band=$(colours_at 450 80 451 80 452 80 453 80 450 82 450 83 500 80 501 80 | grep -c "$black")
[ "$band" = 0 ] || fail "the dotted box stayed after Ctrl+Z"
xdotool mouseup 1
step
move_to 300 20
step 0.2
shot
got=$(colours_at 500 140 | tr -d '\n')
[ "$got" = "$white" ] || fail "the cancelled drag made a bar: '$got'"
got=$(colours_at 370 320 | tr -d '\n')
[ "$got" = "$red" ] || fail "Ctrl+Z during the drag undid the reshape too: '$got'"

menu_entry 5  # Save as RIB
wait_colour 260 250 "$cyan" "file name prompt"
xdotool type --delay 30 "win.rib"
step
xdotool key Return
f="$work/reshape/win.rib"
for _ in $(seq 1 40); do [ -s "$f" ] && break; sleep 0.1; done
[ -s "$f" ] || fail "win.rib was not written"
wait_colour 500 140 "$white" "canvas after the prompt closed"
xdotool key Escape
wait_colour 320 230 "$cyan" "Really Quit? prompt"
xdotool key Return
win_wait_exit

# The bar's record: size (width - 1, height - 1), place (left, top), the name,
# the colour, 16-bit little-endian fields.
python3 - "$f" <<'PY' || fail "win.rib does not hold the square bar"
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"canrf00")
assert at >= 8, "no bar record"
w1, h1, left, top = struct.unpack_from("<hhhh", data, at - 8)
colour = struct.unpack_from("<h", data, at + 9)[0]
assert (w1, h1, left, top, colour) == (180, 180, 200, 150, 4), (w1, h1, left, top, colour)
assert data.find(b"canrf01") < 0, "a second bar was saved"
print("   win.rib: the bar (200,150) 181 x 181 in colour 4")
PY
echo "PASS"
