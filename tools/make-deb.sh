#!/usr/bin/env bash
# Builds the Debian package: a build of the game for size (-Os) in build-release/, stripped,
# packed by CPack with its library dependencies found by dpkg-shlibdeps. -Os makes the binary
# half the size of -O3's; the frame is no slower where it counts (physics and drawing are in
# the libraries), the menu's a few tenths of a microsecond (bench/run.sh).
#   tools/make-deb.sh      -> build-release/lunarcrew_<version>_<arch>.deb
# tools/check-deb.sh then installs it and runs the installed game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --deb
dir=build-release
# Only the game is built: the package holds nothing of the tests. Debian's hardening flags
# (tools/package-build-flags.sh), the binary in /usr/games as a game package has it, and a
# binary that plays only from its installed assets, never from this source tree.
mapfile -t flags < <(tools/package-build-flags.sh)
cmake -S . -B "$dir" "${flags[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DLC_BUILD_TREE_ASSETS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target lunarcrew
rm -f "$dir"/lunarcrew_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/lunarcrew_*.deb)
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Depends Installed-Size
