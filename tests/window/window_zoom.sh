#!/usr/bin/env bash
# The zoom in the program's real window under Xvfb, with real keys and wheel
# from xdotool: a red bar drawn at 1x shows magnified after +, the wheel zooms
# in and out around the pointer, the grid shows at 4x and g takes it away, an
# arrow pans, 1 goes back to 1x, and a bar dragged at 2x lands on the screen
# pixels the pointer showed. Then the colour picker: a middle click, and a
# left click with Alt, take the colour under the pointer and draw nothing.
# Usage: window_zoom.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"
win_start zoom --scale 1
win_place

red="srgb(170,0,0)"
blue="srgb(0,0,170)"
white="srgb(255,255,255)"
# The grid over red: halfway to white.
red_grid="srgb(208,114,114)"
pot_x() { echo $((53 + 32 * $1 + 14)); }
pot_y=452
bar_tool_x=52 bar_tool_y=229

step 0.5
click_at 300 20
wait_colour 300 150 "$white" "working canvas"

# A red bar over screen pixels (130, 60) to (140, 70), at 1x.
click_at "$(pot_x 4)" "$pot_y"
click_at "$bar_tool_x" "$bar_tool_y"
drag 130 60 140 70
wait_colour 135 65 "$red" "the bar at 1x"

# The pointer on the viewport's top-left pixel (105, 41) keeps that pixel in
# the corner: at 2x screen pixel (135, 65) shows at view (165, 89).
move_to 105 41
xdotool key plus
wait_colour 165 89 "$red" "the bar at 2x"
wait_colour 135 65 "$white" "the canvas left of the bar at 2x"

# The wheel over the viewport: one notch in gives 3x, (135, 65) at (195, 113);
# one out gives 2x again.
xdotool click 4
wait_colour 195 113 "$red" "the bar at 3x after the wheel"
xdotool click 5
wait_colour 165 89 "$red" "the bar at 2x after the wheel"

# = is + without Shift: 3x, then 4x, where the grid shows on the first row
# and column of every screen pixel: (135, 65) is view 225 to 228, 137 to 140.
xdotool key equal
xdotool key plus
wait_colour 225 138 "$red_grid" "the grid over the bar at 4x"
wait_colour 226 138 "$red" "the bar inside the grid at 4x"
xdotool key g
wait_colour 225 138 "$red" "the bar at 4x without the grid"
xdotool key g
wait_colour 225 138 "$red_grid" "the grid at 4x again"

# Right pans by a quarter of the viewport, 133 view pixels: the bar moves
# left with the picture.
xdotool key Right
wait_colour 61 114 "srgb(0,0,0)" "the panel column, which is not magnified"
wait_colour 225 138 "$white" "the canvas right of the bar after the pan"
xdotool key Left
wait_colour 226 138 "$red" "the bar back after panning left"

# Minus twice: 2x around the pointer, still in the corner.
xdotool key minus
xdotool key minus
wait_colour 165 89 "$red" "the bar at 2x after minus"

# A blue bar dragged at 2x from view (331, 257) to (351, 277): screen pixels
# (218, 149) to (228, 159). After 1 they are blue at 1x.
click_at "$(pot_x 1)" "$pot_y"
click_at "$bar_tool_x" "$bar_tool_y"
drag 331 257 351 277
xdotool key 1
wait_colour 223 154 "$blue" "the bar dragged at 2x, at 1x"
wait_colour 135 65 "$red" "the first bar at 1x"
shot
got=$(colours_at 218 149 228 159 217 149 229 159 | tr '\n' ' ')
want="$blue $blue $white $white "
[ "$got" = "$want" ] || fail "the corners of the bar dragged at 2x: got '$got', expected '$want'"

# The picker: the indicator right of the pots shows the colour in force.
indicator_x=589
move_to 135 65
xdotool click 2
wait_colour "$indicator_x" "$pot_y" "$red" "the indicator after a middle click on the red bar"
# With the bar tool in force a plain click would leave a red pixel here.
move_to 400 300
xdotool keydown alt click 1 keyup alt
wait_colour "$indicator_x" "$pot_y" "$white" "the indicator after Alt and a click on the canvas"
move_to 300 20  # the pointer's own picture off the pixel
wait_colour 400 300 "$white" "the canvas where Alt and the click were"

xdotool key Escape
wait_colour 320 230 "srgb(0,170,170)" "Really Quit? prompt"
xdotool key Return
win_wait_exit
echo "PASS"
