#!/usr/bin/env bash
# A short run in a window under Xvfb: it must end normally and say nothing of a sanitizer's
# (the thread-sanitized build runs it for the image threads of the first frames).
#   windowed_start.sh BINARY
set -u
bin=$1
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run (apt-get install xvfb xauth)"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The splash, then the menu's first frames with their images.
err=$(timeout 120 xvfb-run -a "$bin" --scene 0 --max-seconds 4 --prefs "$work/prefs.txt" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [[ "$err" == *"Sanitizer"* ]]; then
  echo "FAILED: the windowed start ended with $status" >&2
  echo "$err" | grep -m 3 -A 6 "Sanitizer" >&2
  exit 1
fi
