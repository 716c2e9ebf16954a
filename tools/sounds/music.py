"""The two music loops. Each loop is a whole number of bars rendered into a
circular buffer: a note or drum that rings past the end wraps to the start, so
the loop point is part of the music rather than a cut."""

import math
import random

import dsp

RATE = 44100


class Loop:
    def __init__(self, bpm, bars, beats_per_bar=4):
        # A tempo whose beat is a whole number of samples keeps every bar exact.
        self.beat = int(round(RATE * 60.0 / bpm))
        self.bar = self.beat * beats_per_bar
        self.length = self.bar * bars
        self.left = dsp.zeros(self.length)
        self.right = dsp.zeros(self.length)

    def at(self, bar, beat):
        return int(round(bar * self.bar + beat * self.beat))

    def put(self, signal, start, gain, pan=0.0):
        """Pan is -1 (left) .. 1 (right), equal power."""
        angle = (pan + 1.0) * math.pi / 4.0
        dsp.mix_into(self.left, signal, start, gain * math.cos(angle), wrap=True)
        dsp.mix_into(self.right, signal, start, gain * math.sin(angle), wrap=True)

    def put_stereo(self, left, right, start, gain):
        dsp.mix_into(self.left, left, start, gain, wrap=True)
        dsp.mix_into(self.right, right, start, gain, wrap=True)


# Instruments: a soft, rounded palette (few harmonics, gentle attacks) so the
# loops sit under the effects without tiring the ear.


def pad(freq, dur):
    n = dsp.seconds(dur + 0.6, RATE)
    harmonics = [(1, 1.0, None), (2, 0.28, None), (3, 0.10, None), (4, 0.04, None)]
    env = dsp.envelope(n, RATE, 0.35, max(0.0, dur - 0.35), 0.6, curve=2.0)
    # Two copies a few cents apart, one per side, make the pad wide and alive.
    left = dsp.partials(n, freq * 2 ** (-5 / 1200), RATE, harmonics)
    right = dsp.partials(n, freq * 2 ** (5 / 1200), RATE, harmonics, phase=1.3)
    return dsp.multiply(left, env), dsp.multiply(right, env)


def pluck(freq, dur):
    n = dsp.seconds(min(dur, 0.9) + 0.5, RATE)
    harmonics = [(1, 1.0, 0.45), (2, 0.5, 0.25), (3, 0.22, 0.15), (4, 0.12, 0.1), (5, 0.05, 0.07)]
    tone = dsp.partials(n, freq, RATE, harmonics)
    return dsp.multiply(tone, dsp.envelope(n, RATE, 0.004, dur, 0.45, curve=2.0))


def bass(freq, dur):
    n = dsp.seconds(dur + 0.08, RATE)
    harmonics = [(1, 1.0, None), (2, 0.38, 0.3), (3, 0.14, 0.2)]
    tone = dsp.partials(n, freq, RATE, harmonics)
    return dsp.multiply(tone, dsp.envelope(n, RATE, 0.008, max(0.0, dur - 0.03), 0.1, curve=1.5))


def lead(freq, dur):
    n = dsp.seconds(dur + 0.18, RATE)
    harmonics = [(1, 1.0, None), (2, 0.35, None), (3, 0.22, None), (4, 0.08, None), (5, 0.05, None)]
    tone = dsp.partials(n, freq, RATE, harmonics, vibrato=(5.2, 0.004, 0.18))
    return dsp.multiply(tone, dsp.envelope(n, RATE, 0.02, max(0.0, dur - 0.04), 0.18, curve=2.0))


def kick(rng):
    n = dsp.seconds(0.35, RATE)
    body = dsp.partials(n, lambda t: 45.0 + 75.0 * math.exp(-t / 0.035), RATE, [(1, 1.0, None)])
    click = dsp.svf(dsp.noise(dsp.seconds(0.01, RATE), rng), RATE, 3000.0)
    return dsp.add(dsp.multiply(body, dsp.decay(n, RATE, 0.12)), dsp.scale(click, 0.15))


def snare(rng):
    n = dsp.seconds(0.25, RATE)
    hiss = dsp.svf(dsp.noise(n, rng), RATE, 2200.0, q=0.8, mode="band")
    tone = dsp.partials(n, 190.0, RATE, [(1, 1.0, 0.05), (1.6, 0.4, 0.03)])
    return dsp.add(dsp.multiply(hiss, dsp.decay(n, RATE, 0.07)), dsp.scale(tone, 0.5))


def hat(rng, open_hat=False):
    n = dsp.seconds(0.25 if open_hat else 0.06, RATE)
    hiss = dsp.svf(dsp.noise(n, rng), RATE, 7000.0, mode="high")
    return dsp.multiply(hiss, dsp.decay(n, RATE, 0.09 if open_hat else 0.018))


def crash(rng):
    n = dsp.seconds(1.6, RATE)
    hiss = dsp.svf(dsp.noise(n, rng), RATE, 5000.0, mode="high")
    return dsp.multiply(hiss, dsp.decay(n, RATE, 0.5, attack=0.003))


def play_melody(loop, bars, gain, pan=0.0):
    for bar, notes in enumerate(bars):
        for beat, length, name in notes:
            loop.put(lead(dsp.midi(dsp.note(name)), length * loop.beat / RATE), loop.at(bar, beat), gain, pan)


def play_pads(loop, chords, gain):
    for bar, chord in enumerate(chords):
        for name in chord:
            left, right = pad(dsp.midi(dsp.note(name)), loop.bar / RATE)
            loop.put_stereo(left, right, loop.at(bar, 0), gain)


