#!/usr/bin/env bash
# Installs what the web build needs, only what is missing: Debian's emscripten and chromium, a
# deb-src entry for the libraries' sources, and the pinned npm packages of the browser tests.
set -euo pipefail
cd "$(dirname "$0")"

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

packages=(emscripten chromium dpkg-dev cmake make)
# Node and npm come with emscripten on Debian; another node on PATH is kept.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# `apt-get source` needs a deb-src line; add one for the registry the machine already uses.
need_src=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_src -eq 1 ]; then
  if [ $need_src -eq 1 ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${as_root[@]}" tee /etc/apt/sources.list.d/lunarcrew-src.sources >/dev/null
    else
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${as_root[@]}" tee /etc/apt/sources.list.d/lunarcrew-src.list >/dev/null
    fi
  fi
  "${as_root[@]}" apt-get update
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends \
      "${missing[@]}"
  fi
fi


# The browser tests' driver, pinned by its lockfile.
if [ ! -d ../../tests/web/node_modules/puppeteer-core ]; then
  (cd ../../tests/web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi
