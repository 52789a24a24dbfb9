#!/usr/bin/env bash
# Soak run: plays long random scripts (soak/gen_script.py) through the program
# of a sanitizer build and checks each run:
#   - the script ran out (exit code 3): no crash, no early quit, no hang;
#   - no AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer report;
#   - memory stays bounded: the resident size may grow by at most SLACK MB
#     from the first quarter of a run to its end (peak from /usr/bin/time -v);
#   - every file the run saved reads back (tests/robust ReadBack check) and
#     loads again through the menu in a follow-up script run.
#   soak/run-soak.sh BUILD [TOTAL_STEPS=100000] [RUNS=4] [SEED=1]
# Environment: SOAK_SLACK_MB (default 32), SOAK_TIMEOUT (seconds per run, 1800).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:?usage: run-soak.sh BUILD [STEPS] [RUNS] [SEED]}" && pwd)
total=${2:-100000}
runs=${3:-4}
seed=${4:-1}
slack=${SOAK_SLACK_MB:-32}
limit=${SOAK_TIMEOUT:-1800}
per_run=$(((total + runs - 1) / runs))
exe="$build/ribpaint"
checker="$build/tests/test_robust"
[ -x "$exe" ] || { echo "no program at $exe"; exit 1; }
# A small quarantine keeps freed blocks from looking like growth; leaks are
# still found at exit.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work="$build/soak"
rm -rf "$work"
mkdir -p "$work"
summary="$work/summary.txt"
status=0
fail() { echo "FAIL: $*" | tee -a "$summary"; status=1; }

# Prepares a run folder: the program's data files and junk files to load.
prepare() {
  local dir=$1
  mkdir -p "$dir"
  cp -r "$build/run/." "$dir/"
  local n=0
  junk=()
  for f in "$root"/tests/regress/bmp/* "$root"/tests/regress/rib_canvas/* "$root"/tests/regress/rib_picture/*; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    local ext=rib
    case "$f" in *.bmp) ext=bmp ;; esac
    cp "$f" "$dir/j$n.$ext"
    junk+=("j$n.$ext")
  done
}

# Plays one script; prints "exit peak_kb growth_kb". The resident size is
# sampled while the program runs: the script is read as it is played, so
# growth from the first quarter of the run to its end is the program's own.
play() {
  local dir=$1 script=$2 tag=$3
  (cd "$dir" && exec /usr/bin/time -v -o "$tag.time" timeout "$limit" "$exe" --script "$script" \
    >"$tag.out" 2>"$tag.err") &
  local pid=$!
  : >"$dir/$tag.rss"
  while kill -0 "$pid" 2>/dev/null; do
    for p in $(pgrep -f "^$exe --script $script" 2>/dev/null); do
      grep -s VmRSS "/proc/$p/status" | grep -o '[0-9]*' >>"$dir/$tag.rss"
    done
    sleep 0.2
  done
  wait "$pid"
  local rc=$?
  local peak growth
  peak=$(grep -o 'Maximum resident set size (kbytes): [0-9]*' "$dir/$tag.time" | grep -o '[0-9]*$')
  growth=$(awk '{v[NR]=$1} END {q=int(NR/4); if (q<1) {print 0; exit}
    e=0; for(i=1;i<=q;i++) if(v[i]>e) e=v[i]; m=0; for(i=1;i<=NR;i++) if(v[i]>m) m=v[i];
    print m-e}' "$dir/$tag.rss")
  echo "$rc ${peak:-0} ${growth:-0}"
}

sanitizer_clean() {
  ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$1"
}

# A short run first: its peak is what the program needs with a small script.
base="$work/base"
prepare "$base"
python3 soak/gen_script.py "$seed" 2000 --junk "${junk[@]}" >"$base/soak.script"
read -r rc base_peak _ < <(play "$base" soak.script base)
[ "$rc" -eq 3 ] || fail "short run ended with exit code $rc (see $base/base.err)"
sanitizer_clean "$base/base.err" || fail "sanitizer report in the short run: $base/base.err"
echo "short run: 2000 steps, peak $((base_peak / 1024)) MB" | tee -a "$summary"

steps_done=0
for k in $(seq 1 "$runs"); do
  dir="$work/run-$k"
  prepare "$dir"
  s=$((seed + k))
  python3 soak/gen_script.py "$s" "$per_run" --junk "${junk[@]}" --saved-list "$dir/saved.txt" \
    >"$dir/soak.script"
  steps=$(head -1 "$dir/soak.script" | grep -o 'about [0-9]*' | grep -o '[0-9]*')
  start=$(date +%s)
  read -r rc peak growth < <(play "$dir" soak.script soak)
  secs=$(($(date +%s) - start))
  [ "$rc" -eq 3 ] || fail "run $k (seed $s) ended with exit code $rc (see $dir/soak.err)"
  sanitizer_clean "$dir/soak.err" || fail "sanitizer report in run $k: $dir/soak.err"
  [ $((growth / 1024)) -le "$slack" ] ||
    fail "run $k grew by $((growth / 1024)) MB after its first quarter"
  steps_done=$((steps_done + steps))

  # An extended key typed before a prompt opened makes the prompt take the
  # first character typed into it as an extended key (the program has always
  # done so), so a name may have lost its first letter: give it back.
  renamed=0
  while read -r name; do
    if [ ! -e "$dir/$name" ] && [ -e "$dir/${name:1}" ]; then
      mv "$dir/${name:1}" "$dir/$name"
      renamed=$((renamed + 1))
    fi
  done <"$dir/saved.txt"
  # Every file the run saved, read back by the program's readers.
  saved=0
  for f in "$dir"/[cpb][0-9]*.rib "$dir"/b[0-9]*.bmp; do [ -f "$f" ] && saved=$((saved + 1)); done
  if [ -x "$checker" ]; then
    RIBPAINT_READBACK_DIR="$dir" "$checker" --gtest_filter='ReadBack.*' >"$dir/readback.log" 2>&1 ||
      fail "a file of run $k does not read back: $dir/readback.log"
  else
    fail "no read-back checker at $checker"
  fi
  # And through the menu: Load RIB of each canvas file, Load BMP of each BMP.
  {
    echo "key x"
    for f in "$dir"/c[0-9]*.rib "$dir"/b[0-9]*.bmp; do
      [ -f "$f" ] || continue
      name=$(basename "$f")
      entry=3
      case "$name" in *.bmp) entry=2 ;; esac
      printf 'move 50 57\ndown left\nwait 2\nup left\nmove 50 %d\ndown left\nup left\n' $((57 + 14 * entry))
      printf 'move 10 20\ntype %s\nkey enter\nmove 10 20\nkey tab\nkey enter\n' "$name"
    done
    echo "wait 3"
  } >"$dir/reload.script"
  read -r rc2 _ _ < <(play "$dir" reload.script reload)
  [ "$rc2" -eq 3 ] || fail "reloading the files of run $k ended with exit code $rc2"
  sanitizer_clean "$dir/reload.err" || fail "sanitizer report reloading run $k: $dir/reload.err"
  echo "run $k: seed $s, $steps steps, ${secs} s, exit $rc, peak $((peak / 1024)) MB, growth after the first quarter $((growth / 1024)) MB, $saved files saved and read back ($renamed had lost their first letter)" |
    tee -a "$summary"
done
echo "total: $steps_done steps in $runs runs; status $status" | tee -a "$summary"
exit $status
