# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Instrument voices shared by the jingles and the music."""

from functools import lru_cache

from lib.synth import (add, bandpass, decay, envelope, gain, highpass, lowpass, midi, noise,
                       saw, sine, triangle)


@lru_cache(maxsize=None)
def lead(note, seconds):
    """A round, slightly glockenspiel-like lead (triangle plus a sine an octave up)."""
    f = midi(note)
    body = add(triangle(f, seconds, 0.7, vibrato=0.003), sine(2 * f, seconds, 0.25))
    return tuple(envelope(decay(body, max(0.15, seconds * 0.6), attack=0.006), 0.004, 0.04))


@lru_cache(maxsize=None)
def pluck(note, seconds=0.16):
    """A short ukulele-like chord pluck."""
    f = midi(note)
    return tuple(decay(lowpass(saw(f, seconds, 0.5), 2200), 0.05, attack=0.003))


@lru_cache(maxsize=None)
def bass(note, seconds):
    f = midi(note)
    body = add(sine(f, seconds, 0.8), triangle(2 * f, seconds, 0.15))
    return tuple(envelope(decay(body, 0.25, attack=0.008), 0.006, 0.05))


@lru_cache(maxsize=None)
def brass(note, seconds):
    """A bright fanfare voice: a filtered saw with a little vibrato."""
    f = midi(note)
    tone = lowpass(saw(f, seconds, 0.6, vibrato=0.006, vibrato_rate=6), 2500)
    return tuple(envelope(tone, 0.02, min(0.25, seconds / 2)))


@lru_cache(maxsize=None)
def chime(note, seconds=0.6):
    f = midi(note)
    return tuple(decay(add(sine(f, seconds, 0.6), sine(4 * f, seconds, 0.1)), 0.18))


@lru_cache(maxsize=None)
def kick():
    return tuple(decay(sine(150, 0.2, freq_end=45), 0.06, attack=0.001))


@lru_cache(maxsize=None)
def hat(seed=7):
    return tuple(decay(highpass(noise(0.05, seed=seed), 7000), 0.012, attack=0.001))


@lru_cache(maxsize=None)
def clap():
    return tuple(gain(decay(bandpass(noise(0.15, seed=9), 1500, 1.2), 0.04, attack=0.001), 1.5))
