# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The background music: a cheerful 32-second loop at 120 beats a minute.

Sixteen bars in C major (melody, plucked off-beat chords, walking bass, kick, clap and
hi-hat). Every note is mixed with wrap-around, so the tails of the last bar ring into the
first one and the loop joins without a click.
"""

from lib.synth import mix_into, normalise, silence
from sounds.instruments import bass, clap, hat, kick, lead, pluck

BEAT = 0.5  # seconds (120 bpm)
BARS = 16

CHORDS = {  # name: (bass root, triad)
    "C": (48, (60, 64, 67)), "G": (43, (59, 62, 67)), "Am": (45, (57, 60, 64)),
    "F": (41, (57, 60, 65)), "Em": (40, (55, 59, 64)),
}

# Four phrases of four bars; each bar is a chord and a melody of (note, beats) summing to 4.
PHRASES = [
    [("C", [(76, 1), (79, 1), (84, 1), (79, 1)]),
     ("G", [(74, 1), (79, 1), (83, 1.5), (81, 0.5)]),
     ("Am", [(84, 1), (81, 1), (76, 1), (81, 1)]),
     ("F", [(77, 1), (81, 1), (79, 2)])],
    [("C", [(76, 1), (79, 1), (84, 1), (79, 1)]),
     ("G", [(74, 1), (79, 1), (83, 1.5), (81, 0.5)]),
     ("Am", [(84, 1), (81, 1), (76, 1), (81, 1)]),
     ("F", [(77, 1), (76, 1), (74, 2)])],
    [("F", [(81, 0.5), (81, 0.5), (84, 1), (81, 1), (77, 1)]),
     ("G", [(79, 0.5), (79, 0.5), (83, 1), (86, 1), (83, 1)]),
     ("Em", [(79, 1), (76, 1), (71, 1), (76, 1)]),
     ("Am", [(81, 1), (84, 1), (88, 2)])],
    [("C", [(76, 1), (79, 1), (84, 1), (79, 1)]),
     ("G", [(74, 1), (79, 1), (83, 1.5), (81, 0.5)]),
     ("F", [(81, 1), (77, 1), (72, 1), (77, 1)]),
     ("G", [(83, 1), (81, 1), (79, 1), (74, 1)])],
]


def music():
    out = silence(BARS * 4 * BEAT)
    bar = 0
    for phrase in PHRASES:
        for chord, melody in phrase:
            t0 = bar * 4 * BEAT
            root, triad = CHORDS[chord]
            t = t0
            for note, beats in melody:
                mix_into(out, lead(note, beats * BEAT * 0.95), t, 0.5, wrap=True)
                t += beats * BEAT
            for i, step in enumerate((0, 7, 12, 7)):
                mix_into(out, bass(root + step, BEAT * 0.9), t0 + i * BEAT, 0.55, wrap=True)
            for i in range(4):
                for n in triad:
                    mix_into(out, pluck(n), t0 + (i + 0.5) * BEAT, 0.12, wrap=True)
                mix_into(out, kick() if i % 2 == 0 else clap(), t0 + i * BEAT, 0.5 if i % 2 == 0 else 0.18,
                         wrap=True)
                mix_into(out, hat(), t0 + i * BEAT, 0.12, wrap=True)
                mix_into(out, hat(8), t0 + (i + 0.5) * BEAT, 0.08, wrap=True)
            bar += 1
    return normalise(out, 0.7)


MUSIC = {"Music": music}
