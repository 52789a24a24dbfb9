#!/usr/bin/env bash
# Whole-process figures of the program: start-up and a 1000-step run of the
# script player, the window's start-up to its first frame under Xvfb beside a
# minimal SDL2 program, the present path inside that Xvfb, the CPU the window
# program uses while it sits idle, and input-to-screen latencies of pointer
# motion, a click and a draft-mode drag at 1,000 / 10,000 / 32,767 objects and
# of motion streamed at 125 and 250 events a second, each beside the minimal
# program. Times are medians of RUNS runs; the latencies are taken in ROUNDS
# interleaved rounds (default 5) of RUNS / ROUNDS runs each.
#
# Usage: [ROUNDS=N] bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 20)
#
# The first-frame figures use RIBPAINT_EXIT_AFTER_FIRST_PRESENT=1 (and
# MINIMAL_EXIT_AFTER_FIRST_PRESENT=1), which end the process right after its
# first frame is presented. One X client stays connected for the whole run, as
# on a desktop: a bare Xvfb resets (and forks xkbcomp again) whenever its last
# client leaves, which would be timed as part of every start-up.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-20}
binary=$build/ribpaint
bench=$build/ribpaint_bench
minimal=$build/minimal_sdl
probe=$build/xlatency
for b in "$binary" "$minimal" "$probe" "$build/canvas_file"; do
  [ -x "$b" ] || { echo "no $b: build first"; exit 1; }
done
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ribstartup-XXXXXX")
xvfb_pid=""
prog_pid=""
hold_pid=""
started_pids=""
cleanup() {
  set +e # a process already gone is no failure of the run
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  for pid in $started_pids; do kill "$pid" 2>/dev/null; done
  [ -n "$hold_pid" ] && kill "$hold_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/run" "$work/run"

# A script with no steps: the player ends the process at the first poll with
# exit code 3, so its run time is exec to first poll.
echo "# no steps" >"$work/empty.script"

# Exactly 1000 steps: leave the start-up picture, draw freehand strokes across
# the canvas, then Escape and Enter to quit (exit code 0). The last steps are
# spare polls the program never reaches.
python3 - "$work/steps1000.script" <<'EOF'
import sys
lines = ["key space"]
steps = 1
x, y = 150, 80
while steps < 990:
    lines.append(f"move {x} {y}"); lines.append("down"); steps += 2
    for _ in range(20):
        x = 150 + (x - 150 + 13) % 440
        y = 80 + (y - 80 + 7) % 330
        lines.append(f"move {x} {y}"); steps += 1
    lines.append("up"); steps += 1
lines += ["key esc", "wait 2", "key enter"]
steps += 4
lines.append(f"wait {1000 - steps}")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
EOF

cat >"$work/timeit.py" <<'EOF'
# timeit.py LABEL RUNS EXPECTED_EXIT CWD CMD...: runs CMD RUNS times and prints
# the median, minimum and maximum wall time in milliseconds.
import os, statistics, subprocess, sys, time
label, runs, expect, cwd, cmd = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5:]
times = []
for _ in range(runs):
    t0 = time.perf_counter_ns()
    r = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    t1 = time.perf_counter_ns()
    if r.returncode != expect:
        sys.exit(f"{label}: exit code {r.returncode}, expected {expect}: {r.stderr.decode(errors='replace')}")
    times.append((t1 - t0) / 1e6)
print(f"{label:<44} median {statistics.median(times):8.2f} ms   min {min(times):8.2f}   max {max(times):8.2f}   ({runs} runs)")
EOF

cat >"$work/alternate.py" <<'EOF'
# alternate.py RUNS CWD LABEL_A CMD_A... -- LABEL_B CMD_B...: runs A and B in
# turn RUNS times each (exit code 0 expected) and prints both medians and the
# ratio of A's median to B's.
import statistics, subprocess, sys, time
runs, cwd = int(sys.argv[1]), sys.argv[2]
rest = sys.argv[3:]
split = rest.index("--")
a, b = rest[:split], rest[split + 1:]
times = {a[0]: [], b[0]: []}
for _ in range(runs):
    for label, *cmd in (a, b):
        t0 = time.perf_counter_ns()
        r = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        t1 = time.perf_counter_ns()
        if r.returncode != 0:
            sys.exit(f"{label}: exit code {r.returncode}: {r.stderr.decode(errors='replace')}")
        times[label].append((t1 - t0) / 1e6)
for label, t in times.items():
    print(f"{label:<44} median {statistics.median(t):8.2f} ms   min {min(t):8.2f}   max {max(t):8.2f}   ({runs} runs)")
ratio = statistics.median(times[a[0]]) / statistics.median(times[b[0]])
print(f"{'ratio of the medians':<44} {ratio:8.3f}")
EOF

