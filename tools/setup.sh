#!/usr/bin/env bash
# Installs what the project needs when it is missing, then configures and builds.
# Usage: tools/setup.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  festival festvox-us-slt-hts festival-hi festvox-hi-nsk espeak-ng sox  # the praise in English, Hindi and Urdu
  fonts-noto-color-emoji fonts-comic-neue fonts-noto-core  # Devanagari and Arabic-script fonts for Hindi and Urdu
  xvfb xauth
  desktop-file-utils appstream  # validators of the menu entry and the store metadata (packaging/)
)
# A build with CXX=clang++ (CI's second release build) needs the compiler too.
[[ "${CXX:-}" != *clang* ]] || packages+=(clang)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="${1:-build}"
shift || true
# One compile job per core, but no more than the memory holds (about 1.5 GB a job at worst).
jobs=$(nproc 2>/dev/null || echo 2)
mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
mem_jobs=$(( mem_kb / 1500000 ))
[ "$mem_jobs" -ge 1 ] || mem_jobs=1
[ "$jobs" -le "$mem_jobs" ] || jobs=$mem_jobs
# Our own builds treat warnings as errors; later arguments may change the build type or compiler.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKHANA_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"
