#!/usr/bin/env bash
# Builds the libraries of the browser version, static, for WebAssembly, into a sysroot kept
# outside the clone: ${KHANA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/khana-web}/<recipe hash>/.
# The sources are Debian's own (apt-get source through a private source list, so the system's
# apt set-up is left alone); emscripten's downloading "ports" are never used. The hash is taken
# of this file and of the compiler's version, so a change of either builds them again, and
# nothing else does. Prints the sysroot's path as its last line.
#
# Usage: tools/web/libraries.sh
set -euo pipefail

# The recipe: Debian source package, the version we build, what we build of it.
#   zlib 1.2.13          its own configure, static only
#   libpng1.6 1.6.39     configure, static, against our zlib; for the colour emoji's PNG glyphs
#   freetype 2.12.1      CMake; zlib and PNG on, HarfBuzz, bzip2, brotli off
#   harfbuzz 6.0.0       CMake; with FreeType, no subsetter, no ICU or GLib
#   libsdl2 2.26.5       CMake; static, no threads (the browser build starts none), no tests
#   libsdl2-image 2.6.3  CMake; SVG (its own nanosvg) and PNG through our libpng, nothing else
#   libsdl2-ttf 2.20.1   CMake; FreeType and HarfBuzz ours, nothing vendored
#   libsdl2-mixer 2.6.2  CMake; WAV and Ogg Vorbis (its own stb_vorbis), no other codec
#   box2d 2.4.1          CMake; the library only
#   sqlite3 3.40.1       the amalgamation, made by the source's own makefile on the host, then
#                        compiled with SQLITE_THREADSAFE=0 (one thread) and no extension loading
#   nlohmann-json3 3.11.2  headers and CMake package only
recipe=(
  "zlib=1:1.2.13.dfsg-1+deb12u1"
  "libpng1.6=1.6.39-2+deb12u6"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
  "sqlite3=3.40.1-2+deb12u2"
  "nlohmann-json3=3.11.2-2"
)
cflags="-O2"

here="$(cd "$(dirname "$0")" && pwd)"
"$here/toolchain.sh"
# shellcheck source=tools/web/env.sh
. "$here/env.sh"

hash=$( { cat "$0"; emcc --version | head -1; } | sha256sum | cut -c1-16)
cache_root="${KHANA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/khana-web}"
cache="$cache_root/$hash"
if [ -f "$cache/complete" ]; then
  echo "$cache/sysroot"
  exit 0
fi
mkdir -p "$cache_root"
exec 9>"$cache_root/$hash.lock"
flock 9
if [ -f "$cache/complete" ]; then
  echo "$cache/sysroot"
  exit 0
fi
# A build stopped halfway goes on from the last library it finished.
work="$cache/work"
sysroot="$cache/sysroot"
mkdir -p "$work" "$sysroot"/{include,lib} "$cache/finished"
log="$cache/build.log"
echo "web libraries: building into $cache (log: $log)" >&2
finished() { [ -f "$cache/finished/$1" ]; }
finish() { touch "$cache/finished/$1"; }

# A source list of our own with deb-src lines for the suites the system uses.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types: .*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
else
  : >"$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
if ! finished sources; then
  apt-get "${apt_opts[@]}" update -qq >>"$log" 2>&1
  (cd "$work" && for p in "${recipe[@]}"; do apt-get "${apt_opts[@]}" source -qq "$p"; done) >>"$log" 2>&1
  finish sources
fi

src() { # the unpacked folder of a source package
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1
}
jobs=$(nproc 2>/dev/null || echo 2)
export PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig:$sysroot/share/pkgconfig"
export PKG_CONFIG_PATH=""
export CFLAGS="$cflags" CXXFLAGS="$cflags"
cmake_lib() { # folder, options...
  local dir="$1"
  shift
  rm -rf "$dir/build-web"
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >>"$log" 2>&1
  cmake --build "$dir/build-web" -j "$jobs" >>"$log" 2>&1
  cmake --install "$dir/build-web" >>"$log" 2>&1
}
# step NAME: builds one library (the function build_NAME) unless an earlier run finished it.
step() {
  finished "$1" && return 0
  echo "web libraries: $1" >&2
  "build_$1"
  finish "$1"
}

build_zlib() {
  (cd "$(src zlib)" && emconfigure ./configure --static --prefix="$sysroot" && emmake make -j "$jobs" install) >>"$log" 2>&1
}
build_libpng() {
  (cd "$(src libpng1.6)" && CPPFLAGS="-I$sysroot/include" LDFLAGS="-L$sysroot/lib" \
    emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --enable-static --prefix="$sysroot" \
    --disable-hardware-optimizations && emmake make -j "$jobs" install) >>"$log" 2>&1
}
build_freetype() {
  cmake_lib "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$sysroot" -DPNG_ROOT="$sysroot"
}
build_harfbuzz() {
  cmake_lib "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_INTROSPECTION=OFF -DFreetype_ROOT="$sysroot"
}
build_SDL2() {
  cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
# The add-ons find SDL2 by its CMake package, and FreeType and HarfBuzz by their own find
# modules (HarfBuzz's installed CMake package names a wrong include folder).
sdl_opts=(-DSDL2_DIR="$sysroot/lib/cmake/SDL2" -DFREETYPE_DIR="$sysroot")
build_SDL2_image() {
  cmake_lib "$(src libsdl2-image)" "${sdl_opts[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_SDL2_ttf() {
  rm -f "$sysroot/lib/cmake/harfbuzz/harfbuzzConfig.cmake"
  cmake_lib "$(src libsdl2-ttf)" "${sdl_opts[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}
build_SDL2_mixer() {
  cmake_lib "$(src libsdl2-mixer)" "${sdl_opts[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
}
build_box2d() {
  cmake_lib "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_SQLite() {
  local sqlite
  sqlite="$(src sqlite3)"
  (mkdir -p "$sqlite/host" && cd "$sqlite/host" && env -u CFLAGS -u CXXFLAGS ../configure --disable-tcl >/dev/null &&
    make sqlite3.c &&
    emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$sysroot/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$sysroot/include/") >>"$log" 2>&1
}
build_json() {
  cmake_lib "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

for lib in zlib libpng freetype harfbuzz SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d SQLite json; do step "$lib"; done
# The installed CMake, pkg-config and libtool files name the sysroot by its full path: one
# naming another folder of the cache (a sysroot copied or linked in from an older recipe) would
# build the game against libraries that may be gone or different.
stray=$(grep -raoh -- "$cache_root/[0-9a-f]\{16\}" "$sysroot" | sort -u | grep -vxF -- "$cache" || true)
if [ -n "$stray" ]; then
  echo "web libraries: the sysroot in $cache names other folders of the cache:" >&2
  echo "$stray" >&2
  exit 1
fi
rm -rf "$work"
touch "$cache/complete"
echo "web libraries: done" >&2
echo "$sysroot"
