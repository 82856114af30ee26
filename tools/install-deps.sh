#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   tools/install-deps.sh          what the build and the tests need
#   tools/install-deps.sh --fuzz   also clang with libFuzzer, for tools/fuzz.sh
#   tools/install-deps.sh --deb    also what tools/make-deb.sh needs to build the package
#   tools/install-deps.sh --sounds also what tools/make_sounds.sh makes the sounds with
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The packaging tests check the desktop entry and the metainfo with these, and the sound
  # test measures the committed sounds with sox.
  desktop-file-utils appstream sox
  # Tests that start the game in a window run it under Xvfb.
  xvfb xauth
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)
# dpkg-shlibdeps finds the libraries' packages; CPack tells binaries apart with file;
# tools/check-deb.sh checks the package with lintian and its window under Xvfb.
[ "${1:-}" = "--deb" ] && packages+=(dpkg-dev file lintian xvfb xauth x11-utils)
# tools/make_font.py cuts the game's font out of Debian's DejaVu Sans.
[ "${1:-}" = "--font" ] && packages+=(python3-fonttools fonts-dejavu-core)
[ "${1:-}" = "--sounds" ] && packages+=(sox espeak-ng)

# One query for all of them: the set-up runs at every ./play.
declare -A installed
while read -r state name; do
  [ "$state" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
