#!/usr/bin/env bash
# Where the game keeps its preferences without --prefs: by the XDG rules, and never in the
# folder it was started from.
#   data_folder.sh BINARY
set -u
bin=$1
. "$(dirname "$0")/checks.sh"
run=(--headless --scene 1 --max-seconds 1)
mkdir "$work/here" "$work/home"
cd "$work/here" || exit 1

# A relative XDG_DATA_HOME is ignored: HOME's data folder is used.
XDG_DATA_HOME=data HOME="$work/home" "$bin" "${run[@]}" 2>/dev/null || fail "exit status $?"
[ -s "$work/home/.local/share/lunarcrew/prefs.txt" ] || fail "no preferences in HOME's data folder"
XDG_DATA_HOME="$work/xdg" HOME="$work/home" "$bin" "${run[@]}" 2>/dev/null || fail "exit status $?"
[ -s "$work/xdg/lunarcrew/prefs.txt" ] || fail "no preferences in XDG_DATA_HOME"

# With neither, the game says it cannot save and plays on.
err=$(env -u XDG_DATA_HOME -u HOME "$bin" "${run[@]}" 2>&1) || fail "without HOME: exit status $?"
[[ "$err" == *"plays on without saving"* ]] || fail "without HOME it said: $err"

[ -z "$(ls -A "$work/here")" ] || fail "the game wrote into the current folder: $(ls -A "$work/here")"
finish
