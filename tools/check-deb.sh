#!/usr/bin/env bash
# Checks the package of tools/make-deb.sh with lintian (no error and no warning), installs it
# as a family would (apt-get install ./the.deb, which also installs what it depends on),
# checks the installed files and runs the installed game's autoplay headlessly from an
# unrelated folder, which must play the whole mission to Home; then removes the package.
# It needs root and changes the machine, so it is not part of ./test.
#   tools/check-deb.sh [--keep]    --keep leaves the package installed
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build-release/lunarcrew_*.deb)
tools/install-deps.sh --deb

# Debian's checks of a package, at their strictest; its notes are shown, not counted.
tags=$(lintian --pedantic --info "$deb" 2>/dev/null) || true
echo "lintian --pedantic:${tags:+$'\n'}${tags:- nothing to say}"
if grep -q '^[EW]: ' <<<"$tags"; then
  echo "lintian found errors or warnings in $deb" >&2
  exit 1
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# --reinstall: a package of the same version may be installed already (--keep).
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install --reinstall -y "./$deb"

# A game package's binary is in /usr/games, which root's PATH may lack.
bin=$(dpkg -L lunarcrew | grep -x '.*/games/lunarcrew')
echo "installed: $bin"
# The packaged game plays from its installed assets and knows no folder of this source tree.
if grep -qF "$PWD" "$bin"; then
  echo "the installed binary names the source tree $PWD" >&2
  exit 1
fi
desktop-file-validate /usr/share/applications/com.moonbeamkids.lunarcrew.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.moonbeamkids.lunarcrew.metainfo.xml
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The whole mission, played by the autoplay from a first run's splash, must reach Home.
set +e
"$bin" --headless --autoplay --prefs "$work/prefs.txt" --log "$work/run.log" >/dev/null \
  2>"$work/autoplay.txt"
status=$?
set -e
echo "lunarcrew --headless --autoplay from $work: exit status $status"
grep "^autoplay: " "$work/autoplay.txt" || true
grep -c . "$work/run.log" | sed 's/^/log lines: /'
if [ "$status" -eq 0 ] && ! grep -q '^autoplay: home, and the menu shows again' "$work/autoplay.txt"; then
  echo "the autoplay did not reach Home" >&2
  status=1
fi

# The installed game in a window under Xvfb, with no system font folder (it brings its own
# font): it must open, draw and end by itself, and its window's class must be the desktop
# entry's StartupWMClass, by which a desktop ties the window to its launcher.
entry=/usr/share/applications/com.moonbeamkids.lunarcrew.desktop
wanted=$(sed -n "s/^StartupWMClass=//p" "$entry")
cat >"$work/in-window.sh" <<EOF
"$bin" --scene 1 --max-seconds 4 --prefs "$work/window-prefs.txt" --log "$work/window.log" \
  2>/dev/null &
for _ in \$(seq 100); do
  id=\$(xwininfo -root -tree | awk '/"Lunar Crew"/ { print \$1; exit }')
  [ -n "\$id" ] && break
  sleep 0.05
done
xprop -id "\$id" WM_CLASS >"$work/wm_class.txt"
wait \$!
EOF
"${as_root[@]}" unshare -m bash -c 'mount -t tmpfs none /usr/share/fonts &&
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$1"' - "$work/in-window.sh" || status=1
echo "window with no system fonts: $(cat "$work/wm_class.txt" 2>/dev/null)"
grep -q '^\[info\] window: first frame presented$' "$work/window.log" 2>/dev/null || {
  echo "the installed game drew no window without the system's fonts" >&2
  status=1
}
grep -qF "= \"$wanted\", \"$wanted\"" "$work/wm_class.txt" || {
  echo "the window's class is not the desktop entry's StartupWMClass \"$wanted\"" >&2
  status=1
}
cd /
[ "${1:-}" = "--keep" ] || DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y lunarcrew >/dev/null
exit "$status"
