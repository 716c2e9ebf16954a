"""Small signal helpers for the sound generator: oscillators, envelopes, filters,
levels and WAV output. Standard library only, so the generator runs on a bare
Debian machine; signals are plain lists of floats in -1..1."""

import math
import struct
import wave

TAU = 2.0 * math.pi


def midi(note):
    """Frequency of a MIDI note number."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """MIDI number of a note name such as "C4", "G#5" or "Bb3"."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def zeros(n):
    return [0.0] * n


def seconds(n_seconds, rate):
    return int(round(n_seconds * rate))


def mix_into(dst, src, offset=0, gain=1.0, wrap=False):
    """Adds src into dst at offset. With wrap, samples past the end land at the
    start again, which is how loops stay seamless when a note rings over the seam."""
    n = len(dst)
    for i, v in enumerate(src):
        j = offset + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain


def partials(n, freq, rate, harmonics, phase=0.0, vibrato=None, glide=None):
    """Sum of harmonics (ratio, amplitude, decay seconds or None). `freq` may be a
    function of time for sweeps; vibrato is (rate Hz, depth as a ratio, onset s)."""
    out = zeros(n)
    dt = 1.0 / rate
    ph = [phase] * len(harmonics)
    for i in range(n):
        t = i * dt
        f = freq(t) if callable(freq) else freq
        if glide:
            f *= glide(t)
        if vibrato:
            vr, depth, onset = vibrato
            ramp = min(1.0, max(0.0, (t - onset) / 0.2))
            f *= 1.0 + depth * ramp * math.sin(TAU * vr * t)
        s = 0.0
        for k, (ratio, amp, decay) in enumerate(harmonics):
            fk = f * ratio
            if fk < rate * 0.45:
                a = amp if decay is None else amp * math.exp(-t / decay)
                s += a * math.sin(ph[k])
            ph[k] += TAU * fk * dt
        out[i] = s
    return out


def envelope(n, rate, attack, hold, release, curve=3.0):
    """Attack to 1, hold, then an exponential-looking release to 0 by the end."""
    out = zeros(n)
    a = max(1, int(attack * rate))
    h = int(hold * rate)
    r = max(1, int(release * rate))
    for i in range(n):
        if i < a:
            out[i] = math.sin(0.5 * math.pi * i / a) ** 2
        elif i < a + h:
            out[i] = 1.0
        else:
            x = min(1.0, (i - a - h) / r)
            out[i] = (1.0 - x) ** curve
    return out


def decay(n, rate, tau, attack=0.002):
    out = zeros(n)
    a = max(1, int(attack * rate))
    for i in range(n):
        e = math.exp(-(i / rate) / tau)
        out[i] = e * (i / a if i < a else 1.0)
    return out


def multiply(x, env):
    return [a * b for a, b in zip(x, env)]


def add(*signals):
    n = max(len(s) for s in signals)
    out = zeros(n)
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def scale(x, g):
    return [v * g for v in x]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def svf(x, rate, cutoff, q=0.707, mode="low"):
    """State-variable filter (trapezoidal form, stable at any cutoff); cutoff may
    be a function of time for sweeps."""
    out = zeros(len(x))
    ic1 = ic2 = 0.0
    k = 1.0 / q
    fixed = not callable(cutoff)
    if fixed:
        g = math.tan(math.pi * min(cutoff, rate * 0.45) / rate)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
    for i, v0 in enumerate(x):
        if not fixed:
            fc = min(max(cutoff(i / rate), 10.0), rate * 0.45)
            g = math.tan(math.pi * fc / rate)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1 * k  # unity gain at the centre
        else:
            out[i] = v0 - k * v1 - v2
    return out


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) for v in x]


def fade_edges(x, rate, fade_in=0.002, fade_out=0.01):
    """Short fades so that a clip starts and ends at zero (no click)."""
    n = len(x)
    fi = min(n, max(1, int(fade_in * rate)))
    fo = min(n, max(1, int(fade_out * rate)))
    out = list(x)
    for i in range(fi):
        out[i] *= i / fi
    for i in range(fo):
        out[n - 1 - i] *= i / fo
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def loudest_rms(x, rate, window=0.1):
    """RMS of the loudest window: how loud a short effect sounds at its peak,
    independent of how long its tail is."""
    w = max(1, int(window * rate))
    if len(x) <= w:
        return math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    acc = sum(v * v for v in x[:w])
    best = acc
    for i in range(w, len(x)):
        acc += x[i] * x[i] - x[i - w] * x[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / w)


def db(v):
    return 10.0 ** (v / 20.0)


def level_gain(channels, rate, target_db, peak_db=-1.0):
    """Gain that brings the loudest window to target_db RMS, never letting the
    peak pass peak_db."""
    rms = max(loudest_rms(c, rate) for c in channels)
    pk = max(peak(c) for c in channels)
    if rms <= 0 or pk <= 0:
        return 1.0
    return min(db(target_db) / rms, db(peak_db) / pk)


def normalise(channels, rate, target_db, peak_db=-1.0):
    g = level_gain(channels, rate, target_db, peak_db)
    return [scale(c, g) for c in channels]


def write_wav(path, channels, rate):
    """16-bit PCM; channels is a list of equal-length signals."""
    n = len(channels[0])
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for i in range(n):
        for c in channels:
            v = max(-1.0, min(1.0, c[i]))
            frames += pack(int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Reads a 16-bit PCM WAV as (channels, rate)."""
    with wave.open(path, "rb") as w:
        nch = w.getnchannels()
        rate = w.getframerate()
        if w.getsampwidth() != 2:
            raise ValueError(path + ": expected 16-bit samples")
        raw = w.readframes(w.getnframes())
    count = len(raw) // 2
    values = struct.unpack("<%dh" % count, raw)
    return [[v / 32768.0 for v in values[c::nch]] for c in range(nch)], rate
