#!/usr/bin/env bash
# A picture with colours of its own in the real window under Xvfb: a 400 x 300
# BMP whose 16 colours all differ from the usual ones is opened. The canvas and
# the colour pots show the picture's colours; the menu, the tool panel, the
# screen around them, the pots' rims and a prompt opened over the picture keep
# the usual colours. New Canvas starts a picture in the usual colours.
# Usage: window_colours.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"

# le16 N, le32 N: little-endian bytes as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16)))"; }
# Colour i of the picture: red 40 + 10i, green 220 - 10i, blue 90.
pic() { echo "srgb($((40 + 10 * $1)),$((220 - 10 * $1)),90)"; }
{
  printf "BM$(le32 $((118 + 60000)))$(le32 0)$(le32 118)"
  printf "$(le32 40)$(le32 400)$(le32 300)$(le16 1)$(le16 4)$(le32 0)$(le32 60000)"
  printf "$(le32 0)$(le32 0)$(le32 16)$(le32 0)"
  for i in $(seq 0 15); do
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x00' 90 $((220 - 10 * i)) $((40 + 10 * i)))"
  done
  head -c 60000 /dev/zero | tr '\0' '\125'  # every pixel colour 5
} >"$work/own-colours.bmp"

win_start colours --scale 1 "$work/own-colours.bmp"
win_place
step 0.5
click_at 300 20
wait_colour 300 150 "$(pic 5)" "the picture in its own colours"

# check WHAT X Y COLOUR ...: every listed pixel shows its colour.
check() {
  local what=$1
  shift
  shot
  while [ $# -ge 3 ]; do
    local got
    got=$(colours_at "$1" "$2")
    [ "$got" = "$3" ] || fail "$what: pixel ($1, $2) is $got, expected $3"
    shift 3
  done
}

pot5_x=$((53 + 32 * 5 + 14))
pot5_rim=$((53 + 32 * 5))
move_to 600 20
check "after opening" \
  300 150 "$(pic 5)" \
  $pot5_x 452 "$(pic 5)" \
  $pot5_rim 452 "srgb(0,0,170)" \
  90 57 "srgb(0,170,170)" \
  3 181 "srgb(0,0,170)" \
  5 35 "srgb(0,0,0)"

# "Save as RIB" (Ctrl+S): the prompt lies over the picture in the usual colours.
xdotool key ctrl+s
wait_colour 380 270 "srgb(0,170,170)" "the prompt's cyan over the picture"
check "with the prompt open" 300 227 "srgb(255,255,255)" 200 240 "srgb(170,0,170)" 450 150 "$(pic 5)"
xdotool key Escape
wait_colour 380 270 "$(pic 5)" "the picture again once the prompt is gone"

# New Canvas (Ctrl+N): a picture in the usual colours, the pots too.
xdotool key ctrl+n
wait_colour 300 150 "srgb(255,255,255)" "the new canvas in the usual white"
check "after New Canvas" $pot5_x 452 "srgb(170,0,170)"

xdotool key Escape
wait_colour 320 230 "srgb(0,170,170)" "Really Quit? prompt"
xdotool key Return
win_wait_exit
echo "PASS"
