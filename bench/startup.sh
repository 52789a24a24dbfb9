#!/usr/bin/env bash
# Whole-process figures of the program: start-up and a 1000-step run of the
# script player, the window's start-up to its first frame under Xvfb, the
# present path inside that Xvfb, and the CPU the window program uses while it
# sits idle. Every time is the median of RUNS runs (wall clock, exec to exit).
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 20)
#
# The first-frame figure uses RIBPAINT_EXIT_AFTER_FIRST_PRESENT=1, which makes
# the window backend end the process right after its first frame is presented.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-20}
binary=$build/ribpaint
bench=$build/ribpaint_bench
[ -x "$binary" ] || { echo "no $binary: build first"; exit 1; }
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ribstartup-XXXXXX")
xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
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

echo "== window under Xvfb ($display)"
RIBPAINT_EXIT_AFTER_FIRST_PRESENT=1 python3 "$work/timeit.py" "window --scale 2: exec to first frame" "$runs" 0 \
  "$work/run" "$binary" --scale 2

if [ -x "$bench" ]; then
  "$bench" --benchmark_filter='BM_Ours_PresentFrame' --benchmark_repetitions=5 \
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
