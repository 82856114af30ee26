#!/usr/bin/env bash
# Builds the browser version into build-web/site/: installs what is missing, builds the
# libraries once into the web cache, then the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/install-deps.sh
tools/web/build-libs.sh
. tools/web/env.sh
# A tree configured against libraries elsewhere (another LC_WEB_CACHE) is configured anew:
# its cache holds their paths.
if [ "$(cat build-web/libraries 2>/dev/null)" != "$LC_WEB_PREFIX" ]; then
  rm -rf build-web/CMakeCache.txt build-web/CMakeFiles
  mkdir -p build-web
  echo "$LC_WEB_PREFIX" >build-web/libraries
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DLC_WERROR=ON \
  -DCMAKE_FIND_ROOT_PATH="$LC_WEB_PREFIX" -DCMAKE_PREFIX_PATH=/ >/dev/null
cmake --build build-web -j "$(nproc)"
