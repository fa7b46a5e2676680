#!/usr/bin/python3
"""Synthesises the game's sound effects into assets/sound/.

Each effect is built from layers (tones made of several partials, each with its
own decay, and filtered noise for the attack), passed through a small room
reverb, and finished so that it plays cleanly:

- it starts at once: every layer's attack is at most 2 ms, and nothing is
  delayed at the front;
- it ends at silence: the last FADE_OUT seconds fall to zero along a cosine,
  and TAIL_SILENCE seconds of zeros follow, so no effect stops with a click;
- the level is set by the peak, and effects that play often or many at once
  (tiles, letters, buttons) sit lower than the rewards; "wrong" sits well
  below "correct", so a miss is not louder than a find;
- the answers to a trace ("wrong", "other spot", "bonus") are heard on a
  phone's speaker: their energy lies between 500 Hz and 4 kHz, and so
  weighted they are no more than 6 dB under a letter tick.

The MP3 effects are encoded with the lame command line tool, which writes the
encoder delay and padding into the file's Info header; the game's decoder
(mpg123 through SDL_mixer) drops them, so an MP3 starts as promptly as a WAV.

Every sample comes from fixed numbers and a seeded generator, and the files are
written by this script alone, so they come out the same bit for bit.

Usage: make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

from seeded_random import SeededRandom

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

RATE = 44100
SEED = 1225
FADE_OUT = 0.012
RELEASE = 0.02
TAIL_SILENCE = 0.008
MP3_BITRATE = 128


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(target, layer, at=0.0, gain=1.0):
    """Adds layer into target from `at` seconds on, growing target as needed."""
    start = seconds(at)
    if len(target) < start + len(layer):
        target.extend([0.0] * (start + len(layer) - len(target)))
    for i, value in enumerate(layer):
        target[start + i] += value * gain


def tone(frequency, duration, partials, attack=0.002, glide_to=None):
    """A struck tone: partials are (frequency ratio, amplitude, decay time in seconds).

    Each partial decays on its own (the high ones faster, as in a bell or a
    string); glide_to bends the pitch exponentially to that frequency. The
    layer is damped to zero over its last RELEASE seconds, so that cutting it
    off at `duration` never clicks.
    """
    count = seconds(duration)
    attack_samples = max(1, seconds(attack))
    release_samples = min(seconds(RELEASE), count)
    out = [0.0] * count
    for ratio, amplitude, decay in partials:
        phase = 0.0
        for i in range(count):
            t = i / RATE
            f = frequency
            if glide_to is not None:
                f = frequency * (glide_to / frequency) ** (t / duration)
            phase += 2.0 * math.pi * f * ratio / RATE
            envelope = math.exp(-t / decay)
            if i < attack_samples:
                envelope *= i / attack_samples
            out[i] += amplitude * envelope * math.sin(phase)
    for i in range(count - release_samples, count):
        out[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - (count - release_samples)) / release_samples)
    return out


def noise(rng, duration, attack, decay):
    """White noise under a fast attack and an exponential decay."""
    count = seconds(duration)
    attack_samples = max(1, seconds(attack))
    out = []
    for i in range(count):
        envelope = math.exp(-(i / RATE) / decay)
        if i < attack_samples:
            envelope *= i / attack_samples
        out.append((rng.uniform() * 2.0 - 1.0) * envelope)
    return out


def band_pass(signal, centre_from, centre_to, q):
    """A state-variable band-pass whose centre sweeps exponentially over the signal."""
    low = band = 0.0
    out = []
    count = len(signal)
    for i, value in enumerate(signal):
        centre = centre_from * (centre_to / centre_from) ** (i / max(count - 1, 1))
        f = 2.0 * math.sin(math.pi * centre / RATE)
        high = value - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def low_pass(signal, cutoff):
    """A one-pole low-pass: softens edges without ringing."""
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    state = 0.0
    out = []
    for value in signal:
        state += k * (value - state)
        out.append(state)
    return out


def swell(signal, rise, fall):
    """Shapes a sustained layer: a sine rise over `rise` seconds, then a sine fall to zero."""
    count = len(signal)
    rise_samples = max(1, seconds(rise))
    fall_samples = max(1, min(seconds(fall), count - rise_samples))
    out = []
    for i, value in enumerate(signal):
        if i < rise_samples:
            gain = math.sin(0.5 * math.pi * i / rise_samples)
        elif i >= count - fall_samples:
            gain = math.sin(0.5 * math.pi * (count - i) / fall_samples)
        else:
            gain = 1.0
        out.append(value * gain)
    return out


def reverb(signal, wet, room=1.0, length=0.3):
    """A small Schroeder room: four damped combs in parallel, then two all-passes.

    The tail is allowed `length` seconds after the dry sound; finish() fades it out.
    """
    dry = signal + silence(length)
    combs = [(0.0297, 0.78), (0.0371, 0.76), (0.0411, 0.74), (0.0437, 0.72)]
    wet_sum = [0.0] * len(dry)
    for delay_s, feedback in combs:
        delay = seconds(delay_s * room)
        buffer = [0.0] * delay
        filtered = 0.0
        for i, value in enumerate(dry):
            delayed = buffer[i % delay]
            # Damping: each pass round the comb loses some treble, as a room does.
            filtered = delayed * 0.7 + filtered * 0.3
            buffer[i % delay] = value + filtered * feedback
            wet_sum[i] += delayed
    for delay_s in (0.005, 0.0017):
        delay = seconds(delay_s)
        buffer = [0.0] * delay
        out = []
        for i, value in enumerate(wet_sum):
            delayed = buffer[i % delay]
            buffer[i % delay] = value + delayed * 0.5
            out.append(delayed - value * 0.5)
        wet_sum = out
    return [d + w * wet * 0.25 for d, w in zip(dry, wet_sum)]


def finish(signal, peak_db):
    """Fades the end to zero, appends silence and scales to the peak level."""
    fade = seconds(FADE_OUT)
    count = len(signal)
    out = list(signal)
    for i in range(max(0, count - fade), count):
        out[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - (count - fade)) / fade)
    out.extend(silence(TAIL_SILENCE))
    peak = max(abs(v) for v in out)
    scale = 10.0 ** (peak_db / 20.0) / peak
    return [v * scale for v in out]


def write_wav(path, signal):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in signal)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def write_mp3(path, signal):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "source.wav")
        write_wav(source, signal)
        subprocess.run(
            ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(MP3_BITRATE), source, path], check=True
        )


# Partials of the instruments the effects are played on: (ratio, amplitude, decay).
def bell(decay):
    return [(1.0, 1.0, decay), (2.0, 0.35, decay * 0.6), (3.0, 0.12, decay * 0.4), (4.16, 0.08, decay * 0.25)]


def marimba(decay):
    return [(1.0, 1.0, decay), (3.93, 0.18, decay * 0.3), (9.2, 0.04, decay * 0.12)]


def pluck(decay):
    return [(1.0, 1.0, decay), (2.0, 0.5, decay * 0.7), (3.0, 0.25, decay * 0.5), (4.0, 0.12, decay * 0.35)]


def wood(decay):
    return [(1.0, 1.0, decay), (2.57, 0.3, decay * 0.5)]


def button_touch(rng):
    """A soft wooden tap: a hollow body tone under a short filtered knock."""
    body = tone(520.0, 0.08, wood(0.018), glide_to=470.0)
    knock = low_pass(band_pass(noise(rng, 0.02, 0.0005, 0.004), 2400.0, 1800.0, 1.5), 6000.0)
    out = []
    mix_into(out, body)
    mix_into(out, knock, gain=0.6)
    return finish(reverb(out, 0.25, room=0.6, length=0.05), -9.0)


def correct_spell(rng):
    """A found word: two bell notes a fifth apart rising, with a shimmer on top."""
    out = []
    mix_into(out, tone(1318.5, 0.55, bell(0.22)))
    mix_into(out, tone(1975.5, 0.5, bell(0.25)), at=0.07)
    mix_into(out, tone(3951.0, 0.25, [(1.0, 1.0, 0.06)]), at=0.07, gain=0.12)
    mix_into(out, band_pass(noise(rng, 0.03, 0.0005, 0.006), 6000.0, 6000.0, 2.0), gain=0.2)
    return finish(reverb(out, 0.5, length=0.15), -3.0)


def whoosh(rng, low, high):
    """Air moving as a panel slides: noise through a resonant sweep, and a faint tone gliding with it."""
    duration = 0.34
    air = band_pass([rng.uniform() * 2.0 - 1.0 for _ in range(seconds(duration))], low, high, 2.5)
    breath = swell(air, 0.002 if low > high else 0.01, 0.2 if low < high else 0.26)
    glide = swell(tone(low / 4.0, duration, [(1.0, 1.0, 10.0)], glide_to=high / 4.0), 0.002, 0.25)
    out = []
    mix_into(out, breath)
    mix_into(out, glide, gain=0.05)
    return out


def slider_open(rng):
    return finish(reverb(whoosh(rng, 500.0, 2200.0), 0.3, length=0.08), -8.0)


def slider_close(rng):
    return finish(reverb(whoosh(rng, 2000.0, 450.0), 0.3, length=0.08), -8.0)


def tile_appear_each(rng):
    """One tile settling on the board: a soft marimba note with a felt tap."""
    out = []
    mix_into(out, tone(784.0, 0.16, marimba(0.05)))
    mix_into(out, low_pass(noise(rng, 0.012, 0.0005, 0.003), 3000.0), gain=0.3)
    return finish(reverb(out, 0.3, room=0.7, length=0.06), -11.0)


# The tick of each tile along a trace climbs a pentatonic scale, so a long word is heard growing; a
# trace longer than the scale stays on its top note.
LETTER_TICK_PITCHES = (1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0)


def letter_tick(pitch):
    """A tile joins the trace: a light glassy tick, short enough to play on every tile."""

    def make(rng):
        out = []
        mix_into(out, tone(pitch, 0.06, [(1.0, 1.0, 0.018), (2.76, 0.25, 0.008)]))
        mix_into(out, band_pass(noise(rng, 0.008, 0.0005, 0.0015), 5000.0, 5000.0, 2.0), gain=0.3)
        return finish(reverb(out, 0.2, room=0.5, length=0.03), -11.0)

    return make


def toggle(rng):
    """A switch flips: two small clicks, the lever leaving and landing."""
    out = []
    for at, pitch in ((0.0, 1900.0), (0.022, 1500.0)):
        click = tone(pitch, 0.02, [(1.0, 1.0, 0.004), (2.3, 0.3, 0.002)], attack=0.0005)
        mix_into(out, click, at=at, gain=1.0 if at == 0.0 else 0.7)
    mix_into(out, low_pass(noise(rng, 0.006, 0.0003, 0.0012), 5000.0), gain=0.3)
    return finish(reverb(out, 0.15, room=0.4, length=0.02), -13.0)


# A phone's speaker gives almost nothing below 500 Hz, so the answers to a trace (wrong, other spot,
# bonus) keep their notes and partials between 500 Hz and 4 kHz, where such a speaker is loud.
def wrong_spell(rng):
    """Not a word: two muted notes stepping down, soft and short, never a harsh buzz."""
    muted = [(1.0, 1.0, 0.07), (2.0, 0.35, 0.04), (3.0, 0.15, 0.025)]
    out = []
    mix_into(out, tone(784.0, 0.14, muted))
    mix_into(out, tone(659.3, 0.22, muted, glide_to=622.3), at=0.1)
    return finish(reverb(low_pass(out, 3000.0), 0.25, length=0.08), -12.0)


def other_spot(rng):
    """A right word on tiles its place is not: two wooden knocks asking again, the second higher."""
    out = []
    mix_into(out, tone(784.0, 0.12, wood(0.04)))
    mix_into(out, tone(987.8, 0.18, wood(0.05)), at=0.12)
    return finish(reverb(low_pass(out, 3500.0), 0.3, room=0.7, length=0.08), -10.0)


def bonus_word(rng):
    """A word of the language that is not one of the board's: a quick strum of marimba notes rising."""
    out = []
    for i, pitch in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix_into(out, tone(pitch, 0.3, marimba(0.08)), at=0.045 * i, gain=0.8 + 0.05 * i)
    return finish(reverb(low_pass(out, 3800.0), 0.35, length=0.1), -8.0)


