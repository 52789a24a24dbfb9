#!/usr/bin/env bash
# The browser tests: builds the browser version into build-web/ (from the
# native build's data files), installs the tests' npm packages from the
# lockfile and runs them in headless chromium.
# Where emscripten or chromium is missing the tests are skipped with exit code
# 77, unless RIBPAINT_REQUIRE_WEB=1 (CI), where that is a failure.
# Usage: run-web-tests.sh NATIVE_BUILD_DIR [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=$(realpath "$1")
jobs=${2:-4}

missing=()
command -v emcc >/dev/null || missing+=("emscripten (emcc)")
command -v node >/dev/null && command -v npm >/dev/null || missing+=("node and npm")
# Debian's chromium, or the one named by CHROMIUM.
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || missing+=("chromium")
if [ ${#missing[@]} -gt 0 ]; then
  need=$(printf '%s, ' "${missing[@]}")
  need=${need%, }
  if [ "${RIBPAINT_REQUIRE_WEB:-0}" = 1 ]; then
    echo "FAIL: the browser tests need $need (bash scripts/install-deps.sh --web)"
    exit 1
  fi
  echo "SKIP: the browser tests need $need; install with: bash scripts/install-deps.sh --web"
  exit 77
fi

bash "$root/scripts/build-web.sh" "$native" "$root/build-web" "$jobs"
cd "$here"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
  npm ci --no-audit --no-fund
  touch node_modules
fi
RIBPAINT_WEB_BUILD="$root/build-web" RIBPAINT_BINARY="$native/ribpaint" \
  RIBPAINT_RUN_DIR="$native/run" CHROMIUM="$chromium" \
  node --test page.test.mjs app.test.mjs zoom.test.mjs