echo "== script player (no display)"
env -u DISPLAY python3 "$work/timeit.py" "script player: exec to first poll" "$runs" 3 "$work/run" \
  "$binary" --script "$work/empty.script"
env -u DISPLAY python3 "$work/timeit.py" "script player: 1000-step script, exec to exit" "$runs" 0 "$work/run" \
  "$binary" --script "$work/steps1000.script"

# A display number nobody uses.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
for _ in $(seq 1 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
  sleep 0.1
done
"$probe" hold &
hold_pid=$!

echo "== window under Xvfb ($display), one client connected throughout"
RIBPAINT_EXIT_AFTER_FIRST_PRESENT=1 MINIMAL_EXIT_AFTER_FIRST_PRESENT=1 python3 "$work/alternate.py" \
  "$runs" "$work/run" "ribpaint --scale 2: exec to first frame" "$binary" --scale 2 -- \
  "minimal SDL2: exec to first frame" "$minimal"

if [ -x "$bench" ]; then
  "$bench" --benchmark_filter='BM_Ours_Present(Frame|Zoom)' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^BM_'
fi

# CPU time (user + system, from /proc/PID/stat) the program uses in 10 seconds
# with no input, first at the start-up picture, then on the working screen.
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle_cpu() {
  local label=$1 before after
  before=$(cpu_ticks "$prog_pid")
  sleep 10
  after=$(cpu_ticks "$prog_pid")
  python3 -c "import sys; t=($after-$before)/$ticks; print(f'{sys.argv[1]:<44} {t*1000:8.0f} ms CPU in 10 s = {t*10:.2f} % of one core')" "$label"
}
cd "$work/run"
"$binary" --scale 2 </dev/null >"$work/out.log" 2>"$work/err.log" &
prog_pid=$!
wid=$(timeout 20 xdotool search --sync --name '^ribpaint$' | head -n 1)
[ -n "$wid" ] || { echo "the window did not appear"; exit 1; }
sleep 1
idle_cpu "idle at the start-up picture"
xdotool windowfocus "$wid" 2>/dev/null || true
sleep 0.3
xdotool key a
sleep 1
idle_cpu "idle on the working screen"
kill "$prog_pid" 2>/dev/null || true
wait "$prog_pid" 2>/dev/null || true
prog_pid=""

# ---- input to screen: an XTest event, then XGetImage of the window ----
# Window pixels are twice the screen's at --scale 2 (1280 x 960, as the
# minimal program's window). Both programs run at once, their windows in the
# same place; each round raises one and takes every figure of it, then the
# other, so the two meet the same load on the machine. A figure is the median
# of the rounds' medians, with the lowest and highest round beside it.
x2() { echo $(($1 * 2)) $(($2 * 2)); }
start_program() { # PID_VAR WINDOW_VAR NAME CMD...: starts it in the background
  local pid_var=$1 window_var=$2 name=$3 w
  shift 3
  "$@" </dev/null >>"$work/out.log" 2>>"$work/err.log" &
  printf -v "$pid_var" %s $!
  started_pids="$started_pids $!"
  w=$(timeout 30 xdotool search --sync --name "$name" | head -n 1)
  [ -n "$w" ] || { echo "the window $name did not appear"; exit 1; }
  printf -v "$window_var" %s "$w"
}
stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# Pointer to screen point X Y of the window, then a moment for the program.
point() {
  xdotool mousemove --window "$wid" $(x2 "$1" "$2")
  sleep 0.15
}
# Opens the File menu and chooses the entry whose band is centred on row Y.
menu() {
  point 30 57
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
  point 30 "$1"
  xdotool click 1
  sleep 0.5
}
raise() {
  xdotool windowraise "$1"
  xdotool windowfocus "$1" 2>/dev/null || true
  sleep 0.3
}
# measure FILE LABEL MODE ARGS...: one figure of one round; its median (the
# third field xlatency prints) is appended to FILE as "LABEL VALUE".
measure() {
  local file=$1 label=$2 out
  shift 2
  out=$("$probe" "$@") || { echo "xlatency $*: failed" >&2; exit 1; }
  echo "$label $(echo "$out" | awk '{ print $3 }')" >>"$file"
}
# The figures of one program in one round. Motion moves the pointer 20 screen
# pixels from rest (the box at the pointer); a click presses colour pot 1,
# then pot 2 (the box on the colour indicator; the minimal program flips a box
# where it is pressed); a drag holds the button on the top object and moves it
# 20 pixels back and forth with the move tool. The streams send 60 motion
# events 1 screen pixel apart at 125 and 250 a second and watch the right edge
# of what moves: the minimal program's box, our dragged bar (the bar of
# bench/x11/canvas_file.cpp spans screen (300, 200) to (340, 230); the row
# watched is 4 above the pointer, clear of it, from x 338).
round_of() { # FILE WINDOW KIND(minimal|ours)
  local file=$1 w=$2 kind=$3 n=$round_runs
  raise "$w"
  if [ "$kind" = minimal ]; then
    measure "$file" motion motion "$w" $(x2 300 200) $(x2 320 200) "$n"
    measure "$file" click click "$w" $(x2 300 200) $(x2 300 200) $(x2 300 200) "$n"
    measure "$file" drag drag "$w" $(x2 310 210) 20 "$n"
    for hz in 125 250; do
      measure "$file" "stream$hz" stream "$w" $(x2 310 210) 2 60 "$hz" 0 6 0
    done
  else
    measure "$file" motion motion "$w" $(x2 450 300) $(x2 470 300) "$n"
    measure "$file" click click "$w" $(x2 99 451) $(x2 131 451) $(x2 589 451) "$n"
    measure "$file" drag drag "$w" $(x2 310 210) 20 "$n"
    for hz in 125 250; do
      measure "$file" "stream$hz" stream "$w" $(x2 310 210) 2 60 "$hz" 1 56 -8
    done
  fi
}
cat >"$work/rounds.py" <<'PY'
# rounds.py OURS MINIMAL TITLE: the median of each figure's round medians, the
# lowest and highest round, and the ratio of ours to the minimal program's.
import collections, statistics, sys
def load(path):
    d = collections.defaultdict(list)
    for line in open(path):
        label, value = line.split()
        d[label].append(float(value))
    return d
ours, minimal = load(sys.argv[1]), load(sys.argv[2])
print(f"== {sys.argv[3]}: median of {len(next(iter(ours.values())))} interleaved rounds (lowest - highest round)")
for label, t in ours.items():
    line = f"{label:<10} ours {statistics.median(t):6.2f} ms ({min(t):.2f} - {max(t):.2f})"
    m = minimal.get(label)
    if m:
        r = [a / b for a, b in zip(t, m)]
        line += (f"   minimal {statistics.median(m):6.2f} ms ({min(m):.2f} - {max(m):.2f})"
                 f"   ratio {statistics.median(t) / statistics.median(m):5.2f} (rounds {min(r):.2f} - {max(r):.2f})")
    print(line)
PY

rounds=${ROUNDS:-5}
round_runs=$(((runs + rounds - 1) / rounds))
start_program minimal_pid minimal_wid '^minimal$' "$minimal"

# Our pointer alone, streamed over the empty working screen; its watched row
# crosses the arrow 10 pixels below its tip, where the black edge ends 10
# pixels right of the tip.
start_program ours_pid wid '^ribpaint$' "$binary" --scale 2
raise "$wid"
xdotool key space
sleep 0.5
: >"$work/pointer_ours"
: >"$work/pointer_minimal"
for _ in $(seq 1 "$rounds"); do
  raise "$minimal_wid"
  for hz in 125 250; do
    measure "$work/pointer_minimal" "stream$hz" stream "$minimal_wid" $(x2 300 200) 2 60 "$hz" 0 6 0
  done
  raise "$wid"
  for hz in 125 250; do
    measure "$work/pointer_ours" "stream$hz" stream "$wid" $(x2 300 200) 2 60 "$hz" 0 18 20
  done
done
python3 "$work/rounds.py" "$work/pointer_ours" "$work/pointer_minimal" "pointer stream, empty canvas"
stop_program "$ours_pid"

for objects in 1000 10000 32767; do
  # A short name: the prompt's field shows 13 characters, and a longer name
  # loses its first ones.
  "$build/canvas_file" "$objects" "$work/run/b$objects.rib" >/dev/null
  start_program ours_pid wid '^ribpaint$' "$binary" --scale 2
  raise "$wid"
  xdotool key space
  sleep 0.5
  menu 99 # load a RIB canvas
  xdotool type --delay 20 "b$objects.rib"
  xdotool key Return
  sleep $((objects / 10000 + 2))
  menu 169 # change mode: draft
  point 35 331
  point 19 331 # tool 8, the move tool
  xdotool click 1
  sleep 0.3
  : >"$work/ours$objects"
  : >"$work/minimal$objects"
  for _ in $(seq 1 "$rounds"); do
    round_of "$work/minimal$objects" "$minimal_wid" minimal
    round_of "$work/ours$objects" "$wid" ours
  done
  python3 "$work/rounds.py" "$work/ours$objects" "$work/minimal$objects" \
    "a canvas of $objects objects in draft mode"
  if [ "$objects" = 32767 ]; then
    prog_pid=$ours_pid
    raise "$wid"
    point 310 210
    xdotool mousedown 1
    point 320 215 # grabbed and moved once, then held still
    idle_cpu "move tool held still, $objects objects"
    xdotool mouseup 1
    prog_pid=""
  fi
  stop_program "$ours_pid"
done
stop_program "$minimal_pid"
