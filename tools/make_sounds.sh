#!/usr/bin/env bash
# Regenerates every sound in assets/sounds/ from sox and espeak-ng alone.
#
#   tools/make_sounds.sh              # writes assets/sounds/*.wav and *.ogg
#   tools/make_sounds.sh OUTDIR       # writes into OUTDIR instead
#   tools/make_sounds.sh --check [DIR]  # measures the sounds in DIR (assets/sounds) only
#
# Output: 22050 Hz, mono, each file at the loudness of its class (below); effects under half
# a second as WAV (16-bit PCM), the music and every longer sound as Ogg Vorbis, which the
# game streams or decodes when played.
# sox runs in repeatable mode (-R), so noise and dither are seeded and the
# same tools give the same files on every run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# ---------------------------------------------------------------- loudness scale
# One scale for every file, in EBU R128 integrated loudness (LUFS): the voices loudest, so
# that the cheers and the news are heard over whatever else plays; the effects 4 LU under
# them; the music under the effects, as it plays under speech. Two cheer voices sound at
# once, over the music, so even the voices leave the mix room below full scale.
declare -A TARGET=([voice]=-18 [effect]=-22 [music]=-24)
# True peaks (between samples too) stay 1 dB under full scale: room for the Vorbis
# encoder's overshoot. The few peaks that a class's target would lift higher are limited.
CEILING=-1
# How far a written file may stray from its target: the encoder moves it a little.
WINDOW=0.5
sound_class() {
    case "$1" in
        front* | task* | news) echo voice ;;
        music) echo music ;;
        *) echo effect ;;
    esac
}

# Integrated loudness of a file in LUFS, as ITU-R BS.1770 measures it: K-weighted, in 400 ms
# blocks every 100 ms, gated at -70 LUFS and then 10 LU under the mean. A sound shorter
# than one block counts as that block, padded with silence.
loudness() {
    local rate; rate=$(soxi -r "$1")
    # The two K-weighting filters at this rate, from the parameters that give the
    # standard's own 48 kHz coefficients.
    local k; k=$(awk -v fs="$rate" 'BEGIN {
        pi = atan2(0, -1)
        f = 1681.974450955533; g = 3.999843853973347; q = 0.7071752369554196
        t = sin(pi * f / fs) / cos(pi * f / fs); vh = 10 ^ (g / 20); vb = vh ^ 0.4996667741545416
        a = 1 + t / q + t * t
        printf "biquad %.15f %.15f %.15f 1 %.15f %.15f ", (vh + vb * t / q + t * t) / a,
            2 * (t * t - vh) / a, (vh - vb * t / q + t * t) / a, 2 * (t * t - 1) / a, (1 - t / q + t * t) / a
        f = 38.13547087602444; q = 0.5003270373238773
        t = sin(pi * f / fs) / cos(pi * f / fs); a = 1 + t / q + t * t
        printf "biquad 1 -2 1 1 %.15f %.15f\n", 2 * (t * t - 1) / a, (1 - t / q + t * t) / a }')
    # The sounds are mono. A quarter of the level goes through the filters, so that the
    # shelf's +4 dB cannot clip.
    # shellcheck disable=SC2086
    sox "$1" -t dat - vol 0.25 $k | awk -v fs="$rate" '
        BEGIN { hop = int(fs / 10 + 0.5); block = 4 * hop }
        /^;/ { next }
        { x = 4 * $2; sum += x * x; if (++n % hop == 0) { part[parts++] = sum; sum = 0 } }
        function lufs(z) { return -0.691 + 10 * log(z) / log(10) }
        function gated(floor,   j, s, c) {
            for (j = 0; j < blocks; j++) if (z[j] > 0 && lufs(z[j]) > floor) { s += z[j]; c++ }
            return c ? s / c : 0
        }
        END {
            if (n < block) { for (j = 0; j < parts; j++) sum += part[j]; z[blocks++] = sum / block }
            for (j = 0; j + 3 < parts; j++) z[blocks++] = (part[j] + part[j+1] + part[j+2] + part[j+3]) / block
            mean = gated(-70)
            if (mean == 0) { print "-inf"; exit }
            printf "%.2f\n", lufs(gated(lufs(mean) - 10))
        }'
}
# the highest sample, in dBFS
sample_peak() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'; }
# the true peak, in dBTP: the highest sample at four times the rate (from 6 dB lower, so
# that a peak over full scale is not clipped on the way)
true_peak() {
    sox "$1" -n vol 0.5 rate "$(($(soxi -r "$1") * 4))" stats 2>&1 |
        awk '/^Pk lev dB/ { printf "%.2f\n", $4 + 20 * log(2) / log(10) }'
}
# prints one file's class, loudness, true peak and length; fails when it strays from its
# class's loudness or passes the ceiling
check_sound() {
    local file="$1" name class lufs peak
    name=$(basename "${file%.*}")
    class=$(sound_class "$name")
    lufs=$(loudness "$file")
    peak=$(true_peak "$file")
    printf '  %-20s %-6s %6s LUFS %6s dBTP %6.2f s\n' "$(basename "$file")" "$class" "$lufs" "$peak" \
        "$(soxi -D "$file")"
    awk -v l="$lufs" -v t="${TARGET[$class]}" -v w="$WINDOW" -v p="$peak" -v c="$CEILING" \
        'BEGIN { exit !(l != "-inf" && l - t <= w && t - l <= w && p <= c) }' && return
    echo "make_sounds.sh: $(basename "$file") is at $lufs LUFS, $peak dBTP; the $class class" \
        "keeps within $WINDOW LU of ${TARGET[$class]} LUFS, its peaks at most $CEILING dBTP" >&2
    return 1
}

