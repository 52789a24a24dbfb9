#!/usr/bin/env bash
# Whole-process figures of the program: start-up and a 1000-step run of the
# script player, the window's start-up to its first frame under Xvfb beside a
# minimal SDL2 program, the present path inside that Xvfb, the CPU the window
# program uses while it sits idle, and input-to-screen latencies of pointer
# motion, a click and a draft-mode drag at 1,000 / 10,000 / 32,767 objects,
# each beside the minimal program. Times are medians of RUNS runs.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 20)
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
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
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

# ---- input to screen: an XTest event, then XGetImage of a small box ----
# Window pixels are twice the screen's at --scale 2 (1280 x 960, as the
# minimal program's window).
x2() { echo $(($1 * 2)) $(($2 * 2)); }
start_program() { # NAME CMD...: starts it in the background; sets prog_pid and wid
  local name=$1
  shift
  "$@" </dev/null >"$work/out.log" 2>"$work/err.log" &
  prog_pid=$!
  wid=$(timeout 30 xdotool search --sync --name "$name" | head -n 1)
  [ -n "$wid" ] || { echo "the window $name did not appear"; exit 1; }
  sleep 1
}
stop_program() {
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
}
latency() { # LABEL MODE ARGS...
  printf '%-32s ' "$1"
  shift
  "$probe" "$@"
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

echo "== input to screen, minimal SDL2 program (a box follows the pointer, a click flips a box)"
start_program '^minimal$' "$minimal"
latency "minimal: motion" motion "$wid" $(x2 300 200) $(x2 320 200) "$runs"
latency "minimal: click" click "$wid" $(x2 300 200) $(x2 300 200) $(x2 300 200) "$runs"
latency "minimal: motion, button held" drag "$wid" $(x2 310 210) 20 "$runs"
stop_program

# Ours: the pointer over the canvas; a click on colour pot 1, then 2, changes
# the colour indicator; the move tool dragging the top object of N.
for objects in 1000 10000 32767; do
  echo "== input to screen, ribpaint, a canvas of $objects objects in draft mode"
  "$build/canvas_file" "$objects" "$work/run/bench$objects.rib" >/dev/null
  start_program '^ribpaint$' "$binary" --scale 2
  xdotool windowfocus "$wid" 2>/dev/null || true
  xdotool key space
  sleep 0.5
  menu 99 # load a RIB canvas
  xdotool type --delay 20 "bench$objects.rib"
  xdotool key Return
  sleep $((objects / 10000 + 2))
  menu 169 # change mode: draft
  point 35 331
  point 19 331 # tool 8, the move tool
  xdotool click 1
  sleep 0.3
  latency "ribpaint $objects: motion" motion "$wid" $(x2 450 300) $(x2 470 300) "$runs"
  latency "ribpaint $objects: click" click "$wid" $(x2 99 451) $(x2 131 451) $(x2 589 451) "$runs"
  latency "ribpaint $objects: draft drag" drag "$wid" $(x2 310 210) 20 "$runs"
  if [ "$objects" = 32767 ]; then
    point 310 210
    xdotool mousedown 1
    point 320 215 # grabbed and moved once, then held still
    idle_cpu "move tool held still, $objects objects"
    xdotool mouseup 1
  fi
  stop_program
done
