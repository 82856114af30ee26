#!/usr/bin/env bash
# Measures the game beside a plain SDL2 program (bench/sdl_reference.cpp) in one run and
# prints each figure beside its target. Whole-process figures are medians of RUNS runs, the
# game and the reference taken in turn, so a drift of the machine touches both.
#   bench/run.sh [RUNS] [--quick] [--markdown]     (default 5 runs)
# --markdown prints the table as Markdown, for the README; progress goes to standard error.
# The mission's figures come from the autoplay; its windowed run plays in real time (about
# eight minutes), which --quick leaves out. Windowed figures need a display: the script
# starts Xvfb with software GL when there is no DISPLAY (Debian: apt-get install xvfb).
# Every figure is of the packaged build (-Os). The reference draws with the renderer the game
# chooses: software against software where OpenGL would draw in software (as under Xvfb),
# then OpenGL against OpenGL, both made to use it. Where emcc and chromium are installed, the
# browser build's figures come last, beside the desktop's.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
quick=0
markdown=0
for a in "$@"; do
    case $a in
    --quick) quick=1 ;;
    --markdown) markdown=1 ;;
    *[!0-9]* | "") echo "usage: bench/run.sh [RUNS] [--quick] [--markdown]" >&2 && exit 2 ;;
    *) runs=$a ;;
    esac
done
dir=build-bench
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# note TEXT: progress, beside the table.
note() { echo "$*" >&2; }
# Every figure is of the shipped build: for size (-Os), with the package's hardening flags,
# as tools/make-deb.sh builds it (dpkg-buildflags comes with dpkg-dev).
note "building the packaged build in $dir/ ..."
tools/install-deps.sh --deb >/dev/null
mapfile -t flags < <(tools/package-build-flags.sh)
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target lunarcrew sdl_reference scene_frame_bench measure \
    >/dev/null
game=$dir/lunarcrew
reference=$dir/bench/sdl_reference
stopwatch=$dir/bench/measure

# measure OUT CMD...: appends "wall_s cpu_s peak_kib" of one run of CMD to OUT.
measure() { "$stopwatch" "$@" || true; }
# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# row WHAT VALUE REFERENCE TARGET VERDICT
row() {
    if [ "$markdown" = 1 ]; then
        printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4" "$5"
    else
        printf '%-52s %14s %14s   %-28s %s\n' "$1" "$2" "$3" "$4" "$5"
    fi
}
verdict() { awk -v ok="$1" 'BEGIN { print (ok ? "met" : "NOT MET") }'; }

prefs=$work/prefs.txt # an empty preferences file: the first run's menu
returning=$work/returning.txt # the policy accepted: the menu's satellite moves
printf 'PolicyOff=100\nConsentSet=1\n' >"$returning"
windowed=1
if [ -z "${DISPLAY:-}" ]; then
    if command -v Xvfb >/dev/null; then
        # Xvfb picks a free display and writes its number once it is ready: a fixed number
        # would meet another bench run, or a server that is gone.
        Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
        xvfb_pid=$!
        for ((i = 0; i < 100; i++)); do
            [ -s "$work/display" ] && break
            sleep 0.1
        done
        [ -s "$work/display" ] || { echo "Xvfb did not start" >&2 && exit 1; }
        export DISPLAY=":$(head -1 "$work/display")"
    else
        windowed=0
        note "no DISPLAY and no Xvfb: the windowed figures are left out (apt-get install xvfb)"
    fi
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

