#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   tools/install-deps.sh          what the build and the tests need
#   tools/install-deps.sh --fuzz   also clang with libFuzzer, for tools/fuzz.sh
#   tools/install-deps.sh --deb    also what tools/make-deb.sh needs to build the package
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)
# dpkg-shlibdeps finds the libraries' packages; CPack tells binaries apart with file.
[ "${1:-}" = "--deb" ] && packages+=(dpkg-dev file appstream)
# tools/make_font.py cuts the game's font out of Debian's DejaVu Sans.
[ "${1:-}" = "--font" ] && packages+=(python3-fonttools fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
