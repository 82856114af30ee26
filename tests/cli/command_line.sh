#!/usr/bin/env bash
# The command line as GNU programs have it, and a quiet terminal:
#   command_line.sh BINARY VERSION
set -u
bin=$1
version=$2
. "$(dirname "$0")/checks.sh"

# --version: the name and the project's version first, exit 0.
out=$("$bin" --version) || fail "--version exited $?"
[ "$(head -1 <<<"$out")" = "lunarcrew $version" ] || fail "--version said: $out"

# --help: on standard output, exit 0, a line for --fps among the others.
out=$("$bin" --help) || fail "--help exited $?"
grep -q -- '--fps=N ' <<<"$out" || fail "--help has no line for --fps"

# A bad option: one line naming it, then where to read more; exit 2 and nothing else.
for args in "--fly" "--fps=zero" "--headless=yes" "extra"; do
  # shellcheck disable=SC2086 # each case is split into its arguments on purpose
  "$bin" $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$args exited $status"
  [ "$(wc -l <"$work/err")" -eq 2 ] && [ "$(tail -1 "$work/err")" = "Try 'lunarcrew --help'." ] ||
    fail "$args said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$args wrote on standard output"
done

# --fps=30 is --fps 30; the terminal shows no information lines, the log file every line.
run=(--headless --scene 1 --max-seconds 3 --prefs "$work/prefs.txt")
"$bin" "${run[@]}" --fps=30 --log="$work/run.log" 2>"$work/err" || fail "--fps=30 exited $?"
[ ! -s "$work/err" ] || fail "a quiet run said: $(head -3 "$work/err")"
grep -q '^\[info\] ok$' "$work/run.log" || fail "the log file lacks the menu's \"ok\""
"$bin" "${run[@]}" --verbose -- 2>"$work/err" || fail "--verbose exited $?"
grep -q '^\[info\] ok$' "$work/err" || fail "--verbose did not show the information lines"

finish
