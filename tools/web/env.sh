# Sourced by the web build's scripts: where the web build keeps what it makes outside the source
# tree, and the environment Debian's emscripten needs.
LC_WEB_CACHE=${LC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lunarcrew-web}
LC_WEB_PREFIX=$LC_WEB_CACHE/prefix
# Debian's emscripten cache is read-only, and holds every library this build links (without
# whole-program optimisation, see web/libraries.cmake): nothing is built into it.
# emcc's JavaScript tools find acorn there; Node 20 would otherwise fetch with its own client.
export NODE_PATH=/usr/share/nodejs
if node --help 2>/dev/null | grep -q -- --no-experimental-fetch; then
  export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
fi
