#!/usr/bin/env bash
# Installs what the browser version is built and tested with, when it is missing: Debian's
# emscripten and its optimiser, host tools for the libraries' sources (SQLite's amalgamation is
# made with tclsh), the font subsetter, the Ogg encoder, and chromium for the browser tests.
set -euo pipefail
packages=(
  emscripten binaryen
  dpkg-dev cmake ninja-build pkg-config make autoconf automake libtool tcl
  python3-fonttools python3-brotli sox libsox-fmt-base vorbis-tools brotli
  chromium
)
# node and npm may come from elsewhere than Debian (a newer node is often installed by hand).
command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
