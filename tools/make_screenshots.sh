#!/usr/bin/env bash
# Plays the whole mission headlessly, as a first run from the splash to the ending's Home, and
# writes the README's pictures: one small JPEG (640 px wide) per `shot` of the scenarios.
#
#   tools/make_screenshots.sh            # writes docs/screenshots/*.jpg
#   tools/make_screenshots.sh OUTDIR     # writes into OUTDIR instead
#
# The scenarios are docs/screenshots/*.txt, one per scene (or pair of scenes), run one after
# the other in the order of their names: each starts by waiting for its own scene, so that
# together they are one pass through the mission by pointer input. A `shot NAME.png` in them
# becomes NAME.jpg. Warnings and errors of the game's log are printed at the end.
#
# Needs vipsthumbnail (Debian package libvips-tools) to shrink the pictures.
set -euo pipefail

if ! command -v vipsthumbnail >/dev/null 2>&1; then
    echo "make_screenshots.sh: vipsthumbnail is missing." >&2
    echo "Install it first, e.g. on Debian/Ubuntu: sudo apt-get install libvips-tools" >&2
    exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scenarios="$root/docs/screenshots"
out="${1:-$scenarios}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cd "$root"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target lunarcrew >/dev/null

cat "$scenarios"/*.txt >"$tmp/mission.txt"
# The shots are written relative to the working folder; a fresh preferences file makes it a
# first run (the policy panel) and the seed makes every run the same.
if ! (cd "$tmp" && "$root/build/lunarcrew" --headless --seed 5489 --assets "$root/assets" \
    --prefs "$tmp/prefs.txt" --log "$tmp/mission.log" --scenario "$tmp/mission.txt") \
    >/dev/null 2>"$tmp/stderr.txt"; then
    echo "make_screenshots.sh: the mission did not play through:" >&2
    grep -v '^\[' "$tmp/stderr.txt" >&2 || tail -n 5 "$tmp/stderr.txt" >&2
    echo "(the scenario is the scenarios of $scenarios joined in name order)" >&2
    exit 1
fi

shopt -s nullglob
shots=("$tmp"/*.png)
if ((${#shots[@]} == 0)); then
    echo "make_screenshots.sh: the scenarios took no shot" >&2
    exit 1
fi
rm -f "$out"/*.jpg
for shot in "${shots[@]}"; do
    name="$(basename "$shot" .png)"
    vipsthumbnail "$shot" --size 640x -o "$out/$name.jpg[Q=80,strip,optimize_coding]"
done

echo "wrote ${#shots[@]} pictures to $out, $(du -ch "$out"/*.jpg | tail -n 1 | cut -f1) in all"
if grep -E '^\[(warning|error)\]' "$tmp/mission.log"; then
    echo "(the lines above are the warnings and errors of the game's log)"
fi
