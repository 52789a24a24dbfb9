#!/usr/bin/env bash
# Checks the installed program the way a user gets it: installed into a
# DESTDIR, and unpacked from the Debian package. Each copy runs headless from a
# folder of its own, draws a bar, saves it, and converts it with ribtool.
#   scripts/check-install.sh [BUILD_DIR]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/bar.script" <<'SCRIPT'
wait 2
key space
wait 1
click 195 451
move 35 229
click 52 229
move 150 100
down
move 205 140
move 260 180
up
wait 1
move 30 57
down
wait 1
wait 1
up
move 30 113
down
up
wait 2
type bar.bmp
key enter
wait 3
move 300 20
key esc
wait 2
key enter
wait 5
SCRIPT

# Runs the program under ROOT from an empty folder and checks what it saved.
run_installed() {
  local root=$1 folder
  folder=$(mktemp -d "$work/run-XXXXXX")
  (cd "$folder" && "$root/usr/bin/ribpaint" --script "$work/bar.script")
  test -s "$folder/bar.bmp" || { echo "no bar.bmp saved under $folder"; exit 1; }
  (cd "$folder" && "$root/usr/bin/ribtool" to-png bar.bmp bar.png && "$root/usr/bin/ribtool" info bar.bmp)
  test -s "$folder/bar.png" || { echo "no bar.png made under $folder"; exit 1; }
  echo "ran from $root: saved and converted in another folder"
}

echo "--- make install into a DESTDIR"
make install BUILD="$build" PREFIX=/usr DESTDIR="$work/dest" JOBS="${CI_JOBS:-6}"
run_installed "$work/dest"

echo "--- Debian package"
rm -f "$build"/ribpaint_*.deb
make package BUILD="$build" JOBS="${CI_JOBS:-6}"
deb=$(ls "$build"/ribpaint_*.deb)
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2 libpng; do
  case "$depends" in *"$lib"*) ;; *) echo "Depends lacks $lib: $depends"; exit 1 ;; esac
done
# The dependencies can be met on this machine (a dry run, nothing installed).
apt-get install --simulate --no-install-recommends "$(realpath "$deb")" >/dev/null
dpkg-deb -x "$deb" "$work/unpacked"
run_installed "$work/unpacked"
