#!/usr/bin/env bash
# --check on copies of the shipped scenes with one fault each: exit status 1, and a message
# naming the file, the object, the field or the script concerned.
#   check_command.sh BINARY
set -u
bin=$1
assets=$(cd "$(dirname "$0")/../../assets" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh copy of the scenes (the rest is shared), then the change of one case.
fresh_copy() {
  rm -rf "$work/assets"
  mkdir -p "$work/assets/scenes"
  for d in sprites sounds prefabs fonts; do
    [ -e "$assets/$d" ] && ln -s "$assets/$d" "$work/assets/$d"
  done
  cp "$assets"/scenes/*.json "$work/assets/scenes/"
}

# expect STATUS TEXT: --check on the copy exits with STATUS, saying TEXT.
expect() {
  local status=$1 text=$2 out got
  out=$(timeout 60 "$bin" --check --assets "$work/assets" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAILED: status $got (wanted $status with \"$text\")" >&2
    echo "$out" | tail -3 | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
}

drilling=$work/assets/scenes/7-drilling.json

fresh_copy
expect 0 "scene files hold their scripts' contracts and bindings"

# The drill button is gone (renamed): the drilling script that reaches it is named.
fresh_copy
sed -i 's/"name": "DrillBtn"/"name": "DrillButton"/' "$drilling"
expect 1 "$drilling: object \"Drilling\": script \"Drilling\" reaches \"DrillBtn\" (a button, an event_trigger and an image) by name, and no object has that name"

# The drill button's press bound to the canvas, whose types have no DrillAnim.
fresh_copy
sed -i 's/{ "target": { "ref": "Drilling" }, "method": "DrillAnim" }/{ "target": { "ref": "Canvas" }, "method": "DrillAnim" }/' "$drilling"
expect 1 "$drilling: object \"Canvas/DrillBtn\": field \"event_trigger.pointer_down[0]\": calls \"DrillAnim\" on \"Canvas\", which has no behaviours"

# An eighth hole, which the script does not count.
fresh_copy
sed -i 's/"name": "Hole7"/"name": "Hole8"/' "$drilling"
expect 1 "script \"Drilling\" reaches the series \"Hole1\" to \"Hole7\" by name, and \"Hole7\" is not in the scene"

# Three climbing animations for the four astronauts that the boarding's tables count.
fresh_copy
boarding=$work/assets/scenes/3-boarding.json
sed -i 's/, { "ref": "Climb3" }//' "$boarding"
expect 1 "$boarding: object \"DriveToMoon\": field \"AstroAnimations\": expected 4 items"

# No scenes at all: the folder cannot be read.
rm -rf "$work/assets/scenes"
expect 2 "$work/assets/scenes: cannot be read"

[ "$failures" -eq 0 ]
