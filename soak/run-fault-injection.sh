#!/usr/bin/env bash
# Fault injection with real limits on a normal (not sanitizer) build, where an
# address-space limit means what it says:
#   - the program opens a canvas file of 32,767 texts, draws, undoes and quits
#     under address-space limits from 26 MB to 256 MB: every run must end by
#     itself (exit 0, or 3 when a refused load left a notice open), never by a
#     signal such as the abort of an uncaught std::bad_alloc (below about
#     25 MB the C++ runtime cannot even set up the screen before main);
#   - an endless script (yes 'wait 1' through a pipe) is played for a few
#     seconds in bounded memory under a 128 MB limit;
#   - ribtool refuses a PNG of 16384 x 16384 pixels (32 KB) under a 64 MB
#     limit with exit 1 and an error naming the file.
# Prints the peak resident sizes.
#   soak/run-fault-injection.sh BUILD
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: run-fault-injection.sh BUILD}" && pwd)
work="$build/fault-injection"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/run/." "$work/"
cd "$work"
export XDG_STATE_HOME="$work/state"
status=0
fail() { echo "FAIL: $*"; status=1; }
# Runs "$@" under an address-space limit of $1 MB; the exit code is the
# command's, 128 + n when a signal ended it.
limited() {
  local mb=$1
  shift
  (ulimit -v $((mb * 1024)) && exec "$@")
}
peak_kb() { sed -n 's/^peak \([0-9]*\)$/\1/p' "$1"; }

# A canvas with one text, saved by the program, then its record repeated to
# the most objects a canvas holds.
cat >one.script <<'SCRIPT'
wait 2
key space
wait 1
click 19 297
move 160 300
down
up
wait 2
type hello
key enter
wait 5
move 130 420
wait 1
key ctrl+s
wait 2
type one.rib
key enter
wait 3
move 300 20
key esc
wait 2
key enter
wait 5
SCRIPT
"$build/ribpaint" --script one.script >/dev/null 2>&1 || fail "could not make one.rib"
python3 - <<'PY'
d = bytearray(open("one.rib", "rb").read())
record = bytes(d[-26:])  # 19-byte record, length 5, "hello"
assert record[11:13] == b"sl" and record[19:21] == b"\x05\x00", "no text record at the end"
d[19:21] = (32767).to_bytes(2, "little")
d += record * 32766
open("many.rib", "wb").write(d)
PY
cat >quit.script <<'SCRIPT'
wait 2
key space
wait 5
move 300 200
down
move 400 300
up
wait 1
key ctrl+z
wait 2
move 300 20
key esc
wait 2
key enter
wait 5
SCRIPT
ended=""
for mb in $(seq 26 48) 56 64 96 128 192 256; do
  limited "$mb" /usr/bin/time -f "peak %M" -o "time.$mb" "$build/ribpaint" --script quit.script \
    many.rib >"out.$mb" 2>"err.$mb"
  code=$?
  ended+=" ${mb}MB:$code"
  case $code in 0 | 3) ;; *) fail "32,767 texts under $mb MB: exit $code: $(head -c 300 "err.$mb")" ;; esac
done
echo "32,767 texts, exit code per address-space limit:$ended"
echo "  peak without a limit: $(/usr/bin/time -f "peak %M" -o time.free "$build/ribpaint" \
  --script quit.script many.rib >/dev/null 2>&1; peak_kb time.free) KB"

# The endless script: the player must keep up with the pipe in bounded memory.
(yes 'wait 1' | limited 128 /usr/bin/time -f "peak %M" -o time.endless timeout 5 \
  "$build/ribpaint" --script /dev/stdin >/dev/null 2>err.endless)
code=$?
[ "$code" = 124 ] || fail "endless script: exit $code (expected the timeout's 124): $(head -c 300 err.endless)"
echo "endless script for 5 s under 128 MB: exit $code, peak $(peak_kb time.endless) KB"

python3 - <<'PY'
import struct, zlib
side = 16384
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
raw = bytes(side * (side // 8 + 1))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
open("bomb.png", "wb").write(png)
PY
limited 64 /usr/bin/time -f "peak %M" -o time.bomb "$build/ribtool" from-png bomb.png out.bmp \
  >/dev/null 2>err.bomb
code=$?
[ "$code" = 1 ] || fail "PNG bomb: exit $code (expected 1)"
grep -q "bomb.png: 16384 x 16384 is larger than the canvas" err.bomb || fail "PNG bomb: $(cat err.bomb)"
echo "PNG bomb of $(stat -c %s bomb.png) bytes under 64 MB: exit $code, peak $(peak_kb time.bomb) KB"
exit $status
