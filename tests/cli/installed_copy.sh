#!/usr/bin/env bash
# An installed copy (cmake --install into a fresh prefix) has its desktop entry, metainfo and
# icon in place and runs from any folder on its own assets, even after the whole installed
# tree has been moved.
#   installed_copy.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/installed" >/dev/null || fail "cmake --install $build"
mv "$work/installed" "$work/moved"
root=$work/moved
for f in bin/lunarcrew share/lunarcrew/scenes/1-menu.json share/lunarcrew/sounds/music.ogg \
         share/applications/com.moonbeamkids.lunarcrew.desktop \
         share/metainfo/com.moonbeamkids.lunarcrew.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.moonbeamkids.lunarcrew.svg \
         share/lunarcrew/fonts/DejaVuSansSubset.ttf share/doc/lunarcrew/copyright \
         share/doc/lunarcrew/changelog.gz share/man/man6/lunarcrew.6.gz; do
  [ -s "$root/$f" ] || fail "the installed tree has no $f"
done
[ -z "$(find "$root/share/lunarcrew" -name README.md)" ] || fail "the notes for editors were installed"
# The licences are in the copyright file, each once.
[ -z "$(find "$root/share/lunarcrew" -name LICENSE)" ] || fail "a LICENSE file was installed"
for licence in "License: Expat" "License: CC-BY-4.0" "License: Bitstream-Vera"; do
  [ "$(grep -c "^$licence$" "$root/share/doc/lunarcrew/copyright")" -eq 2 ] ||
    fail "the copyright file does not name and give \"$licence\""
done

cd "$work"
"$root/bin/lunarcrew" --headless --scene 1 --max-seconds 2 --prefs "$work/prefs.txt" \
  --log "$work/run.log" 2>/dev/null || fail "the installed copy did not run the menu"
grep -q '^\[info\] ok$' "$work/run.log" || fail "the menu did not start (no \"ok\" in the log)"

# It reads its own assets, not the build tree's: without its menu it cannot start it.
rm "$root"/share/lunarcrew/scenes/1-*.json
err=$("$root/bin/lunarcrew" --headless --scene 1 --max-seconds 1 --prefs "$work/prefs.txt" 2>&1)
status=$?
[ "$status" -eq 2 ] && [[ "$err" == *"$root/share/lunarcrew/scenes"* ]] ||
  fail "without its installed menu the copy said (status $status): $err"
exit 0
