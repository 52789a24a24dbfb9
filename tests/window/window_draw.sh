#!/usr/bin/env bash
# Draws in the program's real window under Xvfb with real pointer and keyboard
# input from xdotool, once at scale 1 and once at scale 2 in a window resized
# so that the picture is letterboxed: a click leaves the start-up picture, a
# colour pot and the bar tool are clicked, a bar is dragged on the canvas, the
# File menu's "Save as BMP" saves it as win.bmp, and Escape and Enter quit.
# Checks that the window shows the bar at the right place (so the picture is
# placed where the pointer mapping expects it), that the program ends with exit
# code 0, and that win.bmp holds exactly that bar in that colour on a white
# canvas (so the pointer positions reached the program as the right screen
# pixels).
# Usage: window_draw.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2" 1600x1200x24

# The 16 colours as the screenshot shows them.
rgb=("0,0,0" "0,0,170" "0,170,0" "0,170,170" "170,0,0" "170,0,170" "170,85,0" "170,170,170"
     "85,85,85" "85,85,255" "85,255,85" "85,255,255" "255,85,85" "255,85,255" "255,255,85" "255,255,255")
srgb() { echo "srgb(${rgb[$1]})"; }
white=$(srgb 15)
cyan=$(srgb 3)

# Working screen layout: canvas inside 119..619 x 50..429, the tool panel at
# (2, 180) with icons 30 px wide two to a row 34 px apart, the colour pots along
# the bottom, the current colour's indicator right of them, the File menu title
# at (2..104, 50..64) with entries 14 px high below it.
pot_x() { echo $((53 + 32 * $1 + 14)); }
pot_y=452
indicator_x=589
bar_tool_x=52 bar_tool_y=229
tool_gap_x=35
menu_x=30 menu_y=57
save_bmp_y=$((57 + 14 * 4))