note "measuring, $runs runs each (load: $(cut -d' ' -f1-3 /proc/loadavg)) ..."
row "figure" "Lunar Crew" "reference" "target" "verdict"
[ "$markdown" = 0 ] || echo "|---|---:|---:|---|---|"
if [ "$windowed" = 1 ]; then
    # Each pair draws with one renderer: where OpenGL would draw in software, as under Xvfb,
    # both draw with SDL's software renderer; then both are made to use OpenGL, as on a
    # machine with a graphics card.
    for side in sw gl; do
        driver=
        [ "$side" = gl ] && driver=opengl
        for ((i = 0; i < runs; i++)); do
            # Start to first presented frame, as each says it (the game then exits after
            # its second frame, the reference after its first).
            SDL_RENDER_DRIVER=$driver measure --mark "first frame presented" \
                "$work/start.game.$side" "$game" --scene 1 --prefs "$prefs" --max-seconds 0.02 \
                --verbose
            SDL_RENDER_DRIVER=$driver measure --mark "first frame presented" \
                "$work/start.ref.$side" "$reference"
            # The first frame shows what is ready; the first complete one, every image of it.
            SDL_RENDER_DRIVER=$driver measure --mark "first complete frame presented" \
                "$work/complete.game.$side" "$game" --scene 1 --prefs "$prefs" --max-seconds 0.1 \
                --verbose
            # The first-run menu (still) and the returning player's (its satellite moves),
            # 5 s each: CPU per second of wall time, and the peak memory.
            SDL_RENDER_DRIVER=$driver measure "$work/idle.game.$side" "$game" --scene 1 \
                --prefs "$prefs" --max-seconds 5
            SDL_RENDER_DRIVER=$driver measure "$work/idle.ref.$side" "$reference" 5
            SDL_RENDER_DRIVER=$driver measure "$work/moving.game.$side" "$game" --scene 1 \
                --prefs "$returning" --max-seconds 5 --log "$work/pace.$side.$i"
            SDL_RENDER_DRIVER=$driver measure "$work/moving.ref.$side" "$reference" 5 --moving
        done
    done
    # The steering scene in a window: its UFOs grow and shrink every frame.
    for ((i = 0; i < runs; i++)); do
        measure "$work/steering" "$game" --scene 5 --prefs "$returning" --max-seconds 10
    done
    for f in "$work"/idle.* "$work"/moving.* "$work/steering"; do
        awk '{ printf "%.3f\n", $2 / $1 }' "$f" >"$f.cpu"
    done
    # pair_rows SIDE LABEL: the rows of one pair of renderers.
    pair_rows() {
        local side=$1 label=$2 g r
        g=$(awk -v v="$(median "$work/start.game.$side" 4)" 'BEGIN { printf "%.1f", v * 1000 }')
        r=$(awk -v v="$(median "$work/start.ref.$side" 4)" 'BEGIN { printf "%.1f", v * 1000 }')
        row "$label: start to first presented frame (ms)" "$g" "$r" "<= reference + 40 ms" \
            "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print (g > 0 && g <= r + 40) }')")"
        g=$(awk -v v="$(median "$work/complete.game.$side" 4)" 'BEGIN { printf "%.1f", v * 1000 }')
        row "$label: start to first complete frame (ms)" "$g" "$r" "(no target)" ""
        # The whole run, its shutting down included.
        g=$(awk -v v="$(median "$work/start.game.$side" 1)" 'BEGIN { printf "%.1f", v * 1000 }')
        r=$(awk -v v="$(median "$work/start.ref.$side" 1)" 'BEGIN { printf "%.1f", v * 1000 }')
        row "$label: start to exit after the first frame (ms)" "$g" "$r" "<= reference + 60 ms" \
            "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print (g > 0 && g <= r + 60) }')")"
        g=$(awk -v v="$(median "$work/idle.game.$side" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
        r=$(awk -v v="$(median "$work/idle.ref.$side" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
        row "$label: peak memory, idle first-run menu (MiB)" "$g" "$r" "<= reference + 20 MiB" \
            "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print (g <= r + 20) }')")"
        g=$(median "$work/idle.game.$side.cpu" 1)
        r=$(median "$work/idle.ref.$side.cpu" 1)
        row "$label: CPU, first-run menu, still (cores)" "$g" "$r" "<= 1.5 x reference" \
            "$(awk -v g="$g" -v r="$r" 'BEGIN { printf "%.2fx, %s", g / r, (g <= 1.5 * r ? "met" : "NOT MET") }')"
        g=$(median "$work/moving.game.$side.cpu" 1)
        r=$(median "$work/moving.ref.$side.cpu" 1)
        row "$label: CPU, returning menu, satellite moving (cores)" "$g" "$r" "<= 1.5 x reference" \
            "$(awk -v g="$g" -v r="$r" 'BEGIN { printf "%.2fx, %s", g / r, (g <= 1.5 * r ? "met" : "NOT MET") }')"
        # The window's own word on its pace, at the end of each run.
        sed -n 's/.*window: \([0-9]*\) frames in \([0-9.]*\) s, \([0-9.]*\) a second; 99 % within \([0-9.]*\) ms.*/\3 \4/p' \
            "$work"/pace."$side".* >"$work/pace.$side"
        g=$(median "$work/pace.$side" 1)
        r=$(median "$work/pace.$side" 2)
        row "$label: frames a second, returning menu (p99 ms)" "$g ($r)" "60" \
            "60.0 +- 0.2, p99 <= 17.5 ms" \
            "$(verdict "$(awk -v g="$g" -v p="$r" 'BEGIN { print (g >= 59.8 && g <= 60.2 && p <= 17.5) }')")"
    }
    pair_rows sw "software"
    g=$(median "$work/steering.cpu" 1)
    row "software: CPU, steering (scene 5) (cores)" "$g" "" "<= 0.15 cores" \
        "$(verdict "$(awk -v g="$g" 'BEGIN { print (g <= 0.15) }')")"
    pair_rows gl "OpenGL"
fi

