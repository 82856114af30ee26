#!/usr/bin/env bash
# Builds the web build's libraries from Debian's sources as static WebAssembly libraries, into
# a cache outside the source tree ($LC_WEB_CACHE, by default ~/.cache/lunarcrew-web), once:
# a later run finds them there and does nothing. A change of this script or of a source
# package's version builds them anew.
#   tools/web/build-libs.sh           build them, unless they are built
#   tools/web/build-libs.sh --seed    rebuild, running SDL's checks, and write their results to
#                                     sdl2-checks.cmake (for a new SDL or emscripten)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d nlohmann-json3)
key=$( { cat "$here/build-libs.sh" "$here"/sdl2-checks.cmake
         for s in "${sources[@]}"; do apt-cache showsrc --only-source "$s" | grep -m1 '^Version:'; done
         cat /usr/share/emscripten/emscripten-version.txt; } | sha256sum | cut -c1-16)
stamp=$LC_WEB_PREFIX/built-$key
seed=0
[ "${1:-}" = "--seed" ] && seed=1
[ -f "$stamp" ] && [ $seed -eq 0 ] && exit 0

echo "Building the web libraries into $LC_WEB_CACHE (once)"
src=$LC_WEB_CACHE/src
rm -rf "$src" "$LC_WEB_PREFIX"
mkdir -p "$src" "$LC_WEB_PREFIX"
(cd "$src" && apt-get source --only-source "${sources[@]}" >/dev/null 2>"$src/apt.log") || {
  cat "$src/apt.log" >&2; exit 1; }
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

jobs=$(nproc)
# One library: configure (quietly), build and install into the prefix.
build() {
  local name=$1 dir=$2; shift 2
  local b=$LC_WEB_CACHE/build/$name
  rm -rf "$b"
  mkdir -p "$b"
  emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$LC_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$LC_WEB_PREFIX" \
    -DCMAKE_PREFIX_PATH=/ "$@" >"$b.log" 2>&1 || { tail -40 "$b.log" >&2; return 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -40 "$b.log" >&2; return 1; }
  cmake --install "$b" >>"$b.log" 2>&1
  if [ "$name" = sdl2 ] && [ $seed -eq 1 ]; then
    { echo "# The results of SDL's configure checks for this emscripten, written by"
      echo "# tools/web/build-libs.sh --seed: seeding them saves a whole emcc run for each."
      grep -E '^(HAVE_[A-Z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$b/CMakeCache.txt" |
        sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
    } >"$here/sdl2-checks.cmake"
  fi
  rm -rf "$b"
}

# SDL's configure runs some hundred compile-and-link checks, each a whole emcc run; their
# results for this emscripten are seeded, so that only a new check is run.
seeded=(-C "$here/sdl2-checks.cmake")
[ $seed -eq 1 ] && seeded=()
build sdl2 "$(dir_of libsdl2)" "${seeded[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-image "$(dir_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2-ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build sdl2-mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF
build box2d "$(dir_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
build nlohmann-json "$(dir_of nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

rm -rf "$src" "$LC_WEB_CACHE/build"
touch "$stamp"