# run_case NAME COLOUR X1 Y1 X2 Y2 [WIDTHxHEIGHT] -- PROGRAM ARGS...
run_case() {
  local name=$1 colour=$2 x1=$3 y1=$4 x2=$5 y2=$6 size=$7
  shift 8
  echo "== $name: program $*, window ${size:-as opened}, colour $colour, bar ($x1,$y1)-($x2,$y2)"
  win_start "$name" "$@"
  win_place
  # Time for the start-up picture to come up before it is dismissed.
  step 0.5
  click_at 300 20
  wait_colour 300 150 "$white" "working canvas"

  if [ -n "$size" ]; then
    xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
    for _ in $(seq 1 30); do
      win_geometry
      [ "${win_w}x${win_h}" = "$size" ] && break
      sleep 0.1
    done
    [ "${win_w}x${win_h}" = "$size" ] || fail "window is ${win_w}x${win_h} after resizing to $size"
    win_place
    wait_colour 300 150 "$white" "canvas after resizing"
    # The band around the picture is black.
    shot
    local band
    band=$(colours_at --raw $((win_x + pic_x - 1)) $((win_y + pic_y + 100)) \
      $((win_x + 100)) $((win_y + pic_y - 1)) | tr '\n' ' ')
    [ "$band" = "srgb(0,0,0) srgb(0,0,0) " ] || fail "letterbox band is '$band', expected black"
  fi
  echo "   window at ${win_x},${win_y} ${win_w}x${win_h}: picture at +${pic_x}+${pic_y}, scale $scale"

  click_at "$(pot_x "$colour")" "$pot_y"
  wait_colour "$indicator_x" "$pot_y" "$(srgb "$colour")" "current colour indicator"
  # A marked tool icon ignores clicks until the pointer has been in the panel
  # off it, so the pointer rests in the gap between the columns first.
  move_to "$tool_gap_x" "$bar_tool_y"
  step
  click_at "$bar_tool_x" "$bar_tool_y"

  drag "$x1" "$y1" "$x2" "$y2"
  move_to 300 20
  local left=$((x1 < x2 ? x1 : x2)) right=$((x1 < x2 ? x2 : x1))
  local top=$((y1 < y2 ? y1 : y2)) bottom=$((y1 < y2 ? y2 : y1))
  local c
  c=$(srgb "$colour")
  wait_colour $(((left + right) / 2)) $(((top + bottom) / 2)) "$c" "middle of the bar"

  # Every corner of the bar in the window, both ends of each corner pixel's
  # block, and the white just outside it.
  local want="" got pts=() o
  for o in 0 $((scale - 1)); do
    pts+=($((win_x + pic_x + left * scale + o)) $((win_y + pic_y + top * scale + o)))
    pts+=($((win_x + pic_x + right * scale + o)) $((win_y + pic_y + bottom * scale + o)))
    pts+=($((win_x + pic_x + left * scale + o)) $((win_y + pic_y + bottom * scale + o)))
    pts+=($((win_x + pic_x + right * scale + o)) $((win_y + pic_y + top * scale + o)))
    want="$want$c $c $c $c "
  done
  pts+=($((win_x + pic_x + left * scale - 1)) $((win_y + pic_y + top * scale)))
  pts+=($((win_x + pic_x + left * scale)) $((win_y + pic_y + top * scale - 1)))
  pts+=($((win_x + pic_x + (right + 1) * scale)) $((win_y + pic_y + bottom * scale)))
  pts+=($((win_x + pic_x + right * scale)) $((win_y + pic_y + (bottom + 1) * scale)))
  want="$want$white $white $white $white "
  shot
  cp "$work/shot.png" "$work/$name-bar.png"
  got=$(colours_at --raw "${pts[@]}" | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "bar corners in the window: got '$got', expected '$want'"

  # File menu: a press on the title opens the list, a press on an entry
  # chooses it.
  click_at "$menu_x" "$menu_y"
  step 0.1
  click_at "$menu_x" "$save_bmp_y"
  # The prompt's box, between its OK and CANCEL buttons.
  wait_colour 260 250 "$cyan" "file name prompt"
  xdotool type --delay 30 "win.bmp"
  step
  xdotool key Return
  local f="$work/$name/win.bmp" bytes=""
  for _ in $(seq 1 40); do
    [ -e "$f" ] && bytes=$(stat -c %s "$f") && [ "$bytes" = 96382 ] && break
    sleep 0.1
  done
  [ -e "$f" ] || fail "win.bmp was not written"
  [ "$bytes" = 96382 ] || fail "win.bmp has $bytes bytes, expected 96382"
  wait_colour 320 230 "$white" "canvas after the prompt closed"

  xdotool key Escape
  wait_colour 320 230 "$cyan" "Really Quit? prompt"
  xdotool key Return
  win_wait_exit

  # The canvas inside its border is white except exactly the bar, which is in
  # the chosen colour. Rows are stored bottom first, 252 bytes each (503
  # pixels in whole 32-bit words), two pixels a byte with the left one in the
  # high nibble; the first row shown is y 49 and the first column x 118.
  python3 - "$f" "$colour" "$left" "$top" "$right" "$bottom" <<'EOF' || fail "win.bmp does not show the bar"
import struct, sys
path, colour, left, top, right, bottom = sys.argv[1], *map(int, sys.argv[2:])
data = open(path, "rb").read()
assert data[:2] == b"BM", "not a BMP"
offset = struct.unpack_from("<I", data, 10)[0]
rows = struct.unpack_from("<I", data, 22)[0]
rowbytes = 252
assert offset + rows * rowbytes == len(data), (offset, rows, len(data))
def pixel(x, y):
    j = y - 49
    b = data[offset + (rows - 1 - j) * rowbytes + (x - 118) // 2]
    return b >> 4 if (x - 118) % 2 == 0 else b & 15
wrong = []
for y in range(50, 430):
    for x in range(119, 620):
        want = colour if left <= x <= right and top <= y <= bottom else 15
        if pixel(x, y) != want:
            wrong.append((x, y, pixel(x, y), want))
if wrong:
    print(f"{len(wrong)} pixels differ, first (x, y, got, want): {wrong[:5]}")
    sys.exit(1)
print(f"   win.bmp: bar ({left},{top})-({right},{bottom}) in colour {colour} on white")
EOF
}

run_case scale1 4 200 120 320 220 "" -- --scale 1
# Dragged from the bottom right to the top left, in a window with a band of
# 10 px left and right and 20 px above and below the picture.
run_case scale2 9 470 380 350 260 1300x1000 -- --scale 2
echo "PASS"
