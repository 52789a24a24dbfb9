#!/usr/bin/env bash
# Full screen under Xvfb, on a bare X server with no window manager and under
# openbox: F11 and Alt+Enter toggle both ways, and --fullscreen starts in full
# screen. In every state the window has the size it should, the picture is laid
# out for that size (canvas, menu and palette where the placement puts them)
# and a click on a colour pot reaches the program at the right pixel.
# Usage: window_fullscreen.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2" 1600x1200x24

rgb=("0,0,0" "0,0,170" "0,170,0" "0,170,170" "170,0,0" "170,0,170" "170,85,0" "170,170,170"
     "85,85,85" "85,85,255" "85,255,85" "85,255,255" "255,85,85" "255,85,255" "255,255,85" "255,255,255")
srgb() { echo "srgb(${rgb[$1]})"; }
pot_x() { echo $((53 + 32 * $1 + 14)); }
pot_y=452
indicator_x=589
colour=1

# check_state WHAT WIDTHxHEIGHT: waits for the window to take that size, then
# checks the picture in it and picks the next colour.
check_state() {
  local what=$1 size=$2
  for _ in $(seq 1 50); do
    win_geometry
    [ "${win_w}x${win_h}" = "$size" ] && break
    sleep 0.1
  done
  [ "${win_w}x${win_h}" = "$size" ] || fail "$what: window is ${win_w}x${win_h}, expected $size"
  win_place
  wait_colour 300 150 "$(srgb 15)" "$what: canvas"
  wait_colour 60 56 "$(srgb 3)" "$what: menu"
  wait_colour 52 436 "$(srgb 3)" "$what: palette"
  colour=$((colour % 14 + 1))
  click_at "$(pot_x "$colour")" "$pot_y"
  wait_colour "$indicator_x" "$pot_y" "$(srgb "$colour")" "$what: colour chosen by a click"
  echo "   $what: window at ${win_x},${win_y} ${win_w}x${win_h}, picture at +${pic_x}+${pic_y}"
}

toggle() {
  xdotool windowfocus "$wid" 2>/dev/null
  step 0.1
  xdotool key "$1"
}

quit_program() {
  xdotool key Escape
  wait_colour 320 230 "$(srgb 3)" "Really Quit? prompt"
  xdotool key Return
  win_wait_exit
}

for wm in ${WINDOW_MANAGERS:-none openbox}; do
  echo "== window manager: $wm"
  [ "$wm" = none ] || win_wm "$wm"
  win_start "windowed-$wm"
  win_place
  step 0.5
  click_at 300 20
  check_state "windowed" 1280x960
  toggle F11
  check_state "full screen after F11" 1600x1200
  toggle F11
  check_state "windowed after F11" 1280x960
  toggle alt+Return
  check_state "full screen after Alt+Enter" 1600x1200
  toggle alt+Return
  check_state "windowed after Alt+Enter" 1280x960
  quit_program

  win_start "fullscreen-$wm" --fullscreen
  win_place
  step 0.5
  click_at 300 20
  check_state "started full screen" 1600x1200
  toggle F11
  check_state "windowed after starting full screen" 1280x960
  quit_program
  win_wm_stop
done
echo "PASS"
