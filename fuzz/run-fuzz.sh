#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them for SECONDS seconds
# (default 30) on its seed corpus.
#   fuzz/run-fuzz.sh [SECONDS] [TARGET...]
# Environment: FUZZ_BUILD (build folder, default build-fuzz), FUZZ_JOBS (build jobs).
# A crash, a sanitizer report, a hang (10 s on one input) or an allocation of
# more than 64 MB stops that target; its input is kept under
# $FUZZ_BUILD/artifacts/<target>/ and the script ends with status 1 after the
# other targets ran. Add such inputs to tests/regress/<reader>/ once fixed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-30}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
all_targets=(fuzz_bmp fuzz_rib_picture fuzz_rib_canvas fuzz_script)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

CC=clang CXX=clang++ cmake -S . -B "$build" -DRIBPAINT_FUZZ=ON -DRIBPAINT_BENCH=OFF >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
buildable=()
for t in "${targets[@]}" fuzz_make_seeds; do
  [ -f "fuzz/$t.cpp" ] || [ "$t" = fuzz_make_seeds ] && buildable+=("$t")
done
# ribpaint_data makes the icons and the start-up picture, seeds of two readers.
cmake --build "$build" -j "$jobs" --target "${buildable[@]}" ribpaint_data >"$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }

# Seed corpora: files the program writes, the built icons, the BMP Suite and
# every input kept in the regression corpus.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/icons" "$seeds/scripts"
ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_make_seeds" "$seeds" || exit 1
cp "$build"/run/newicons/*.rib "$seeds/icons/" 2>/dev/null || true
cp "$build"/run/pellimor.rib "$seeds/rib_canvas/" 2>/dev/null || true
for f in scripts/*.script demo/*.script; do
  [ -f "$f" ] && cp "$f" "$seeds/scripts/"
done
# Short soak scripts use every command of the language.
for s in 1 2 3; do python3 soak/gen_script.py "$s" 300 >"$seeds/scripts/soak$s.script"; done
shared="$root/tests/data/bmpsuite"

corpus_dirs() {
  case "$1" in
    fuzz_bmp) echo "$seeds/bmp $shared/g $shared/q $shared/b tests/regress/bmp" ;;
    fuzz_rib_picture) echo "$seeds/rib_picture $seeds/icons tests/regress/rib_picture" ;;
    fuzz_rib_canvas) echo "$seeds/rib_canvas $seeds/rib_picture tests/regress/rib_canvas" ;;
    fuzz_script) echo "$seeds/scripts tests/regress/script" ;;
  esac
}

status=0
summary="$build/fuzz-summary.txt"
: >"$summary"
for t in "${targets[@]}"; do
  exe="$build/fuzz/$t"
  if [ ! -x "$exe" ]; then
    echo "$t: not built (no fuzz/$t.cpp)" | tee -a "$summary"
    continue
  fi
  work="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  read_dirs=()
  for d in $(corpus_dirs "$t"); do [ -d "$d" ] && read_dirs+=("$d"); done
  log="$build/$t.log"
  start=$(date +%s)
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${read_dirs[@]}" >"$log" 2>&1
  rc=$?
  end=$(date +%s)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  line="$t: $((end - start)) s, ${runs:-?} executions, ${cov:-cov: ?}, corpus $(ls "$work" | wc -l) files, exit $rc"
  echo "$line" | tee -a "$summary"
  if [ $rc -ne 0 ]; then
    status=1
    grep -m1 -B2 -A30 -E 'ERROR|runtime error|==[0-9]+==|deadly signal|timeout' "$log" | head -60
    ls "$artifacts"
  fi
done
exit $status
