#!/usr/bin/env bash
# Undo, redo and the recovery file in the real window under Xvfb: a bar is
# drawn, Ctrl+Z takes it away and Ctrl+Shift+Z brings it back; then the window
# is closed as a window manager closes it (a WM_DELETE_WINDOW message), the
# program asks "Really Quit?", Enter confirms, and the unsaved bar is written
# to a new recovery copy in $XDG_STATE_HOME/ribpaint/, whose path is printed.
# Usage: window_recovery.sh RIBPAINT_BINARY RUN_DIR
set -u
here=$(dirname "$(realpath "$0")")
# shellcheck source=lib.bash
. "$here/lib.bash"

win_setup "$1" "$2"
export XDG_STATE_HOME="$work/state"
white="srgb(255,255,255)"
red="srgb(170,0,0)"

# Asks the window to close the way a window manager's close button does.
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
ev = ClientMessage()
ev.type = 33  # ClientMessage
ev.window = int(sys.argv[1])
ev.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.format = 32
ev.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, ev.window, 0, 0, ctypes.byref(ev))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

win_start recovery --scale 1
win_place
step 0.5
click_at 300 20
wait_colour 300 150 "$white" "working canvas"

# Red, then the bar tool (the pointer rests between the icon columns first).
click_at $((53 + 32 * 4 + 14)) 452
move_to 35 229
step
click_at 52 229
drag 200 120 300 200
move_to 300 20
wait_colour 250 160 "$red" "the bar"

xdotool key ctrl+z
wait_colour 250 160 "$white" "the bar undone"
xdotool key ctrl+shift+z
wait_colour 250 160 "$red" "the bar redone"

close_window "$wid" || fail "could not send the close message"
wait_colour 320 230 "srgb(0,170,170)" "Really Quit? prompt"
xdotool key Return
win_wait_exit

kept=$(ls "$XDG_STATE_HOME"/ribpaint/recovered-*-paint.rib 2>/dev/null | head -n 1)
[ -s "$kept" ] || fail "no recovery copy in $XDG_STATE_HOME/ribpaint"
grep -qF "$kept" "$work/out.log" || fail "the recovery file's path was not printed"
echo "PASS"