if [[ "${1:-}" == --check ]]; then
    command -v sox >/dev/null 2>&1 || { echo "make_sounds.sh: sox is missing" >&2; exit 1; }
    dir="${2:-$here/../assets/sounds}"
    failed=0
    for f in "$dir"/*.wav "$dir"/*.ogg; do
        # where both exist, the game plays the .ogg file
        [[ "$f" == *.wav && -e "${f%.wav}.ogg" ]] && continue
        check_sound "$f" || failed=1
    done
    exit "$failed"
fi

"$here/install-deps.sh" --sounds
out="${1:-$here/../assets/sounds}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

RATE=22050
FMT=(-r "$RATE" -c 1 -b 16 -e signed-integer)

# sox in repeatable mode; -V2 keeps warnings (such as clipping) visible
sx() { sox -R -V2 "$@"; }
# synthesise into a file: gen DST EFFECTS... (the null input runs at our rate, so
# lengths given in samples, like 5880s, mean samples of the output)
gen() { local dst="$1"; shift; sx -r "$RATE" -n "${FMT[@]}" "$dst" "$@"; }
# silence of a given length
silence() { gen "$1" trim 0 "$2"; }
# milliseconds -> seconds string
sec() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
# mix files; sox -m scales each input by 1/n, so the sum cannot clip (finish sets the level)
mixall() {
    local dst="$1"; shift
    sx -m "$@" "${FMT[@]}" "$dst"
}
# level SRC DST LUFS: DST is SRC at that loudness. Peaks that the gain would lift past the
# ceiling are limited first (at once, let go over 50 ms), a dB under it: room for the
# peaks between samples and for the gain's correction after limiting.
level() {
    local src="$1" dst="$2" want="$3" lufs gain limit
    lufs=$(loudness "$src")
    [[ "$lufs" == -inf ]] && { echo "make_sounds.sh: $src is silent" >&2; exit 1; }
    gain=$(awk -v w="$want" -v l="$lufs" 'BEGIN { print w - l }')
    limit=$(awk -v c="$CEILING" -v g="$gain" 'BEGIN { print c - g - 1 }')
    if awk -v p="$(sample_peak "$src")" -v l="$limit" 'BEGIN { exit !(p > l) }'; then
        sx "$src" "$tmp/limited.wav" compand 0,0.05 "$limit,$limit,0,$limit" 0 -90
        gain=$(awk -v w="$want" -v l="$(loudness "$tmp/limited.wav")" 'BEGIN { print w - l }')
        src="$tmp/limited.wav"
    fi
    sx "$src" "${FMT[@]}" "$dst" gain "$gain"
}
# write the final file at its class's loudness: as WAV when it lasts under a tenth of a second
# (an Ogg file's headers, some 3.5 KB, would outweigh its sound), as Ogg Vorbis (quality 3)
# otherwise
finish() {
    local name="$2" file
    level "$1" "$tmp/finish.wav" "${TARGET[$(sound_class "$name")]}"
    rm -f "$out/$name.wav" "$out/$name.ogg"
    if awk -v d="$(soxi -D "$tmp/finish.wav")" 'BEGIN { exit !(d < 0.1) }'; then
        file="$out/$name.wav"
        mv "$tmp/finish.wav" "$file"
    else
        file="$out/$name.ogg"
        sx "$tmp/finish.wav" -C 3 "$file"
    fi
    check_sound "$file"
}
# seamless loop of LEN seconds from a source at least LEN+XF long:
# the part past LEN is cross-faded into the start, so the end runs on into the start.
make_loop() {
    local src="$1" dst="$2" len="$3" xf="$4"
    sx "$src" "$tmp/l_body.wav" trim 0 "$len"
    sx "$src" "$tmp/l_over.wav" trim "$len" "$xf" fade t 0 "$xf" "$xf"
    sx "$tmp/l_body.wav" "$tmp/l_in.wav" trim 0 "$xf" fade t "$xf"
    sx "$tmp/l_body.wav" "$tmp/l_rest.wav" trim "$xf"
    # the two fades add up to one, so these are summed at full volume
    sx -m -v 1 "$tmp/l_in.wav" -v 1 "$tmp/l_over.wav" "${FMT[@]}" "$tmp/l_head.wav"
    sx "$tmp/l_head.wav" "$tmp/l_rest.wav" "$dst"
}
# speech: espeak-ng voice, trimmed of leading/trailing silence, padded a little
say() {
    local dst="$1" voice="$2" pitch="$3" speed="$4" text="$5"
    espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$tmp/say_raw.wav" "$text"
    sx "$tmp/say_raw.wav" "${FMT[@]}" "$dst" highpass 70 \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse pad 0.04 0.1
}

echo "Generating sounds into $out"

# ---------------------------------------------------------------- music
# 12 bars at 112.5 bpm, 25.6 s. Notes are written NOTE:EIGHTHS. All lengths are whole
# samples (an eighth is exactly 5880), so the voices stay in step to the last sample.
# Each voice is rendered twice over, mixed and reverbed, and the second pass is kept,
# so the reverb tail of the last bar already sounds under the first: the file loops cleanly.
EIGHTH=5880
BAR=$((8 * EIGHTH))
note_file() { # dst timbre note eighths
    local dst="$1" timbre="$2" n="$3" len=$(($4 * EIGHTH))
    local d="${len}s"
    if [[ "$n" == R ]]; then silence "$dst" "$d"; return; fi
    case "$timbre" in
        bell)  # sine with a soft octave, mallet-like decay
            local up="${n%?}$((${n: -1} + 1))"
            gen "$dst" synth "$d" sine "$n" sine "$up" remix 1v0.8 2v0.2 \
                fade l 132s "$d" "$((len - 132))s" vol 0.55 ;;
        bass)  # round triangle bass
            gen "$dst" synth "$d" triangle "$n" vol 0.5 lowpass 900 \
                fade h 220s "$d" "$((len / 2))s" ;;
        pad)   # soft sines on the chord tones listed in $PAD_TONES
            # shellcheck disable=SC2086
            gen "$dst" synth "$d" sine ${PAD_TONES// / sine } remix - \
                fade h 7700s "$d" 15400s vol 0.16 ;;
    esac
}
sequence() { # dst timbre "NOTE:EIGHTHS ..."
    local dst="$1" timbre="$2" i=0 parts=() tok
    for tok in $3; do
        note_file "$tmp/seq_$timbre.$i.wav" "$timbre" "${tok%%:*}" "${tok##*:}"
        parts+=("$tmp/seq_$timbre.$i.wav"); i=$((i + 1))
    done
    sx "${parts[@]}" "$dst"
}

melody="
C5:1 E5:1 G5:2 E5:1 G5:1 A5:2
G5:2 D5:1 E5:1 D5:2 B4:2
A4:1 C5:1 E5:2 D5:1 C5:1 E5:2
F5:3 E5:1 D5:2 C5:2
C5:1 E5:1 G5:2 C6:2 G5:2
B5:1 A5:1 G5:2 D5:2 G5:2
A5:2 G5:1 E5:1 C5:2 E5:2
F5:1 G5:1 A5:2 G5:4
A5:1 G5:1 F5:2 C5:2 F5:2
G5:1 F5:1 E5:2 C5:2 E5:2
F5:1 E5:1 D5:2 A4:2 D5:2
G4:1 B4:1 D5:1 G5:1 B5:1 A5:1 G5:2
"
chords=(C G Am F C G Am F F C Dm G)
bass=""
for c in "${chords[@]}"; do
    case "$c" in
        C)  bass+=" C3:2 G2:2 C3:2 G2:2" ;;
        G)  bass+=" G2:2 D3:2 G2:2 D3:2" ;;
        Am) bass+=" A2:2 E3:2 A2:2 E3:2" ;;
        F)  bass+=" F2:2 C3:2 F2:2 C3:2" ;;
        Dm) bass+=" D3:2 A2:2 D3:2 A2:2" ;;
    esac
done
sequence "$tmp/mel.wav" bell "$melody"
sequence "$tmp/bass.wav" bass "$bass"
pads=()
for c in "${chords[@]}"; do
    case "$c" in
        C)  PAD_TONES="C4 E4 G4" ;;
        G)  PAD_TONES="B3 D4 G4" ;;
        Am) PAD_TONES="A3 C4 E4" ;;
        F)  PAD_TONES="A3 C4 F4" ;;
        Dm) PAD_TONES="A3 D4 F4" ;;
    esac
    note_file "$tmp/pad.${#pads[@]}.wav" pad chord 8
    pads+=("$tmp/pad.${#pads[@]}.wav")
done
sx "${pads[@]}" "$tmp/pad.wav"
# one bar of light percussion: a soft kick on beats 1 and 3, a shaker on the off-beats
Q=$((2 * EIGHTH))
gen "$tmp/kick.wav" synth "${Q}s" sine 140/45 fade q 44s "${Q}s" "$((Q - 500))s" vol 0.5
gen "$tmp/shk.wav" synth "${EIGHTH}s" whitenoise vol 0.07 highpass 6000 fade q 110s "${EIGHTH}s" "$((EIGHTH - 300))s"
silence "$tmp/rest_q.wav" "${Q}s"
silence "$tmp/rest_e.wav" "${EIGHTH}s"
sx "$tmp/kick.wav" "$tmp/rest_q.wav" "$tmp/kick.wav" "$tmp/rest_q.wav" "$tmp/kick_bar.wav"
sx "$tmp/rest_e.wav" "$tmp/shk.wav" "$tmp/rest_e.wav" "$tmp/shk.wav" "$tmp/rest_e.wav" "$tmp/shk.wav" "$tmp/rest_e.wav" "$tmp/shk.wav" "$tmp/shk_bar.wav"
mixall "$tmp/perc_bar.wav" "$tmp/kick_bar.wav" "$tmp/shk_bar.wav"
sx "$tmp/perc_bar.wav" "$tmp/perc.wav" repeat 11
LOOP=$((12 * BAR))
for v in mel bass pad perc; do
    n=$(soxi -s "$tmp/$v.wav")
    if ((n != LOOP)); then echo "make_sounds.sh: music voice $v is $n samples, expected $LOOP" >&2; exit 1; fi
    sx "$tmp/$v.wav" "$tmp/$v.wav" "$tmp/${v}2.wav"
done
mixall "$tmp/music_mix.wav" "$tmp/mel2.wav" "$tmp/bass2.wav" "$tmp/pad2.wav" "$tmp/perc2.wav"
sx "$tmp/music_mix.wav" "$tmp/music_rev.wav" reverb 35 50 60 100 0 0
sx "$tmp/music_rev.wav" "$tmp/music_loop.wav" trim "${LOOP}s" "${LOOP}s"
finish "$tmp/music_loop.wav" music

# ---------------------------------------------------------------- UI
gen "$tmp/click_a.wav" synth 0.07 sine 1700/500 fade q 0.001 0.07 0.06
gen "$tmp/click_b.wav" synth 0.07 triangle 3200/1400 fade q 0.001 0.07 0.065 vol 0.3
mixall "$tmp/click.wav" "$tmp/click_a.wav" "$tmp/click_b.wav"
sx "$tmp/click.wav" "$tmp/click2.wav" pad 0 0.02
finish "$tmp/click2.wav" click

# ---------------------------------------------------------------- voices
# excited exclamations in a bright, higher voice
fronts=("Wow!" "Yay!" "Super!" "Awesome!" "Hooray!" "Great!" "Fantastic!")
for i in "${!fronts[@]}"; do
    say "$tmp/front.wav" en-us+f3 78 165 "${fronts[$i]}"
    finish "$tmp/front.wav" "front$((i + 1))"
done
# praise after a finished task
tasks=("Well done!" "Good job!" "You did it!" "Task complete!" "Brilliant work!" "Nice one, astronaut!"
       "Excellent!" "Perfect!" "Keep it up!" "That was great!" "Mission step done!")
for i in "${!tasks[@]}"; do
    say "$tmp/task.wav" en-us+f3 70 170 "${tasks[$i]}"
    finish "$tmp/task.wav" "task$((i + 1))"
done

# ---------------------------------------------------------------- news flash
# A drum roll and a brass fanfare, then the presenter from 5.3 s, when her lips start to
# move, to about 21 s, when they stop; a short sting closes the flash.
brass() { # dst note length_ms start_ms
    local d; d=$(sec "$3")
    gen "$1" synth "$d" sawtooth "$2" vol 0.5 lowpass 2600 chorus 0.7 0.9 40 0.4 0.3 2 -s \
        fade h 0.02 "$d" "$(sec $(($3 / 3)))" pad "$(sec "$4")" 0
}
fan=()
k=0
# a snare roll that swells for 1.2 s: noise chopped 24 times a second
gen "$tmp/fan_$k.wav" synth 1.2 whitenoise synth 1.2 sine amod 24 vol 0.35 \
    highpass 1800 lowpass 7000 fade p 1.1 1.2 0.05
fan+=("$tmp/fan_$k.wav"); k=$((k + 1))
for note in G4:180:1200 C5:180:1400 E5:180:1600 G5:500:1800 E5:180:2350 G5:180:2550; do
    IFS=: read -r n len at <<<"$note"
    brass "$tmp/fan_$k.wav" "$n" "$len" "$at"; fan+=("$tmp/fan_$k.wav"); k=$((k + 1))
done
for n in C5 E5 G5 C6; do # final held chord
    brass "$tmp/fan_$k.wav" "$n" 1500 2800; fan+=("$tmp/fan_$k.wav"); k=$((k + 1))
done
# timpani-like hits under the fanfare
for at in 1200 1800 2800; do
    gen "$tmp/fan_$k.wav" synth 0.6 sine 110/60 fade q 0.003 0.6 0.55 pad "$(sec "$at")" 0 vol 0.6
    fan+=("$tmp/fan_$k.wav"); k=$((k + 1))
done
mixall "$tmp/fanfare.wav" "${fan[@]}"
sx "$tmp/fanfare.wav" "$tmp/fanfare_r.wav" pad 0 0.8 reverb 30 50 50 100 0 0
say "$tmp/news_voice.wav" en-us 48 158 \
    "Breaking news! A big step towards the future! Astronauts are going to construct the city in space. Today, our brave crew is getting ready to board the rocket. The countdown starts soon, so stay with us, and help them get on board!"
# The jingle and the sting are brought to the presenter's loudness, as on the air, and the
# whole flash to the voices' loudness at the end.
voice_lufs=$(loudness "$tmp/news_voice.wav")
sx "$tmp/fanfare_r.wav" "$tmp/fanfare_t.wav" trim 0 4.6 fade t 0 4.6 0.5
level "$tmp/fanfare_t.wav" "$tmp/fanfare_l.wav" "$voice_lufs"
# the voice starts at exactly 5.3 s
sx "$tmp/fanfare_l.wav" "$tmp/fanfare2.wav" pad 0 0.7
# the closing sting: two quick bright chords
sting=()
for note in G5:160:0 B5:160:0 D6:160:0 C6:600:200 E6:600:200 G6:600:200; do
    IFS=: read -r n len at <<<"$note"
    brass "$tmp/sting_$k.wav" "$n" "$len" "$at"; sting+=("$tmp/sting_$k.wav"); k=$((k + 1))
done
mixall "$tmp/sting.wav" "${sting[@]}"
sx "$tmp/sting.wav" "$tmp/sting_r.wav" pad 0.25 0.3 reverb 30 50 50 100 0 0
level "$tmp/sting_r.wav" "$tmp/sting2.wav" "$voice_lufs"
sx "$tmp/fanfare2.wav" "$tmp/news_voice.wav" "$tmp/sting2.wav" "$tmp/news.wav"
finish "$tmp/news.wav" news

# ---------------------------------------------------------------- effects
# rocket door: an airy whoosh, then a solid clunk
gen "$tmp/door_w.wav" synth 0.7 pinknoise bandpass 900 1.5q fade h 0.3 0.7 0.35 \
    phaser 0.8 0.74 3 0.4 1.2 -s vol 0.8
gen "$tmp/door_t.wav" synth 0.35 sine 95/38 fade q 0.002 0.35 0.33 pad 0.6 0.05
gen "$tmp/door_c.wav" synth 0.2 square 310 square 467 remix 1v0.5 2v0.5 lowpass 2500 \
    fade q 0.001 0.2 0.19 vol 0.25 pad 0.6 0.2
mixall "$tmp/door.wav" "$tmp/door_w.wav" "$tmp/door_t.wav" "$tmp/door_c.wav"
finish "$tmp/door.wav" door

# footsteps up metal stairs: each step a thud plus a short ring, a little higher each time
steps=()
notes=(520 560 600 640 690 740)
for i in "${!notes[@]}"; do
    f=${notes[$i]}
    gen "$tmp/st_t$i.wav" synth 0.12 sine 120/55 fade q 0.002 0.12 0.11
    gen "$tmp/st_r$i.wav" synth 0.25 sine "$f" sine "$((f * 227 / 100))" sine "$((f * 339 / 100))" \
        remix 1v0.5 2v0.3 3v0.2 fade l 0.001 0.25 0.249 vol 0.35
    gen "$tmp/st_n$i.wav" synth 0.05 whitenoise lowpass 3000 fade q 0.001 0.05 0.045 vol 0.25
    mixall "$tmp/st_$i.wav" "$tmp/st_t$i.wav" "$tmp/st_r$i.wav" "$tmp/st_n$i.wav"
    # alternate feet a little softer, and keep each step slot 0.32 s long
    v=1.0; ((i % 2)) && v=0.8
    sx -v "$v" "$tmp/st_$i.wav" "$tmp/st_s$i.wav" pad 0 0.07
    steps+=("$tmp/st_s$i.wav")
done
sx "${steps[@]}" "$tmp/stairs.wav" reverb 20 50 30 100 0 0 pad 0 0.1
finish "$tmp/stairs.wav" stairs

# rocket lift-off: rumble builds up, a rising roar, then it flies off
gen "$tmp/rk_n.wav" synth 6 brownnoise vol 0.5 lowpass 700 overdrive 3 fade q 1.6 6 1.8
gen "$tmp/rk_p.wav" synth 6 pinknoise highpass 400 lowpass 3500 fade h 2.8 6 2.0 vol 0.35
gen "$tmp/rk_t.wav" synth 6 sawtooth 55/190 vol 0.8 lowpass 700 fade q 1.2 6 2.0
gen "$tmp/rk_s.wav" synth 6 sine 38/60 tremolo 9 40 fade q 0.8 6 2.2 vol 0.6
mixall "$tmp/rocket.wav" "$tmp/rk_n.wav" "$tmp/rk_p.wav" "$tmp/rk_t.wav" "$tmp/rk_s.wav"
finish "$tmp/rocket.wav" rocket

# rover engine hum (2 s loop): 55 Hz and 8 Hz both fit whole cycles into 2 s
gen "$tmp/en_a.wav" synth 2.5 sawtooth 55 vol 0.7 lowpass 600 tremolo 8 45
gen "$tmp/en_b.wav" synth 2.5 square 110 vol 0.3 lowpass 350
gen "$tmp/en_c.wav" synth 2.5 brownnoise lowpass 400 vol 0.3
mixall "$tmp/engine_src.wav" "$tmp/en_a.wav" "$tmp/en_b.wav" "$tmp/en_c.wav"
make_loop "$tmp/engine_src.wav" "$tmp/engine.wav" 2 0.25
finish "$tmp/engine.wav" engine

# laser zap
gen "$tmp/lz_a.wav" synth 0.4 square 1900/160 vol 0.6 lowpass 3800 fade q 0.003 0.4 0.3
gen "$tmp/lz_b.wav" synth 0.4 sine 2600/300 fade q 0.002 0.4 0.35 vol 0.5
mixall "$tmp/laser.wav" "$tmp/lz_a.wav" "$tmp/lz_b.wav"
sx "$tmp/laser.wav" "$tmp/laser2.wav" pad 0 0.2 echo 0.8 0.6 70 0.3 trim 0 0.6 fade t 0 0.6 0.1
finish "$tmp/laser2.wav" laser

# drill / piston buzz (2 s loop): a 90 Hz buzz chopped 16 times a second, with grit
gen "$tmp/dr_a.wav" synth 2.5 sawtooth 90 synth square amod 16 vol 0.6 lowpass 2500
gen "$tmp/dr_b.wav" synth 2.5 whitenoise bandpass 2200 2q synth square amod 16 vol 0.3
gen "$tmp/dr_c.wav" synth 2.5 sine 45 vol 0.35
mixall "$tmp/drill_src.wav" "$tmp/dr_a.wav" "$tmp/dr_b.wav" "$tmp/dr_c.wav"
make_loop "$tmp/drill_src.wav" "$tmp/drill.wav" 2 0.25
finish "$tmp/drill.wav" drill

# wobbly UFO hum (2 s loop): close tones beat 4 times a second, over a slow swell
gen "$tmp/uf_a.wav" synth 2.5 sine 340 sine 344 remix 1v0.5 2v0.5 vol 0.6
gen "$tmp/uf_b.wav" synth 2.5 triangle 510 lowpass 1500 tremolo 4 50 vol 0.25
gen "$tmp/uf_c.wav" synth 2.5 sine 170 tremolo 2 60 vol 0.4
mixall "$tmp/ufo_src.wav" "$tmp/uf_a.wav" "$tmp/uf_b.wav" "$tmp/uf_c.wav"
sx "$tmp/ufo_src.wav" "$tmp/ufo_src2.wav" phaser 0.8 0.74 3 0.4 0.5 -t
make_loop "$tmp/ufo_src2.wav" "$tmp/ufo.wav" 2 0.3
finish "$tmp/ufo.wav" ufo

# the satellite's long beam: a charge-up sweep, then a shimmering buzz that fades
gen "$tmp/sl_c.wav" synth 0.3 sine 300/1400 fade h 0.02 0.3 0.05 vol 0.5
gen "$tmp/sl_a.wav" synth 1.2 sawtooth 220 sine 880 remix 1v0.5 2v0.5 lowpass 3000 \
    tremolo 28 50 fade h 0.05 1.2 0.5 vol 0.6 pad 0.28 0
gen "$tmp/sl_b.wav" synth 1.2 sine 1320/1250 fade h 0.05 1.2 0.6 vol 0.25 pad 0.28 0
mixall "$tmp/satlaser.wav" "$tmp/sl_c.wav" "$tmp/sl_a.wav" "$tmp/sl_b.wav"
sx "$tmp/satlaser.wav" "$tmp/satlaser2.wav" phaser 0.8 0.74 2 0.4 1.5 -t
finish "$tmp/satlaser2.wav" satellite_laser

# ---------------------------------------------------------------- flight and rocket steering
# the rocket's engine in space (3 s loop): a soft low rumble with a slow swell; 40 Hz,
# 80 Hz and the 2 Hz swell fit whole cycles into 3 s
gen "$tmp/rh_a.wav" synth 3.5 brownnoise lowpass 320 vol 0.7
gen "$tmp/rh_b.wav" synth 3.5 sine 40 sine 80 remix 1v0.6 2v0.4 tremolo 2 30 vol 0.6
gen "$tmp/rh_c.wav" synth 3.5 pinknoise highpass 900 lowpass 2400 tremolo 2 40 vol 0.12
mixall "$tmp/rhum_src.wav" "$tmp/rh_a.wav" "$tmp/rh_b.wav" "$tmp/rh_c.wav"
make_loop "$tmp/rhum_src.wav" "$tmp/rocket_hum.wav" 3 0.4
finish "$tmp/rocket_hum.wav" rocket_hum

# a counted UFO pops away: a quick rising bloop, then two sparkling bell notes
gen "$tmp/up_a.wav" synth 0.18 sine 260/1100 fade q 0.005 0.18 0.06
gen "$tmp/up_b.wav" synth 0.3 sine 1568 sine 3136 remix 1v0.7 2v0.3 fade l 0.002 0.3 0.28 \
    vol 0.6 pad 0.12 0.18
gen "$tmp/up_c.wav" synth 0.35 sine 2093 sine 4186 remix 1v0.7 2v0.3 fade l 0.002 0.35 0.33 \
    vol 0.5 pad 0.2 0.05
mixall "$tmp/ufo_pop.wav" "$tmp/up_a.wav" "$tmp/up_b.wav" "$tmp/up_c.wav"
sx "$tmp/ufo_pop.wav" "$tmp/ufo_pop2.wav" reverb 30 50 40 100 0 0 trim 0 0.6 fade t 0 0.6 0.15
finish "$tmp/ufo_pop2.wav" ufo_pop

# ---------------------------------------------------------------- drilling
# drill vehicle on its tracks (2 s loop): a low diesel hum with the tracks' clank 6 times a
# second; 48 Hz and 6 Hz both fit whole cycles into 2 s
gen "$tmp/cr_a.wav" synth 2.5 sawtooth 48 vol 0.7 lowpass 500 tremolo 6 35
gen "$tmp/cr_b.wav" synth 2.5 square 96 vol 0.25 lowpass 300
gen "$tmp/cr_c.wav" synth 2.5 pinknoise bandpass 1800 4q synth square amod 6 50 vol 0.35
gen "$tmp/cr_d.wav" synth 2.5 sine 620 sine 1370 remix 1v0.5 2v0.5 synth square amod 6 50 \
    vol 0.12
mixall "$tmp/crawler_src.wav" "$tmp/cr_a.wav" "$tmp/cr_b.wav" "$tmp/cr_c.wav" "$tmp/cr_d.wav"
make_loop "$tmp/crawler_src.wav" "$tmp/crawler.wav" 2 0.25
finish "$tmp/crawler.wav" crawler

# the drill needle going up or down its mast (1 s loop): a soft hydraulic whirr
gen "$tmp/sv_a.wav" synth 1.3 sawtooth 150 vol 0.5 lowpass 900 tremolo 20 25
gen "$tmp/sv_b.wav" synth 1.3 brownnoise highpass 300 lowpass 1500 vol 0.4
gen "$tmp/sv_c.wav" synth 1.3 sine 300 vol 0.3
mixall "$tmp/servo_src.wav" "$tmp/sv_a.wav" "$tmp/sv_b.wav" "$tmp/sv_c.wav"
make_loop "$tmp/servo_src.wav" "$tmp/servo.wav" 1 0.2
finish "$tmp/servo.wav" servo

# ---------------------------------------------------------------- site clearing
# a rock bursts: a soft low thump and a puff of dust under a bubbly rising pop, then the
# pebbles land, each click a little different
gen "$tmp/rb_t.wav" synth 0.22 sine 160/55 fade q 0.003 0.22 0.18
gen "$tmp/rb_d.wav" synth 0.35 brownnoise lowpass 1500 fade q 0.004 0.35 0.3 vol 0.6
gen "$tmp/rb_p.wav" synth 0.1 sine 420/1250 fade q 0.002 0.1 0.05 vol 0.45 pad 0.02 0
pebbles=()
i=0
for pebble in "0.10 2200" "0.16 2800" "0.21 2500" "0.27 3300" "0.31 3000"; do
    read -r at band <<<"$pebble"
    gen "$tmp/rb_s$i.wav" synth 0.03 whitenoise bandpass "$band" 3q fade q 0.001 0.03 0.025 \
        vol 0.5 pad "$at" 0
    pebbles+=("$tmp/rb_s$i.wav")
    i=$((i + 1))
done
mixall "$tmp/rock_burst.wav" "$tmp/rb_t.wav" "$tmp/rb_d.wav" "$tmp/rb_p.wav" "${pebbles[@]}"
sx "$tmp/rock_burst.wav" "$tmp/rock_burst2.wav" pad 0 0.15 reverb 15 50 30 100 0 0
sx "$tmp/rock_burst2.wav" "$tmp/rock_burst3.wav" trim 0 0.45 fade t 0 0.45 0.12
finish "$tmp/rock_burst3.wav" rock_burst

echo "Done."
