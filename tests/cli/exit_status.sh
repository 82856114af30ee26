#!/usr/bin/env bash
# Runs the game binary and checks its exit status: exit_status.sh EXPECTED BINARY ARGS...
expected=$1
shift
prefs=$(mktemp)
trap 'rm -f "$prefs"' EXIT
"$@" --prefs "$prefs" >/dev/null 2>&1
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expected exit status $expected, got $status: $*" >&2
  exit 1
fi