# Headless: the peak of the idle menu, and the CPU of one frame of each scene, taken as the
# difference between a run of 302 s and one of 2 s of game time, so start-up cancels out
# (18,000 frames, so that its noise stays well below a microsecond a frame).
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
        measure "$work/long.$scene" "$game" --headless --scene "$scene" --prefs "$prefs" --max-seconds 302
    done
    us=$(awk -v l="$(median "$work/long.$scene" 2)" -v s="$(median "$work/short.$scene" 2)" \
        'BEGIN { printf "%.1f", (l - s) / 18000 * 1e6 }')
    target="<= 20 us (busiest scene)"
    [ "$scene" = 1 ] && target="<= 8 us"
    limit=20
    [ "$scene" = 1 ] && limit=8
    row "headless frame, scene $scene, idle (us)" "$us" "" "$target" \
        "$(awk -v u="$us" -v l="$limit" 'BEGIN { if (u <= 0) print "below the noise, met"; else printf "%.0fx real time, %s", (1e6 / 60) / u, (u <= l ? "met" : "NOT MET") }')"
done

# The busiest frame, in process: the site clearing with every rock and piece alive.
"$dir/bench/scene_frame_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/frames.csv"
for name in MenuFrame SiteFrame; do
    # One repetition writes the plain row, more write a median row.
    us=$(awk -F, -v n="\"${name}_median\"" -v one="\"$name\"" '$1 == n || $1 == one { printf "%.1f", $4 }' \
        "$work/frames.csv")
    limit=20
    [ "$name" = MenuFrame ] && limit=8
    row "headless frame, $name benchmark (us)" "$us" "" "<= $limit us" \
        "$(awk -v u="$us" -v l="$limit" 'BEGIN { print (u == "" ? "no figure" : u <= l ? "met" : "NOT MET") }')"
done

# The size is that of the same binary, stripped as the package strips it.
strip -o "$work/lunarcrew" "$game"
binary=$(stat -c %s "$work/lunarcrew")
assets=$(find assets -type f ! -name '*.md' -printf '%s\n' | awk '{ s += $1 } END { print s }')
row "binary (-Os, stripped) + assets (MB)" \
    "$(awk -v b="$binary" -v a="$assets" 'BEGIN { printf "%.2f + %.2f", b / 1e6, a / 1e6 }')" "" \
    "<= 2.5 MB" "$(verdict "$(awk -v b="$binary" -v a="$assets" 'BEGIN { print b + a <= 2.5e6 }')")"

# The browser build, in headless Chromium, each figure beside the desktop's (in the reference
# column). Only where the web build's tools are installed (./play --web installs them).
if command -v emcc >/dev/null && command -v chromium >/dev/null; then
    note "building the browser version in build-web/ ..."
    tools/web/build.sh >/dev/null
    site=build-web/site
    raw=$(cat "$site"/lunarcrew.{wasm,js,data} | wc -c)
    gz=$(for f in "$site"/lunarcrew.{wasm,js,data}; do gzip -9c "$f" | wc -c; done | awk '{ s += $1 } END { print s }')
    desktop_gz=$( { gzip -9c "$work/lunarcrew" | wc -c
                    find assets -type f ! -name '*.md' -exec sh -c 'gzip -9c "$1" | wc -c' _ {} \; ; } |
        awk '{ s += $1 } END { print s }')
    row "web: download, wasm + js + data (MB raw, gzipped)" \
        "$(awk -v r="$raw" -v g="$gz" 'BEGIN { printf "%.2f, %.2f", r / 1e6, g / 1e6 }')" \
        "$(awk -v r="$((binary + assets))" -v g="$desktop_gz" 'BEGIN { printf "%.2f, %.2f", r / 1e6, g / 1e6 }')" \
        "< 3 MB gzipped" "$(verdict "$(awk -v g="$gz" 'BEGIN { print g < 3e6 }')")"
    node tests/web/bench.js "$site" "$runs" >"$work/web"
    desktop_first="" desktop_cpu=""
    if [ "$windowed" = 1 ]; then
        desktop_first=$(awk -v v="$(median "$work/start.game.sw" 4)" 'BEGIN { printf "%.1f", v * 1000 }')
        desktop_cpu=$(median "$work/idle.game.sw.cpu" 1)
    fi
    row "web: navigation to the first frame (ms)" "$(awk '$1 == "first_frame_ms" { print $2 }' "$work/web")" \
        "$desktop_first" "(no target)" ""
    # Headless Chromium draws WebGL in software: the software window is its desktop match.
    row "web: CPU of the browser, first-run menu, still (cores)" "$(awk '$1 == "idle_cpu" { print $2 }' "$work/web")" \
        "$desktop_cpu" "(no target)" ""
else
    note "no emcc or chromium: the web figures are left out (./play --web installs them)"
fi

