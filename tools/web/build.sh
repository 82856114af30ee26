#!/usr/bin/env bash
# Builds the browser version into build-web/site/: installs what is missing, builds the
# libraries once into the web cache, then the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/install-deps.sh
tools/web/build-libs.sh
. tools/web/env.sh
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DLC_WERROR=ON \
  -DCMAKE_FIND_ROOT_PATH="$LC_WEB_PREFIX" -DCMAKE_PREFIX_PATH=/ >/dev/null
cmake --build build-web -j "$(nproc)"
