#!/bin/sh
# Synthesises the game's thirteen sound effects with sox into assets/sound/.
#
# Every effect is mono, 44.1 kHz, under a second. `-R` makes sox's noise
# generator repeatable and `-D` turns dithering off, so the files come out the
# same bit for bit on every run. Effects that play often or many at once
# (letter selection, tiles dropping in, buttons) are normalised quieter than the
# rewards, so that a burst of them never overwhelms the chimes.
set -eu

REPO_DIR=$(cd "$(dirname "$0")/.." && pwd)
OUT=$REPO_DIR/assets/sound
mkdir -p "$OUT"

make() {
    name=$1
    shift
    sox -R -D -n -r 44100 -c 1 -b 16 "$OUT/$name" "$@"
}

make_mp3() {
    name=$1
    shift
    sox -R -D -n -r 44100 -c 1 -C 128 "$OUT/$name" "$@"
}

# A soft wooden tock: a falling sine blip.
make button_touch.wav synth 0.09 sine 900-500 fade q 0.002 0.09 0.08 gain -6 lowpass 3000 norm -9

# Found a word: two bright bells a fifth apart, the second a little later.
make correct_spell.wav synth 0.6 sine 1318.5 sine 1975.5 fade q 0.003 0.6 0.55 \
    delay 0 0.07 remix - norm -3

# Panels sliding in and out: a breathy whoosh that rises or falls.
make_mp3 slider_open.mp3 synth 0.35 pinknoise synth 0.35 sine mix 300-1200 \
    bandpass 1400 1.2q fade q 0.12 0.35 0.2 norm -7
make_mp3 slider_close.mp3 synth 0.35 pinknoise synth 0.35 sine mix 1200-300 \
    bandpass 1000 1.2q fade q 0.05 0.35 0.25 norm -7

# One tile dropping onto the board: a short pluck.
make_mp3 tile_appear_each.mp3 synth 0.18 pluck 784 fade q 0.002 0.18 0.15 norm -10

# A tile joins the trace: a light, high tick.
make_mp3 letter_select.mp3 synth 0.06 sine 1568 fade q 0.002 0.06 0.05 norm -10

# A switch flips: a tiny click.
make toggle.wav synth 0.04 square 1200 fade q 0.001 0.04 0.035 gain -6 lowpass 2500 norm -12

# Not a hidden word: a low, soft buzz that sags in pitch.
make wrong_spell.wav synth 0.35 sawtooth 150-110 sawtooth 155-113 fade q 0.01 0.35 0.2 \
    remix - gain -6 lowpass 900 norm -5

# A letter revealed: a quick sparkle of three high notes.
make letter_hint.wav synth 0.3 sine 1568 sine 1975.5 sine 2349.3 fade q 0.002 0.3 0.27 \
    delay 0 0.06 0.12 remix - norm -5

# XP counted up: a two-note coin.
make xp_earned.wav synth 0.35 triangle 987.8 triangle 1318.5 fade q 0.002 0.35 0.3 \
    delay 0 0.08 remix - norm -5

# A level finished: a bright major chord, strummed.
make level_complete.wav synth 0.8 pluck 523.3 pluck 659.3 pluck 784 pluck 1046.5 \
    fade q 0.003 0.8 0.6 delay 0 0.05 0.1 0.15 remix - norm -3

# Going back: a soft falling blip.
make_mp3 back.mp3 synth 0.14 sine 700-380 fade q 0.003 0.14 0.1 norm -8

# The puzzle is solved: a rising arpeggio that rings out.
make puzzle_solved.wav synth 0.45 sine 523.3 sine 659.3 sine 784 sine 1046.5 sine 1318.5 \
    fade q 0.003 0.45 0.4 delay 0 0.09 0.18 0.27 0.36 remix - norm -3

echo "sounds written to $OUT"
