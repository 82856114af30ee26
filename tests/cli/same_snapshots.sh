#!/usr/bin/env bash
# Plays the same run twice, each from a fresh preferences file, writing the scene snapshot
# every FRAMES frames, and fails unless both runs wrote the same snapshots byte for byte:
#   same_snapshots.sh FRAMES BINARY ARGS...
set -uo pipefail
every=$1
binary=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  if ! "$binary" "$@" --prefs "$work/prefs-$run.txt" --dump-every "$every" \
       --dump-dir "$work/run-$run" >/dev/null 2>"$work/stderr-$run"; then
    echo "run $run failed: $*" >&2
    tail -5 "$work/stderr-$run" >&2
    exit 1
  fi
done
count=$(ls "$work/run-1" | wc -l)
if [ "$count" -lt 2 ]; then
  echo "only $count snapshots were written: too short a run to compare" >&2
  exit 1
fi
if ! diff -rq "$work/run-1" "$work/run-2" >"$work/differ"; then
  echo "the two runs differ ($(wc -l <"$work/differ") of $count snapshots):" >&2
  head -3 "$work/differ" >&2
  first=$(head -1 "$work/differ" | awk '{print $2}')
  diff "$first" "${first/run-1/run-2}" | head -20 >&2
  exit 1
fi
echo "$count snapshots alike"
