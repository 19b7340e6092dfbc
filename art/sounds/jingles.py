# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Short reward jingles: "well done", "ta-da" and "good job"."""

from lib.synth import normalise, sequence
from sounds.instruments import brass, chime, lead


def well_done():
    """An arpeggio up the major chord, landing on a ringing chord with chimes."""
    events = [(i * 0.1, lead(n, 0.3), 0.8) for i, n in enumerate([72, 76, 79, 84])]
    events += [(0.42, lead(n, 0.9), 0.5) for n in (72, 76, 79, 84)]
    events += [(0.45 + i * 0.07, chime(n), 0.25) for i, n in enumerate([96, 100, 103])]
    return normalise(sequence(events, 1.5), 0.8)


def ta_da():
    """A short pick-up chord and a long bright chord."""
    events = [(0, brass(n, 0.14), 0.6) for n in (67, 71, 74)]
    events += [(0.18, brass(n, 1.0), 0.6) for n in (60, 64, 67, 72)]
    events += [(0.2, chime(n), 0.3) for n in (96, 100)]
    return normalise(sequence(events, 1.35), 0.8)


def good_job():
    """A cheerful run up to the octave and a final chord."""
    run = [79, 81, 83, 86]
    events = [(i * 0.12, lead(n, 0.25), 0.8) for i, n in enumerate(run)]
    events += [(0.55, lead(n, 0.9), 0.55) for n in (72, 76, 79, 84)]
    events += [(0.58, chime(n), 0.3) for n in (91, 96)]
    return normalise(sequence(events, 1.55), 0.8)


JINGLES = {"DW": well_done, "TA": ta_da, "GJ": good_job}
