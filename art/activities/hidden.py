# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The hidden-object game: the decorated garden (the shared pieces, as the garden decorator
shows them) with twenty things hidden in it, the bucket they fly into, the stars of a find,
the tutorial panel beside the avatar, the end picture with "next", the back button with its
leave-game panel, and the finishing card.

The game ("HiddenGarden", class HiddenObject) is drawn in stage coordinates. Its things
"obj_1" ... "obj_20" are its direct children: some peek out from behind a garden piece (their
layer lies just beneath the piece's), some sit on the fence, the path or the bench or float
in the pond (above the garden), and a few lie in the grass behind the tufts at the lawn's
front edge. Each has an invisible round tap area of at least a fingertip, and the garden
pieces let taps through, so a tap on a leaf in front of a thing finds it. "sign_" + N, an
invisible marker in the bucket's mouth, is where thing N flies when found.

The game sits on frame 1 of the holder ("HiddenObjectHolder"); frame 2 is the finishing
card, whose "home" goes back to the hub."""

import math

from lib.i18n import _, say
from lib import garden
from lib import widgets as w
from lib.doc import Document, Layer
from lib.prims import (centred_round_rect, circle, ellipse, label, line, move, path, polygon, rect, round_rect,
                       star_points, stroke, vertical)

INK = w.INK
OUT = stroke(3, INK)
THIN = stroke(2, INK)

THINGS = 20
TAP_R = 36                      # the invisible tap area around a thing's origin
BUCKET_POS = (1185, 712)        # the middle of the bucket's foot
BUCKET_MOUTH_Y = 612            # where the things drop in (the markers' height)
GIRL_POS = (235, 775)
GIRL_SCALE = 1.45
STAR_FRAMES = 14
SCENE = "HiddenGarden"


# ---- the twenty things, each drawn around its origin (about 50 to 70 units) -------------

def ball():
    out = [circle(0, 0, 27, "#ffffff", OUT)]
    for a0, colour in ((-90, "#ff5c5c"), (30, "#4fb3ff"), (150, "#ffd84a")):
        a1, a2 = math.radians(a0 - 30), math.radians(a0 + 30)
        out.append(path(f"M 0 0 L {27 * math.cos(a1):.1f} {27 * math.sin(a1):.1f} "
                        f"A 27 27 0 0 1 {27 * math.cos(a2):.1f} {27 * math.sin(a2):.1f} Z", colour))
    return out + [circle(0, 0, 27, None, OUT), circle(0, 0, 6, "#ffffff", THIN),
                  ellipse(-10, -12, 7, 4, "#ffffff", fill_alpha=0.7)]


def teddy():
    fur, light = "#c98a4b", "#f2cf9e"
    return [circle(-19, -24, 11, fur, OUT), circle(19, -24, 11, fur, OUT),
            circle(-19, -24, 5, light), circle(19, -24, 5, light),
            ellipse(0, 16, 24, 22, fur, OUT), ellipse(0, 19, 13, 12, light),
            circle(-22, 30, 9, fur, OUT), circle(22, 30, 9, fur, OUT),
            circle(0, -10, 21, fur, OUT), ellipse(0, -3, 10, 7, light),
            circle(-8, -14, 3, INK), circle(8, -14, 3, INK), ellipse(0, -6, 4, 3, INK),
            path("M -4 0 Q 0 4 4 0", stroke=stroke(2, INK)),
            polygon([(-9, 2), (0, 7), (9, 2), (9, 12), (0, 7), (-9, 12)], "#ff5c8a", THIN)]


def duck():
    return [ellipse(4, 8, 27, 16, "#ffd84a", OUT), path("M 22 0 Q 34 -6 30 8", "#ffd84a", OUT),
            circle(-14, -12, 14, "#ffd84a", OUT), polygon([(-27, -14), (-40, -9), (-27, -5)], "#ff9a3a", THIN),
            circle(-17, -16, 3, INK), path("M -2 6 Q 8 14 18 4", stroke=stroke(2.5, "#e0a810")),
            # the water line across its middle
            path("M -32 20 Q -22 14 -12 20 Q -2 26 8 20 Q 18 14 28 20 Q 34 24 38 20",
                 stroke=stroke(4, "#ffffff", 0.85))]


def car():
    return [path("M -32 6 L -30 -8 Q -26 -12 -18 -12 L -12 -26 Q -8 -30 0 -30 L 14 -30 Q 20 -30 24 -24 "
                 "L 30 -12 Q 36 -10 36 -2 L 36 6 Z", "#ff5c5c", OUT),
            path("M -8 -13 L -4 -24 L 6 -24 L 6 -13 Z", "#bfe6ff", THIN),
            path("M 11 -13 L 11 -24 L 18 -24 L 23 -13 Z", "#bfe6ff", THIN),
            circle(-18, 8, 10, INK), circle(-18, 8, 4, "#dddddd"), circle(22, 8, 10, INK), circle(22, 8, 4, "#dddddd"),
            circle(32, -5, 3, "#ffd84a")]


def kite():
    return [path("M 2 32 Q -8 44 4 52 Q 16 60 6 70", stroke=stroke(3, INK)),
            polygon([(-4, 48), (-14, 44), (-10, 54)], "#ff7eb6"), polygon([(10, 62), (0, 60), (6, 70)], "#4fb3ff"),
            polygon([(0, -36), (26, -4), (0, 34), (-26, -4)], "#b98cff", OUT),
            polygon([(0, -36), (26, -4), (0, -4)], "#ffd84a"), polygon([(0, 34), (-26, -4), (0, -4)], "#ff7eb6"),
            polygon([(0, -36), (26, -4), (0, 34), (-26, -4)], None, OUT),
            line(0, -36, 0, 34, 2, INK), line(-26, -4, 26, -4, 2, INK)]


def watering_can():
    return [path("M 18 -8 L 40 -26 L 44 -20 L 24 2 Z", "#4fb3ff", OUT),
            ellipse(42, -25, 6, 8, "#2b7fd4", THIN),
            path("M -14 -22 Q -34 -22 -34 -4 Q -34 10 -18 12", stroke=stroke(6, INK)),
            path("M -14 -22 Q -34 -22 -34 -4 Q -34 10 -18 12", stroke=stroke(3, "#4fb3ff")),
            round_rect(-22, -20, 44, 44, 8, "#4fb3ff", OUT), rect(-22, -6, 44, 8, "#2b7fd4"),
            ellipse(0, -20, 22, 6, "#2b7fd4", OUT), circle(-8, 12, 3, "#ffffff")]


def umbrella():
    canopy = "M -32 0 Q -30 -34 0 -36 Q 30 -34 32 0 Q 24 -8 16 0 Q 8 -8 0 0 Q -8 -8 -16 0 Q -24 -8 -32 0 Z"
    return [line(0, -36, 0, 26, 4, INK), path("M 0 26 Q 0 34 -8 34 Q -14 34 -14 28", stroke=stroke(4, INK)),
            path(canopy, "#ff5c5c", OUT),
            path("M 0 -36 Q -10 -20 -16 0 L -8 -4 Q 0 -8 8 -4 L 16 0 Q 10 -20 0 -36 Z", "#ffffff", THIN),
            circle(0, -38, 4, INK)]


def butterfly():
    return [ellipse(-16, -10, 16, 14, "#ff7eb6", OUT), ellipse(16, -10, 16, 14, "#ff7eb6", OUT),
            ellipse(-13, 12, 11, 10, "#b98cff", OUT), ellipse(13, 12, 11, 10, "#b98cff", OUT),
            circle(-17, -11, 5, "#ffd84a"), circle(17, -11, 5, "#ffd84a"),
            ellipse(0, 2, 5, 18, INK), path("M -2 -16 Q -8 -28 -14 -30", stroke=stroke(2, INK)),
            path("M 2 -16 Q 8 -28 14 -30", stroke=stroke(2, INK)), circle(-14, -30, 3, INK), circle(14, -30, 3, INK)]


def snail():
    return [path("M -32 18 Q -30 6 -18 6 L 24 6 Q 36 6 36 -6 L 38 -20", "#a8e07a", OUT),
            path("M -30 18 L 30 18 Q 38 18 36 10 L -30 12 Z", "#a8e07a", OUT),
            circle(-4, -6, 22, "#ffa53a", OUT),
            path("M -4 -6 m 0 0 a 5 5 0 1 1 6 4 a 10 10 0 1 1 -14 -8 a 15 15 0 1 1 20 14",
                 stroke=stroke(3, "#e0761a")),
            line(32, -16, 30, -30, 2.5, INK), line(38, -16, 42, -28, 2.5, INK),
            circle(30, -31, 3, INK), circle(42, -29, 3, INK), circle(34, -8, 2, INK)]


def ladybird():
    return [circle(0, -18, 10, INK), ellipse(0, 2, 22, 20, "#ff4d4d", OUT), line(0, -16, 0, 22, 3, INK),
            circle(-10, -4, 4, INK), circle(10, -4, 4, INK), circle(-12, 10, 3.5, INK), circle(12, 10, 3.5, INK),
            circle(-4, -21, 2.5, "#ffffff"), circle(4, -21, 2.5, "#ffffff"),
            line(-4, -26, -10, -34, 2, INK), line(4, -26, 10, -34, 2, INK)]


def sock():
    shape = "M -12 -30 L 10 -30 L 10 8 Q 24 12 24 22 Q 24 32 10 32 L -6 32 Q -14 32 -14 22 L -12 -30 Z"
    return [line(-20, -30, 20, -30, 3, INK), path(shape, "#4fb3ff", OUT),
            rect(-12, -30, 22, 10, "#ffffff", THIN), rect(-12, -8, 22, 6, "#ff7eb6"), rect(-12, 4, 22, 6, "#ff7eb6"),
            path("M 10 32 Q 24 32 24 22 Q 24 14 14 10", stroke=stroke(3, "#2b7fd4")),
            circle(-14, -30, 4, "#ffd84a", THIN), circle(14, -30, 4, "#ffd84a", THIN)]


def ice_cream():
    return [polygon([(-16, -4), (16, -4), (0, 34)], "#f2b35e", OUT),
            line(-10, 6, 6, 22, 2, "#c98a4b"), line(10, 6, -6, 22, 2, "#c98a4b"),
            circle(-8, -14, 13, "#ff9cc7", OUT), circle(9, -14, 13, "#fff1c9", OUT),
            circle(0, -28, 12, "#8a5a32", OUT), circle(0, -42, 5, "#ff4d4d", THIN),
            circle(-4, -16, 2, "#ff4d4d"), circle(12, -12, 2, "#4fb3ff")]


def balloon():
    return [path("M 0 28 Q -8 38 2 46 Q 10 54 2 62", stroke=stroke(2.5, INK)),
            ellipse(0, -4, 22, 28, "#ff7eb6", OUT), polygon([(-5, 28), (5, 28), (0, 22)], "#ff7eb6", THIN),
            ellipse(-8, -14, 5, 9, "#ffffff", fill_alpha=0.6)]


def book():
    return [path("M -32 -16 Q -16 -24 0 -16 Q 16 -24 32 -16 L 32 20 Q 16 12 0 20 Q -16 12 -32 20 Z", "#5ccf5c", OUT),
            path("M -28 -18 Q -14 -24 0 -17 L 0 17 Q -14 10 -28 16 Z", "#ffffff", THIN),
            path("M 28 -18 Q 14 -24 0 -17 L 0 17 Q 14 10 28 16 Z", "#ffffff", THIN),
            line(-22, -10, -6, -10, 2, "#b8c4d2"), line(-22, -2, -6, -2, 2, "#b8c4d2"),
            line(6, -10, 22, -10, 2, "#b8c4d2"), line(6, -2, 22, -2, 2, "#b8c4d2"),
            polygon(star_points(14, 8, 6, 2.8), "#ffd84a")]


def crown():
    return [polygon([(-28, 18), (-30, -16), (-14, 0), (0, -24), (14, 0), (30, -16), (28, 18)], w.GOLD, OUT),
            rect(-28, 10, 56, 9, "#e0a810", THIN), circle(-30, -18, 4, "#ff5c8a", THIN),
            circle(0, -26, 5, "#4fb3ff", THIN), circle(30, -18, 4, "#ff5c8a", THIN), circle(0, 4, 5, "#ff5c8a", THIN)]


def cupcake():
    return [polygon([(-20, 2), (20, 2), (14, 30), (-14, 30)], "#4fb3ff", OUT),
            line(-8, 4, -6, 28, 2, "#2b7fd4"), line(0, 4, 0, 28, 2, "#2b7fd4"), line(8, 4, 6, 28, 2, "#2b7fd4"),
            path("M -24 4 Q -28 -10 -14 -12 Q -12 -28 2 -24 Q 18 -30 18 -12 Q 30 -8 24 4 Z", "#fff1f7", OUT),
            circle(0, -30, 6, "#ff4d4d", THIN), line(0, -36, 4, -42, 2, "#2f9e3f"),
            rect(-12, -8, 4, 2, "#ff7eb6"), rect(6, -14, 4, 2, "#ffd84a"), rect(10, -4, 4, 2, "#5ccf5c")]


def star_toy():
    return [polygon(star_points(0, 0, 30, 14), "#ffd84a", OUT),
            circle(-7, -3, 3, INK), circle(7, -3, 3, INK), path("M -6 5 Q 0 10 6 5", stroke=stroke(2, INK)),
            ellipse(-12, 4, 3, 2, "#ff9cb5"), ellipse(12, 4, 3, 2, "#ff9cb5")]


def boat():
    return [line(0, -38, 0, 4, 3, INK), polygon([(2, -36), (28, -4), (2, -4)], "#ffffff", OUT),
            polygon([(-2, -30), (-22, -4), (-2, -4)], "#ffd84a", OUT),
            path("M -36 0 L 36 0 L 24 18 L -24 18 Z", "#ff5c5c", OUT), circle(-12, 9, 3, "#ffffff"),
            circle(0, 9, 3, "#ffffff"), circle(12, 9, 3, "#ffffff"),
            path("M -40 20 Q -30 14 -20 20 Q -10 26 0 20 Q 10 14 20 20 Q 30 26 40 20",
                 stroke=stroke(4, "#ffffff", 0.85))]


def drum():
    return [line(-30, -36, -8, -20, 4, "#8a5a32"), circle(-30, -36, 5, "#ffd84a", THIN),
            line(30, -36, 10, -20, 4, "#8a5a32"), circle(30, -36, 5, "#ffd84a", THIN),
            rect(-26, -14, 52, 34, "#ff5c5c", OUT), ellipse(0, 20, 26, 8, "#ff5c5c", OUT),
            rect(-24, 12, 48, 8, "#ff5c5c"),
            path("M -24 -10 L -12 16 L 0 -10 L 12 16 L 24 -10", stroke=stroke(3, "#ffd84a")),
            ellipse(0, -14, 26, 8, "#fff8e8", OUT)]


def present():
    return [rect(-24, -12, 48, 38, "#b98cff", OUT), rect(-28, -22, 56, 14, "#d2b4ff", OUT),
            rect(-5, -22, 10, 48, "#ffd84a", THIN),
            path("M 0 -22 Q -20 -40 -22 -26 Q -22 -18 0 -22 Z", "#ffd84a", THIN),
            path("M 0 -22 Q 20 -40 22 -26 Q 22 -18 0 -22 Z", "#ffd84a", THIN), circle(0, -22, 4, "#e0a810")]


# Thing N: (drawing, where it stands, what hides part of it). ("behind", layer) lies just
# beneath that garden piece; "front" lies above the whole garden; "grass" behind the lawn's
# front tufts.
# The numbers are shuffled over the garden, so none of them hints at where the next one is.
PLACES = {
    1: (ball, (938, 452), ("behind", "holder_4")),        # by the flowers
    2: (car, (558, 560), ("front",)),                     # on the path
    3: (kite, (262, 214), ("behind", "holder_2")),        # caught in the tree top
    4: (sock, (520, 334), ("front",)),                    # hanging on the fence
    5: (teddy, (474, 578), ("behind", "holder_6")),       # behind the bench
    6: (duck, (786, 604), ("front",)),                    # in the pond
    7: (ice_cream, (430, 742), ("grass",)),
    8: (umbrella, (458, 296), ("behind", "holder_8")),    # behind the bird house
    9: (snail, (964, 364), ("front",)),                   # on the fence
    10: (watering_can, (124, 566), ("behind", "holder_2")),# behind the tree trunk
    11: (butterfly, (826, 378), ("front",)),              # over the flowers
    12: (ladybird, (226, 604), ("behind", "extra_2")),    # in the grass under the tree
    13: (balloon, (1222, 236), ("front",)),               # tied to the swing
    14: (crown, (58, 304), ("behind", "holder_2")),       # in the tree's leaves
    15: (cupcake, (736, 742), ("grass",)),
    16: (book, (328, 566), ("front",)),                   # on the bench
    17: (star_toy, (304, 346), ("behind", "holder_2")),   # in the tree's leaves
    18: (boat, (994, 620), ("front",)),                   # in the pond
    19: (drum, (1004, 536), ("behind", "holder_1")),      # by the swing's leg
    20: (present, (64, 712), ("grass",)),
}

# Tufts of grass at the lawn's front edge, in front of the things lying there.
TUFTS = [(64, 752), (430, 772), (736, 778), (300, 790), (940, 790)]


def tuft(cx, cy, s=1.0):
    blades = []
    for i, (dx, h, lean) in enumerate(((-34, 40, -14), (-20, 56, -6), (-6, 46, 4), (8, 60, 10), (22, 44, 14),
                                       (34, 36, 18))):
        x = cx + dx * s
        tip = (x + lean * s, cy - h * s)
        colour = "#47b84f" if i % 2 else "#5ccf5c"
        blades.append(path(f"M {x - 8 * s:.1f} {cy:.1f} Q {x - 2 * s:.1f} {cy - h * 0.5 * s:.1f} {tip[0]:.1f} "
                           f"{tip[1]:.1f} Q {x + 4 * s:.1f} {cy - h * 0.45 * s:.1f} {x + 9 * s:.1f} {cy:.1f} Z",
                           colour, stroke(2, "#2a8a34")))
    return blades


def add_things(doc):
    for n, (draw, _, _) in PLACES.items():
        doc.graphic(f"HiddenThing{n}", circle(0, 0, TAP_R), draw())   # the invisible tap area first


# ---- the bucket, its markers, the stars ------------------------------------------------

HEAP_COLOURS = ["#ff5c5c", "#ffd84a", "#4fb3ff", "#5ccf5c", "#ff7eb6", "#b98cff", "#ffa53a"]


def heap_spot(i):
    """Where the i-th thing of the heap lies in the bucket (bottom row first)."""
    rows = [(6, -26, 82), (5, -44, 70), (5, -60, 58), (4, -74, 44)]
    for count, y, width in rows:
        if i < count:
            x = (i - (count - 1) / 2) * (width * 2 / max(1, count - 1)) / 2 * 0.9
            return x, y
        i -= count
    return 0, -84


def bucket(found):
    """The bucket with `found` things heaped in it and the count on its front."""
    out = [ellipse(0, 6, 82, 14, "#00000022"),
           path("M -74 -96 Q 0 -170 74 -96", stroke=stroke(7, INK)),
           path("M -74 -96 Q 0 -170 74 -96", stroke=stroke(4, "#b8c4d2")),
           ellipse(0, -90, 74, 18, "#2b7fd4", OUT)]
    for i in range(found):
        x, y = heap_spot(i)
        colour = HEAP_COLOURS[i % len(HEAP_COLOURS)]
        if i % 3 == 2:
            out.append(polygon(star_points(x, y - 66, 15, 7, rotation=i * 17), colour, THIN))
        else:
            out.append(circle(x, y - 66, 13, colour, THIN))
    out += [path("M -76 -90 L -60 0 Q 0 14 60 0 L 76 -90 Q 0 -70 -76 -90 Z", "#4fb3ff", stroke(4, INK)),
            path("M -66 -76 L -56 -10", stroke=stroke(6, "#ffffff", 0.5)),
            path("M -76 -90 Q 0 -70 76 -90", stroke=stroke(5, "#2b7fd4")),
            centred_round_rect(96, 44, 22, "#ffffff", stroke(3, INK), cy=-40)]
    out += w.text_block(f"{found}/{THINGS}", 0, -39, 92, 26, INK)
    if found == THINGS:
        out += w.star(-70, -130, 16) + w.star(74, -120, 13) + w.sparkle(0, -150, 14, w.GOLD)
    return out


def sign_spot(n):
    """Marker n in the bucket's mouth, in stage coordinates: spread along its rim."""
    x = BUCKET_POS[0] + ((n - 1) % 5 - 2) * 22
    y = BUCKET_MOUTH_Y - ((n - 1) // 5) * 6
    return x, y


def add_bucket(doc):
    doc.frames("HiddenBucket", [bucket(found) for found in range(THINGS + 1)])
    # An invisible marker (the game hides them; drawn as a small dot should one show).
    doc.graphic("HiddenSign", circle(0, 0, 4, "#ffffff", fill_alpha=0.01))


def add_stars(doc):
    """The burst of a find, drawn around (50, 50): frame 1 and the last frame show nothing, the
    clip rests there; frames 2 on fly eight stars outwards from the thing and fade them."""
    frames = [[]]
    for f in range(STAR_FRAMES):
        t = (f + 1) / STAR_FRAMES
        reach = 18 + 62 * (1 - (1 - t) ** 2)
        size = 14 * (1 - t * 0.6)
        fade = 1 - t ** 3
        prims = [circle(50, 50, 20 + 50 * t, None, stroke(6 * (1 - t) + 1, "#ffffff", fade * 0.9))]
        for i in range(8):
            a = math.radians(i * 45 + 10)
            x, y = 50 + reach * math.cos(a), 50 + reach * math.sin(a)
            colour = w.GOLD if i % 2 == 0 else "#ff9cc7"
            prims.append(polygon(star_points(x, y, size, size * 0.45, rotation=f * 12), colour,
                                 stroke(2, "#ffffff", fade), fill_alpha=fade))
        frames.append(prims)
    frames.append([])
    doc.frames("HiddenStars", frames, stops=(len(frames),), role="overlay")


# ---- the tutorial, the end picture and "next" ------------------------------------------

def add_tutorial(doc):
    doc.graphic("HiddenGoButton", w.button_face(280, 96, w.GREEN, _("Let's go!").padded(0, 3), size=36),
                move(w.icon_arrow(40, "right"), 100, 0))
    tut = doc.symbol("HiddenTutorial")
    tut.layer("veil").draw(w.dim_backdrop(0.35))
    # A speech bubble's tail towards the avatar, who stands beside the panel and tells the task.
    tut.layer("tail").draw(polygon([(-236, -110), (-300, 30), (-236, -20)], w.YELLOW[0], stroke(6, "#ffffff")))
    tut.layer("panel").draw(w.panel(760, 540, w.YELLOW, say("Find it!"), 46, cx=140, cy=-10))
    tut.layer("words").draw(w.text_block(say("Twenty things are hidden\nin your garden."), 140, -150, 680, 34, INK),
                            w.text_block(say("Tap each one you find:\nit jumps into the bucket!"), 140, 100, 680, 30,
                                         w.darker(w.ORANGE[1], 0.2)))
    spots = tut.layer("spots").key(1)
    examples = tut.layer("examples").key(1)
    for i, n in enumerate((6, 5, 1, 13, 2)):
        x = 140 + (i - 2) * 112
        spots.draw(circle(x, -32, 46, "#ffffff", stroke(4, "#ffe08a")))
        examples.place(f"HiddenThing{n}", x=x, y=-32, scale=1.05, mouseEnabled=False)
    tut.layer("next").place("HiddenGoButton", "next", x=140, y=190, button=True)
    return tut


def add_end(doc):
    prims = [centred_round_rect(640, 200, 48, w.GREEN[1], cy=8),
             centred_round_rect(640, 200, 48, w.GREEN[0], stroke(6, "#ffffff")),
             centred_round_rect(600, 160, 36, "#ffffff", fill_alpha=0.18)]
    prims += label(say("Hooray!"), 0, -42, 560, 54, "#ffffff", shadow=w.GREEN[1])
    prims += label(say("You found them all!"), 0, 36, 560, 38, "#ffffff", shadow=w.GREEN[1])
    prims += w.star(-300, -92, 30) + w.star(304, -80, 24) + w.star(-270, 96, 20) + w.star(290, 100, 26)
    for i in range(12):
        a = math.radians(i * 30 + 8)
        prims += move(w.confetti_piece(i), 370 * math.cos(a), 150 * math.sin(a))
    doc.graphic("HiddenEnd", prims)
    doc.graphic("HiddenNextButton", w.button_face(250, 100, w.GREEN, _("Next").padded(0, 4), size=38),
                move(w.icon_arrow(46, "right"), 74, 0))


# ---- the game ----------------------------------------------------------------------------

def layer_beneath(symbol, name, new_name):
    """A new layer of `symbol` just beneath its layer `name`."""
    index = next(i for i, layer in enumerate(symbol.layers) if layer.name == name)
    layer = Layer(new_name)
    symbol.layers.insert(index, layer)
    return layer


def add_game(doc):
    game = doc.symbol(SCENE, cls="HiddenObject")
    game.layer("sky").draw(w.sky(), w.sun(1180, 80, 45), w.cloud(610, 90, 70), w.cloud(900, 150, 55),
                           rect(0, 380, 1280, 420, vertical(380, 800, "#9be486", "#6fcf5e")))
    garden.place(game, mouseEnabled=False)
    behind = {}
    front = game.layer("on the garden").key(1)
    grass_things = game.layer("in the grass").key(1)
    for n, (_, (x, y), where) in PLACES.items():
        if where[0] == "behind":
            piece = where[1]
            if piece not in behind:
                behind[piece] = layer_beneath(game, piece, f"behind {piece}").key(1)
            behind[piece].place(f"HiddenThing{n}", f"obj_{n}", x=x, y=y)
        elif where[0] == "front":
            front.place(f"HiddenThing{n}", f"obj_{n}", x=x, y=y)
        else:
            grass_things.place(f"HiddenThing{n}", f"obj_{n}", x=x, y=y)
    game.layer("tufts").draw([tuft(x, y) for x, y in TUFTS])
    game.layer("bucket").place("HiddenBucket", "bucket_mc", x=BUCKET_POS[0], y=BUCKET_POS[1])
    signs = game.layer("signs").key(1)
    for n in range(1, THINGS + 1):
        x, y = sign_spot(n)
        signs.place("HiddenSign", f"sign_{n}", x=x, y=y)
    game.layer("stars").place("HiddenStars", "stars", through=True)
    game.layer("end").place("HiddenEnd", "end", x=720, y=250)
    game.layer("tut").place("HiddenTutorial", "tut", x=640, y=400)
    game.layer("girl").place("Girl", "girl", x=GIRL_POS[0], y=GIRL_POS[1], scale=GIRL_SCALE)
    game.layer("next").place("HiddenNextButton", "next", x=720, y=452, button=True)
    # The way out that every game has, over everything else.
    game.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    game.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    return game


# ---- the finishing card --------------------------------------------------------------------

CARD_CONFETTI = [(90, 60), (260, 40), (420, 70), (880, 50), (1030, 80), (60, 220), (110, 400), (70, 560),
                 (1180, 250), (1220, 420), (1170, 580), (150, 700), (1120, 730), (420, 740), (840, 760)]


def add_card(doc):
    doc.graphic("HiddenHomeButton", w.round_button_face(62, w.GREEN, w.icon_house(70)))
    doc.graphic("HiddenFullBucket", bucket(THINGS))
    card = doc.symbol("HiddenCard")
    card.layer("sky").draw(w.sky(), w.sun(1180, 80, 45), w.cloud(200, 110, 70),
                           rect(0, 560, 1280, 240, vertical(560, 800, "#9be486", "#6fcf5e")))
    card.layer("panel").draw(w.panel(940, 580, w.YELLOW, say("Well done!"), 48, cx=640, cy=390),
                             w.text_block(say("You found all twenty things!"), 640, 225, 860, 34, INK))
    spots = card.layer("spots").key(1)
    things = card.layer("things").key(1)
    for n in range(1, THINGS + 1):
        row, col = divmod(n - 1, 10)
        x, y = 640 + (col - 4.5) * 84, 320 + row * 96
        spots.draw(circle(x, y, 38, "#ffffff", stroke(3, "#ffe08a")))
        things.place(f"HiddenThing{n}", x=x, y=y, scale=0.78, mouseEnabled=False)
    card.layer("bucket").place("HiddenFullBucket", x=960, y=630, scale=0.7)
    card.layer("confetti").draw([move(w.confetti_piece(i), x, y) for i, (x, y) in enumerate(CARD_CONFETTI)])
    card.layer("home").place("HiddenHomeButton", "home", x=640, y=620, button=True)
    return card


def build():
    doc = Document("hidden")
    add_things(doc)
    add_bucket(doc)
    add_stars(doc)
    add_tutorial(doc)
    add_end(doc)
    add_game(doc)
    add_card(doc)
    holder = doc.symbol("HiddenObjectHolder", cls="HiddenObjectHolder", frames=2, stops=[1, 2])
    holder.layer("game").place(SCENE, "game")
    holder.layer("card").place("HiddenCard", "card", frame=2)
    return doc
