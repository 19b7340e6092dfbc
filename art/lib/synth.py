# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""A small pure-Python synthesiser for the sound effects and the music.

Signals are lists of floats in -1..1 at RATE samples per second. Everything is built from
oscillators, noise, envelopes and one-pole / biquad filters; write_wav turns a signal into
16-bit PCM mono. The loops are kept simple (list comprehensions, no per-sample packing) so
that all the sounds build in a few seconds.
"""

import math
import random
import sys
import wave
from array import array

RATE = 44100
TAU = 2 * math.pi


def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n_samples(seconds)


# ---- oscillators ------------------------------------------------------------------------

def _phases(freq, n, freq_end=None, vibrato=0.0, vibrato_rate=5.0):
    """Phase (in cycles) of an oscillator gliding exponentially from freq to freq_end."""
    out = [0.0] * n
    phase = 0.0
    if freq_end is None or freq_end == freq:
        if not vibrato:
            step = freq / RATE
            return [i * step for i in range(n)]
        ratio = 1.0
    else:
        ratio = (freq_end / freq) ** (1.0 / max(1, n - 1))
    f = freq
    vstep = TAU * vibrato_rate / RATE
    for i in range(n):
        out[i] = phase
        fi = f * (1 + vibrato * math.sin(vstep * i)) if vibrato else f
        phase += fi / RATE
        f *= ratio
    return out


def sine(freq, seconds, amp=1.0, freq_end=None, vibrato=0.0, vibrato_rate=5.0):
    ph = _phases(freq, n_samples(seconds), freq_end, vibrato, vibrato_rate)
    s = math.sin
    return [amp * s(TAU * p) for p in ph]


def square(freq, seconds, amp=1.0, freq_end=None, duty=0.5, vibrato=0.0):
    ph = _phases(freq, n_samples(seconds), freq_end, vibrato)
    return [amp if (p % 1.0) < duty else -amp for p in ph]


def saw(freq, seconds, amp=1.0, freq_end=None, vibrato=0.0, vibrato_rate=5.0):
    ph = _phases(freq, n_samples(seconds), freq_end, vibrato, vibrato_rate)
    return [amp * (2.0 * (p % 1.0) - 1.0) for p in ph]


def triangle(freq, seconds, amp=1.0, freq_end=None, vibrato=0.0):
    ph = _phases(freq, n_samples(seconds), freq_end, vibrato)
    return [amp * (4.0 * abs((p % 1.0) - 0.5) - 1.0) for p in ph]


def partials(freq, seconds, ratios, decays, amps):
    """Inharmonic partials with their own exponential decays (bells, metal)."""
    n = n_samples(seconds)
    out = [0.0] * n
    for ratio, decay, amp in zip(ratios, decays, amps):
        w = TAU * freq * ratio / RATE
        k = math.exp(-1.0 / (decay * RATE))
        g = amp
        s = math.sin
        part = [0.0] * n
        for i in range(n):
            part[i] = g * s(w * i)
            g *= k
            if g < 1e-4:
                break
        out = [a + b for a, b in zip(out, part)]
    return out


def noise(seconds, amp=1.0, seed=1):
    rnd = random.Random(seed)
    u = rnd.uniform
    return [u(-amp, amp) for _ in range(n_samples(seconds))]


# ---- envelopes ----------------------------------------------------------------------------

def envelope(sig, attack=0.005, release=0.05):
    """Linear attack, flat hold, linear release to the end of the signal."""
    n = len(sig)
    a, r = n_samples(attack), n_samples(release)
    r = min(r, n)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(r):
        out[n - r + i] *= 1.0 - i / r
    return out


def decay(sig, seconds, attack=0.002):
    """Exponential decay with time constant `seconds` after a short linear attack."""
    k = math.exp(-1.0 / (seconds * RATE))
    a = n_samples(attack)
    g = 1.0
    out = [0.0] * len(sig)
    for i, v in enumerate(sig):
        out[i] = v * g * (i / a if i < a else 1.0)
        g *= k
    return out


def shape(sig, points):
    """Piecewise-linear gain curve: points are (time in s, gain), the first at 0."""
    out = [0.0] * len(sig)
    pts = [(n_samples(t) if t > 0 else 0, g) for t, g in points]
    for (i0, g0), (i1, g1) in zip(pts, pts[1:] + [(len(sig), pts[-1][1])]):
        span = max(1, i1 - i0)
        for i in range(i0, min(i1, len(sig))):
            out[i] = sig[i] * (g0 + (g1 - g0) * (i - i0) / span)
    return out


def tremolo(sig, rate, depth):
    w = TAU * rate / RATE
    s = math.sin
    return [v * (1 - depth * 0.5 * (1 + s(w * i))) for i, v in enumerate(sig)]


# ---- filters ------------------------------------------------------------------------------

def lowpass(sig, cutoff):
    """One-pole low-pass."""
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(sig)
    for i, v in enumerate(sig):
        y += a * (v - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [v - l for v, l in zip(sig, low)]


def bandpass(sig, centre, q=2.0, centre_end=None):
    """Biquad band-pass (constant peak gain), optionally sweeping its centre exponentially."""
    n = len(sig)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    ratio = 1.0 if centre_end is None else (centre_end / centre) ** (1.0 / max(1, n - 1))
    f = centre
    block = 64
    for start in range(0, n, block):
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        for i in range(start, min(n, start + block)):
            x = sig[i]
            y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] = y
        f *= ratio ** block
    return out


# ---- combining ----------------------------------------------------------------------------

def gain(sig, g):
    return [v * g for v in sig]


def add(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def mix_into(target, sig, at_seconds=0.0, g=1.0, wrap=False):
    """Adds sig into target starting at a time; with wrap, the tail wraps to the start
    (seamless loops)."""
    start = n_samples(at_seconds) if at_seconds > 0 else 0
    n = len(target)
    for i, v in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += v * g
    return target


def concat(*signals):
    out = []
    for s in signals:
        out.extend(s)
    return out


def sequence(events, seconds):
    """events: (time in s, signal, gain); mixes them into a buffer of the given length."""
    out = silence(seconds)
    for t, sig, g in events:
        mix_into(out, sig, t, g)
    return out


def normalise(sig, peak=0.8):
    m = max((abs(v) for v in sig), default=0.0)
    return sig if m == 0 else [v * peak / m for v in sig]


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2 ** ((note - 69) / 12)


# ---- output -------------------------------------------------------------------------------

def write_wav(path, sig):
    """16-bit PCM mono at RATE; values outside -1..1 are clipped."""
    pcm = array("h", [int(32767 * (1.0 if v > 1 else -1.0 if v < -1 else v)) for v in sig])
    if pcm.itemsize != 2:
        raise RuntimeError("array('h') is not 16-bit on this platform")
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
