#!/usr/bin/env bash
# A windowed start with no D-Bus session bus set up. libdbus would start one through
# dbus-launch, which here never answers, as one forked from a busy process may never do.
#   session_bus.sh BINARY
# With no bus set up the game asks for none and starts; where an address still makes it wait
# (autolaunch: given by hand), the start's watchdog ends the run with exit status 2. Where
# dbus-launch is not there at all, the run ends normally (and the sanitized build counts no
# leak of libdbus's as the game's), unless the fork deadlocked and the watchdog ended it.
set -u
bin=$1
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run (apt-get install xvfb xauth)"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run" "$work/none"
printf '#!/bin/sh\nexec sleep 60\n' >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
failures=0

# run ADDRESS PATH: runs the game in a window for 2 s, with that session bus address ("":
# none) and PATH.
run() {
  local address=(-u DBUS_SESSION_BUS_ADDRESS)
  [ -n "$1" ] && address=("DBUS_SESSION_BUS_ADDRESS=$1")
  start=$(date +%s)
  err=$(env "${address[@]}" PATH="$2" XDG_RUNTIME_DIR="$work/run" \
    timeout 30 xvfb-run -a "$bin" --scene 1 --max-seconds 2 --prefs "$work/prefs.txt" 2>&1)
  status=$?
  seconds=$(($(date +%s) - start))
}

run "" "$work/bin:$PATH"
if [ "$status" -ne 0 ]; then
  echo "FAILED: with no session bus the start took $seconds s and ended with $status" >&2
  echo "$err" | tail -3 >&2
  failures=$((failures + 1))
fi

run "autolaunch:" "$work/bin:$PATH"
if [ "$status" -ne 2 ] || [ "$seconds" -gt 15 ] ||
  [[ "$err" != *"the video system is still starting after 10 s; the game gives up"* ]]; then
  echo "FAILED: a start that blocks ended with $status after $seconds s" >&2
  echo "$err" | tail -3 >&2
  failures=$((failures + 1))
fi
xvfb=$(dirname "$(command -v xvfb-run)")
run "autolaunch:" "$work/none:$xvfb:/usr/bin:/bin"
# The fork for dbus-launch may still deadlock now and then (the watchdog's exit 2); a leak
# counted would be exit 1.
if [ "$status" -ne 0 ] && [[ "$status" -ne 2 || "$err" != *"the game gives up"* ]]; then
  echo "FAILED: with no dbus-launch to start a bus the run ended with $status" >&2
  echo "$err" | tail -3 >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