def letter_hint(rng):
    """A letter revealed: a quick rising sparkle of three bell notes."""
    out = []
    for i, pitch in enumerate((1568.0, 1975.5, 2349.3)):
        mix_into(out, tone(pitch, 0.26, bell(0.09)), at=0.055 * i, gain=1.0 - 0.15 * i)
    mix_into(out, band_pass(noise(rng, 0.2, 0.002, 0.06), 7000.0, 9000.0, 3.0), gain=0.1)
    return finish(reverb(out, 0.5, length=0.12), -6.0)


def xp_earned(rng):
    """XP counted up: a bright two-note coin."""
    coin = [(1.0, 1.0, 0.12), (3.0, 0.22, 0.06), (5.0, 0.08, 0.03)]
    out = []
    mix_into(out, tone(987.8, 0.09, coin))
    mix_into(out, tone(1318.5, 0.3, coin), at=0.075)
    return finish(reverb(out, 0.35, length=0.1), -6.0)


def level_complete(rng):
    """A level finished: a major chord strummed on plucked strings, ringing in the room."""
    out = []
    for i, pitch in enumerate((523.3, 659.3, 784.0, 1046.5)):
        mix_into(out, tone(pitch, 0.75, pluck(0.3)), at=0.045 * i)
    mix_into(out, tone(261.6, 0.8, [(1.0, 1.0, 0.35), (2.0, 0.2, 0.2)]), gain=0.35)
    return finish(reverb(out, 0.55, length=0.2), -3.0)


