"""Sound effects, the click and the wind. Effects are short mono clips; each
function returns a signal at RATE that the builder levels and fades."""

import math
import random

import dsp

RATE = 22050
WIND_RATE = 44100
TAU = 2.0 * math.pi


def n_of(sec, rate=RATE):
    return dsp.seconds(sec, rate)


def expo(a, b, length):
    """Exponential glide from a to b over `length` seconds, held after."""
    return lambda t: a * (b / a) ** min(1.0, t / length)


def boom(rng, length, thump_from, thump_to, noise_cut, tau):
    n = n_of(length)
    thump = dsp.partials(n, expo(thump_from, thump_to, 0.25), RATE, [(1, 1.0, None), (2, 0.25, 0.1)])
    thump = dsp.multiply(thump, dsp.decay(n, RATE, tau * 0.6, attack=0.003))
    rumble = dsp.svf(dsp.noise(n, rng), RATE, lambda t: noise_cut * math.exp(-t / (tau * 1.5)) + 120.0)
    rumble = dsp.multiply(rumble, dsp.decay(n, RATE, tau, attack=0.004))
    return dsp.add(dsp.scale(thump, 0.9), dsp.scale(rumble, 1.6))


def lazer(rng):
    n = n_of(0.22)
    tone = dsp.partials(n, expo(1800.0, 280.0, 0.18), RATE, [(1, 1.0, None), (2, 0.3, 0.05), (3, 0.12, 0.03)])
    return dsp.multiply(tone, dsp.decay(n, RATE, 0.07, attack=0.003))


def ricochet(rng):
    n = n_of(0.45)
    ping = dsp.partials(n, lambda t: 2600.0 - 900.0 * min(1.0, t / 0.35), RATE, [(1, 1.0, None), (2.4, 0.2, 0.05)],
                        vibrato=(28.0, 0.03, 0.0))
    ping = dsp.multiply(ping, dsp.decay(n, RATE, 0.12, attack=0.002))
    tick = dsp.svf(dsp.noise(n_of(0.015), rng), RATE, 4000.0, mode="high")
    return dsp.add(ping, dsp.scale(tick, 0.5))


def mine_impact(rng):
    n = n_of(0.5)
    # Inharmonic partials make a struck steel shell.
    clank = dsp.partials(n, 410.0, RATE, [(1, 1.0, 0.18), (2.76, 0.6, 0.1), (4.4, 0.35, 0.07), (6.2, 0.2, 0.05)])
    clank = dsp.multiply(clank, dsp.decay(n, RATE, 1.0, attack=0.001))
    knock = dsp.svf(dsp.noise(n_of(0.03), rng), RATE, 1500.0, mode="band")
    return dsp.add(clank, dsp.scale(knock, 0.8))


def poison_explosion(rng):
    body = boom(rng, 1.0, 110.0, 40.0, 900.0, 0.22)
    # Wet bubbles rising out of the burst.
    for _ in range(14):
        start = rng.uniform(0.05, 0.6)
        f0 = rng.uniform(300.0, 700.0)
        m = n_of(0.07)
        bubble = dsp.partials(m, expo(f0, f0 * 2.2, 0.07), RATE, [(1, 1.0, None)])
        bubble = dsp.multiply(bubble, dsp.envelope(m, RATE, 0.005, 0.02, 0.045))
        dsp.mix_into(body, bubble, n_of(start), 0.25 * (1.0 - start))
    return body


def spike_explosion(rng):
    body = boom(rng, 0.9, 140.0, 45.0, 2500.0, 0.16)
    crack = dsp.svf(dsp.noise(n_of(0.08), rng), RATE, 2500.0, q=0.9, mode="band")
    crack = dsp.multiply(crack, dsp.decay(len(crack), RATE, 0.02, attack=0.001))
    dsp.mix_into(body, crack, 0, 1.2)
    return body


def airship_explosion(rng):
    return boom(rng, 1.6, 90.0, 32.0, 1400.0, 0.4)


def sparkle_amped(rng):
    n = n_of(1.3)
    out = dsp.scale(boom(rng, 0.5, 160.0, 60.0, 1800.0, 0.08), 0.6) + dsp.zeros(n - n_of(0.5))
    # Crackling glitter: short bright pings scattered over the fall.
    for _ in range(40):
        start = rng.uniform(0.08, 1.0)
        f = rng.choice([2093.0, 2637.0, 3136.0, 3520.0, 4186.0]) * rng.uniform(0.99, 1.01)
        m = n_of(0.12)
        ping = dsp.partials(m, f, RATE, [(1, 1.0, None)])
        ping = dsp.multiply(ping, dsp.decay(m, RATE, 0.03, attack=0.001))
        dsp.mix_into(out, ping, n_of(start), 0.22 * (1.2 - start))
    return out


def whoosh(rng, length, low, high, q=1.2):
    n = n_of(length)
    centre = lambda t: low + (high - low) * math.sin(math.pi * min(1.0, t / length))
    air = dsp.svf(dsp.noise(n, rng), RATE, centre, q=q, mode="band")
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return dsp.multiply(air, env)


