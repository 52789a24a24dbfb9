#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need; with
# --web, those of the browser version and its tests instead (emscripten, the
# acorn module its JS optimiser needs, chromium, npm where node has none).
# Only missing packages are installed; apt-get update runs first when any are.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libpng-dev libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils openbox
  imagemagick netpbm
  libgd-dev libpixman-1-dev libsdl2-gfx-dev libxtst-dev libx11-dev
  clang libclang-rt-dev clang-format
  python3 time
  dpkg-dev file
)
web_packages=(emscripten node-acorn chromium)
if [ "${1:-}" = "--web" ]; then
  shift
  packages=("${web_packages[@]}")
  # Node packages from outside Debian bring their own npm.
  command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = "--print" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
