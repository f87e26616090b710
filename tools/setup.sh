#!/usr/bin/env bash
# Installs what the project needs when it is missing, then configures and builds.
# Usage: tools/setup.sh [--game] [BUILD_DIR] [extra cmake arguments...]
#   --game   build only the game and what it reads at run time (./run-game), not the tests,
#            benchmarks and packaging files
# It prints one line for each step it takes; the tools' own output goes to a log in the build
# folder, shown in full (with its place) only when the step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
if [ "${1:-}" = "--game" ]; then
  targets=(--target khana)
  shift
fi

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
# The tests read the .deb with lintian; the game alone does not need it.
[ ${#targets[@]} -gt 0 ] || packages+=(lintian)
# A build with CXX=clang++ (CI's second release build) needs the compiler too.
[[ "${CXX:-}" != *clang* ]] || packages+=(clang)

build="${1:-build}"
shift || true
mkdir -p "$build"
log="$build/setup.log"
: >"$log"

# Runs one step with its output in the log; on failure shows the log and where it is.
step() {
  local what="$1"
  shift
  echo "setup: $what"
  if ! "$@" >>"$log" 2>&1; then
    echo "setup: failed: $what; the full log follows (it is in $log)" >&2
    cat "$log" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  step "updating the package lists" $sudo apt-get update -q
  step "installing ${missing[*]}" $sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# One compile job per core, but no more than the memory holds (about 1.5 GB a job at worst).
jobs=$(nproc 2>/dev/null || echo 2)
mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
mem_jobs=$(( mem_kb / 1500000 ))
[ "$mem_jobs" -ge 1 ] || mem_jobs=1
[ "$jobs" -le "$mem_jobs" ] || jobs=$mem_jobs

# Our own builds treat warnings as errors; later arguments may change the build type or compiler.
configure=(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKHANA_WERROR=ON "$@")
# Configured again only when the arguments change: the build runs cmake again by itself when a
# CMakeLists.txt or a globbed folder changes, and a configure at every start costs a second.
wanted="${configure[*]}"
stamp="$build/setup.configured"
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  rm -f "$stamp"
  step "configuring $build" "${configure[@]}"
  printf '%s' "$wanted" >"$stamp"
fi

what="everything"
[ ${#targets[@]} -eq 0 ] || what="the game"
step "building $what in $build" cmake --build "$build" -j "$jobs" "${targets[@]}"