def flap(rng):
    first = whoosh(rng, 0.16, 300.0, 900.0)
    second = whoosh(rng, 0.18, 250.0, 800.0)
    out = dsp.zeros(n_of(0.42))
    dsp.mix_into(out, first, 0)
    dsp.mix_into(out, second, n_of(0.2), 0.8)
    return out


def crow_attack(rng):
    n = n_of(0.38)
    pitch = lambda t: 640.0 - 180.0 * min(1.0, t / 0.3)
    caw = dsp.partials(n, pitch, RATE, [(k, 1.0 / k, None) for k in range(1, 9)], vibrato=(32.0, 0.02, 0.0))
    # A nasal formant so it reads as a crow, softened with a low pass.
    caw = dsp.add(dsp.svf(caw, RATE, 1500.0, q=3.0, mode="band"), dsp.scale(dsp.svf(caw, RATE, 900.0), 0.6))
    caw = dsp.multiply(caw, dsp.envelope(n, RATE, 0.02, 0.16, 0.18))
    peck = dsp.svf(dsp.noise(n_of(0.02), rng), RATE, 1800.0, mode="band")
    dsp.mix_into(caw, peck, 0, 1.5)
    return caw


def corkscrew_flap(rng):
    n = n_of(0.5)
    swirl = dsp.svf(dsp.noise(n, rng), RATE, lambda t: 500.0 + 1400.0 * (t / 0.5) + 300.0 * math.sin(TAU * 9.0 * t),
                    q=2.5, mode="band")
    return dsp.multiply(swirl, dsp.envelope(n, RATE, 0.08, 0.12, 0.3))


def fire_rocket(rng):
    n = n_of(0.9)
    hiss = dsp.svf(dsp.noise(n, rng), RATE, lambda t: 400.0 + 3000.0 * min(1.0, t / 0.5), q=0.9, mode="band")
    hiss = dsp.multiply(hiss, dsp.envelope(n, RATE, 0.05, 0.25, 0.6))
    ignite = boom(rng, 0.4, 120.0, 50.0, 800.0, 0.08)
    return dsp.add(dsp.scale(hiss, 1.3), dsp.scale(ignite, 0.7))


def pistol(rng):
    n = n_of(0.22)
    snap = dsp.svf(dsp.noise(n, rng), RATE, lambda t: 3500.0 * math.exp(-t / 0.03) + 300.0)
    snap = dsp.multiply(snap, dsp.decay(n, RATE, 0.035, attack=0.0005))
    body = dsp.partials(n, expo(220.0, 90.0, 0.08), RATE, [(1, 1.0, None)])
    body = dsp.multiply(body, dsp.decay(n, RATE, 0.04))
    return dsp.add(dsp.scale(snap, 1.6), dsp.scale(body, 0.6))


def rotor(rng):
    # Whole blade passes (12 a second) so the sound can repeat with the animation.
    n = n_of(0.5)
    air = dsp.svf(dsp.noise(n, rng), RATE, 700.0, q=0.7, mode="band")
    hum = dsp.partials(n, 72.0, RATE, [(1, 1.0, None), (2, 0.4, None)])
    chop = [0.25 + 0.75 * max(0.0, math.sin(math.pi * 12.0 * i / RATE)) ** 6 for i in range(n)]
    out = dsp.multiply(dsp.add(dsp.scale(air, 1.4), dsp.scale(hum, 0.3)), chop)
    return dsp.multiply(out, dsp.envelope(n, RATE, 0.03, 0.3, 0.17, curve=1.5))


def time_warp(rng):
    n = n_of(1.4)
    f = lambda t: 220.0 * 2 ** (2.5 * (t / 1.4))
    wobble = (lambda t: 1.0 + 0.06 * math.sin(TAU * (3.0 + 9.0 * t) * t))
    a = dsp.partials(n, f, RATE, [(1, 1.0, None), (2, 0.3, None), (3, 0.12, None)], glide=wobble)
    b = dsp.partials(n, lambda t: f(t) * 1.5, RATE, [(1, 0.6, None)], glide=wobble, phase=0.7)
    return dsp.multiply(dsp.add(a, b), dsp.envelope(n, RATE, 0.25, 0.75, 0.4, curve=1.5))


def bell(freq, length, rng=None):
    n = n_of(length)
    tone = dsp.partials(n, freq, RATE, [(1, 1.0, 0.6), (2.0, 0.4, 0.4), (2.76, 0.3, 0.25), (5.4, 0.12, 0.12)])
    return dsp.multiply(tone, dsp.decay(n, RATE, 10.0, attack=0.002))


def second_life(rng):
    out = dsp.zeros(n_of(1.3))
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        dsp.mix_into(out, bell(dsp.midi(dsp.note(name)), 0.9), n_of(0.11 * i), 0.5)
    return out


