#!/usr/bin/env bash
# Installs the package of tools/make-deb.sh as a family would (apt-get install ./the.deb,
# which also installs what it depends on), checks the installed files and runs the
# installed game's autoplay headlessly from an unrelated folder, which must play the whole
# mission to Home; then removes the package again.
# It needs root and changes the machine, so it is not part of ./test.
#   tools/check-deb.sh [--keep]    --keep leaves the package installed
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build-release/lunarcrew_*.deb)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "./$deb"

bin=$(command -v lunarcrew)
echo "installed: $bin"
# The packaged game plays from its installed assets and knows no folder of this source tree.
if grep -qF "$PWD" "$bin"; then
  echo "the installed binary names the source tree $PWD" >&2
  exit 1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/com.moonbeamkids.lunarcrew.desktop
fi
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
cd /
[ "${1:-}" = "--keep" ] || DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y lunarcrew >/dev/null
exit "$status"
