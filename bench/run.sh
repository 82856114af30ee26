#!/usr/bin/env bash
# Measures the game beside a plain SDL2 program (bench/sdl_reference.cpp) in one run and
# prints each figure beside its target. Whole-process figures are medians of RUNS runs, the
# game and the reference taken in turn, so a drift of the machine touches both.
#   bench/run.sh [RUNS]      (default 5)
# Windowed figures need a display: the script starts Xvfb with software GL when there is no
# DISPLAY (Debian: apt-get install xvfb). It needs /usr/bin/time (Debian: time).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
dir=build-bench
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

[ -x /usr/bin/time ] || { echo "bench/run.sh needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

echo "building a Release tree in $dir/ ..."
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j "$(nproc)" --target lunarcrew sdl_reference scene_frame_bench >/dev/null
game=$dir/lunarcrew
reference=$dir/bench/sdl_reference

# measure OUT CMD...: appends "wall_s cpu_s peak_kib" of one run of CMD to OUT.
measure() {
    local out=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$work/t" "$@" >/dev/null 2>&1 || true
    awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' "$work/t" >>"$out"
}
# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# row WHAT VALUE REFERENCE TARGET VERDICT
row() { printf '%-44s %14s %14s   %-28s %s\n' "$1" "$2" "$3" "$4" "$5"; }
verdict() { awk -v ok="$1" 'BEGIN { print (ok ? "met" : "NOT MET") }'; }

prefs=$work/prefs.txt # an empty preferences file: the first run's menu
windowed=1
if [ -z "${DISPLAY:-}" ]; then
    if command -v Xvfb >/dev/null; then
        Xvfb :97 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=:97
        sleep 1
    else
        windowed=0
        echo "no DISPLAY and no Xvfb: the windowed figures are left out (apt-get install xvfb)"
    fi
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

echo "measuring, $runs runs each (load: $(cut -d' ' -f1-3 /proc/loadavg)) ..."
echo
row "figure" "Lunar Crew" "reference" "target" ""
if [ "$windowed" = 1 ]; then
    for ((i = 0; i < runs; i++)); do
        # Start to first presented frame: the game exits after presenting its first frame.
        measure "$work/start.game" "$game" --scene 1 --prefs "$prefs" --max-seconds 0.02
        measure "$work/start.ref" "$reference"
        # The idle menu for 5 s: CPU per second of wall time, and the peak memory.
        measure "$work/idle.game" "$game" --scene 1 --prefs "$prefs" --max-seconds 5
        measure "$work/idle.ref" "$reference" 5
    done
    g=$(awk -v v="$(median "$work/start.game" 1)" 'BEGIN { print v * 1000 }')
    r=$(awk -v v="$(median "$work/start.ref" 1)" 'BEGIN { print v * 1000 }')
    row "start to first presented frame (ms)" "$g" "$r" "<= reference + 40 ms" \
        "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print g <= r + 40 }')")"
    g=$(awk -v v="$(median "$work/idle.game" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
    r=$(awk -v v="$(median "$work/idle.ref" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
    row "peak memory, windowed idle menu (MiB)" "$g" "$r" "<= reference + 20 MiB" \
        "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print g <= r + 20 }')")"
    for side in game ref; do
        awk '{ printf "%.3f\n", $2 / $1 }' "$work/idle.$side" >"$work/cpu.$side"
    done
    g=$(median "$work/cpu.game" 1)
    r=$(median "$work/cpu.ref" 1)
    row "CPU in the idle menu (cores)" "$g" "$r" "<= 1.5 x reference" \
        "$(awk -v g="$g" -v r="$r" 'BEGIN { printf "%.2fx, %s", g / r, (g <= 1.5 * r ? "met" : "NOT MET") }')"
fi

# Headless: the peak of the idle menu, and the CPU of one frame of each scene, taken as the
# difference between a run of 62 s and one of 2 s of game time, so start-up cancels out.
for ((i = 0; i < runs; i++)); do
    measure "$work/headless.menu" "$game" --headless --scene 1 --prefs "$prefs" --max-seconds 5
done
row "peak memory, headless idle menu (MiB)" \
    "$(awk -v v="$(median "$work/headless.menu" 3)" 'BEGIN { printf "%.1f", v / 1024 }')" "" \
    "(no target)" ""
for file in assets/scenes/[0-9]-*.json; do
    scene=$(basename "$file" | cut -d- -f1)
    for ((i = 0; i < runs; i++)); do
        measure "$work/short.$scene" "$game" --headless --scene "$scene" --prefs "$prefs" --max-seconds 2
        measure "$work/long.$scene" "$game" --headless --scene "$scene" --prefs "$prefs" --max-seconds 62
    done
    us=$(awk -v l="$(median "$work/long.$scene" 2)" -v s="$(median "$work/short.$scene" 2)" \
        'BEGIN { printf "%.1f", (l - s) / 3600 * 1e6 }')
    target="<= 20 us (busiest scene)"
    [ "$scene" = 1 ] && target="<= 8 us"
    limit=20
    [ "$scene" = 1 ] && limit=8
    row "headless frame, scene $scene, idle (us)" "$us" "" "$target" \
        "$(awk -v u="$us" -v l="$limit" 'BEGIN { printf "%.0fx real time, %s", (1e6 / 60) / (u > 0 ? u : 0.001), (u <= l ? "met" : "NOT MET") }')"
done

# The busiest frame, in process: the site clearing with every rock and piece alive.
"$dir/bench/scene_frame_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/frames.csv"
for name in MenuFrame SiteFrame; do
    us=$(awk -F, -v n="\"${name}_median\"" '$1 == n { printf "%.1f", $4 }' "$work/frames.csv")
    limit=20
    [ "$name" = MenuFrame ] && limit=8
    row "headless frame, $name benchmark (us)" "$us" "" "<= $limit us" \
        "$(awk -v u="$us" -v l="$limit" 'BEGIN { print (u <= l ? "met" : "NOT MET") }')"
done

strip -o "$work/lunarcrew" "$game"
binary=$(stat -c %s "$work/lunarcrew")
assets=$(find assets -type f ! -name '*.md' -printf '%s\n' | awk '{ s += $1 } END { print s }')
row "binary stripped + assets (MB)" \
    "$(awk -v b="$binary" -v a="$assets" 'BEGIN { printf "%.2f + %.2f", b / 1e6, a / 1e6 }')" "" \
    "<= 2.5 MB" "$(verdict "$(awk -v b="$binary" -v a="$assets" 'BEGIN { print b + a <= 2.5e6 }')")"
