# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Short sound effects of the games and menus."""

import math

from lib.synth import (RATE, add, bandpass, concat, decay, envelope, gain, highpass, lowpass, midi,
                       n_samples, noise, normalise, partials, saw, sequence, shape, silence, sine,
                       square, tremolo)


def button_sound():
    """A bright little 'blip': a sine that jumps up a fifth."""
    a = decay(sine(880, 0.05, freq_end=1320), 0.03)
    b = decay(sine(1320, 0.09), 0.04)
    return normalise(concat(a, b), 0.6)


def panel_sound():
    """A soft whoosh: noise swept up then down through a band-pass, with a gliding tone."""
    swoosh = bandpass(noise(0.35, seed=2), 500, 1.2, centre_end=2500)
    swoosh = shape(swoosh, [(0, 0), (0.12, 1), (0.35, 0)])
    tone = decay(sine(500, 0.3, freq_end=900, amp=0.3), 0.12)
    return normalise(add(swoosh, tone), 0.6)


def poc():
    """A bubble pop. Played with a gain of 5, so it is made quiet."""
    pop = decay(sine(1400, 0.07, freq_end=350), 0.02)
    click = decay(highpass(noise(0.01, seed=3), 2000), 0.003)
    return normalise(add(pop, gain(click, 0.4)), 0.18)


def bell():
    """A small hand bell: inharmonic partials ringing out."""
    ring = partials(1046.5, 1.6, [1, 2.0, 2.76, 4.07, 5.4], [0.9, 0.6, 0.45, 0.3, 0.2],
                    [1, 0.5, 0.35, 0.2, 0.12])
    strike = decay(highpass(noise(0.02, seed=4), 3000), 0.004)
    return normalise(add(ring, gain(strike, 0.3)), 0.8)


def bell2():
    """Ding-dong: two bright bell strikes a third apart."""
    def strike(f):
        return partials(f, 1.0, [1, 2.0, 2.76, 5.4], [0.6, 0.4, 0.3, 0.15], [1, 0.4, 0.3, 0.1])
    return normalise(sequence([(0, strike(1318.5), 1), (0.18, strike(1046.5), 1)], 1.2), 0.8)


def scratch_sound():
    """Rake tines scratching the soil: three rough back-and-forth strokes."""
    events = []
    for i in range(3):
        stroke = bandpass(noise(0.2, seed=10 + i), 1800, 0.8, centre_end=3200)
        stroke = tremolo(stroke, 60, 0.7)
        events.append((i * 0.22, shape(stroke, [(0, 0), (0.03, 1), (0.2, 0)]), 1))
    return normalise(sequence(events, 0.7), 0.7)


def shovel_sound():
    """A spade cutting into earth: a gritty 'chhk' over a dull thud."""
    grit = shape(bandpass(noise(0.3, seed=20), 900, 0.7), [(0, 1), (0.3, 0)])
    thud = decay(sine(120, 0.25, freq_end=60), 0.06)
    dirt = shape(lowpass(noise(0.35, seed=21), 700), [(0, 0), (0.1, 0.6), (0.35, 0)])
    return normalise(add(grit, gain(thud, 0.9), concat(silence(0.12), dirt)), 0.75)


def _shower(seconds, seed):
    water = highpass(noise(seconds, seed=seed), 1500)
    droplets = bandpass(noise(seconds, seed=seed + 1), 3500, 3.0)
    hiss = tremolo(add(gain(water, 0.6), droplets), 7, 0.25)
    return normalise(envelope(hiss, 0.15, 0.3), 0.6)


def shower_sound():
    """Water spraying from a shower head."""
    return _shower(1.5, 30)


def _glug(f, seconds=0.12):
    return decay(sine(f, seconds, freq_end=f * 1.8), 0.05, attack=0.005)


def detergent_sound():
    """Liquid soap glugging out of a bottle."""
    events = [(i * 0.16, _glug(300 + 40 * (i % 3)), 1) for i in range(6)]
    slosh = shape(bandpass(noise(1.1, seed=40), 800, 1.0), [(0, 0), (0.2, 0.25), (1.1, 0)])
    return normalise(add(sequence(events, 1.1), slosh), 0.7)


def cloth_sound():
    """Fabric rustling: a soft swish."""
    swish = lowpass(bandpass(noise(0.5, seed=50), 2500, 0.6, centre_end=1200), 4000)
    return normalise(shape(swish, [(0, 0), (0.15, 1), (0.5, 0)]), 0.5)


def door_open_sound():
    """A creaking door: the hinge sticks and slips in a train of clicks whose rate wobbles
    and rises, ringing the wood's resonances."""
    seconds = 1.0
    n = n_samples(seconds)
    clicks = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        rate = 35 + 45 * t + 12 * math.sin(2 * math.pi * 3.1 * t) + 6 * math.sin(2 * math.pi * 7.3 * t)
        phase += rate / RATE
        if phase >= 1.0:
            phase -= 1.0
            clicks[i] = 1.0
    body = add(bandpass(clicks, 650, 12), gain(bandpass(clicks, 1300, 10), 0.7),
               gain(bandpass(clicks, 2600, 8), 0.4))
    return normalise(shape(body, [(0, 0), (0.08, 1), (0.8, 0.9), (1.0, 0)]), 0.7)


def door_close_sound():
    """A door shutting: a wooden thump and the latch clicking."""
    thump = decay(lowpass(add(sine(90, 0.3, freq_end=55), noise(0.3, 0.5, seed=60)), 400), 0.07)
    latch = decay(bandpass(noise(0.04, seed=61), 3000, 4), 0.008)
    return normalise(sequence([(0, thump, 1), (0.06, latch, 0.7)], 0.4), 0.8)