def health_siphon(rng):
    n = n_of(1.0)
    suck = dsp.svf(dsp.noise(n, rng), RATE, lambda t: 2500.0 * math.exp(-t / 0.35) + 200.0, q=2.0, mode="band")
    warble = dsp.partials(n, lambda t: 330.0 - 150.0 * t, RATE, [(1, 1.0, None), (2, 0.2, None)],
                          glide=lambda t: 1.0 + 0.05 * math.sin(TAU * 7.0 * t))
    out = dsp.add(dsp.scale(suck, 1.2), dsp.scale(warble, 0.35))
    return dsp.multiply(out, dsp.envelope(n, RATE, 0.08, 0.5, 0.42))


def manipulate(rng):
    n = n_of(1.0)
    a = dsp.partials(n, lambda t: 392.0 - 40.0 * t, RATE, [(1, 1.0, None), (3, 0.15, None)])
    b = dsp.partials(n, lambda t: 396.0 * 1.26 - 30.0 * t, RATE, [(1, 0.8, None)], phase=1.0)
    trem = [0.6 + 0.4 * math.sin(TAU * 6.0 * i / RATE) for i in range(n)]
    return dsp.multiply(dsp.multiply(dsp.add(a, b), trem), dsp.envelope(n, RATE, 0.1, 0.5, 0.4))


def teleports(rng):
    n = n_of(0.9)
    rise = dsp.partials(n, expo(300.0, 1400.0, 0.8), RATE, [(1, 1.0, None), (1.5, 0.5, None), (2, 0.3, None)],
                        glide=lambda t: 1.0 + 0.03 * math.sin(TAU * 18.0 * t))
    shimmer = dsp.svf(dsp.noise(n, rng), RATE, expo(1200.0, 6000.0, 0.8), q=4.0, mode="band")
    out = dsp.add(dsp.scale(rise, 0.6), dsp.scale(shimmer, 0.8))
    return dsp.multiply(out, dsp.envelope(n, RATE, 0.2, 0.4, 0.3))


def ported(rng):
    n = n_of(0.6)
    drop = dsp.partials(n, expo(1500.0, 250.0, 0.25), RATE, [(1, 1.0, None), (2, 0.25, None)])
    drop = dsp.multiply(drop, dsp.envelope(n, RATE, 0.005, 0.12, 0.2))
    out = dsp.add(drop, dsp.zeros(n))
    dsp.mix_into(out, bell(dsp.midi(dsp.note("G5")), 0.35), n_of(0.22), 0.5)
    return out


def click(rng):
    n = n_of(0.05)
    tick = dsp.partials(n, 1700.0, RATE, [(1, 1.0, None), (2.3, 0.3, None)])
    tick = dsp.multiply(tick, dsp.decay(n, RATE, 0.008, attack=0.0005))
    tap = dsp.svf(dsp.noise(n_of(0.004), rng), RATE, 3000.0, mode="band")
    dsp.mix_into(tick, tap, 0, 0.4)
    return tick


EFFECTS = {
    "Lazer": lazer,
    "Ricochet": ricochet,
    "MineImpact": mine_impact,
    "PoisonExplosion": poison_explosion,
    "SpikeExplosion": spike_explosion,
    "AirshipExplosion": airship_explosion,
    "Sparkle_Amped": sparkle_amped,
    "Flap": flap,
    "CrowAttack": crow_attack,
    "CorkscrewFlap": corkscrew_flap,
    "FireRocket": fire_rocket,
    "Pistol": pistol,
    "Rotor": rotor,
    "TimeWarp": time_warp,
    "SecondLife": second_life,
    "HealthSiphon": health_siphon,
    "Manipulate": manipulate,
    "Teleports": teleports,
    "Ported": ported,
    "Click": click,
}


def wind(length=8.0, crossfade=1.0):
    """"Wind_0": a loop of soft gusts. Every slow modulation repeats with the loop,
    and the noise past the end is cross-faded over the start, so the seam is inaudible."""
    n = dsp.seconds(length, WIND_RATE)
    f = dsp.seconds(crossfade, WIND_RATE)
    channels = []
    for side, seed in ((0, 5), (1, 6)):
        rng = random.Random(seed)
        phase = 0.9 * side

        def gust(t, phase=phase):
            u = (t % length) / length
            return (0.55 + 0.25 * math.sin(TAU * u + phase) + 0.15 * math.sin(TAU * 3 * u + 1.7 + phase)
                    + 0.05 * math.sin(TAU * 7 * u + 0.4))

        raw = dsp.noise(n + f, rng)
        body = dsp.svf(raw, WIND_RATE, lambda t: 250.0 + 500.0 * gust(t), q=0.6)
        whistle = dsp.svf(raw, WIND_RATE, lambda t: 500.0 + 450.0 * gust(t), q=6.0, mode="band")
        x = [(b + 0.35 * w) * gust(i / WIND_RATE) for i, (b, w) in enumerate(zip(body, whistle))]
        out = x[:n]
        for i in range(f):
            angle = 0.5 * math.pi * i / f
            out[i] = x[i] * math.sin(angle) + x[n + i] * math.cos(angle)
        channels.append(out)
    return channels