def theme():
    """"ThemeSoundTrack": a bright, easy home-page loop in C major, 120 BPM, 8 bars."""
    rng = random.Random(11)
    loop = Loop(bpm=120, bars=8)
    chords = [("C4", "E4", "G4"), ("B3", "D4", "G4"), ("C4", "E4", "A4"), ("C4", "F4", "A4"),
              ("C4", "E4", "G4"), ("B3", "D4", "G4"), ("C4", "F4", "A4"), ("B3", "D4", "F4")]
    roots = ["C2", "G1", "A1", "F1", "C2", "G1", "F1", "G1"]
    play_pads(loop, chords, 0.10)

    for bar, root in enumerate(roots):
        r = dsp.note(root) + 12
        for beat, step in ((0, 0), (1.5, 0), (2, 7), (3, 12), (3.5, 7)):
            length = 0.45 if beat % 1 else 0.9
            loop.put(bass(dsp.midi(r + step), length * loop.beat / RATE), loop.at(bar, beat), 0.30)

    # Eighth-note arpeggio over the chord, an octave up, swinging between the sides.
    pattern = [0, 1, 2, 1, 0, 2, 1, 2]
    for bar, chord in enumerate(chords):
        tones = [dsp.note(n) + 12 for n in chord]
        for step, idx in enumerate(pattern):
            pan = -0.45 if step % 2 == 0 else 0.45
            loop.put(pluck(dsp.midi(tones[idx]), 0.22), loop.at(bar, step * 0.5), 0.11, pan)

    melody = [
        [(0, 1, "E5"), (1, 0.5, "D5"), (1.5, 0.5, "C5"), (2, 1, "G5"), (3, 1, "E5")],
        [(0, 1.5, "D5"), (1.5, 0.5, "B4"), (2, 2, "G4")],
        [(0, 1, "C5"), (1, 0.5, "D5"), (1.5, 0.5, "E5"), (2, 1, "A5"), (3, 1, "G5")],
        [(0, 1, "F5"), (1, 1, "E5"), (2, 2, "C5")],
        [(0, 1, "E5"), (1, 0.5, "F5"), (1.5, 0.5, "G5"), (2, 1, "C6"), (3, 1, "G5")],
        [(0, 1, "B5"), (1, 1, "A5"), (2, 1.5, "G5"), (3.5, 0.5, "D5")],
        [(0, 1, "A5"), (1, 0.5, "G5"), (1.5, 0.5, "F5"), (2, 1, "E5"), (3, 1, "D5")],
        [(0, 2, "D5"), (2, 1, "B4"), (3, 1, "D5")],
    ]
    play_melody(loop, melody, 0.16, pan=0.1)

    for bar in range(8):
        for beat in (0, 2):
            loop.put(kick(rng), loop.at(bar, beat), 0.42)
        for beat in (1, 3):
            loop.put(snare(rng), loop.at(bar, beat), 0.14, 0.1)
        for eighth in range(8):
            loop.put(hat(rng), loop.at(bar, eighth * 0.5), 0.05 if eighth % 2 else 0.08, -0.3)
    return loop


def boss():
    """"LastStanding": a driving boss-fight loop in A minor, 140 BPM, 8 bars."""
    rng = random.Random(23)
    loop = Loop(bpm=140, bars=8)
    chords = [("A3", "C4", "E4"), ("A3", "C4", "E4"), ("A3", "C4", "F4"), ("B3", "D4", "G4"),
              ("A3", "C4", "E4"), ("A3", "C4", "E4"), ("A3", "C4", "F4"), ("G#3", "B3", "E4")]
    roots = ["A1", "A1", "F1", "G1", "A1", "A1", "F1", "E1"]
    play_pads(loop, chords, 0.08)

    # Galloping eighths with an octave jump on the off-beats.
    for bar, root in enumerate(roots):
        r = dsp.note(root) + 12
        for eighth in range(8):
            step = 12 if eighth in (3, 7) else 0
            loop.put(bass(dsp.midi(r + step), 0.4 * loop.beat / RATE), loop.at(bar, eighth * 0.5), 0.28)

    # Sixteenth-note ostinato, the pulse of the fight.
    pattern = [0, 1, 2, 1, 0, 1, 2, 3]
    for bar, chord in enumerate(chords):
        tones = [dsp.note(n) + 12 for n in chord] + [dsp.note(chord[0]) + 24]
        for step in range(16):
            pan = -0.5 if step % 2 == 0 else 0.5
            loop.put(pluck(dsp.midi(tones[pattern[step % 8]]), 0.12), loop.at(bar, step * 0.25), 0.08, pan)

    melody = [
        [(0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 1, "C5"), (3, 1, "E5")],
        [(0, 1, "A5"), (1, 1, "G5"), (2, 2, "E5")],
        [(0, 1.5, "F5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "C5")],
        [(0, 1, "D5"), (1, 1, "E5"), (2, 2, "G5")],
        [(0, 1.5, "A5"), (1.5, 0.5, "B5"), (2, 1, "C6"), (3, 1, "A5")],
        [(0, 1, "G5"), (1, 1, "E5"), (2, 2, "A5")],
        [(0, 1, "F5"), (1, 1, "A5"), (2, 1, "G5"), (3, 1, "F5")],
        [(0, 2, "E5"), (2, 1, "G#5"), (3, 1, "B5")],
    ]
    play_melody(loop, melody, 0.15)

    for bar in range(8):
        for beat in (0, 1.5, 2, 3.5) if bar % 2 else (0, 2, 2.5):
            loop.put(kick(rng), loop.at(bar, beat), 0.45)
        for beat in (1, 3):
            loop.put(snare(rng), loop.at(bar, beat), 0.2, 0.1)
        for eighth in range(8):
            loop.put(hat(rng, open_hat=eighth == 7), loop.at(bar, eighth * 0.5), 0.06, -0.3)
    loop.put(crash(rng), 0, 0.08, 0.4)
    return loop