def washing_sound():
    """A washing machine: the motor hum and water sloshing around the drum."""
    seconds = 4.0
    hum = add(sine(100, seconds, 0.25), sine(200, seconds, 0.1))
    slosh = tremolo(bandpass(noise(seconds, seed=70), 600, 0.8), 1.4, 0.9)
    churn = tremolo(lowpass(noise(seconds, seed=71), 250), 0.7, 0.6)
    return normalise(envelope(add(hum, slosh, churn), 0.3, 0.4), 0.6)


def tray_sound():
    """A metal tray clattering down."""
    def clank(f, seed):
        ring = partials(f, 0.5, [1, 1.47, 2.09, 2.56, 3.9], [0.2, 0.15, 0.12, 0.1, 0.06],
                        [1, 0.7, 0.6, 0.4, 0.3])
        return add(ring, decay(highpass(noise(0.03, seed=seed), 2500), 0.01))
    return normalise(sequence([(0, clank(620, 80), 1), (0.09, clank(700, 81), 0.6),
                               (0.16, clank(660, 82), 0.35)], 0.65), 0.7)


def pins_sound():
    """A clothes peg snapping shut: two quick plastic clicks."""
    def click(f, seed):
        return add(decay(bandpass(noise(0.03, seed=seed), f, 5), 0.006), decay(sine(f, 0.03, 0.3), 0.008))
    return normalise(sequence([(0, click(2500, 90), 1), (0.06, click(3300, 91), 0.8)], 0.15), 0.7)


def sparkle_sound():
    """Twinkling: a quick rising run of high chimes."""
    notes = [84, 88, 91, 96, 100, 103]
    events = [(i * 0.06, decay(sine(midi(n), 0.5), 0.15), 0.8 - i * 0.07) for i, n in enumerate(notes)]
    shimmer = shape(highpass(noise(0.8, seed=100), 6000), [(0, 0), (0.1, 0.08), (0.8, 0)])
    return normalise(add(sequence(events, 0.9), shimmer), 0.7)


def wrong_sound():
    """A gentle 'uh-oh': two falling buzzy notes."""
    a = envelope(lowpass(square(330, 0.18, duty=0.3), 2000), 0.01, 0.05)
    b = envelope(lowpass(square(247, 0.3, freq_end=220, duty=0.3), 1800), 0.01, 0.12)
    return normalise(concat(a, silence(0.04), b), 0.55)


def towel_sound():
    """A towel rubbing dry: rhythmic soft swishes."""
    events = [(i * 0.22, shape(lowpass(noise(0.2, seed=120 + i), 1800), [(0, 0), (0.08, 1), (0.2, 0)]), 1)
              for i in range(4)]
    return normalise(sequence(events, 0.95), 0.5)


def broom_sound():
    """A broom sweeping: two bristly strokes."""
    events = []
    for i in range(2):
        stroke = bandpass(noise(0.4, seed=130 + i), 4000, 0.7, centre_end=2500)
        events.append((i * 0.45, shape(stroke, [(0, 0), (0.1, 1), (0.4, 0)]), 1))
    return normalise(sequence(events, 0.9), 0.6)


def scissor_sound():
    """Snip snip: two sharp blade closings."""
    def snip(seed):
        slide = shape(bandpass(noise(0.06, seed=seed), 5000, 2), [(0, 0.2), (0.05, 1), (0.06, 0)])
        clack = partials(3200, 0.08, [1, 1.6, 2.3], [0.02, 0.015, 0.01], [1, 0.5, 0.4])
        return concat(slide, clack)
    return normalise(sequence([(0, snip(140), 1), (0.22, snip(141), 1)], 0.45), 0.7)


def spray_sound():
    """A spray bottle: a short, sharp 'pssht'."""
    hiss = highpass(noise(0.35, seed=150), 3500)
    return normalise(shape(hiss, [(0, 0), (0.02, 1), (0.12, 0.7), (0.35, 0)]), 0.6)


def shave_sound():
    """An electric shaver buzzing."""
    seconds = 1.2
    buzz = lowpass(add(square(120, seconds, 0.5, duty=0.2), saw(240, seconds, 0.2)), 2500)
    grit = bandpass(noise(seconds, seed=160), 3000, 1.0)
    return normalise(envelope(add(buzz, gain(grit, 0.3)), 0.05, 0.1), 0.55)


def phone_sound():
    """A telephone ringing: two bursts of a fast-trilling bell."""
    def burst():
        trill = []
        for i in range(14):
            f = 1300 if i % 2 == 0 else 1650
            trill.extend(partials(f, 0.05, [1, 2.7], [0.05, 0.03], [1, 0.3]))
        return envelope(trill, 0.01, 0.05)
    return normalise(sequence([(0, burst(), 1), (0.95, burst(), 1)], 1.8), 0.65)


EFFECTS = {
    "ButtonSound": button_sound,
    "PanelSound": panel_sound,
    "Poc": poc,
    "Bell": bell,
    "Bell2": bell2,
    "ScratchSound": scratch_sound,
    "ShovelSound": shovel_sound,
    "ShowerSound": shower_sound,
    "DetergentSound": detergent_sound,
    "ClothSound": cloth_sound,
    "DoorOpenSound": door_open_sound,
    "DoorCloseSound": door_close_sound,
    "WashingSound": washing_sound,
    "TraySound": tray_sound,
    "PinsSound": pins_sound,
    "SparkleSound": sparkle_sound,
    "WrongSound": wrong_sound,
    "TowelSound": towel_sound,
    "BroomSound": broom_sound,
    "ScissorSound": scissor_sound,
    "SpraySound": spray_sound,
    "ShaveSound": shave_sound,
    "PhoneS": phone_sound,
}
