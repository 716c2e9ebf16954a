"""Writes every sound clip the game asks for into the sounds folder.

Effects and speech are short mono WAV files; the music and wind loops are
Ogg Vorbis (stereo, whole bars) to keep the folder small. Levels are set by the
loudest 100 ms of each clip, per kind, so nothing jumps out of the mix.
Randomness is seeded, so a rerun writes the same sounds."""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zlib

import dsp
import effects
import music

# Loudness of the loudest 100 ms, in dB below full scale, by kind of clip.
LEVEL_EFFECT = -14.0
LEVEL_VOICE = -13.0
LEVEL_CLICK = -18.0
LEVEL_MUSIC = -17.0
LEVEL_WIND = -21.0

ANNOUNCEMENTS = {
    "Ready": "Ready",
    "Set": "Set",
    "Go": "Go!",
    "TargetEngaged": "Target engaged",
    "TargetDestroyed": "Target destroyed",
    "Highscore": "New high score!",
    "Congratulations": "Congratulations!",
    "GameOver": "Game over",
}

# A steady announcer: a lower male voice, a little slower than the default.
VOICE = ["-v", "en-us+m3", "-s", "150", "-p", "38", "-a", "120"]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    # -R keeps sox's dither and stream serial numbers the same on every run.
    run(["sox", "-R", *map(str, args)])


def clear(out, name):
    for ext in (".wav", ".ogg"):
        path = os.path.join(out, name + ext)
        if os.path.exists(path):
            os.remove(path)


def write_effect(out, name, fn):
    rng = random.Random(zlib.crc32(name.encode()))
    signal = dsp.fade_edges(fn(rng), effects.RATE, 0.001, 0.02)
    level = LEVEL_CLICK if name == "Click" else LEVEL_EFFECT
    (signal,) = dsp.normalise([signal], effects.RATE, level)
    clear(out, name)
    dsp.write_wav(os.path.join(out, name + ".wav"), [signal], effects.RATE)


def write_announcement(out, tmp, name, text):
    spoken = os.path.join(tmp, name + "-voice.wav")
    treated = os.path.join(tmp, name + "-treated.wav")
    run(["espeak-ng", *VOICE, "-w", spoken, text])
    # Trim espeak's silences, cut rumble, and add a short room so it sounds like a PA.
    sox(spoken, treated, "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse",
        "highpass", 100, "pad", 0, 0.3, "reverb", 22, 60, 35, 100, 0, -4, "channels", 1, "rate", effects.RATE)
    (signal,), rate = dsp.read_wav(treated)
    signal = dsp.fade_edges(signal, rate, 0.003, 0.05)
    (signal,) = dsp.normalise([signal], rate, LEVEL_VOICE)
    clear(out, name)
    dsp.write_wav(os.path.join(out, name + ".wav"), [signal], rate)


def write_loop(out, tmp, name, channels, rate, level, reverb=None):
    """Encodes a seamless loop. Reverb is applied to three copies in a row and the
    middle one kept, so the tail of the end rings into the start as it will in play."""
    n = len(channels[0])
    dry = os.path.join(tmp, name + "-dry.wav")
    wet = os.path.join(tmp, name + "-wet.wav")
    levelled = os.path.join(tmp, name + "-levelled.wav")
    if reverb:
        dsp.write_wav(dry, [c * 3 for c in channels], rate)
        sox(dry, wet, "reverb", *reverb, "trim", "%ds" % n, "%ds" % n)
        channels, rate = dsp.read_wav(wet)
    channels = dsp.normalise(channels, rate, level)
    dsp.write_wav(levelled, channels, rate)
    clear(out, name)
    target = os.path.join(out, name + ".ogg")
    sox(levelled, "-C", 4, target)
    check_loop(tmp, target, n, name)


def check_loop(tmp, path, n, name):
    decoded = os.path.join(tmp, name + "-decoded.wav")
    sox(path, decoded)
    channels, _ = dsp.read_wav(decoded)
    if len(channels[0]) != n:
        sys.exit("%s: the loop decodes to %d samples, expected %d" % (name, len(channels[0]), n))
    # The step over the seam should look like any other step of the signal.
    for c in channels:
        steps = sorted(abs(c[i] - c[i - 1]) for i in range(1, len(c)))
        typical = steps[int(len(steps) * 0.999)]
        seam = abs(c[0] - c[-1])
        if seam > typical + 1e-3:
            sys.exit("%s: loop seam jumps by %.4f (99.9th percentile step %.4f)" % (name, seam, typical))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the sounds folder")
    parser.add_argument("names", nargs="*", help="only these clips (default: all)")
    args = parser.parse_args()
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit("make-sounds needs %s (scripts/install-deps installs it)" % tool)
    os.makedirs(args.out, exist_ok=True)
    wanted = set(args.names)

    def want(name):
        return not wanted or name in wanted

    with tempfile.TemporaryDirectory() as tmp:
        for name, fn in effects.EFFECTS.items():
            if want(name):
                write_effect(args.out, name, fn)
                print("effect", name)
        for name, text in ANNOUNCEMENTS.items():
            if want(name):
                write_announcement(args.out, tmp, name, text)
                print("voice ", name)
        loops = [("ThemeSoundTrack", music.theme), ("LastStanding", music.boss)]
        for name, make in loops:
            if want(name):
                loop = make()
                write_loop(args.out, tmp, name, [loop.left, loop.right], music.RATE, LEVEL_MUSIC,
                           reverb=(35, 50, 70, 80, 0, -3))
                print("music ", name, "%.2f s" % (loop.length / music.RATE))
        if want("Wind_0"):
            write_loop(args.out, tmp, "Wind_0", effects.wind(), effects.WIND_RATE, LEVEL_WIND)
            print("wind   Wind_0")


if __name__ == "__main__":
    main()
