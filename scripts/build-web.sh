#!/usr/bin/env bash
# Builds the browser version into build-web/ with Debian's emscripten, from the
# data files of the native build's run folder.
# Usage: build-web.sh NATIVE_BUILD_DIR [WEB_BUILD_DIR] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath "${1:-build}")
out=${2:-build-web}
jobs=${3:-$(nproc)}
# The JS optimiser of Debian's emscripten finds node-acorn through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Emscripten keeps its cache of system libraries beside itself; a private copy
# is used when that folder may not be written.
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE=${EM_CACHE:-$PWD/$out/.emcache}; fi
# Optimised for size: a tenth less to download than at -O3. The price is in
# the present of the whole picture (docs/performance.md).
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
  -DRIBPAINT_WEB_DATA="$native/run" >/dev/null
cmake --build "$out" -j "$jobs"