# The mission: the autoplay plays a first run from the splash to Home at 60 fps, as a
# player would. Its trace says at what game time and after how much CPU each scene starts.
fps=60
mission_prefs=$work/mission-prefs.txt
# mission OUT ARGS...: one measured autoplay from a first run (a fresh preferences file).
# A run that does not reach its end would make every figure below meaningless.
mission() {
    local out=$1
    shift
    rm -f "$mission_prefs"
    "$stopwatch" "$out" "$game" --autoplay --fps "$fps" --prefs "$mission_prefs" "$@" </dev/null || {
        echo "the autoplay did not finish: $game --autoplay $*" >&2
        exit 1
    }
}
# trace OUT: one headless autoplay, its scene and pass lines as "scene game_s cpu_s".
trace() {
    rm -f "$mission_prefs"
    "$game" --headless --autoplay --fps "$fps" --prefs "$mission_prefs" 2>"$work/trace" \
        >/dev/null </dev/null || {
        echo "the autoplay did not finish:" >&2
        tail -3 "$work/trace" >&2
        exit 1
    }
    awk '/^autoplay: scene / { print $3, $(NF - 5), $(NF - 3) }
        /^autoplay: pass / { print "end", $(NF - 5), $(NF - 3) }' "$work/trace" >"$1"
}

for ((i = 0; i < runs; i++)); do
    mission "$work/mission.1" --headless
    mission "$work/mission.5" --headless --autoplay-passes 5
    trace "$work/trace.$i"
done
length=$(awk '$1 == "end" { print $2 }' "$work/trace.0")
row "the mission: headless autoplay at $fps fps (game s)" "$(printf "%.1f" "$length")" "" "" ""
g=$(awk -v v="$(median "$work/mission.1" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
row "peak memory, headless autoplay (MiB)" "$g" "" "< 40 MiB" \
    "$(verdict "$(awk -v g="$g" 'BEGIN { print (g < 40) }')")"
p5=$(awk -v v="$(median "$work/mission.5" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
# Peak memory of one process wanders by a few hundred KiB from run to run.
row "peak memory, 5 autoplays in one run (MiB)" "$p5" "" "<= 1 pass ($g) + 1 MiB" \
    "$(verdict "$(awk -v a="$p5" -v b="$g" 'BEGIN { print (a <= b + 1) }')")"
wall=$(median "$work/mission.1" 1)
row "whole headless autoplay (x real time)" \
    "$(awk -v l="$length" -v w="$wall" 'BEGIN { printf "%.0f", l / w }')" "" ">= 1000 x" \
    "$(verdict "$(awk -v l="$length" -v w="$wall" 'BEGIN { print (l / w >= 1000) }')")"

# CPU per frame of each scene as it is played (its loading included): the CPU between its
# line and the next over its frames, the median of the runs.
for ((i = 0; i < runs; i++)); do
    awk -v fps="$fps" '{ s[NR] = $1; t[NR] = $2; c[NR] = $3 }
        END { for (i = 1; i < NR; i++) printf "%s %.1f\n", s[i], (c[i + 1] - c[i]) / ((t[i + 1] - t[i]) * fps) * 1e6 }' \
        "$work/trace.$i"
done >"$work/scene-frames"
for scene in $(cut -d' ' -f1 "$work/trace.0" | grep -v end); do
    awk -v s="$scene" '$1 == s { print $2 }' "$work/scene-frames" >"$work/frames.$scene"
    echo "$scene $(median "$work/frames.$scene" 1)"
done >"$work/per-scene"
while read -r scene us; do
    row "autoplay frame, scene $scene (us)" "$us" "" "<= 20 us" \
        "$(verdict "$(awk -v u="$us" 'BEGIN { print (u <= 20) }')")"
done <"$work/per-scene"
read -r busiest us < <(sort -k2 -g -r "$work/per-scene" | head -1)
row "busiest scene of the mission: scene $busiest (us)" "$us" "" "<= 20 us" \
    "$(verdict "$(awk -v u="$us" 'BEGIN { print (u <= 20) }')")"

if [ "$windowed" = 1 ] && [ "$quick" = 0 ]; then
    note "a windowed autoplay in real time (about $(awk -v l="$length" 'BEGIN { printf "%.0f", l / 60 }') minutes) ..."
    mission "$work/window.mission"
    g=$(awk '{ printf "%.1f", $3 / 1024 }' "$work/window.mission")
    r=$(awk -v v="$(median "$work/idle.ref.sw" 3)" 'BEGIN { printf "%.1f", v / 1024 }')
    row "peak memory, windowed autoplay (MiB)" "$g" "$r" "<= reference + 20 MiB" \
        "$(verdict "$(awk -v g="$g" -v r="$r" 'BEGIN { print (g <= r + 20) }')")"
elif [ "$windowed" = 1 ]; then
    note "(--quick: no windowed autoplay; the windowed idle menu above stands in for it)"
fi
