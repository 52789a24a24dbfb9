#!/usr/bin/env bash
# Runs the demo script headless in a scratch copy of the run folder and keeps
# what it produced: the pictures it saved and a screenshot of the last screen.
# Usage: demo/run-demo.sh BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
binary="$build/ribpaint"
out="$build/demo"

if [ ! -x "$binary" ] || [ ! -d "$build/run/newicons" ]; then
  echo "run-demo: build the program first (make build)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/run/." "$work/"
mkdir -p "$out"

status=0
(cd "$work" && "$binary" --script "$root/demo/demo.script" --screenshot "$out/demo.png") || status=$?
if [ "$status" -ne 0 ]; then
  echo "run-demo: ribpaint ended with exit code $status" >&2
  exit "$status"
fi

# The zoom's picture, the view at 8x; its unsaved drawing is kept in the
# scratch folder, not in the user's.
(cd "$work" && XDG_STATE_HOME="$work" "$binary" --script "$root/demo/zoom.script" >/dev/null) ||
  { echo "run-demo: the zoom script failed" >&2; exit 1; }

cp "$work/demo.bmp" "$work/paint.rib" "$work/draft.rib" "$work/demo-paint.png" "$work/zoom.png" \
  "$out/"
cp "$out/demo.png" "$root/docs/demo.png"
cp "$out/zoom.png" "$root/docs/zoom.png"
echo "Demo pictures in $out: demo.bmp, paint.rib, draft.rib, demo-paint.png, demo.png, zoom.png"
echo "Screenshot copied to docs/demo.png, the zoomed view to docs/zoom.png"
