#!/usr/bin/env bash
# Runs the game binary and checks its exit status, and what it said on standard error:
#   exit_status.sh EXPECTED [--says TEXT] BINARY ARGS...
# A fresh preferences file is given unless ARGS name one.
expected=$1
shift
says=""
if [ "${1:-}" = "--says" ]; then
  says=$2
  shift 2
fi
prefs=$(mktemp)
trap 'rm -f "$prefs" "$prefs.lock"' EXIT
extra=(--prefs "$prefs")
for a in "$@"; do [ "$a" = "--prefs" ] && extra=(); done
err=$("$@" "${extra[@]}" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expected exit status $expected, got $status: $*" >&2
  echo "$err" | tail -5 >&2
  exit 1
fi
if [ -n "$says" ] && [[ "$err" != *"$says"* ]]; then
  echo "expected the message \"$says\": $*" >&2
  echo "$err" | tail -5 >&2
  exit 1
fi
