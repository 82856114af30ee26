# Sourced by the web build's scripts: where the web build keeps what it makes outside the source
# tree, and the environment Debian's emscripten needs.
LC_WEB_CACHE=${LC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lunarcrew-web}
LC_WEB_PREFIX=$LC_WEB_CACHE/prefix
# Debian's emscripten cache is read-only: a writable copy, which emcc may add to.
export EM_CACHE=$LC_WEB_CACHE/emcache
export EM_FROZEN_CACHE=
# emcc's JavaScript tools find acorn there; Node 20 would otherwise fetch with its own client.
export NODE_PATH=/usr/share/nodejs
if node --help 2>/dev/null | grep -q -- --no-experimental-fetch; then
  export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
fi

web_emcache() {
  [ -f "$EM_CACHE/sysroot_install.stamp" ] && return
  mkdir -p "$LC_WEB_CACHE"
  rm -rf "$EM_CACHE.tmp"
  cp -r /usr/share/emscripten/cache "$EM_CACHE.tmp"
  chmod -R u+w "$EM_CACHE.tmp"
  rm -rf "$EM_CACHE"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
}