def back(rng):
    """Going back: a soft falling wooden blip."""
    out = tone(700.0, 0.12, wood(0.035), glide_to=420.0)
    return finish(reverb(out, 0.25, room=0.6, length=0.05), -9.0)


def puzzle_solved(rng):
    """The puzzle is solved: a rising arpeggio of bells over a warm low note."""
    out = []
    for i, pitch in enumerate((523.3, 659.3, 784.0, 1046.5, 1318.5)):
        mix_into(out, tone(pitch, 0.5, bell(0.18)), at=0.085 * i)
    mix_into(out, tone(261.6, 0.8, [(1.0, 1.0, 0.4), (2.0, 0.25, 0.25)]), gain=0.3)
    return finish(reverb(out, 0.55, length=0.2), -3.0)


# The file names the game loads, and how each is made.
EFFECTS = (
    ("button_touch.wav", button_touch),
    ("correct_spell.wav", correct_spell),
    ("slider_open.mp3", slider_open),
    ("slider_close.mp3", slider_close),
    ("tile_appear_each.mp3", tile_appear_each),
    ("toggle.wav", toggle),
    ("wrong_spell.wav", wrong_spell),
    ("letter_hint.wav", letter_hint),
    ("xp_earned.wav", xp_earned),
    ("level_complete.wav", level_complete),
    ("back.mp3", back),
    ("puzzle_solved.wav", puzzle_solved),
    ("other_spot.wav", other_spot),
    ("bonus_word.wav", bonus_word),
) + tuple(("letter_select_%d.mp3" % (step + 1), letter_tick(pitch)) for step, pitch in enumerate(LETTER_TICK_PITCHES))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "sound"))
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    for name, make in EFFECTS:
        # Each effect has its own generator, so changing one leaves the others' noise alone.
        signal = make(SeededRandom(SEED + sum(name.encode())))
        path = os.path.join(args.out, name)
        if name.endswith(".mp3"):
            write_mp3(path, signal)
        else:
            write_wav(path, signal)
    print("sounds written to %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
