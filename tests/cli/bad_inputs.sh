#!/usr/bin/env bash
# Damaged files and arguments at start: each run must end at once with its exit status and a
# message naming what is wrong, and leave the file it was given as it was.
#   bad_inputs.sh BINARY
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT ARGS...: the run exits with STATUS within 20 s, saying TEXT on stderr
# (run by the command in as_user, when it is set).
as_user=()
expect() {
  local status=$1 text=$2
  shift 2
  local err got
  err=$(timeout 20 ${as_user[@]+"${as_user[@]}"} "$bin" "$@" 2>&1 >/dev/null)
  got=$?
  if [ "$got" -ne "$status" ] || [[ "$err" != *"$text"* ]]; then
    echo "FAILED: $* -> status $got (wanted $status with \"$text\")" >&2
    echo "$err" | tail -3 | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
}

run=(--headless --scene 1 --max-seconds 1)
mkfifo "$work/fifo"
mkdir "$work/folder"
expect 2 "/dev/zero: is not a regular file" "${run[@]}" --prefs /dev/zero
expect 2 "/dev/null: is not a regular file" "${run[@]}" --prefs /dev/null
expect 2 "$work/fifo: is not a regular file" "${run[@]}" --prefs "$work/fifo"
expect 2 "$work/folder: is not a regular file" "${run[@]}" --prefs "$work/folder"
ln -s loop-b "$work/loop-a"
ln -s loop-a "$work/loop-b"
expect 2 "too many levels of symbolic links" "${run[@]}" --prefs "$work/loop-a"
[ -c /dev/null ] && [ -p "$work/fifo" ] && [ -d "$work/folder" ] || {
  echo "FAILED: a refused preferences path was replaced" >&2
  failures=$((failures + 1))
}

expect 2 "--max-seconds takes a number of seconds" --headless --max-seconds 12abc
expect 2 "--max-seconds takes a number of seconds" --headless --max-seconds 1e300
expect 2 "$work/folder: is a folder, not a scenario file" --headless --scenario "$work/folder"
printf '# nothing to do\n' >"$work/empty.txt"
expect 2 "$work/empty.txt: has no commands" --headless --scenario "$work/empty.txt"
printf 'until-scene 1 3\nwait 1e30\n' >"$work/wait.txt"
expect 2 "$work/wait.txt line 2: wait takes a number of seconds" --headless --scenario "$work/wait.txt"
printf 'frames -3\n' >"$work/frames.txt"
expect 2 "$work/frames.txt line 1: frames takes a whole number" --headless --scenario "$work/frames.txt"

# A damaged install is found at start, not when its scene is reached.
assets=$(cd "$(dirname "$0")/../../assets" && pwd)
mkdir -p "$work/assets/scenes"
for d in sprites sounds prefabs; do ln -s "$assets/$d" "$work/assets/$d"; done
cp "$assets"/scenes/*.json "$work/assets/scenes/"
head -c 300 "$assets/scenes/1-menu.json" >"$work/assets/scenes/1-menu.json"
expect 2 "$work/assets/scenes/1-menu.json: not valid JSON" --headless --assets "$work/assets" \
  --max-seconds 10
cp "$assets/scenes/1-menu.json" "$work/assets/scenes/"
sed -i -z 's/"consentPanel": {[^}]*}/"consentPanel": null/' "$work/assets/scenes/91-ads-test.json"
expect 2 "91-ads-test.json: object \"ConsentDialog\": field \"consentPanel\": a reference to an object is required here" \
  --headless --assets "$work/assets" --max-seconds 10

# Files the game cannot read stop the start too. To root every file is readable, so then the
# game runs as nobody.
unread=$work/unreadable
mkdir -p "$unread"
cp -r "$assets" "$unread/assets"
# A copy of the game, which nobody can run wherever the build is.
cp "$bin" "$unread/lunarcrew"
chmod 000 "$unread/assets/sprites/menu/background.svg"
chmod 755 "$work"
chmod 777 "$unread"
(
  [ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  bin=$unread/lunarcrew
  expect 2 "sprite \"menu/background\" cannot be read ($unread/assets/sprites/menu/background.svg: Permission denied)" \
    --headless --assets "$unread/assets" --prefs "$unread/prefs.txt" --max-seconds 1
  chmod 644 "$unread/assets/sprites/menu/background.svg"
  chmod 000 "$unread/assets/scenes"
  expect 2 "$unread/assets/scenes: cannot be read (Permission denied)" \
    --headless --assets "$unread/assets" --prefs "$unread/prefs.txt" --max-seconds 1
  exit "$failures"
) || failures=$((failures + 1))

# A window with no display to show it on (where no console display could take it either).
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  (
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
    expect 2 "there is no display to open a window on" --scene 1 --max-seconds 1 \
      --prefs "$work/prefs.txt"
    exit "$failures"
  ) || failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
