# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Drawings of the farm: the six crops, the tools, seed packets, soil and plants. Each function
returns primitives drawn around the origin."""

import math

from lib.prims import circle, ellipse, line, move, path, polygon, rect, round_rect, stroke
from lib.widgets import INK

OUT = stroke(3, INK)
THIN = stroke(2, INK)
LEAF = "#4caf50"
LEAF_DARK = "#2e7d32"
SOIL_LIGHT = "#d8b27a"
SOIL = "#9a6332"
SOIL_DARK = "#6e4220"


# ---- crops (about 60 units tall at s = 1) -----------------------------------------------------

def carrot(s=1.0, ripe=True):
    body = "#ff8a1f" if ripe else "#d9c36a"
    return [path(f"M {-8*s:.1f} {-30*s:.1f} Q {-25*s:.1f} {-42*s:.1f} {-18*s:.1f} {-55*s:.1f} "
                 f"Q {-4*s:.1f} {-46*s:.1f} 0 {-34*s:.1f} Q {4*s:.1f} {-50*s:.1f} {18*s:.1f} {-56*s:.1f} "
                 f"Q {24*s:.1f} {-42*s:.1f} {8*s:.1f} {-30*s:.1f} Z", LEAF, stroke(2 * s, LEAF_DARK)),
            path(f"M {-16*s:.1f} {-30*s:.1f} Q 0 {-36*s:.1f} {16*s:.1f} {-30*s:.1f} L {2*s:.1f} {30*s:.1f} "
                 f"Q 0 {33*s:.1f} {-2*s:.1f} {30*s:.1f} Z", body, stroke(3 * s, INK)),
            line(-9 * s, -12 * s, -2 * s, -12 * s, 2.5 * s, "#c25e00"),
            line(3 * s, 2 * s, 9 * s, 2 * s, 2.5 * s, "#c25e00")]


def tomato(s=1.0, ripe=True):
    body = "#ff4b3a" if ripe else "#8fd16a"
    return [circle(0, 4 * s, 27 * s, body, stroke(3 * s, INK)),
            ellipse(-10 * s, -6 * s, 7 * s, 5 * s, "#ffffff", fill_alpha=0.5),
            polygon([(0, -28 * s), (7 * s, -18 * s), (20 * s, -20 * s), (10 * s, -12 * s), (14 * s, -2 * s),
                     (0, -10 * s), (-14 * s, -2 * s), (-10 * s, -12 * s), (-20 * s, -20 * s), (-7 * s, -18 * s)],
                    LEAF, stroke(2 * s, LEAF_DARK)),
            line(0, -22 * s, 2 * s, -32 * s, 4 * s, LEAF_DARK)]


def corn(s=1.0, ripe=True):
    cob = "#ffd43b" if ripe else "#e6eaa0"
    out = [ellipse(0, -4 * s, 14 * s, 30 * s, cob, stroke(3 * s, INK))]
    for row in range(-3, 4):
        for col in (-1, 0, 1):
            out.append(circle(col * 7 * s, -4 * s + row * 8 * s, 2.6 * s, "#f2b705" if ripe else "#cfd67a"))
    out += [path(f"M {-4*s:.1f} {30*s:.1f} Q {-28*s:.1f} {10*s:.1f} {-18*s:.1f} {-24*s:.1f} "
                 f"Q {-14*s:.1f} {4*s:.1f} {-2*s:.1f} {18*s:.1f} Z", LEAF, stroke(2 * s, LEAF_DARK)),
            path(f"M {4*s:.1f} {30*s:.1f} Q {28*s:.1f} {10*s:.1f} {18*s:.1f} {-24*s:.1f} "
                 f"Q {14*s:.1f} {4*s:.1f} {2*s:.1f} {18*s:.1f} Z", LEAF, stroke(2 * s, LEAF_DARK))]
    return out


def pumpkin(s=1.0, ripe=True):
    body, rib = ("#ff9421", "#e06f00") if ripe else ("#a7cf6a", "#7fae44")
    return [ellipse(-14 * s, 6 * s, 17 * s, 22 * s, body, stroke(3 * s, INK)),
            ellipse(14 * s, 6 * s, 17 * s, 22 * s, body, stroke(3 * s, INK)),
            ellipse(0, 6 * s, 15 * s, 24 * s, body, stroke(3 * s, INK)),
            line(0, -12 * s, 0, 24 * s, 2 * s, rib),
            path(f"M {-2*s:.1f} {-16*s:.1f} Q {-2*s:.1f} {-26*s:.1f} {6*s:.1f} {-30*s:.1f}",
                 stroke=stroke(6 * s, "#7a5230")),
            path(f"M {4*s:.1f} {-20*s:.1f} Q {18*s:.1f} {-34*s:.1f} {24*s:.1f} {-18*s:.1f} Q {12*s:.1f} {-14*s:.1f} "
                 f"{4*s:.1f} {-20*s:.1f} Z", LEAF, stroke(2 * s, LEAF_DARK))]


def strawberry(s=1.0, ripe=True):
    body = "#ff3b5c" if ripe else "#f2f2d0"
    out = [path(f"M 0 {30*s:.1f} Q {-28*s:.1f} {4*s:.1f} {-22*s:.1f} {-12*s:.1f} Q {-14*s:.1f} {-24*s:.1f} 0 {-18*s:.1f} "
                f"Q {14*s:.1f} {-24*s:.1f} {22*s:.1f} {-12*s:.1f} Q {28*s:.1f} {4*s:.1f} 0 {30*s:.1f} Z",
                body, stroke(3 * s, INK))]
    for x, y in ((-10, -6), (0, -8), (10, -6), (-12, 6), (-2, 4), (8, 6), (-5, 16), (5, 16)):
        out.append(ellipse(x * s, y * s, 1.6 * s, 2.4 * s, "#ffe27a"))
    out.append(polygon([(0, -16 * s), (-16 * s, -24 * s), (-6 * s, -26 * s), (0, -34 * s), (6 * s, -26 * s),
                        (16 * s, -24 * s)], LEAF, stroke(2 * s, LEAF_DARK)))
    return out


def sunflower(s=1.0, ripe=True):
    petal = "#ffd21f" if ripe else "#b7d77a"
    out = [line(0, 10 * s, 0, 36 * s, 5 * s, LEAF_DARK)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(ellipse(math.cos(a) * 17 * s, -4 * s + math.sin(a) * 17 * s, 9 * s, 9 * s, petal,
                           stroke(1.5 * s, "#d99a00")))
    out += [circle(0, -4 * s, 13 * s, "#8a5a2b", stroke(2.5 * s, INK)),
            circle(-4 * s, -8 * s, 2 * s, "#5a3a1b"), circle(4 * s, -2 * s, 2 * s, "#5a3a1b"),
            circle(3 * s, -9 * s, 2 * s, "#5a3a1b")]
    return out


CROPS = [carrot, tomato, corn, pumpkin, strawberry, sunflower]


def crop(kind, s=1.0, ripe=True):
    """Crop 1 .. 6."""
    return CROPS[kind - 1](s, ripe)


# ---- plants growing on a parcel -------------------------------------------------------------

PLANT_SPOTS = [(-62, -22), (0, -22), (62, -22), (-62, 30), (0, 30), (62, 30)]


def sprout(x, y, s):
    return [line(x, y + 4, x, y - 8 * s, 3, LEAF_DARK),
            ellipse(x - 6 * s, y - 9 * s, 6 * s, 3.5 * s, LEAF, stroke(1.5, LEAF_DARK)),
            ellipse(x + 6 * s, y - 9 * s, 6 * s, 3.5 * s, LEAF, stroke(1.5, LEAF_DARK))]


def growth_stage(kind, stage):
    """The plants of crop `kind` on a parcel at growth frame `stage`: 1 just sown, 2 sprouts,
    3 young plants with small green fruit, 4 ripe and ready to pick (5, the same, is passed
    through at the harvest)."""
    out = []
    for x, y in PLANT_SPOTS:
        if stage == 1:
            out += [ellipse(x, y + 6, 14, 5, SOIL_DARK), circle(x - 4, y + 5, 2.5, "#f5deb3"),
                    circle(x + 4, y + 6, 2.5, "#f5deb3")]
        elif stage == 2:
            out += [ellipse(x, y + 6, 14, 5, SOIL_DARK)] + sprout(x, y + 4, 1.0)
        elif kind == 1:  # carrots grow leafy tops and show their orange shoulders when ripe
            tall = 24 if stage == 3 else 28
            out += [ellipse(x, y + 8, 18, 5, SOIL_DARK),
                    path(f"M {x-10} {y-2} Q {x-14} {y-tall} {x-4} {y-tall-4} Q {x} {y-14} {x} {y-4} Z", LEAF,
                         stroke(1.5, LEAF_DARK)),
                    path(f"M {x+10} {y-2} Q {x+14} {y-tall} {x+4} {y-tall-4} Q {x} {y-14} {x} {y-4} Z", LEAF,
                         stroke(1.5, LEAF_DARK))]
            if stage >= 4:
                out.append(ellipse(x, y + 2, 10, 7, "#ff8a1f", stroke(2, INK)))
        else:
            ripe = stage >= 4
            out += [ellipse(x, y + 8, 18, 5, SOIL_DARK)] + sprout(x, y + 6, 1.8 if stage == 3 else 2.0)
            out += move(crop(kind, 0.42 if ripe else 0.3, ripe), x, y - (10 if ripe else 8))
    return out


# ---- parcels ----------------------------------------------------------------------------

PARCEL_W, PARCEL_H = 200, 140


def soil_patch(colour, edge=SOIL_DARK):
    return [round_rect(-PARCEL_W / 2, -PARCEL_H / 2 + 8, PARCEL_W, PARCEL_H, 30, "#00000026"),
            round_rect(-PARCEL_W / 2, -PARCEL_H / 2, PARCEL_W, PARCEL_H, 30, colour, stroke(4, edge))]


def look_untouched():
    out = soil_patch("#b5d86a", "#7aa83c")
    for x, y in ((-70, -40), (-20, -10), (40, -45), (70, 20), (-55, 35), (10, 40), (-5, -48), (60, -10)):
        out += [path(f"M {x-8} {y+6} L {x-4} {y-8} L {x} {y+4} L {x+4} {y-10} L {x+8} {y+6} Z", "#7cc242",
                     stroke(1.5, "#5a9a2a"))]
    out += [ellipse(-35, 15, 8, 5, "#c9c0b0", stroke(1.5, "#8a8070")), ellipse(30, 5, 6, 4, "#c9c0b0",
                                                                              stroke(1.5, "#8a8070"))]
    return out


def look_dug():
    out = soil_patch(SOIL)
    for x, y in ((-70, -35), (-30, -40), (15, -30), (60, -38), (-50, 0), (0, 5), (50, 0),
                 (-72, 35), (-25, 38), (25, 35), (70, 38)):
        out.append(ellipse(x, y, 14, 9, "#7d4b22", stroke(2, SOIL_DARK)))
        out.append(ellipse(x - 3, y - 3, 5, 3, "#b57a45"))
    return out


def look_raked():
    out = soil_patch(SOIL)
    for y in (-42, -14, 14, 42):
        out.append(round_rect(-85, y - 7, 170, 14, 7, "#7d4b22", stroke(2, SOIL_DARK)))
        out.append(line(-80, y - 9, 80, y - 9, 2, "#b57a45"))
    return out


# ---- tools (about 90 units at s = 1) --------------------------------------------------------

def shovel(s=1.0):
    return [line(14 * s, -40 * s, -4 * s, 10 * s, 9 * s, "#a0672f"),
            line(8 * s, -46 * s, 22 * s, -40 * s, 9 * s, "#7a4b2a"),
            path(f"M {-18*s:.1f} {4*s:.1f} L {6*s:.1f} {12*s:.1f} L {-2*s:.1f} {40*s:.1f} "
                 f"Q {-20*s:.1f} {44*s:.1f} {-26*s:.1f} {28*s:.1f} Z", "#b8c4d2", stroke(3 * s, INK)),
            line(-14 * s, 14 * s, -10 * s, 30 * s, 3 * s, "#ffffff")]


def rake(s=1.0):
    out = [line(0, -44 * s, 0, 14 * s, 8 * s, "#a0672f"),
           round_rect(-30 * s, 12 * s, 60 * s, 10 * s, 4 * s, "#8a96a8", stroke(2.5 * s, INK))]
    for i in range(6):
        x = -26 * s + i * 10.4 * s
        out.append(line(x, 22 * s, x, 40 * s, 4 * s, "#8a96a8"))
    return out


def watering_can(s=1.0):
    return [path(f"M {14*s:.1f} {-4*s:.1f} L {46*s:.1f} {-30*s:.1f}", stroke=stroke(8 * s, "#2b9e59")),
            ellipse(48 * s, -32 * s, 8 * s, 5 * s, "#2b9e59", stroke(2 * s, INK)),
            path(f"M {-24*s:.1f} {-28*s:.1f} Q {-4*s:.1f} {-50*s:.1f} {14*s:.1f} {-26*s:.1f}",
                 stroke=stroke(6 * s, "#2b9e59")),
            round_rect(-30 * s, -20 * s, 48 * s, 50 * s, 10 * s, "#3fc26f", stroke(3 * s, INK)),
            ellipse(-6 * s, -20 * s, 24 * s, 6 * s, "#2b9e59", stroke(2 * s, INK)),
            circle(-6 * s, 6 * s, 8 * s, "#ffffff", fill_alpha=0.5)]


def fertiliser(s=1.0):
    return [path(f"M {-26*s:.1f} {-26*s:.1f} L {26*s:.1f} {-26*s:.1f} L {30*s:.1f} {36*s:.1f} "
                 f"L {-30*s:.1f} {36*s:.1f} Z", "#b98cff", stroke(3 * s, INK)),
            path(f"M {-26*s:.1f} {-26*s:.1f} L {-18*s:.1f} {-40*s:.1f} L {-6*s:.1f} {-30*s:.1f} L {4*s:.1f} {-42*s:.1f} "
                 f"L {14*s:.1f} {-30*s:.1f} L {26*s:.1f} {-26*s:.1f} Z", "#ffffff", stroke(2.5 * s, INK)),
            circle(0, 8 * s, 15 * s, "#fff8e8", stroke(2 * s, INK)),
            ellipse(-5 * s, 6 * s, 5 * s, 9 * s, LEAF, stroke(1.5 * s, LEAF_DARK)),
            ellipse(5 * s, 10 * s, 5 * s, 9 * s, LEAF, stroke(1.5 * s, LEAF_DARK))]


def basket(s=1.0):
    out = [path(f"M {-30*s:.1f} {-6*s:.1f} Q 0 {-56*s:.1f} {30*s:.1f} {-6*s:.1f}", stroke=stroke(6 * s, "#8a5a2b")),
           path(f"M {-38*s:.1f} {-8*s:.1f} L {38*s:.1f} {-8*s:.1f} L {28*s:.1f} {34*s:.1f} L {-28*s:.1f} {34*s:.1f} Z",
                "#d9a05b", stroke(3 * s, INK))]
    for y in (4, 18):
        out.append(line(-34 * s, y * s, 34 * s, y * s, 3 * s, "#a8733a"))
    for x in (-18, 0, 18):
        out.append(line(x * s, -6 * s, x * s * 0.8, 32 * s, 3 * s, "#a8733a"))
    return out


def seed_packet(kind, s=1.0):
    """A paper seed packet with the crop on it."""
    return [round_rect(-30 * s, -40 * s, 60 * s, 80 * s, 8 * s, "#fff8e8", stroke(3 * s, INK)),
            rect(-30 * s, -40 * s, 60 * s, 14 * s, ["#ffb35c", "#ff8a80", "#ffe066", "#ffc078", "#ff9eb5",
                                                    "#ffe680"][kind - 1], stroke(3 * s, INK)),
            line(-22 * s, -33 * s, 22 * s, -33 * s, 2 * s, "#ffffff")] + move(crop(kind, 0.6 * s), 0, 8 * s)


TOOLS = {"y": shovel, "z": rake, "w": watering_can, "f": fertiliser, "c": basket}


def tool(code, s=1.0):
    if code.startswith("s") and len(code) == 2:
        return seed_packet(int(code[1]), s)
    return TOOLS[code](s)


def generic_seeds(s=1.0):
    """A seed packet with a sprout: the sowing job on a parcel's sign."""
    return [round_rect(-30 * s, -40 * s, 60 * s, 80 * s, 8 * s, "#fff8e8", stroke(3 * s, INK)),
            rect(-30 * s, -40 * s, 60 * s, 14 * s, "#8bd36a", stroke(3 * s, INK))] + \
        sprout(0, 24 * s, 2.2 * s) + [circle(-10 * s, 28 * s, 3 * s, SOIL), circle(10 * s, 30 * s, 3 * s, SOIL)]
