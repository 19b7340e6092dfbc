# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The garden the child decorates: eight pieces, each a clip of five variants (frame 1 the
default), laid out in stage coordinates (1280 x 800, the lawn above y 700). Every screen
that shows the garden places it with `place`, so it looks the same everywhere.

Pieces ("holder_" + N): 1 swing, 2 tree, 3 pond, 4 flower bed, 5 fence, 6 bench, 7 path,
8 bird house. "extra_2" is the tree's second layer: what lies on the grass under it
(apples, petals, ...), drawn in front of the other pieces.
"""

from lib.prims import circle, ellipse, line, path, polygon, rect, round_rect, stroke
from lib.widgets import INK, flower, star

OUT = stroke(3, INK)
VARIANTS = 5

SLOT_NAMES = {1: "swing", 2: "tree", 3: "pond", 4: "flowers", 5: "fence", 6: "bench", 7: "path", 8: "bird house"}
SYMBOLS = {1: "GardenSwing", 2: "GardenTree", 3: "GardenPond", 4: "GardenFlowers", 5: "GardenFence",
           6: "GardenBench", 7: "GardenPath", 8: "GardenBirdHouse"}
EXTRA_SYMBOLS = {2: "GardenTreeGround"}

# Where each piece stands (its origin), back to front; the stacking order of `place`.
LAYOUT = [(5, 640, 400), (8, 395, 470), (2, 175, 590), (1, 1105, 560), (4, 770, 470), (7, 600, 700),
          (3, 875, 610), (6, 360, 640)]
EXTRA_LAYOUT = [(2, 175, 590)]


# ---- 1 swing: a frame with a seat, origin at the feet's middle -----------------------

def _swing_frame(colour):
    return [line(-95, 0, -70, -270, 12, INK), line(95, 0, 70, -270, 12, INK),
            line(-95, 0, -70, -270, 8, colour), line(95, 0, 70, -270, 8, colour),
            line(-82, -270, 82, -270, 16, INK), line(-82, -270, 82, -270, 12, colour)]


def swing():
    out = []
    kinds = [("#ff6b6b", "plank"), ("#4fb3ff", "tyre"), ("#ffa53a", "double"), ("#b98cff", "hammock"),
             ("#5ccf5c", "flower")]
    for colour, kind in kinds:
        d = _swing_frame(colour)
        if kind == "plank":
            d += [line(-30, -266, -30, -80, 3, "#8a5a32"), line(30, -266, 30, -80, 3, "#8a5a32"),
                  round_rect(-42, -86, 84, 16, 6, "#ffd84a", OUT)]
        elif kind == "tyre":
            d += [line(0, -266, 0, -130, 4, "#8a5a32"), circle(0, -95, 36, None, stroke(16, "#3b3b4a")),
                  circle(0, -95, 36, None, stroke(3, "#6b6b80"))]
        elif kind == "double":
            for x in (-40, 40):
                d += [line(x - 18, -266, x - 18, -90, 3, "#8a5a32"), line(x + 18, -266, x + 18, -90, 3, "#8a5a32"),
                      round_rect(x - 26, -96, 52, 14, 6, "#ff7eb6", OUT)]
        elif kind == "hammock":
            d += [path("M -66 -200 Q 0 -60 66 -200 Q 0 -110 -66 -200 Z", "#ffd84a", OUT),
                  line(-40, -168, 40, -168, 4, "#ff7eb6"), line(-30, -145, 30, -145, 4, "#4fb3ff")]
        else:
            d += [line(-30, -266, -30, -80, 4, "#2f9e3f"), line(30, -266, 30, -80, 4, "#2f9e3f"),
                  round_rect(-42, -86, 84, 16, 6, "#ffffff", OUT)]
            for i in range(6):
                y = -250 + i * 30
                d += flower(-30, y, 10, "#ff7eb6") + flower(30, y + 14, 10, "#ffd84a", "#ff7eb6")
        out.append(d)
    return out


# ---- 2 tree: origin at the foot of the trunk ----------------------------------------

def _trunk(colour="#8a5a32"):
    return [path("M -22 0 Q -14 -80 -16 -170 L 16 -170 Q 14 -80 22 0 Z", colour, OUT)]


def _crown(colour, edge):
    return [circle(x, y, r, colour, stroke(3, edge)) for x, y, r in
            ((-70, -200, 62), (70, -200, 62), (0, -250, 82), (-40, -300, 58), (45, -300, 58))]


def tree():
    apple = _trunk() + _crown("#5ccf5c", "#2f9e3f") + \
        [circle(x, y, 11, "#ff4d4d", stroke(2, "#b83232")) for x, y in ((-60, -210), (40, -240), (-10, -300),
                                                                       (75, -190), (10, -200))]
    cherry = _trunk("#7a4b3a") + _crown("#ffc2dc", "#e07aa8") + \
        [circle(x, y, 6, "#ffffff") for x, y in ((-70, -230), (30, -280), (60, -210), (-20, -250), (5, -320))]
    orange = _trunk() + _crown("#47b84f", "#2a8a34") + \
        [circle(x, y, 12, "#ffa53a", stroke(2, "#e0761a")) for x, y in ((-55, -240), (50, -220), (0, -290),
                                                                       (-80, -190), (85, -260))]
    pine = [rect(-14, -60, 28, 60, "#8a5a32", OUT)] + \
        [polygon([(-110 + i * 18, -60 - i * 95), (0, -200 - i * 95), (110 - i * 18, -60 - i * 95)],
                 "#2f9e3f", stroke(3, "#1e6b2a")) for i in range(3)] + star(0, -395, 20)
    autumn = _trunk() + _crown("#ffb347", "#e07a10") + \
        [circle(x, y, 30, "#ff7a4d", stroke(3, "#d9542a")) for x, y in ((-20, -220), (40, -280))]
    return [apple, cherry, orange, pine, autumn]


def tree_ground():
    """What lies on the grass under the tree (the same frames as `tree`)."""
    apple = [circle(x, y, 11, "#ff4d4d", stroke(2, "#b83232")) for x, y in ((-80, 10), (60, 20), (95, 4))]
    cherry = [ellipse(x, y, 8, 5, "#ffc2dc") for x, y in ((-90, 8), (-50, 22), (40, 14), (80, 26), (110, 6))]
    orange = [circle(x, y, 12, "#ffa53a", stroke(2, "#e0761a")) for x, y in ((-70, 16), (75, 10))]
    pine = [ellipse(x, y, 7, 12, "#8a5a32", stroke(2, "#5a3a22")) for x, y in ((-60, 14), (55, 20))]
    autumn = [ellipse(x, y, 12, 6, c) for x, y, c in ((-90, 10, "#ff7a4d"), (-40, 24, "#ffb347"),
                                                       (50, 16, "#ff7a4d"), (100, 8, "#ffd84a"))]
    return [apple, cherry, orange, pine, autumn]


# ---- 3 pond: origin at its centre ---------------------------------------------------

def pond():
    water = [ellipse(0, 0, 165, 58, "#9fd8ff", stroke(8, "#b8c4d2")), ellipse(0, 4, 140, 44, "#4fb3ff"),
             ellipse(-60, -12, 30, 8, "#ffffff", fill_alpha=0.6)]
    lily = water + [ellipse(62, 4, 30, 13, "#5ccf5c", stroke(2, "#2f9e3f")),
                    polygon([(62, 4), (92, -2), (90, 10)], "#4fb3ff")] + \
        flower(-40, 10, 12, "#ff9cc7", "#ffd84a")
    duck = water + [ellipse(30, 0, 28, 18, "#ffd84a", OUT), circle(50, -22, 14, "#ffd84a", OUT),
                    polygon([(62, -24), (78, -20), (62, -16)], "#ff9a3a"), circle(53, -26, 3, INK)]
    fish = water + [path("M -20 8 Q 10 -12 30 8 Q 10 26 -20 8 Z", "#ffa53a", OUT),
                    polygon([(-20, 8), (-38, -4), (-38, 20)], "#ffa53a", OUT), circle(18, 4, 3, INK)] + \
        [circle(60, -10, 5, None, stroke(2, "#ffffff")), circle(70, -24, 4, None, stroke(2, "#ffffff"))]
    fountain = water + [ellipse(0, -4, 40, 14, "#e8ecf4", OUT), rect(-8, -60, 16, 56, "#e8ecf4", OUT),
                        path("M 0 -60 Q -30 -100 -50 -20", stroke=stroke(5, "#9fd8ff")),
                        path("M 0 -60 Q 30 -100 50 -20", stroke=stroke(5, "#9fd8ff"))]
    frog = water + [ellipse(-10, 6, 30, 12, "#5ccf5c", stroke(2, "#2f9e3f")), circle(-10, -12, 16, "#7ddc6a", OUT),
                    circle(-18, -24, 6, "#ffffff", OUT), circle(-2, -24, 6, "#ffffff", OUT),
                    circle(-18, -24, 2.5, INK), circle(-2, -24, 2.5, INK),
                    path("M -20 -8 Q -10 -2 0 -8", stroke=stroke(2, INK))]
    return [lily, duck, fish, fountain, frog]


# ---- 4 flower bed: origin at its centre --------------------------------------------

def flowers():
    bed = [ellipse(0, 16, 150, 30, "#8a5a32", OUT)]
    out = []
    for petal, centre, kind in (("#ff7eb6", "#ffd84a", "daisy"), ("#ff4d4d", None, "tulip"),
                                ("#ffd84a", "#8a5a32", "sun"), ("#b98cff", "#ffffff", "daisy"),
                                (None, None, "rainbow")):
        d = list(bed)
        for i, x in enumerate(range(-120, 121, 40)):
            h = 40 + (i % 3) * 14
            d.append(line(x, 12, x, 12 - h, 5, "#2f9e3f"))
            y = 12 - h
            if kind == "tulip":
                d.append(path(f"M {x-14} {y} Q {x-16} {y-26} {x-7} {y-22} L {x} {y-30} L {x+7} {y-22} "
                              f"Q {x+16} {y-26} {x+14} {y} Q {x} {y+10} {x-14} {y} Z", petal, OUT))
            elif kind == "sun":
                d += flower(x, y, 22, petal, centre, 10)
            elif kind == "rainbow":
                colours = ["#ff4d4d", "#ffa53a", "#ffd84a", "#5ccf5c", "#4fb3ff", "#b98cff", "#ff7eb6"]
                d += flower(x, y, 16, colours[i % len(colours)], "#ffffff")
            else:
                d += flower(x, y, 17, petal, centre)
        out.append(d)
    return out


# ---- 5 fence: across the whole stage, origin at the middle of its foot ---------------

def fence():
    def pickets(colour, edge, top):
        d = [rect(-660, -70, 1320, 12, colour, stroke(2, edge)), rect(-660, -32, 1320, 12, colour, stroke(2, edge))]
        for x in range(-640, 661, 55):
            if top == "point":
                d.append(polygon([(x - 16, 0), (x - 16, -88), (x, -106), (x + 16, -88), (x + 16, 0)], colour,
                                 stroke(2, edge)))
            else:
                d.append(path(f"M {x-16} 0 L {x-16} -90 Q {x} -110 {x+16} -90 L {x+16} 0 Z", colour,
                              stroke(2, edge)))
        return d

    white = pickets("#ffffff", "#b8c4d2", "point")
    wood = pickets("#d99a5b", "#8a5a32", "round")
    hedge = [path("M -660 0 L -660 -70 " + " ".join(f"Q {x + 30} -110 {x + 60} -70" for x in range(-660, 660, 60))
                  + " L 660 0 Z", "#47b84f", stroke(3, "#2a8a34"))] + \
        [circle(x, -60 + (x % 3) * 10, 5, "#ff7eb6") for x in range(-620, 640, 90)]
    colours = ["#ff6b6b", "#ffa53a", "#ffd84a", "#5ccf5c", "#4fb3ff", "#b98cff"]
    rainbow = [rect(-660, -66, 1320, 12, "#ffffff", stroke(2, "#b8c4d2"))]
    for i, x in enumerate(range(-640, 661, 55)):
        rainbow.append(path(f"M {x-16} 0 L {x-16} -90 Q {x} -110 {x+16} -90 L {x+16} 0 Z", colours[i % 6],
                            stroke(2, INK)))
    stone = [rect(-660, -60, 1320, 60, "#c9c2b8", stroke(3, "#8a8478"))]
    for row, y in enumerate((-60, -30)):
        for x in range(-660 + row * 35, 660, 70):
            stone.append(round_rect(x + 3, y + 3, 64, 24, 8, "#ddd6cc", stroke(2, "#8a8478")))
    return [white, wood, hedge, rainbow, stone]


# ---- 6 bench: origin at the middle of its feet -------------------------------------

def bench():
    def planks(colour, edge, back=True):
        d = [line(-70, 0, -70, -40, 10, edge), line(70, 0, 70, -40, 10, edge),
             round_rect(-95, -52, 190, 18, 6, colour, stroke(3, edge))]
        if back:
            d += [line(-80, -50, -80, -120, 8, edge), line(80, -50, 80, -120, 8, edge),
                  round_rect(-95, -125, 190, 18, 6, colour, stroke(3, edge)),
                  round_rect(-95, -95, 190, 18, 6, colour, stroke(3, edge))]
        return d
    wood = planks("#d99a5b", "#8a5a32")
    white = planks("#ffffff", "#8a8f9e")
    red = planks("#ff6b6b", "#b83232") + [circle(0, -103, 10, "#ffffff", OUT)]
    log = [ellipse(0, -30, 100, 32, "#a86a3a", OUT), ellipse(90, -30, 14, 30, "#e8c08a", OUT),
           path("M -60 -50 Q 0 -40 60 -50", stroke=stroke(3, "#7a4b2a"))]
    sofa = [round_rect(-100, -120, 200, 80, 30, "#b98cff", OUT), round_rect(-110, -62, 220, 50, 20, "#c9a6ff", OUT),
            line(-80, -12, -80, 0, 10, INK), line(80, -12, 80, 0, 10, INK)] + \
        [circle(x, -85, 6, "#ffffff") for x in (-50, 0, 50)]
    return [wood, white, red, log, sofa]


# ---- 7 path: from the front edge of the lawn towards the fence ---------------------

PATH_POINTS = [(0, -20), (-20, -80), (-50, -140), (-40, -200), (-10, -250), (20, -290)]


def garden_path():
    def stones(colours, rx=34, ry=16, edge="#8a8478"):
        return [ellipse(x, y, rx * (1 - i * 0.08), ry * (1 - i * 0.08), colours[i % len(colours)], stroke(3, edge))
                for i, (x, y) in enumerate(PATH_POINTS)]
    grey = stones(["#ddd6cc"])
    rainbow = stones(["#ff6b6b", "#ffa53a", "#ffd84a", "#5ccf5c", "#4fb3ff", "#b98cff"], edge=INK)
    bricks = [path("M -60 0 Q -70 -150 0 -300 L 40 -300 Q -10 -150 60 0 Z", "#e0764a", stroke(3, "#a84a2a"))] + \
        [line(-60 + i * 4, -i * 40, 60 - i * 6, -i * 40, 2, "#a84a2a") for i in range(1, 7)]
    sand = [path("M -70 0 Q -80 -150 -5 -300 L 45 -300 Q -15 -150 70 0 Z", "#f2d99a", stroke(3, "#c9a85a"))] + \
        [circle(x, y, 3, "#c9a85a") for x, y in ((-20, -40), (20, -80), (-10, -150), (10, -220), (-30, -110))]
    hearts = []
    for i, (x, y) in enumerate(PATH_POINTS):
        s = 1 - i * 0.08
        hearts.append(path(f"M {x} {y + 14 * s} C {x - 40 * s} {y - 6 * s} {x - 20 * s} {y - 26 * s} {x} {y - 10 * s} "
                           f"C {x + 20 * s} {y - 26 * s} {x + 40 * s} {y - 6 * s} {x} {y + 14 * s} Z",
                           "#ff9cc7", stroke(3, "#d9488a")))
    return [grey, rainbow, bricks, sand, hearts]


# ---- 8 bird house on a pole: origin at the foot of the pole -------------------------

def bird_house():
    def house(body, roof, shape="box"):
        d = [rect(-7, -150, 14, 150, "#8a5a32", OUT)]
        if shape == "round":
            d += [circle(0, -190, 44, body, OUT), path("M -52 -200 Q 0 -275 52 -200 Z", roof, OUT)]
        else:
            d += [rect(-40, -225, 80, 80, body, OUT), polygon([(-55, -220), (0, -270), (55, -220)], roof, OUT)]
        d += [circle(0, -185, 14, INK), line(0, -160, 0, -148, 4, "#8a5a32")]
        return d
    blue = house("#4fb3ff", "#ff6b6b")
    yellow = house("#ffd84a", "#5ccf5c") + [circle(-22, -205, 5, "#ffffff"), circle(24, -160, 5, "#ffffff")]
    round_ = house("#ff9cc7", "#b98cff", "round")
    with_bird = house("#ffffff", "#ffa53a") + [circle(0, -188, 12, "#ff6b6b", OUT), circle(-4, -192, 2.5, INK),
                                                 polygon([(10, -190), (20, -186), (10, -182)], "#ffd84a")]
    flowers_ = house("#5ccf5c", "#8a5a32") + flower(-30, -225, 10, "#ff7eb6") + flower(30, -225, 10, "#ffd84a",
                                                                                        "#ff7eb6")
    return [blue, yellow, round_, with_bird, flowers_]


DRAW = {1: swing, 2: tree, 3: pond, 4: flowers, 5: fence, 6: bench, 7: garden_path, 8: bird_house}


def add_symbols(doc):
    """Defines the piece clips (once in the whole library: the shared pieces' document)."""
    for n, sid in SYMBOLS.items():
        variants = DRAW[n]()
        assert len(variants) == VARIANTS, sid
        doc.frames(sid, variants)
    doc.frames(EXTRA_SYMBOLS[2], tree_ground())


def place(symbol, dx=0, dy=0, scale=1.0, frame=1, span=1, **props):
    """Places "holder_1" ... "holder_8" and "extra_2" on layers of `symbol` (above its
    existing layers), in the garden's layout moved by (dx, dy) and scaled about the stage's
    top-left corner; `props` are further instance properties of every piece."""
    for n, x, y in LAYOUT:
        symbol.layer(f"holder_{n}").place(SYMBOLS[n], f"holder_{n}", frame=frame, span=span,
                                         x=dx + x * scale, y=dy + y * scale, scale=scale, **props)
    for n, x, y in EXTRA_LAYOUT:
        symbol.layer(f"extra_{n}").place(EXTRA_SYMBOLS[n], f"extra_{n}", frame=frame, span=span,
                                        x=dx + x * scale, y=dy + y * scale, scale=scale, **props)


def icon(n):
    """A small picture of piece n (about 70 units) for its button: its first variant's look."""
    return ICONS[n]()


ICONS = {
    1: lambda: [line(-24, 26, -16, -24, 5, INK), line(24, 26, 16, -24, 5, INK), line(-20, -24, 20, -24, 6, INK),
                line(-8, -22, -8, 10, 2, INK), line(8, -22, 8, 10, 2, INK), round_rect(-14, 8, 28, 7, 3, "#ffd84a")],
    2: lambda: [rect(-5, 0, 10, 28, "#8a5a32"), circle(0, -12, 24, "#5ccf5c", stroke(2, "#2f9e3f")),
                circle(-8, -16, 5, "#ff4d4d"), circle(9, -6, 5, "#ff4d4d")],
    3: lambda: [ellipse(0, 8, 32, 14, "#4fb3ff", stroke(3, "#b8c4d2")), ellipse(4, -2, 10, 7, "#ffd84a", OUT),
                circle(12, -12, 6, "#ffd84a", OUT)],
    4: lambda: flower(-14, -4, 14, "#ff7eb6") + flower(14, 2, 14, "#ffd84a", "#ff7eb6") + [line(-14, 6, -14, 26, 4,
                                                                                                "#2f9e3f")],
    5: lambda: [polygon([(x - 7, 26), (x - 7, -14), (x, -24), (x + 7, -14), (x + 7, 26)], "#ffffff", OUT)
                for x in (-20, 0, 20)],
    6: lambda: [round_rect(-28, -14, 56, 8, 3, "#d99a5b", OUT), round_rect(-28, 2, 56, 8, 3, "#d99a5b", OUT),
                line(-20, 10, -20, 24, 5, "#8a5a32"), line(20, 10, 20, 24, 5, "#8a5a32")],
    7: lambda: [ellipse(x, y, 10, 6, "#ddd6cc", stroke(2, "#8a8478")) for x, y in ((-8, 22), (6, 6), (-4, -10),
                                                                                     (8, -24))],
    8: lambda: [rect(-3, 0, 6, 28, "#8a5a32"), rect(-16, -22, 32, 26, "#4fb3ff", OUT),
                polygon([(-22, -20), (0, -38), (22, -20)], "#ff6b6b", OUT), circle(0, -10, 5, INK)],
}
