# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Egg decorating: five eggs of different shapes, painted, given stickers and a pattern.

The holder clip "EggsHolder" has four frames: "TS" (a title card whose "start" leads on),
"eggs" (the decoration screen: the five eggs on a shelf in a spring garden), "egg" (the
drawing screen) and "Reset" (every egg swept clean, then back to the eggs).

The drawing screen is placed DRAW_X to the right, so that in its own coordinates the egg
stands at EGG_CENTRE: the paint and the stickers take the pointer's coordinates of the
screen unchanged, the finished picture is the work piece's 800 x 600 in its own
coordinates, and a sticker at (x, y) is kept where the sticker area "compare_mc" (placed at
(-800, 200), so its point (x + 800, y - 200) lies under the sticker) is pure black.
On the decoration screen the picture is shown at 0.4 at (-160, -90) inside each egg's "n",
which sits at PICTURE_OFFSET so that the picture's egg lands on the egg.
"""

import math

from lib import widgets as w
from lib.doc import Document
from lib.prims import (centred_round_rect, circle, ellipse, heart_path, line, move, path, polygon, radial, rect,
                       round_rect, star_points, stroke, vertical)
from lib.synth import add, bandpass, concat, decay, highpass, noise, normalise, shape, sine
from lib.i18n import _, say, pgettext

INK = w.INK
OUT = stroke(4, INK)
EGGS = 5
PATTERNS = 11          # plus a last frame with none
STICKERS = 12
DRAW_X = 320
EGG_CENTRE = (220, 400)
COMPARE_AT = (-800, 200)
PICTURE_OFFSET = (-(0.4 * EGG_CENTRE[0] - 160), -(0.4 * EGG_CENTRE[1] - 90))
DECO_SCALE = 0.4

# ---- egg shapes ------------------------------------------------------------------------------

# (half width, half height, how much narrower the top is than the bottom)
SHAPES = {1: (140, 185, 0.13), 2: (160, 175, 0.05), 3: (120, 195, 0.16), 4: (165, 165, 0.09), 5: (135, 190, 0.24)}
EGG_COLOURS = ["#fffaf0", "#fff3f8", "#f4fbff", "#fbfff0", "#fff8e6"]


def egg_points(n, inset=0, scale=1.0, cx=0, cy=0):
    a, b, k = SHAPES[n]
    a, b = (a - inset) * scale, (b - inset) * scale
    pts = []
    for i in range(72):
        t = 2 * math.pi * i / 72
        x = a * math.sin(t) * (1 - k * math.cos(t))
        y = -b * math.cos(t)
        pts.append((cx + x, cy + y + b * k * 0.3))
    return pts


def egg_fill(n, fill, edge=None, inset=0, scale=1.0, cx=0, cy=0):
    return polygon(egg_points(n, inset, scale, cx, cy), fill, edge)


def egg_base(n, scale=1.0):
    """A plain egg ready to decorate: soft colour, a shade at the bottom right, an outline."""
    a, b, _ = SHAPES[n]
    s = scale
    return [egg_fill(n, "#00000022", scale=s, cx=8 * s, cy=10 * s),
            egg_fill(n, radial(-a * 0.35 * s, -b * 0.4 * s, b * 1.5 * s, (0, "#ffffff"), (1, EGG_COLOURS[n - 1])),
                     stroke(6 * s, INK), scale=s)]


def egg_shine(n, scale=1.0):
    a, b, _ = SHAPES[n]
    return [ellipse(-a * 0.42 * scale, -b * 0.42 * scale, a * 0.16 * scale, b * 0.22 * scale, "#ffffff",
                    fill_alpha=0.75),
            circle(-a * 0.22 * scale, -b * 0.66 * scale, a * 0.06 * scale, "#ffffff", fill_alpha=0.75)]


# ---- patterns, drawn over the whole egg around the origin ---------------------------------

PATTERN_BOX = (-175, -205, 350, 420)
P_COLOURS = ["#ff7eb6", "#4fb3ff", "#ffd84a", "#5ccf5c", "#b98cff", "#ffa53a", "#ff6b6b", "#3fd6c6"]


def _rows(step, start=-210, stop=215):
    return range(start, stop, step)


def pattern(k):
    c1, c2 = P_COLOURS[k % 8], P_COLOURS[(k + 3) % 8]
    out = []
    if k == 1:  # wide stripes
        out = [rect(-180, y, 360, 30, c1 if (y // 60) % 2 else c2) for y in _rows(60)]
    elif k == 2:  # zigzags
        for i, y in enumerate(_rows(70)):
            pts = " ".join(f"L {x} {y + (18 if (x // 35) % 2 else -18)}" for x in range(-175, 190, 35))
            out.append(path(f"M -180 {y} {pts}", stroke=stroke(16, c1 if i % 2 else c2)))
    elif k == 3:  # polka dots
        out = [circle(x + (22 if (y // 55) % 2 else 0), y, 14, c1 if (x // 45) % 2 else c2)
               for y in _rows(55) for x in range(-180, 190, 45)]
    elif k == 4:  # hearts
        out = [path(heart_path(x + (28 if (y // 70) % 2 else 0), y, 34), c1, stroke(2, "#ffffff"))
               for y in _rows(70) for x in range(-180, 190, 58)]
    elif k == 5:  # stars
        out = [polygon(star_points(x + (30 if (y // 72) % 2 else 0), y, 22, 10), c1 if (x // 60) % 2 else c2)
               for y in _rows(72) for x in range(-180, 190, 60)]
    elif k == 6:  # waves
        for i, y in enumerate(_rows(52)):
            d = f"M -190 {y} " + " ".join(f"Q {x + 22} {y - 22} {x + 44} {y} Q {x + 66} {y + 22} {x + 88} {y}"
                                          for x in range(-190, 190, 88))
            out.append(path(d, stroke=stroke(12, c1 if i % 2 else c2)))
    elif k == 7:  # checks
        out = [rect(x, y, 44, 44, c1) for y in range(-220, 220, 44) for x in range(-176, 180, 44)
               if ((x + 176) // 44 + (y + 220) // 44) % 2 == 0]
    elif k == 8:  # flowers
        for y in _rows(80):
            for x in range(-170, 190, 80):
                out += w.flower(x + (40 if (y // 80) % 2 else 0), y, 26, c1 if (x // 80) % 2 else c2)
    elif k == 9:  # diagonal stripes
        out = [polygon([(x, -220), (x + 30, -220), (x + 30 + 440, 220), (x + 440, 220)], c1 if (x // 60) % 2 else c2)
               for x in range(-640, 200, 60)]
    elif k == 10:  # diamonds
        out = [polygon([(x, y - 26), (x + 20, y), (x, y + 26), (x - 20, y)], c1 if (y // 52) % 2 else c2)
               for y in _rows(52) for x in range(-180 + 0, 190, 44)]
    elif k == 11:  # confetti
        for i in range(70):
            x, y = -170 + (i * 97) % 340, -200 + (i * 61) % 400
            out += move([dict(p) for p in w.confetti_piece(i)], x, y)
    return out


def add_pattern_swatches(doc):
    """Each pattern on a little round button, so a child sees which one it is."""
    doc.graphic("PatternSwatchDisc", circle(0, 0, 44, "#000000"))
    for k in range(1, PATTERNS + 1):
        doc.graphic(f"PatternArt_{k}", pattern(k))
        sym = doc.symbol(f"PatternButton_{k}")
        sym.layer("back").draw(circle(0, 5, 48, "#00000033"), circle(0, 0, 46, "#ffffff"))
        kf = sym.layer("pattern").key(1)
        kf.place("PatternSwatchDisc", "disc")
        kf.place(f"PatternArt_{k}", "art", scale=0.3, mask="disc")
        sym.layer("rim").draw(circle(0, 0, 46, None, stroke(5, INK)))


# ---- stickers --------------------------------------------------------------------------------

def sticker(k):
    white = stroke(4, "#ffffff")
    if k == 1:
        return w.star(0, 0, 38)
    if k == 2:
        return [path(heart_path(0, 4, 70), "#ff5c8a", white)]
    if k == 3:
        return w.flower(0, 0, 40, "#ff93d0", "#ffd84a")
    if k == 4:  # butterfly
        return [ellipse(-22, -14, 22, 18, "#b98cff", white), ellipse(22, -14, 22, 18, "#b98cff", white),
                ellipse(-18, 16, 16, 13, "#ff93d0", white), ellipse(18, 16, 16, 13, "#ff93d0", white),
                ellipse(0, 0, 6, 26, INK), line(-3, -24, -12, -38, 3, INK), line(3, -24, 12, -38, 3, INK)]
    if k == 5:  # chick
        return [circle(0, 6, 32, "#ffd84a", white), circle(-10, -2, 5, INK), circle(10, -2, 5, INK),
                polygon([(-8, 10), (8, 10), (0, 20)], "#ffa53a"), ellipse(-34, 10, 10, 6, "#ffd84a"),
                path("M -6 -26 Q 0 -42 6 -26", "#ffd84a", stroke(3, "#e0a810"))]
    if k == 6:  # bunny face
        return [ellipse(-14, -34, 9, 24, "#ffffff", OUT), ellipse(14, -34, 9, 24, "#ffffff", OUT),
                ellipse(-14, -34, 4, 16, "#ffb3cf"), ellipse(14, -34, 4, 16, "#ffb3cf"),
                circle(0, 6, 30, "#ffffff", OUT), circle(-10, 0, 4, INK), circle(10, 0, 4, INK),
                ellipse(0, 10, 5, 4, "#ff7eb6"), ellipse(-18, 14, 6, 4, "#ffb3cf"), ellipse(18, 14, 6, 4, "#ffb3cf")]
    if k == 7:
        return w.sun(0, 0, 24)
    if k == 8:  # rainbow
        return [path(f"M {-r} 14 A {r} {r} 0 0 1 {r} 14", stroke=stroke(9, c))
                for r, c in ((38, "#ff6b6b"), (29, "#ffd84a"), (20, "#5ccf5c"), (11, "#4fb3ff"))]
    if k == 9:  # ladybird
        return [circle(0, 4, 30, "#ff4d5a", white), line(0, -26, 0, 34, 3, INK), circle(0, -26, 12, INK),
                circle(-13, -4, 6, INK), circle(13, -4, 6, INK), circle(-12, 18, 5, INK), circle(12, 18, 5, INK)]
    if k == 10:  # carrot
        return [polygon([(-16, -18), (16, -18), (0, 40)], "#ffa53a", white),
                path("M 0 -18 Q -14 -44 -6 -46 Q 0 -34 0 -18 Q 6 -44 16 -42 Q 8 -30 0 -18", "#5ccf5c")]
    if k == 11:  # cloud
        puff = w.cloud(0, 4, 40, "#cfeaff")
        return [dict(p, stroke=stroke(6, "#7cc8ff")) for p in puff] + w.cloud(0, 4, 40, "#cfeaff")
    return [polygon([(0, 0), (-36, -20), (-36, 20)], "#ff7eb6", white),  # bow
            polygon([(0, 0), (36, -20), (36, 20)], "#ff7eb6", white), circle(0, 0, 10, "#d9488a", white)]


# ---- the decoration screen --------------------------------------------------------------------

def garden_background():
    out = w.sky() + w.sun(1150, 95, 48) + w.cloud(260, 110, 70) + w.cloud(760, 80, 55)
    out += [path("M 0 560 Q 320 470 640 540 Q 960 610 1280 520 L 1280 800 L 0 800 Z", "#8fe08a"),
            path("M 0 620 Q 400 560 800 620 Q 1080 660 1280 610 L 1280 800 L 0 800 Z", "#6fcf6a")]
    for i, x in enumerate(range(30, 1280, 95)):
        out += w.flower(x, 700 + (i % 3) * 28, 14, ["#ff7eb6", "#ffd84a", "#ffffff", "#b98cff"][i % 4])
    # the shelf on two posts
    out += [rect(250, 420, 24, 200, "#b47a40", stroke(3, "#6e4323")), rect(1006, 420, 24, 200, "#b47a40", stroke(3, "#6e4323")),
            round_rect(220, 400, 840, 34, 10, "#e0a866", stroke(4, "#6e4323")),
            rect(228, 428, 824, 10, "#6e4323", fill_alpha=0.3)]
    out += w.label(_("My Easter eggs"), 640, 60, 600, 52, "#ffffff", shadow=w.PINK[1])
    return out


EGG_X = [320, 480, 640, 800, 960]
EGG_Y = 300


def add_deco_eggs(doc):
    doc.frames("EggPatterns", [pattern(k) for k in range(1, PATTERNS + 1)] + [[]])
    for n in range(1, EGGS + 1):
        doc.graphic(f"EggFill_{n}", egg_fill(n, "#000000", scale=DECO_SCALE))
        holder = doc.symbol(f"EggPictureHolder_{n}")
        holder.layer("none")
        egg = doc.symbol(f"DecoEgg_{n}")
        egg.layer("base").draw(egg_base(n, DECO_SCALE))
        kf = egg.layer("pattern").key(1)
        kf.place(f"EggFill_{n}", "pm")
        kf.place("EggPatterns", "p", scale=DECO_SCALE, mask="pm")
        # The picture's transparent box reaches over the neighbouring eggs: it takes no taps.
        egg.layer("picture").place(holder, "n", x=PICTURE_OFFSET[0], y=PICTURE_OFFSET[1], mouseEnabled=False)
        egg.layer("outline").draw(polygon(egg_points(n, scale=DECO_SCALE), None, stroke(3, INK)),
                                  egg_shine(n, DECO_SCALE))
        # an egg cup under it
        egg.layer("cup").draw(path("M -42 62 Q -40 95 0 98 Q 40 95 42 62 Z", w.YELLOW[0], OUT),
                              round_rect(-26, 96, 52, 12, 5, w.YELLOW[1], OUT))


def add_items(doc):
    bunnies = []
    for fur, inner in (("#ffffff", "#ffb3cf"), ("#c98a4b", "#ffd0b0"), ("#b8b8c8", "#ffc4d8"), ("#ffd0e6", "#ff93d0")):
        bunnies.append([ellipse(-22, -120, 16, 46, fur, OUT), ellipse(22, -120, 16, 46, fur, OUT),
                        ellipse(-22, -118, 7, 32, inner), ellipse(22, -118, 7, 32, inner),
                        ellipse(0, -10, 58, 60, fur, OUT), circle(0, -70, 44, fur, OUT),
                        circle(-15, -76, 6, INK), circle(15, -76, 6, INK), ellipse(0, -62, 7, 5, "#ff7eb6"),
                        ellipse(-28, -58, 9, 6, inner), ellipse(28, -58, 9, 6, inner),
                        ellipse(-30, 44, 22, 12, fur, OUT), ellipse(30, 44, 22, 12, fur, OUT)])
    doc.frames("BunnyItem", bunnies)
    chicks = []
    for hat in range(4):
        c = [ellipse(0, -20, 52, 48, "#ffd84a", OUT), circle(-14, -32, 6, INK), circle(14, -32, 6, INK),
             polygon([(-10, -18), (10, -18), (0, -4)], "#ffa53a", stroke(2, INK)),
             ellipse(-50, -12, 14, 22, "#ffcc33", OUT), ellipse(50, -12, 14, 22, "#ffcc33", OUT),
             line(-14, 26, -14, 44, 5, "#ffa53a"), line(14, 26, 14, 44, 5, "#ffa53a")]
        if hat == 0:
            c += [path("M -30 -60 L 30 -60 L 0 -110 Z", w.BLUE[0], OUT)] + w.star(0, -112, 10)
        elif hat == 1:
            c += w.flower(22, -62, 18, "#ff7eb6")
        elif hat == 2:
            c += [polygon([(0, -64), (-26, -80), (-26, -48)], "#ff5c8a", stroke(2, INK)),
                  polygon([(0, -64), (26, -80), (26, -48)], "#ff5c8a", stroke(2, INK)), circle(0, -64, 7, "#d9488a")]
        else:
            c += [path("M -40 -58 Q 0 -100 40 -58 Z", w.GREEN[0], OUT), rect(-48, -62, 96, 8, w.GREEN[1])]
        chicks.append(c)
    doc.frames("ChickItem", chicks)
    pots = []
    for petal in ("#ff6b6b", "#ffd84a", "#b98cff", "#ff93d0"):
        p = [path("M -50 0 L 50 0 L 38 80 L -38 80 Z", "#e0763a", OUT), rect(-56, -10, 112, 20, "#f08a4a", OUT)]
        for x, h in ((-26, 90), (0, 120), (26, 96)):
            p += [line(x, -10, x, -h, 6, w.GREEN[1]),
                  path(f"M {x - 18} {-h} Q {x - 20} {-h - 40} {x} {-h - 32} Q {x + 20} {-h - 40} {x + 18} {-h} Q {x} {-h + 14} {x - 18} {-h} Z",
                       petal, stroke(3, INK))]
        p += [ellipse(-40, -40, 20, 8, w.GREEN[0], stroke(2, w.GREEN[1]))]
        pots.append(p)
    doc.frames("TulipItem", pots)
    doc.graphic("ItemStepButton", w.round_button_face(42, w.PURPLE, w.icon_arrow(36, "right")))


def add_tap_hand(doc):
    hand = [path("M -12 0 L -12 -52 Q -12 -64 0 -64 Q 12 -64 12 -52 L 12 -16 Q 30 -22 40 -10 Q 48 4 44 30 "
                 "Q 38 60 10 62 Q -24 62 -34 36 L -46 10 Q -50 -2 -38 -4 Q -28 -4 -12 14 Z", "#ffe0c4", OUT)]
    doc.graphic("TapHandArt", hand)
    ring = [circle(0, 0, 30, None, stroke(6, "#ffffff"))]
    doc.graphic("TapRing", ring)
    sym = doc.symbol("TapHand", frames=30, role="overlay")
    sym.layer("ring").animate("TapRing", "", [(1, {"scale": 0.3, "alpha": 0}), (12, {"scale": 0.3, "alpha": 1}),
                                              (24, {"scale": 1.4, "alpha": 0})], last_span=7)
    sym.layer("hand").animate("TapHandArt", "", [(1, {"y": 60}), (12, {"y": 10}), (20, {"y": 60})], last_span=11)


def add_decoration(doc):
    add_deco_eggs(doc)
    add_items(doc)
    add_tap_hand(doc)
    doc.graphic("EggsNextButton", w.button_face(230, 100, w.GREEN, _("Done!").padded(0, 3), size=38),
                move(w.icon_check(44), 66, 0))
    doc.graphic("EggsReplayButton", w.round_button_face(44, w.ORANGE, w.icon_replay(58)))
    doc.graphic("EggsTip", w.button_face(300, 70, w.PINK, say("Tap an egg!"), size=32), role="overlay")
    screen = doc.symbol("EggDecoration", cls="DecorationScreen")
    screen.layer("garden").draw(garden_background())
    items = screen.layer("items").key(1)
    for letter, sid, x, y in (("a", "BunnyItem", 400, 690), ("b", "ChickItem", 640, 720), ("c", "TulipItem", 870, 690)):
        items.place(sid, f"{letter}_holder", x=x, y=y)
        items.place("ItemStepButton", f"{letter}_button", x=x + 88, y=y + 35, button=True)
    eggs = screen.layer("eggs").key(1)
    for n in range(1, EGGS + 1):
        eggs.place(f"DecoEgg_{n}", f"egg_{n}", x=EGG_X[n - 1], y=EGG_Y, scale=1.2, button=True)
    screen.layer("girl").place("Girl", "girl", x=130, y=775, scale=0.85)
    screen.layer("tia").place("EggsTip", "tia", x=640, y=150, through=True)
    buttons = screen.layer("buttons").key(1)
    buttons.place("EggsNextButton", "nextButton", x=1140, y=735, button=True)
    buttons.place("EggsReplayButton", "replay", x=1210, y=70, button=True)
    # The hand over the buttons too: it points at "Done!" once every egg is done.
    screen.layer("hint").place("TapHand", "tapAn", x=EGG_X[0] + 30, y=EGG_Y + 40, through=True)
    # The way out that every game has, over everything else (the replay button sits at the
    # other corner).
    screen.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)


# ---- the drawing screen ------------------------------------------------------------------------

CAT_X = -240
CAT_Y = [190, 320, 450, 580]
PANEL_AT = (720, 462)
COLOURS = ["#ff4d5a", "#ffa53a", "#ffd84a", "#5ccf5c", "#3fd6c6", "#4fb3ff", "#b98cff", "#ff7eb6", "#8a5a32",
           "#3b2f5c"]


def table_background():
    out = [rect(-DRAW_X, 0, 1280, 800, vertical(0, 800, "#fff1d6", "#ffe0ec"))]
    for x in range(-DRAW_X, 960, 80):
        out.append(rect(x, 0, 40, 640, "#ffffff", fill_alpha=0.35))
    out += [rect(-DRAW_X, 640, 1280, 160, "#e0a866"), rect(-DRAW_X, 640, 1280, 14, "#c98a4b")]
    # the egg's stand
    out += [ellipse(EGG_CENTRE[0], 612, 150, 22, "#00000022"),
            path(f"M {EGG_CENTRE[0] - 90} 585 Q {EGG_CENTRE[0]} 650 {EGG_CENTRE[0] + 90} 585 L {EGG_CENTRE[0] + 70} 625 "
                 f"L {EGG_CENTRE[0] - 70} 625 Z", w.PINK[0], OUT)]
    # the chick that waits on the right until a tool is chosen
    out += move(sticker(5), 720, 360)
    out += w.label(say("Pick a tool\non the left!"), 720, 470, 380, 34, w.PURPLE[1], shadow=None)
    return out


def icon_brush(s):
    return [line(-s * 0.35, s * 0.35, s * 0.2, -s * 0.2, s * 0.16, "#c98a4b"),
            path(f"M {s*0.12} {-s*0.28} L {s*0.3} {-s*0.1} Q {s*0.5} {-s*0.55} {s*0.55} {-s*0.55} "
                 f"Q {s*0.55} {-s*0.5} {s*0.12} {-s*0.28} Z", "#ff4d5a", stroke(2, "#ffffff"))] + \
        [circle(-s * 0.35, s * 0.42, s * 0.1, c) for c in ("#ffd84a",)]


def category_button(k):
    colours = [w.RED, w.YELLOW, w.TEAL, w.PURPLE][k - 1]
    face = w.round_button_face(54, colours)
    if k == 1:
        face += [circle(-12, 12, 16, "#4fb3ff", stroke(3, "#ffffff")), circle(14, 14, 12, "#ffd84a", stroke(3, "#ffffff"))]
        face += icon_brush(64)
    elif k == 2:
        face += w.star(0, 0, 32)
    elif k == 3:
        face += [round_rect(-26, -14, 52, 40, 6, "#ffffff", stroke(3, INK)), rect(-30, -24, 60, 14, "#ffe0ec", stroke(3, INK)),
                 line(0, -24, 0, 26, 5, w.PINK[0])] + w.sparkle(28, -30, 12)
    else:
        face += [egg_fill(1, "#ffffff", stroke(3, INK), scale=0.2)] + \
            [line(-24, y, 24, y, 6, c) for y, c in ((-12, "#ff7eb6"), (2, "#4fb3ff"), (16, "#5ccf5c"))]
    return face


def colour_button(c):
    """A paint blob; its colour fills the point (0, -10) that the brush reads."""
    return [circle(0, 5, 42, "#00000033"), circle(0, 0, 42, c, stroke(5, "#ffffff")),
            ellipse(-16, -20, 10, 7, "#ffffff", fill_alpha=0.45)]


def size_clip(k):
    r = [6, 11, 16][k - 1]
    return [centred_round_rect(100, 84, 24, "#ffffff", stroke(4, INK)), circle(0, 0, r, INK)]


def add_panel(doc):
    back = w.panel(440, 640, w.BLUE)
    sym = doc.symbol("EggPanel", frames=4, stops=[1, 2, 3, 4])
    sym.layer("panel").draw(back, frame=1, span=4)
    titles = [pgettext("egg tools", "Colours"), _("Stickers"), _("More soon!"), _("Patterns")]
    title = sym.layer("title")
    for k, t in enumerate(titles, start=1):
        title.draw(w.label(t, 0, -272, 380, 38, w.BLUE[1], shadow=None), frame=k)
    for i, c in enumerate(COLOURS):
        doc.graphic(f"EggColour_{i + 1}", colour_button(c))
    for k in range(1, 4):
        doc.graphic(f"EggSize_{k}", size_clip(k))
    for k in range(1, STICKERS + 1):
        doc.graphic(f"StickerArt_{k}", sticker(k))
        button = doc.symbol(f"StickerButton_{k}")
        button.layer("back").draw(circle(0, 4, 48, "#00000022"), circle(0, 0, 48, "#ffffff", stroke(4, w.YELLOW[1])))
        button.layer("art").place(f"StickerArt_{k}", scale=0.85)
    add_pattern_swatches(doc)
    layer = sym.layer("buttons")
    kf = layer.key(1)
    for i in range(len(COLOURS)):
        kf.place(f"EggColour_{i + 1}", f"b_{i + 1}", x=-120 + (i % 3) * 120, y=-205 + (i // 3) * 100, button=True)
    kf.draw(w.label(pgettext("tool", "Brush"), 0, 165, 300, 28, INK, shadow=None))
    for k in range(1, 4):
        kf.place(f"EggSize_{k}", f"size_{k}", x=-118 + (k - 1) * 118, y=235, button=True)
    kf = layer.key(2)
    for k in range(1, STICKERS + 1):
        kf.place(f"StickerButton_{k}", f"b_{k}", x=-120 + ((k - 1) % 3) * 120, y=-200 + ((k - 1) // 3) * 120, button=True)
    kf = layer.key(3)
    kf.draw(move(sticker(5), 0, -60), w.label(_("New things\nare on the way!"), 0, 80, 360, 32, INK, shadow=None))
    kf = layer.key(4)
    for k in range(1, PATTERNS + 1):
        kf.place(f"PatternButton_{k}", f"b_{k}", x=-120 + ((k - 1) % 3) * 120, y=-200 + ((k - 1) // 3) * 118, button=True)


def add_cursor(doc):
    # Frame 1, painting: a brush whose tip is at the pointer.
    frames = [move(icon_brush(90), -49, 49),
              [circle(0, 0, 14, "#ffffff", OUT)],
              [circle(0, 0, 14, "#ffffff", OUT)],
              move([line(0, 0, 40, -40, 8, INK)] + w.star(44, -44, 16), 0, 0)]
    doc.frames("EggCursor", frames, stops=[1, 2, 3, 4], role="overlay")


def add_drawing(doc):
    doc.frames("EggBase", [move(egg_base(n), *EGG_CENTRE) for n in range(1, EGGS + 1)], stops=list(range(1, 6)))
    doc.frames("EggMask", [[egg_fill(n, "#000000", inset=4, cx=EGG_CENTRE[0], cy=EGG_CENTRE[1])]
                           for n in range(1, EGGS + 1)], stops=list(range(1, 6)), cls="EggShapeClip")
    area = (EGG_CENTRE[0] - COMPARE_AT[0], EGG_CENTRE[1] - COMPARE_AT[1])
    doc.frames("EggStickerArea", [[egg_fill(n, "#000000", scale=0.8, cx=area[0], cy=area[1])]
                                  for n in range(1, EGGS + 1)], stops=list(range(1, 6)))
    compare = doc.symbol("EggStickerCompare")
    compare.layer("area").place("EggStickerArea", "mc")
    doc.symbol("EggLayer").layer("none")
    doc.symbol("EggPaintLayer").layer("none")
    work = doc.symbol("EggWork")
    work.layer("under").place("EggLayer", "holderUnder_1")
    # The pattern and the paint stay on the egg; the stickers above them are never cut.
    kf = work.layer("pattern and paint").key(1)
    kf.place("EggMask", "eggShape")
    kf.place("EggPatterns", "holder_4", x=EGG_CENTRE[0], y=EGG_CENTRE[1], mask="eggShape")
    kf.place("EggPaintLayer", "draw_holder_1", mask="eggShape")
    work.layer("layers").key(1).place("EggLayer", "holder_1").place("EggLayer", "holder_2").place("EggLayer", "holder_3")
    doc.frames("Sticker", [sticker(k) for k in range(1, STICKERS + 1)], stops=list(range(1, STICKERS + 1)))
    for k in range(1, 5):
        doc.graphic(f"EggCategory_{k}", category_button(k))
    add_panel(doc)
    add_cursor(doc)
    doc.graphic("EggDoneButton", w.button_face(200, 90, w.GREEN, _("Done!").padded(0, 3), size=34), move(w.icon_check(40), 58, 0))
    doc.graphic("EggAllButton", w.button_face(240, 90, w.PURPLE, _("All eggs").padded(6), size=28),
                [egg_fill(n, "#ffffff", stroke(2, INK), scale=0.09, cx=-92 + (n - 1) * 9, cy=0) for n in (1, 3, 5)])
    doc.graphic("EggResetButton", w.button_face(200, 90, w.ORANGE, _("Clean").padded(6), size=30),
                [line(-70, 22, -46, -20, 7, "#8a5a32"), path("M -78 14 L -58 26 L -70 40 L -92 30 Z", w.YELLOW[0], stroke(2, INK))])
    doc.graphic("EggColourRing", circle(0, 0, 18, None, stroke(5, "#ffffff")), circle(0, 0, 21, None, stroke(2, INK)))
    doc.graphic("EggColourDot", circle(0, 0, 16, "#000000"))
    doc.graphic("EggHint", w.button_face(260, 60, w.PINK, say("Paint your egg!"), size=26), role="overlay")

    screen = doc.symbol("EggDrawing", cls="DressupDraw")
    screen.layer("table").draw(table_background())
    # Hidden: the screen only reads it, drawn into its compare image.
    screen.layer("compare").place("EggStickerCompare", "compare_mc", x=COMPARE_AT[0], y=COMPARE_AT[1], visible=False)
    screen.layer("egg").place("EggBase", "nailsMc")
    # The egg's shape; the work piece's own copy of it clips the pattern and the paint.
    screen.layer("shape").place("EggMask", "maskMc_", visible=False)
    screen.layer("work").place("EggWork", "holder_1")
    # a gloss over the paint, where it suits every egg shape
    gx, gy = EGG_CENTRE[0] - 58, EGG_CENTRE[1] - 84
    screen.layer("shine").draw(ellipse(gx, gy, 20, 30, "#ffffff", fill_alpha=0.6),
                               circle(gx + 22, gy - 40, 7, "#ffffff", fill_alpha=0.6))
    cats = screen.layer("categories").key(1)
    for k in range(1, 5):
        cats.place(f"EggCategory_{k}", f"catButton_{k}", x=CAT_X, y=CAT_Y[k - 1], button=True)
    # the colour being painted with shows in a dot on the paint button
    dot_at = (CAT_X + 40, CAT_Y[0] + 40)
    sample_point = 27  # a point of the colour sample that shows the colour itself
    kf = screen.layer("colour").key(1)
    kf.place("EggColourDot", "nnMask", x=dot_at[0], y=dot_at[1])
    kf.place("EggColourHolder", "nn", x=dot_at[0] - sample_point, y=dot_at[1] - sample_point, mask="nnMask")
    screen.layer("ring").place("EggColourRing", x=dot_at[0], y=dot_at[1])
    screen.layer("panel").place("EggPanel", "color_mc", x=PANEL_AT[0], y=PANEL_AT[1])
    buttons = screen.layer("buttons").key(1)
    # "reset" stands between the back button (top left, as in every game) and "setAll".
    buttons.place("EggResetButton", "reset", x=330, y=60, button=True)
    buttons.place("EggAllButton", "setAll", x=600, y=60, button=True)
    buttons.place("EggDoneButton", "done", x=850, y=60, button=True)
    screen.layer("back").place("BackButton", "back", x=62 - DRAW_X, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640 - DRAW_X, y=400, visible=False)
    screen.layer("hints").place("EggHint", "hint_1", x=EGG_CENTRE[0], y=150, through=True)
    screen.layer("cursor").place("EggCursor", "cursor", through=True)
    doc.symbol("EggColourHolder").layer("none")


# ---- the holder, its title card and its reset ---------------------------------------------------

def add_title(doc):
    doc.graphic("EggsStartButton", w.round_button_face(70, w.GREEN, w.icon_play(60)))
    title = doc.symbol("EggsTitle")
    bg = garden_background()[:-2]
    title.layer("bg").draw(bg, w.panel(760, 520, w.PINK, title=_("Easter eggs"), title_size=52, cx=640, cy=420))
    eggs = []
    for i, n in enumerate((3, 1, 5, 2, 4)):
        x = 400 + i * 120
        eggs += move(egg_base(n, 0.42), x, 390)
        eggs += move(_title_dots(n), x, 390)
        eggs += move([polygon(egg_points(n, scale=0.42), None, stroke(3, INK))], x, 390)
    title.layer("eggs").draw(eggs, w.label(say("Paint them, stick on stickers,\ngive them patterns!"), 640, 530, 700, 30,
                                           w.PINK[1], shadow=None))


def _title_dots(n):
    """A few dots and a band of colour for the title's eggs, inside the egg."""
    a, b, _ = SHAPES[n]
    out = []
    for i in range(6):
        out.append(circle(((i % 3) - 1) * a * 0.22, (i // 3 - 0.5) * b * 0.3, a * 0.06, P_COLOURS[(n + i) % 8]))
    out.append(rect(-a * 0.38, b * 0.12, a * 0.76, b * 0.06, P_COLOURS[n % 8]))
    return out


def add_reset(doc):
    doc.graphic("SweepBroom", [line(0, -140, 0, 40, 12, "#8a5a32"),
                               path("M -40 30 L 40 30 L 60 110 L -60 110 Z", w.YELLOW[0], OUT),
                               line(-30, 60, -40, 105, 3, w.YELLOW[1]), line(0, 60, 0, 105, 3, w.YELLOW[1]),
                               line(30, 60, 40, 105, 3, w.YELLOW[1])])
    doc.graphic("SweepSparkles", w.sparkle(-60, -30, 22), w.sparkle(50, 10, 16), w.sparkle(-10, 50, 12),
                role="overlay")
    eggs = []
    for i, n in enumerate(range(1, EGGS + 1)):
        eggs += move(egg_base(n, 0.42), 400 + i * 120, 420)
    card = doc.symbol("EggSweep", frames=36, stops=[36])
    card.layer("bg").draw(w.panel(760, 420, w.TEAL, title=say("Fresh eggs!"), title_size=48, cx=640, cy=430), eggs, span=36)
    card.layer("broom").animate("SweepBroom", "", [(1, {"x": 300, "y": 420, "rotation": -20}),
                                                   (18, {"x": 980, "y": 420, "rotation": 20}),
                                                   (36, {"x": 640, "y": 420, "rotation": 0, "alpha": 0})])
    card.layer("sparkles").animate("SweepSparkles", "", [(1, {"x": 300, "y": 420, "alpha": 0}),
                                                         (18, {"x": 900, "y": 400, "alpha": 1}),
                                                         (36, {"x": 640, "y": 380, "alpha": 0})], through=True)


def add_holder(doc):
    holder = doc.symbol("EggsHolder", cls="EggsHolder", frames=4, stops=[1, 2, 3, 4])
    holder.label("TS", 1).label("eggs", 2).label("egg", 3).label("Reset", 4)
    screens = holder.layer("screens")
    screens.place("EggsTitle", "title_mc", frame=1)
    screens.place("EggDecoration", "deco", frame=2)
    screens.place("EggDrawing", "draw", frame=3, x=DRAW_X)
    screens.key(4).draw(garden_background()[:-2]).place("EggSweep", "sweep_mc")
    holder.layer("start").place("EggsStartButton", "start", frame=1, x=640, y=640, button=True)


def build():
    doc = Document("eggs")
    add_decoration(doc)
    add_drawing(doc)
    add_title(doc)
    add_reset(doc)
    add_holder(doc)
    return doc


# ---- sounds ------------------------------------------------------------------------------------

def sticker_pick():
    """A sticker peeled off its sheet: a quick rising 'pip'."""
    return normalise(decay(sine(700, 0.12, freq_end=1400), 0.06), 0.5)


def sticker_poof():
    """A sticker dropped off the egg: a soft falling puff."""
    puff = shape(bandpass(noise(0.3, seed=21), 1800, 1.5, centre_end=500), [(0, 0), (0.04, 1), (0.3, 0)])
    tone = decay(sine(600, 0.25, freq_end=250, amp=0.4), 0.1)
    return normalise(add(puff, tone), 0.5)


def egg_sweep():
    """A broom's swish across the table, and a little chime when the eggs are clean."""
    swish = shape(highpass(noise(0.5, seed=22), 1500), [(0, 0), (0.25, 1), (0.5, 0)])
    chime = concat(decay(sine(1568, 0.2), 0.1), decay(sine(2093, 0.3), 0.15))
    return normalise(add(swish, concat(sine(1, 0.35, amp=0), chime)), 0.55)


SOUNDS = {"StickerPick": sticker_pick, "StickerPoof": sticker_poof, "EggSweep": egg_sweep}
