# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The bath: a kitten's bath in thirteen steps, one frame of the game clip "BathGame" each, and
the last frame with "done". The game is drawn in stage coordinates.

 1 fill the tub (tap the tap)          8 rinse the foam off with the shower (erase)
 2 test the water ("next")             9 pour on the conditioner (reveal, variant)
 3 the kitten hops in ("next")        10 brush it in (reveal, the conditioner's colour)
 4 pour water over it (pouring tool)  11 rinse it off with the shower (erase)
 5 bubble bath into the tub (reveal)  12 towel it dry (erase the wet look)
 6 shampoo (reveal, variant)          13 blow-dry it fluffy (erase the damp look)
 7 scrub a lather (reveal, the        14 clean and fluffy: "done"
   shampoo's colour)

Every paint step has its target picture "myObj_N" and paint layer "draw_holder_N" at the
origin, the area "maskMc_N" (its first child drawn in pure black over the kitten or the water)
and the brush swatch "aaa_N". The tools rest on the bath mat; each holds three variants, its
resting and working looks (frames 1-2, 3-4, 5-6), with its working end at its origin. The item
panel at the right edge offers the three variants of each step from step 4."""

import math

from lib.i18n import _, say
from lib import widgets as w
from lib.doc import Document
from lib.prims import (circle, ellipse, line, move, path, polygon, radial, rect, round_rect, star_points, stroke,
                       vertical)
from lib.synth import (add, bandpass, concat, decay, envelope, gain, highpass, lowpass, noise, normalise, sequence,
                       shape, sine, tremolo)

INK = w.INK
OUT = stroke(3.5, INK)
STEPS = 13
FRAMES = STEPS + 1

# Layout (stage coordinates).
TUB_X, RIM_Y = 700, 470          # the tub's opening: an ellipse around (TUB_X, RIM_Y)
TUB_RX, TUB_RY = 290, 42
IN_TUB = (700, 300)              # the kitten's head in the tub
ON_MAT = (200, 395)              # ... sitting on the bath mat
TOOL_REST = (190, 640)
PANEL_X = 1190
CHANGE_Y = (300, 450, 600)
ZONE = (470, 170, 460, 390)      # x, y, width, height of "hitZone"

FUR, FUR_DARK, FUR_LIGHT = "#ffb868", "#e08a3c", "#fff0dc"
WET = "#a8612c"

CAPTIONS = {1: say("Fill the tub!"), 2: say("Is the water warm?"), 3: say("Hop in, kitty!"), 4: say("Pour warm water"),
            5: say("Bubble bath!"), 6: say("Shampoo time"), 7: say("Scrub scrub scrub"), 8: say("Rinse the foam"),
            9: say("Soft conditioner"), 10: say("Brush it in"), 11: say("Rinse again"), 12: say("Towel dry"),
            13: say("Blow-dry fluffy"), 14: say("All clean!")}

# Three variants of each step's item: colours (body, shade).
VARIANTS = {
    4: [("#ff7eb6", "#d9488a"), ("#4fb3ff", "#2b7fd4"), ("#5ccf5c", "#2f9e3f")],
    5: [("#ff93d0", "#d9509a"), ("#7fd3ff", "#2b9fd4"), ("#c9a4ff", "#8a5ad6")],
    6: [("#ff6b9a", "#c43b6a"), ("#4fd6b0", "#1e9e7c"), ("#ffd23f", "#e09a00")],
    7: [("#ffe35a", "#e0b010")] * 3,
    8: [("#b8c6d8", "#6d7f99"), ("#ffa53a", "#e0761a"), ("#b98cff", "#7e55d6")],
    9: [("#ffcc33", "#d49a00"), ("#ff9cc8", "#d9488a"), ("#8fe08f", "#3fae3f")],
    10: [("#ff6b6b", "#d63c3c"), ("#4fb3ff", "#2b7fd4"), ("#ffd84a", "#e0a810")],
    11: [("#b8c6d8", "#6d7f99"), ("#3fd6c6", "#1e9e93"), ("#ff7eb6", "#d9488a")],
    12: [("#ff7eb6", "#d9488a"), ("#5ccf5c", "#2f9e3f"), ("#4fb3ff", "#2b7fd4")],
    13: [("#b98cff", "#7e55d6"), ("#ff6b6b", "#d63c3c"), ("#3fd6c6", "#1e9e93")],
}
# The bubble bath's, the shampoo's and the conditioner's colours as they show on the kitten.
SOAP = {5: ["#ffc2e4", "#bfe9ff", "#e4d2ff"], 6: ["#ffb3cc", "#b4f0de", "#fff0a0"],
        9: ["#ffe27a", "#ffc9e2", "#c9f2c9"]}
TOOL_KIND = {4: "jug", 5: "bottle", 6: "squeeze", 7: "sponge", 8: "shower", 9: "squeeze", 10: "brush",
             11: "shower", 12: "towel", 13: "dryer"}
PAINT_STEPS = range(5, 14)
# The steps whose paint wipes the target out; the others reveal it.
ERASE = {8, 11, 12, 13}


# ---- the kitten ---------------------------------------------------------------------------

def kitten(hx, hy, happy=True):
    """A sitting ginger kitten, its head centred on (hx, hy); about 330 tall."""
    bx, by = hx, hy + 130
    out = [path(f"M {bx + 95} {by + 60} Q {bx + 190} {by + 40} {bx + 170} {by - 60} "
                f"Q {bx + 165} {by - 90} {bx + 150} {by - 70} Q {bx + 165} {by + 20} {bx + 90} {by + 35} Z",
                FUR, OUT),
           ellipse(bx, by, 118, 100, FUR, OUT),
           ellipse(bx, by + 18, 70, 70, FUR_LIGHT),
           ellipse(bx - 55, by + 92, 38, 22, FUR, OUT), ellipse(bx + 55, by + 92, 38, 22, FUR, OUT)]
    for side in (-1, 1):
        ex = hx + side * 58
        out += [polygon([(ex - 38 * side, hy - 50), (ex + 12 * side, hy - 118), (ex + 34 * side, hy - 30)], FUR, OUT),
                polygon([(ex - 22 * side, hy - 52), (ex + 8 * side, hy - 96), (ex + 20 * side, hy - 42)], "#ffc2cf")]
    out += [circle(hx, hy, 92, FUR, OUT),
            path(f"M {hx - 30} {hy - 88} Q {hx - 20} {hy - 62} {hx - 8} {hy - 90}", stroke=stroke(6, FUR_DARK)),
            path(f"M {hx + 8} {hy - 90} Q {hx + 20} {hy - 62} {hx + 30} {hy - 88}", stroke=stroke(6, FUR_DARK)),
            ellipse(hx, hy + 40, 46, 32, FUR_LIGHT)]
    for side in (-1, 1):
        out += [ellipse(hx + side * 34, hy - 4, 15, 19, INK), circle(hx + side * 34 - 5, hy - 11, 6, "#ffffff"),
                ellipse(hx + side * 58, hy + 28, 15, 9, "#ff9cb5", fill_alpha=0.8)]
        for k in (-1, 1):
            out.append(line(hx + side * 48, hy + 34 + k * 6, hx + side * 112, hy + 28 + k * 16, 2.5, INK))
    out += [polygon([(hx - 10, hy + 22), (hx + 10, hy + 22), (hx, hy + 34)], "#ff7e9a", stroke(2, INK))]
    mouth = (f"M {hx - 20} {hy + 40} Q {hx - 10} {hy + 54} {hx} {hy + 38} Q {hx + 10} {hy + 54} {hx + 20} {hy + 40}"
             if happy else f"M {hx - 14} {hy + 46} Q {hx} {hy + 40} {hx + 14} {hy + 46}")
    out.append(path(mouth, stroke=stroke(3, INK)))
    return out


def fur_area(hx, hy):
    """The kitten's fur above the water: the area a paint step covers (pure black)."""
    return [circle(hx, hy, 88, "#000000"), ellipse(hx, hy + 125, 112, 72, "#000000")]


def wet_look(hx, hy):
    """Soaked fur: darker, flat, dripping."""
    out = [circle(hx, hy - 2, 94, WET, fill_alpha=0.42), ellipse(hx, hy + 128, 118, 78, WET, fill_alpha=0.42)]
    for i in range(9):
        x = hx - 90 + i * 22
        out.append(path(f"M {x} {hy + 60} l 6 18 l 6 -18", stroke=stroke(3, "#7a3f14", 0.6)))
    for i, (dx, dy) in enumerate(((-70, 60), (80, 40), (-40, 150), (60, 170), (0, 95), (-95, 120), (100, 130))):
        x, y = hx + dx, hy + dy
        out.append(path(f"M {x} {y - 14} Q {x + 9} {y} {x} {y + 6} Q {x - 9} {y} {x} {y - 14} Z", "#8fd8ff",
                        stroke(2, "#2b7fd4")))
    return out


def damp_look(hx, hy):
    """Towelled but not dry: spiky tufts all round."""
    out = [circle(hx, hy, 92, "#c98140", fill_alpha=0.35), ellipse(hx, hy + 126, 114, 74, "#c98140", fill_alpha=0.3)]
    for i in range(14):
        a = math.radians(200 + i * 10)
        x, y = hx + 88 * math.cos(a), hy + 88 * math.sin(a)
        out.append(polygon([(x - 8, y), (x + 14 * math.cos(a), y + 22 * math.sin(a) - 4), (x + 8, y)], FUR_DARK,
                           stroke(2, INK)))
    for i in range(6):
        x = hx - 80 + i * 32
        out.append(path(f"M {x} {hy + 140} l 8 -16 l 8 16", stroke=stroke(3, FUR_DARK)))
    return out


def foam_blobs(hx, hy, colour, count, seed=1, size=1.0):
    """Soap foam over the kitten's fur: clusters of bubbles."""
    out = []
    spots = [(-60, -60), (0, -80), (60, -55), (-85, 0), (85, 5), (-45, 90), (45, 100), (0, 140), (-90, 150),
             (90, 150), (-30, 190), (40, 200), (0, 40), (-70, 60), (70, 60)]
    for i, (dx, dy) in enumerate(spots[:count]):
        r = (26 + ((i * 7 + seed * 5) % 12)) * size
        x, y = hx + dx, hy + dy
        out += [circle(x, y, r, colour, stroke(2.5, "#ffffff")), circle(x + r * 0.7, y + r * 0.3, r * 0.6, colour,
                                                                     stroke(2, "#ffffff")),
                circle(x - r * 0.3, y - r * 0.35, r * 0.22, "#ffffff", fill_alpha=0.8)]
    return out


def shine(hx, hy, colour):
    """Conditioner brushed into the fur: sleek glossy stripes and sparkles."""
    out = []
    for i in range(7):
        x = hx - 84 + i * 28
        out.append(path(f"M {x} {hy - 60 + abs(i - 3) * 12} Q {x + 10} {hy + 60} {x} {hy + 190}",
                        stroke=stroke(9, colour, 0.85)))
    for dx, dy in ((-50, -30), (45, 10), (-20, 130), (70, 160)):
        out += w.sparkle(hx + dx, hy + dy, 14)
    return out


def drops(hx, hy, colour):
    """Conditioner dripped on: glossy drops."""
    out = []
    for i, (dx, dy) in enumerate(((-50, -70), (20, -85), (65, -40), (-80, 10), (5, -10), (80, 70), (-40, 110),
                                  (40, 150), (-90, 170), (0, 200))):
        x, y = hx + dx, hy + dy
        out += [path(f"M {x} {y - 22} Q {x + 17} {y + 4} {x} {y + 12} Q {x - 17} {y + 4} {x} {y - 22} Z", colour,
                     stroke(2.5, INK)), circle(x - 4, y - 2, 4, "#ffffff", fill_alpha=0.8)]
    return out


# ---- the bathroom and the tub ---------------------------------------------------------------

def bathroom():
    out = [rect(0, 0, 1280, 800, vertical(0, 560, "#d7f1ff", "#b8e3fb"))]
    for x in range(0, 1280, 80):
        out.append(line(x, 0, x, 560, 2, "#ffffff", 0.8))
    for y in range(0, 560, 80):
        out.append(line(0, y, 1280, y, 2, "#ffffff", 0.8))
    out += [rect(0, 540, 1280, 22, "#7fc6f0"), rect(0, 560, 1280, 240, vertical(560, 800, "#f6d9b0", "#e9bf8c"))]
    for x in range(-40, 1280, 120):
        out.append(line(x, 560, x - 60, 800, 2, "#d9a468", 0.6))
    # window with a cloud, a shelf with a plant and a towel ring
    out += [round_rect(110, 80, 200, 170, 26, "#9fdcff", stroke(8, "#ffffff"))] + w.cloud(180, 140, 26) + \
        [line(210, 80, 210, 250, 6, "#ffffff"), line(110, 165, 310, 165, 6, "#ffffff")]
    out += [round_rect(1010, 150, 150, 16, 6, "#ffffff", stroke(2.5, "#9ac9e8")),
            round_rect(1040, 104, 44, 48, 10, "#ff9cc8", stroke(2.5, INK)), circle(1062, 92, 20, "#5ccf5c", OUT),
            circle(1124, 128, 22, "#ffd84a", stroke(2.5, INK))]
    # the bath mat
    out += [ellipse(200, 668, 170, 58, "#ff9cc8", stroke(4, "#ffffff")),
            ellipse(200, 668, 140, 42, "#ffb3d6", stroke(2, "#ffffff", 0.7))]
    return out


def tub_back():
    """The inside of the tub and the tap above its left end."""
    return [rect(TUB_X - 300, RIM_Y - 150, 26, 150, "#c9d6e3", OUT),
            path(f"M {TUB_X - 300} {RIM_Y - 150} Q {TUB_X - 300} {RIM_Y - 190} {TUB_X - 250} {RIM_Y - 190} "
                 f"L {TUB_X - 228} {RIM_Y - 190} L {TUB_X - 228} {RIM_Y - 164} L {TUB_X - 250} {RIM_Y - 164} "
                 f"Q {TUB_X - 274} {RIM_Y - 164} {TUB_X - 274} {RIM_Y - 150} Z", "#c9d6e3", OUT),
            ellipse(TUB_X, RIM_Y, TUB_RX, TUB_RY, "#e3f0fa", OUT),
            ellipse(TUB_X, RIM_Y + 6, TUB_RX - 22, TUB_RY - 12, "#c7dcec")]


def full_water():
    return [ellipse(TUB_X, RIM_Y + 4, TUB_RX - 18, TUB_RY - 10, "#6fcaff", stroke(3, "#ffffff", 0.8)),
            path(f"M {TUB_X - 180} {RIM_Y} q 20 -8 40 0 q 20 8 40 0", stroke=stroke(3, "#ffffff", 0.8)),
            path(f"M {TUB_X + 90} {RIM_Y + 6} q 20 -8 40 0 q 20 8 40 0", stroke=stroke(3, "#ffffff", 0.8))]


def tub_front():
    """The tub's outside, which hides the kitten's lower half, with little gold feet."""
    x0, x1 = TUB_X - TUB_RX, TUB_X + TUB_RX
    out = [ellipse(TUB_X - 210, RIM_Y + 205, 26, 18, w.GOLD, OUT), ellipse(TUB_X + 210, RIM_Y + 205, 26, 18, w.GOLD, OUT),
           path(f"M {x0} {RIM_Y} A {TUB_RX} {TUB_RY} 0 0 0 {x1} {RIM_Y} L {x1 - 20} {RIM_Y + 120} "
                f"Q {x1 - 50} {RIM_Y + 200} {TUB_X + 150} {RIM_Y + 200} L {TUB_X - 150} {RIM_Y + 200} "
                f"Q {x0 + 50} {RIM_Y + 200} {x0 + 20} {RIM_Y + 120} Z",
                vertical(RIM_Y, RIM_Y + 200, "#ffffff", "#dbe9f5"), OUT),
           path(f"M {x0 + 40} {RIM_Y + 60} Q {TUB_X} {RIM_Y + 110} {x1 - 40} {RIM_Y + 60}",
                stroke=stroke(10, "#7fd3ff", 0.7))]
    for i in range(6):
        out.append(circle(x0 + 90 + i * 90, RIM_Y + 135 + (i % 2) * 14, 9, "#bfe9ff"))
    return out


def tub_bubbles(colour):
    """Bubble bath foam floating on the water."""
    out = []
    for i in range(16):
        x = TUB_X - 250 + i * 33
        y = RIM_Y - 4 + (i % 3) * 6
        r = 24 + (i * 5) % 12
        out += [circle(x, y, r, colour, stroke(2.5, "#ffffff")), circle(x - r * 0.3, y - r * 0.35, r * 0.2, "#ffffff")]
    return out


WATER_AREA = [rect(TUB_X - 260, RIM_Y - 28, 520, 52, "#000000")]


def add_water(doc):
    """"water": empty on frame 1, where the game holds it; played, the tap runs and the tub
    fills, and it rests full."""
    frames = [[]]
    n = 60
    for k in range(1, n + 1):
        t = k / n
        prims = [ellipse(TUB_X, RIM_Y + 6, (TUB_RX - 60) * (0.4 + 0.6 * t), (TUB_RY - 18) * (0.4 + 0.6 * t),
                         "#6fcaff", fill_alpha=0.4 + 0.6 * t)]
        if k < n:
            sway = 3 * math.sin(k)
            prims += [path(f"M {TUB_X - 248} {RIM_Y - 166} Q {TUB_X - 240 + sway} {RIM_Y - 80} {TUB_X - 244} "
                           f"{RIM_Y}", stroke=stroke(16, "#6fcaff", 0.9)),
                      path(f"M {TUB_X - 250} {RIM_Y - 150} L {TUB_X - 246} {RIM_Y - 20}",
                           stroke=stroke(4, "#ffffff", 0.8))]
            for j in range(4):
                a = (k * 37 + j * 90) % 360
                prims.append(circle(TUB_X - 244 + 30 * math.cos(math.radians(a)), RIM_Y - 6 - 8 * abs(
                    math.sin(math.radians(a))), 6 + j % 2 * 3, "#ffffff", fill_alpha=0.8))
        else:
            prims = full_water()
        frames.append(prims)
    doc.frames("TubWater", frames, stops=(n + 1,))


# ---- tools --------------------------------------------------------------------------------------

def tool_jug(body, shade, working):
    """A jug; its lip is the origin. Working: tipped, pouring."""
    jug = [path("M -10 -10 L 20 -90 L 110 -90 L 110 20 Q 110 40 90 40 L 30 40 Q 10 40 10 20 Z", body, OUT),
           path("M 110 -70 Q 150 -60 140 -20 Q 132 8 110 6", stroke=stroke(12, shade)),
           rect(28, -70, 70, 12, "#ffffff", fill_alpha=0.4)]
    if not working:
        return jug
    stream = [path("M -8 -6 Q -30 40 -20 110", stroke=stroke(18, "#6fcaff", 0.9)),
              path("M -8 -6 Q -26 40 -18 110", stroke=stroke(4, "#ffffff", 0.8))]
    return stream + move(jug, 0, -20)


def tool_bottle(body, shade, working):
    """A bubble bath bottle, its neck the origin. Working: bubbles tumbling out."""
    out = [round_rect(-40, -150, 80, 120, 24, body, OUT), rect(-14, -34, 28, 30, shade, OUT),
           round_rect(-26, -120, 52, 50, 10, "#ffffff", stroke(2, INK))] + w.flower(0, -95, 14, body)
    if working:
        for i, (x, y, r) in enumerate(((0, 20, 12), (-16, 44, 9), (14, 60, 14), (-6, 86, 10), (18, 100, 7))):
            out += [circle(x, y, r, "#ffffff", stroke(2, shade)), circle(x - r * 0.3, y - r * 0.3, r * 0.25, shade)]
    return out


def tool_squeeze(body, shade, working):
    """An upside-down squeeze bottle, the nozzle at the origin. Working: a drop squeezed out."""
    out = [polygon([(-10, -10), (10, -10), (16, -36), (-16, -36)], shade, OUT),
           round_rect(-44, -170, 88, 136, 30, body, OUT),
           circle(0, -104, 24, "#ffffff", stroke(2, INK)),
            path("M -10 -104 Q 0 -126 10 -104 Q 0 -86 -10 -104 Z", shade)]
    if working:
        out += [path("M 0 2 Q 16 28 0 38 Q -16 28 0 2 Z", body, stroke(2.5, INK)),
                path("M -30 -40 l -16 -10 M 30 -40 l 16 -10", stroke=stroke(4, INK))]
    return out


def tool_sponge(body, shade, working):
    out = [round_rect(-60, -38, 120, 76, 22, body, OUT)]
    for x, y in ((-34, -14), (-6, 10), (24, -18), (36, 14), (-30, 20), (6, -22)):
        out.append(circle(x, y, 6, shade))
    if working:
        out += [circle(x, y, r, "#ffffff", stroke(2, "#9fd8ff")) for x, y, r in
                ((-70, -40, 14), (72, -34, 11), (-60, 40, 10), (66, 44, 15), (0, -56, 9))]
    return out


def tool_shower(body, shade, working):
    """A hand shower, its rose facing down at the origin. Working: spraying."""
    out = [path("M 40 -40 Q 110 -80 150 -170", stroke=stroke(22, shade)),
           path("M 40 -40 Q 110 -80 150 -170", stroke=stroke(14, body)),
           ellipse(0, -20, 58, 34, body, OUT), ellipse(0, -12, 44, 20, "#ffffff", stroke(2, INK))]
    for i in range(5):
        out.append(circle(-26 + i * 13, -12, 3.5, shade))
    if working:
        for i in range(7):
            x = -40 + i * 13
            out.append(line(x, 6, x * 1.6, 90, 4, "#4fb3ff", 0.8))
        out += [circle(x * 1.6, 100, 5, "#8fd8ff") for x in (-40, -14, 12, 38)]
    return out


def tool_brush(body, shade, working):
    out = [round_rect(-70, -40, 140, 34, 14, body, OUT), round_rect(60, -36, 110, 24, 12, shade, OUT)]
    for i in range(12):
        x = -62 + i * 11
        out.append(line(x, -6, x, 22, 5, INK))
    if working:
        out += w.sparkle(-90, 0, 14) + w.sparkle(90, 20, 10)
        out += [path("M -100 40 q 20 -10 40 0 M 60 46 q 20 -10 40 0", stroke=stroke(4, "#ffffff"))]
    return out


def tool_towel(body, shade, working):
    out = [round_rect(-80, -50, 160, 100, 24, body, OUT), rect(-80, 22, 160, 12, shade),
           rect(-80, -30, 160, 6, "#ffffff", fill_alpha=0.6)]
    for i in range(7):
        out.append(line(-70 + i * 23, 50, -70 + i * 23, 62, 4, shade))
    if working:
        out += [path("M -110 -30 q -12 30 0 60 M 110 -30 q 12 30 0 60", stroke=stroke(5, INK, 0.6))]
    return out


def tool_dryer(body, shade, working):
    """A hair dryer blowing to the left, the nozzle at the origin."""
    out = [round_rect(-10, -40, 60, 40, 12, shade, OUT),
           circle(90, -20, 58, body, OUT), circle(90, -20, 28, "#ffffff", stroke(2, INK)),
           round_rect(74, 20, 36, 110, 16, body, OUT), rect(82, 58, 20, 14, shade)]
    if working:
        for i, y in enumerate((-36, -20, -4)):
            out.append(path(f"M -20 {y} q -30 -10 -60 0 q -30 10 -60 0", stroke=stroke(5, "#ffffff")))
            out.append(path(f"M -20 {y} q -30 -10 -60 0 q -30 10 -60 0", stroke=stroke(2, "#4fb3ff")))
    return out


TOOLS = {"jug": tool_jug, "bottle": tool_bottle, "squeeze": tool_squeeze, "sponge": tool_sponge,
         "shower": tool_shower, "brush": tool_brush, "towel": tool_towel, "dryer": tool_dryer}


# Where a tool takes the finger: a box around its working end, larger than the picture, so a
# small hand grabs it easily.
GRAB_BOX = rect(-90, -150, 200, 230)


def tool_frames(step):
    kind = TOOLS[TOOL_KIND[step]]
    frames = []
    for body, shade in VARIANTS[step]:
        frames += [[GRAB_BOX] + kind(body, shade, False), [GRAB_BOX] + kind(body, shade, True)]
    return frames


# ---- the item panel, the hints, the progress -----------------------------------------------------

def add_panel(doc):
    doc.graphic("BathPanel", w.panel(170, 520, w.BLUE))
    sym = doc.symbol("BathPanelButtons", frames=STEPS - 3, stops=[1])
    layer = sym.layer("buttons")
    for step in range(4, STEPS + 1):
        key = layer.key(step - 3)
        for n, (body, shade) in enumerate(VARIANTS[step], start=1):
            icon = doc.graphic(f"BathChange{step}_{n}",
                               w.round_button_face(58, ("#ffffff", "#9ac9e8")),
                               move(scaled(TOOLS[TOOL_KIND[step]](body, shade, False), 0.42), -4, 22))
            key.place(icon, f"change_{n}", y=CHANGE_Y[n - 1] - 450, button=True)


def scaled(prims, s):
    """A copy of primitives scaled about the origin (figures, lines and paths)."""
    out = []
    for p in prims:
        q = dict(p)
        for k in ("x", "y", "cx", "cy", "x1", "y1", "x2", "y2", "width", "height", "r", "rx", "ry", "radius"):
            if k in q:
                q[k] = round(q[k] * s, 2)
        if "points" in q:
            q["points"] = [[round(x * s, 2), round(y * s, 2)] for x, y in q["points"]]
        if "d" in q:
            q["d"] = " ".join(t if t.isalpha() else f"{float(t) * s:.1f}" for t in q["d"].split())
        if "stroke" in q:
            q["stroke"] = dict(q["stroke"], width=round(max(1, q["stroke"]["width"] * s), 2))
        if isinstance(q.get("fill"), dict):
            q["fill"] = "#ffffff"
        out.append(q)
    return out


def hand():
    """A pointing hand, the fingertip at the origin."""
    return [path("M 0 0 Q -8 -6 -6 -14 L 4 -60 Q 8 -72 18 -68 Q 26 -64 24 -52 L 20 -30 Q 40 -40 52 -30 "
                 "Q 70 -34 76 -20 Q 92 -20 94 2 L 90 40 Q 84 70 52 74 L 24 74 Q 0 70 -8 46 Z",
                 "#ffffff", stroke(5, INK)),
            path("M 20 -30 L 22 -4 M 52 -30 L 50 0 M 76 -20 L 72 4", stroke=stroke(3, INK))]


def add_hints(doc):
    """"hint_mc": a frame per step, each a hand that shows what to do, over and over."""
    doc.graphic("BathHand", hand())
    hint = doc.symbol("BathHint", frames=STEPS, stops=[1], role="overlay")
    layer = hint.layer("hints")
    for step in range(1, STEPS + 1):
        sym = doc.symbol(f"BathHint{step}", frames=60)
        if step == 1:
            a, b = (TUB_X - 262, RIM_Y - 212), (TUB_X - 262, RIM_Y - 198)
        elif step in (2, 3):
            a, b = (1130, 700), (1130, 714)
        elif step == 5:
            a, b = TOOL_REST, (TUB_X - 180, RIM_Y - 20)
        else:
            a, b = TOOL_REST, (IN_TUB[0] - 40, IN_TUB[1] + 40)
        guide = sym.layer("path")
        if step >= 4:
            guide.draw(path(f"M {a[0]} {a[1]} Q {(a[0] + b[0]) / 2} {min(a[1], b[1]) - 120} {b[0]} {b[1]}",
                            stroke=stroke(6, "#ffffff", 0.9)), span=60)
        moving = sym.layer("hand")
        if step >= 4:
            # From the tool to the kitten, then rubbing to and fro.
            poses = [(1, {"x": a[0], "y": a[1]}), (20, {"x": b[0], "y": b[1]}), (30, {"x": b[0] + 60, "y": b[1] + 20}),
                     (40, {"x": b[0] - 40, "y": b[1] - 10}), (50, {"x": b[0] + 60, "y": b[1] + 20})]
        else:
            poses = [(1, {"x": a[0], "y": a[1] - 30}), (20, {"x": b[0], "y": b[1]}), (30, {"x": b[0], "y": b[1]}),
                     (45, {"x": a[0], "y": a[1] - 30})]
        moving.animate("BathHand", "hand", poses, last_span=60 - poses[-1][0] + 1)
        layer.place(sym, "", frame=step)


def add_progress(doc):
    """"loading": frame N shows N percent as a filling bar with the number."""
    frames = []
    for n in range(1, 101):
        width = 300 * n / 100
        frames.append([round_rect(-160, -24, 320, 48, 24, "#ffffff", stroke(4, w.BLUE[1])),
                       round_rect(-150, -14, max(28, width), 28, 14, vertical(-14, 14, "#8fe0ff", "#2b9fd4")),
                       path("M -196 -22 Q -176 4 -196 24 Q -216 4 -196 -22 Z", "#4fb3ff", stroke(3, INK)),
                       *w.label(f"{n}%", 0, 1, 120, 24, INK, shadow=None)])
    doc.frames("BathProgress", frames)


# ---- the pouring animation (step 4) ----------------------------------------------------------

def add_pouring(doc):
    """"animation": frame N holds "anim", the pouring of variant N: water splashing over the
    kitten while its fur gets soaked. It rests on frame 1; the game moves it on."""
    n = 60
    hx, hy = IN_TUB
    doc.graphic("BathWetLook", wet_look(hx, hy))
    holder = doc.symbol("BathAnimation", frames=3, stops=[1])
    layer = holder.layer("anims")
    for variant, (body, shade) in enumerate(VARIANTS[4], start=1):
        anim = doc.symbol(f"BathPour{variant}", frames=n, stops=[1])
        anim.layer("wet").animate("BathWetLook", "wet", [(1, {"alpha": 0.05}), (n, {"alpha": 1})])
        splash = anim.layer("splash")
        for k in range(1, n):
            prims = []
            for j in range(6):
                x = hx - 80 + j * 32 + 6 * math.sin(k * 0.7 + j)
                y0 = hy - 160 + ((k * 9 + j * 23) % 80)
                prims.append(line(x, y0, x - 4, y0 + 40, 7, "#6fcaff", 0.85))
            for j in range(5):
                a = math.radians((k * 29 + j * 72) % 360)
                prims.append(circle(hx + 110 * math.cos(a), hy + 40 + 60 * math.sin(a), 7, body, fill_alpha=0.7))
            splash.draw(prims, frame=k)
        layer.place(anim, "anim", frame=variant)


# ---- the game clip ---------------------------------------------------------------------------

def area_symbol(doc, step):
    hx, hy = IN_TUB
    prims = WATER_AREA if step == 5 else fur_area(hx, hy)
    doc.graphic(f"BathAreaShape{step}", prims)
    clip = doc.symbol(f"BathArea{step}")
    clip.layer("shape").place(f"BathAreaShape{step}", "area")
    return clip


def coat(hx, hy, colour, alpha):
    """A film over the whole of the fur, so that every stroke over the kitten shows."""
    return [circle(hx, hy, 90, colour, fill_alpha=alpha), ellipse(hx, hy + 126, 114, 74, colour, fill_alpha=alpha)]


def target_frames(step):
    """The target picture's three frames."""
    hx, hy = IN_TUB
    if step == 5:
        return [tub_bubbles(c) for c in SOAP[5]]
    if step == 6:
        return [coat(hx, hy, c, 0.45) + foam_blobs(hx, hy, c, 7, seed=2, size=0.8) for c in SOAP[6]]
    if step == 7:
        return [coat(hx, hy, c, 0.75) + foam_blobs(hx, hy, c, 15, seed=3) for c in SOAP[6]]
    if step == 8:
        return [coat(hx, hy, "#ffffff", 0.75) + foam_blobs(hx, hy, "#ffffff", 15, seed=3)] * 3
    if step == 9:
        return [coat(hx, hy, c, 0.4) + drops(hx, hy, c) for c in SOAP[9]]
    if step == 10:
        return [coat(hx, hy, c, 0.45) + shine(hx, hy, c) for c in SOAP[9]]
    if step == 11:
        return [coat(hx, hy, "#fff3c4", 0.45) + shine(hx, hy, "#fff3c4")] * 3
    if step == 12:
        return [wet_look(hx, hy)] * 3
    return [damp_look(hx, hy)] * 3


def add_game(doc):
    hx, hy = IN_TUB
    mx, my = ON_MAT
    game = doc.symbol("BathGame", cls="BathEngine", frames=FRAMES, stops=[1])
    game.layer("room").draw(bathroom(), span=FRAMES)
    game.layer("tub back").draw(tub_back(), span=FRAMES)
    water = game.layer("water")
    water.place("TubWater", "water", frame=1)
    water.draw(full_water(), frame=2, span=FRAMES - 1)
    kit = game.layer("kitten")
    for frame in range(1, FRAMES + 1):
        at = (mx, my) if frame in (1, 2, FRAMES) else (hx, hy)
        kit.draw(kitten(*at, happy=frame != 1), frame=frame)
    # The soaked look from the pouring on; under the towel of step 12 the damp look it leaves.
    looks = game.layer("looks")
    looks.draw(wet_look(hx, hy), frame=5, span=7)
    looks.draw(damp_look(hx, hy), frame=12)
    # What the finished steps leave behind, drawn plainly on the frames after them.
    after = game.layer("after")
    after.draw(tub_bubbles("#ffffff"), frame=8, span=STEPS - 7)
    after.draw(tub_bubbles("#ffffff")[::2], frame=7)
    # The previous step's choice: the bubble bath's colour on step 6; on step 7 the shampoo on
    # the kitten and its bottle on the rim; on step 10 the conditioner and its bottle.
    def on_rim(step, i):
        body, shade = VARIANTS[step][i]
        return move(tool_squeeze(body, shade, False), TUB_X + 250, RIM_Y - 10)
    unders = {6: [tub_bubbles(c) for c in SOAP[5]],
              7: [target_frames(6)[i] + on_rim(6, i) for i in range(3)],
              10: [target_frames(9)[i] + on_rim(9, i) for i in range(3)]}
    under = game.layer("under")
    for frame, variants in unders.items():
        sym = doc.frames(f"BathUnder{frame}", variants)
        under.place(sym, "under_1", frame=frame)
    # Paint steps: target, paint layer, area and brush swatch.
    paint = game.layer("paint")
    for step in PAINT_STEPS:
        target = doc.frames(f"BathTarget{step}", target_frames(step))
        doc.graphic(f"BathSwatch{step}", rect(0, 0, 20, 20, "#3366cc"))
        area = area_symbol(doc, step)
        doc.symbol(f"BathPaint{step}").layer("paint")
        key = paint.key(step)
        key.place(target, f"myObj_{step}")
        key.place(f"BathPaint{step}", f"draw_holder_{step}")
        key.place(area, f"maskMc_{step}", visible=False)
        key.place(f"BathSwatch{step}", f"aaa_{step}", visible=False)
    pour = game.layer("pouring")
    pour.place("BathAnimation", "animation", frame=4)
    game.layer("tub front").draw(tub_front(), span=FRAMES)
    doc.graphic("BathHitZone", rect(*ZONE))
    game.layer("hit zone").place("BathHitZone", "hitZone", frame=4, span=STEPS - 3)
    # The final frame: a clean, fluffy kitten with a bow, and "done".
    final = [polygon([(mx - 44, my + 78), (mx - 4, my + 96), (mx - 44, my + 114)], "#ff5c8a", OUT),
             polygon([(mx + 44, my + 78), (mx + 4, my + 96), (mx + 44, my + 114)], "#ff5c8a", OUT),
             circle(mx, my + 96, 12, "#ff8fb0", OUT)]
    for i, (x, y) in enumerate(((mx - 130, my - 90), (mx + 140, my - 60), (mx + 120, my + 140), (560, 200),
                                (900, 260), (760, 160))):
        final += w.star(x, y, 26 - (i % 3) * 4)
    game.layer("final").draw(final, frame=FRAMES)
    # Captions.
    captions = game.layer("captions")
    for frame, text in CAPTIONS.items():
        captions.draw(centred_caption(text), frame=frame)
    buttons = game.layer("buttons")
    fill = doc.graphic("BathFillButton", w.round_button_face(46, w.BLUE, [
        path("M 0 -30 Q 24 0 0 24 Q -24 0 0 -30 Z", "#ffffff")]))
    buttons.place(fill, "fill", frame=1, x=TUB_X - 262, y=RIM_Y - 230, button=True)
    nxt = doc.graphic("BathNextButton", w.round_button_face(56, w.GREEN, w.icon_arrow(64, "right")))
    buttons.key(2, span=2).place(nxt, "next", x=1130, y=700, button=True)
    done = doc.graphic("BathDoneButton", w.button_face(250, 104, w.GREEN, _("Done!").padded(6), size=38),
                       move(w.icon_check(44), -72, 2))
    buttons.place(done, "done", frame=FRAMES, x=900, y=640, button=True)
    # Thermometer on step 2: warm water.
    game.layer("thermometer").draw([round_rect(TUB_X + 100, RIM_Y - 160, 30, 150, 15, "#ffffff", OUT),
                                    rect(TUB_X + 108, RIM_Y - 90, 14, 80, "#ff6b6b"),
                                    circle(TUB_X + 115, RIM_Y - 10, 22, "#ff6b6b", OUT)] +
                                   move(w.icon_heart(40, "#ff5c8a"), TUB_X + 175, RIM_Y - 120), frame=2)
    # Tools.
    tools = game.layer("tools")
    for step in range(4, STEPS + 1):
        tool = doc.frames(f"BathTool{step}", tool_frames(step))
        name = "playAnimTool_4" if step == 4 else f"drawTool_{step}"
        tools.place(tool, name, frame=step, x=TOOL_REST[0], y=TOOL_REST[1])
    game.layer("progress").place("BathProgress", "loading", frame=4, span=STEPS - 3, x=640, y=138)
    game.layer("panel").place("BathPanel", "panel", span=STEPS, x=PANEL_X, y=450)
    game.layer("panel buttons").place("BathPanelButtons", "panel_buttons", span=STEPS, x=PANEL_X, y=450)
    game.layer("hint").place("BathHint", "hint_mc", span=STEPS, through=True)
    chrome = game.layer("chrome").key(1, span=FRAMES)
    chrome.place("BathTranz", "tranz_mc", through=True).place("BathCursor", "cursor", through=True)
    chrome.place("BackButton", "back", x=62, y=58, button=True).place("BackPanel", "back_pannel", x=640, y=400)


def centred_caption(text):
    width = max(320, len(text) * 24 + 80)
    return [round_rect(640 - width / 2, 22, width, 64, 32, "#ffffff", stroke(4, w.BLUE[1])),
            *w.label(text, 640, 55, width - 20, 34, w.BLUE[1], shadow=None)]


def add_chrome(doc):
    cover = [rect(0, 0, 1280, 800, vertical(0, 800, "#e8f7ff", "#bfe9ff"))]
    for i in range(40):
        x, y = (i * 173) % 1280, (i * 97) % 800
        cover += [circle(x, y, 20 + (i * 13) % 40, "#ffffff", stroke(3, "#9fd8ff")),
                  circle(x - 8, y - 8, 6, "#ffffff")]
    doc.graphic("BathTranz", cover, role="overlay")
    doc.frames("BathCursor", [w.sparkle(0, 0, 16) + [circle(0, 0, 6, "#ffffff", stroke(2, w.BLUE[1]))]], role="overlay")


def build():
    doc = Document("bath")
    add_water(doc)
    add_panel(doc)
    add_hints(doc)
    add_progress(doc)
    add_pouring(doc)
    add_chrome(doc)
    add_game(doc)
    return doc


# ---- sounds ------------------------------------------------------------------------------------

def shower_long_sound():
    """The tap running into the tub: a rushing stream whose gurgle rises as the water deepens."""
    seconds = 5.0
    stream = bandpass(noise(seconds, seed=31), 600, 1.5, centre_end=1400)
    hiss = highpass(noise(seconds, seed=32), 2500)
    gurgle = tremolo(bandpass(noise(seconds, seed=33), 300, 4, centre_end=700), 9, 0.6)
    return normalise(envelope(add(stream, gain(hiss, 0.35), gain(gurgle, 0.5)), 0.2, 1.2), 0.6)


def pouring_sound():
    """Water poured from a jug: a splashing stream with glugs."""
    seconds = 1.6
    stream = bandpass(noise(seconds, seed=110), 700, 4, centre_end=1900)
    splash = highpass(noise(seconds, seed=111), 3000)
    glugs = sequence([(i * 0.3, decay(sine(240 + 50 * (i % 2), 0.12, freq_end=420), 0.06), 0.6)
                      for i in range(5)], seconds)
    return normalise(envelope(add(stream, gain(splash, 0.2), glugs), 0.08, 0.25), 0.7)


def hairdryer_sound():
    """A hair dryer: blowing air over a motor's steady whine."""
    seconds = 2.0
    air = lowpass(noise(seconds, seed=170), 3000)
    whine = add(sine(310, seconds, 0.15, vibrato=0.004), sine(620, seconds, 0.08), sine(930, seconds, 0.03))
    return normalise(envelope(add(air, whine), 0.15, 0.25), 0.55)


SOUNDS = {"ShowerLongSound": shower_long_sound, "PouringSound": pouring_sound, "HairdryerSound": hairdryer_sound}
