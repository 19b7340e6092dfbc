"""The dog house the child decorates: four pieces, each a clip of five variants (frame 1 the
default), drawn around the middle of the house's foot (about 360 wide and 430 tall at
scale 1). Every screen that shows the dog house places it with `place`.

Pieces ("holder_" + N): 1 roof, 2 walls, 3 door, 4 decoration.
"""

from lib.prims import circle, ellipse, line, path, polygon, rect, round_rect, stroke
from lib.widgets import INK, flower, star

OUT = stroke(4, INK)
VARIANTS = 5

SLOT_NAMES = {1: "roof", 2: "walls", 3: "door", 4: "decoration"}
SYMBOLS = {1: "DogHouseRoof", 2: "DogHouseWalls", 3: "DogHouseDoor", 4: "DogHouseDecoration"}
# Stacking, back to front: walls, door, roof, decoration.
ORDER = [2, 3, 1, 4]

WALL_TOP = -250
ROOF_TOP = -430


def walls():
    body = (-165, WALL_TOP, 330, 250)

    def base(colour, edge):
        x, y, w, h = body
        return [rect(x, y, w, h, colour, stroke(4, edge)), rect(x, y, w, h, None, OUT)]
    planks = base("#ffa53a", "#e0761a") + [line(-165, y, 165, y, 3, "#e0761a") for y in (-190, -130, -70)]
    blue = base("#4fb3ff", "#2b7fd4") + [line(x, WALL_TOP, x, 0, 3, "#2b7fd4") for x in (-110, -55, 55, 110)]
    hearts = base("#ffc2dc", "#e07aa8")
    for x, y in ((-120, -200), (120, -200), (-120, -80), (120, -80)):
        hearts.append(path(f"M {x} {y + 14} C {x - 26} {y - 4} {x - 12} {y - 24} {x} {y - 8} "
                           f"C {x + 12} {y - 24} {x + 26} {y - 4} {x} {y + 14} Z", "#ff5c8a"))
    logs = base("#b8794a", "#7a4b2a") + [ellipse(sx, y, 14, 14, "#e8c08a", stroke(3, "#7a4b2a"))
                                          for y in (-225, -175, -125, -75, -25) for sx in (-165, 165)] + \
        [line(-165, y, 165, y, 4, "#7a4b2a") for y in (-200, -150, -100, -50)]
    bricks = base("#ff8a6b", "#c9543a")
    for row, y in enumerate(range(WALL_TOP, 0, 42)):
        bricks.append(line(-165, y, 165, y, 3, "#ffffff"))
        for x in range(-165 + (row % 2) * 30, 165, 60):
            bricks.append(line(x, y, x, min(y + 42, 0), 3, "#ffffff"))
    return [planks, blue, hearts, logs, bricks]


def roof():
    tri = [(-200, WALL_TOP + 14), (0, ROOF_TOP), (200, WALL_TOP + 14)]
    red = [polygon(tri, "#ff6b6b", OUT)] + [path(f"M {-170 + i * 28} {WALL_TOP - 2 - i * 24} Q {0} "
                                                 f"{WALL_TOP - 40 - i * 24} {170 - i * 28} {WALL_TOP - 2 - i * 24}",
                                                 stroke=stroke(3, "#d63c3c")) for i in range(5)]
    green = [polygon(tri, "#5ccf5c", OUT)] + [line(-150 + i * 50, WALL_TOP, -75 + i * 25, WALL_TOP - 110, 4,
                                                   "#2f9e3f") for i in range(7)]
    straw = [polygon(tri, "#f2d274", OUT)] + [line(-190 + i * 30, WALL_TOP + 10, -95 + i * 15, WALL_TOP - 90, 3,
                                                   "#c9a13a") for i in range(13)]
    starry = [polygon(tri, "#7e55d6", OUT)]
    for x, y in ((-80, -290), (60, -300), (0, -370), (-20, -280), (110, -275)):
        starry += star(x, y, 14, "#ffd84a", "#ffd84a")
    snowy = [polygon(tri, "#4f7fd4", OUT),
             path(f"M -120 {WALL_TOP - 70} Q -90 {WALL_TOP - 50} -60 {WALL_TOP - 100} Q -30 {WALL_TOP - 80} 0 "
                  f"{WALL_TOP - 150} Q 30 {WALL_TOP - 80} 60 {WALL_TOP - 100} Q 90 {WALL_TOP - 50} 120 "
                  f"{WALL_TOP - 70} L 0 {ROOF_TOP + 10} Z", "#ffffff", stroke(3, "#b8c4d2"))]
    return [red, green, straw, starry, snowy]


def door():
    def arch(trim, inside="#4a2f1e"):
        return [path("M -75 0 L -75 -110 Q -75 -175 0 -175 Q 75 -175 75 -110 L 75 0 Z", trim, OUT),
                path("M -58 0 L -58 -105 Q -58 -158 0 -158 Q 58 -158 58 -105 L 58 0 Z", inside, stroke(3, INK))]
    wood = arch("#8a5a32")
    white = arch("#ffffff")
    square = [rect(-75, -170, 150, 170, "#ffd84a", OUT), rect(-58, -153, 116, 153, "#4a2f1e", stroke(3, INK))]
    heart = [path("M 0 0 C -140 -70 -90 -200 0 -140 C 90 -200 140 -70 0 0 Z", "#ff5c8a", OUT),
             path("M 0 -22 C -110 -78 -72 -178 0 -128 C 72 -178 110 -78 0 -22 Z", "#4a2f1e", stroke(3, INK))]
    curtain = arch("#5ccf5c") + [path("M -58 -105 Q -58 -158 0 -158 L 0 -20 Q -30 -60 -58 -20 Z", "#ff9cc7", OUT),
                                 path("M 58 -105 Q 58 -158 0 -158 L 0 -20 Q 30 -60 58 -20 Z", "#ff9cc7", OUT)]
    return [wood, white, square, heart, curtain]


def decoration():
    plate = [round_rect(-80, -238, 160, 50, 18, "#fff8e8", OUT),
             path("M -40 -213 L 40 -213", stroke=stroke(10, "#e0c8a0")),
             circle(-44, -220, 9, "#e0c8a0"), circle(-44, -206, 9, "#e0c8a0"),
             circle(44, -220, 9, "#e0c8a0"), circle(44, -206, 9, "#e0c8a0")]
    box = [rect(-180, -60, 80, 34, "#8a5a32", OUT), rect(100, -60, 80, 34, "#8a5a32", OUT)]
    for x in (-165, -140, -115, 115, 140, 165):
        box += [line(x, -60, x, -80, 4, "#2f9e3f")] + flower(x, -86, 13, "#ff7eb6" if x < 0 else "#ffd84a",
                                                             "#ffffff" if x < 0 else "#ff7eb6")
    colours = ["#ff6b6b", "#ffd84a", "#4fb3ff", "#5ccf5c", "#b98cff", "#ffa53a"]
    flags = [path("M -175 -250 Q 0 -190 175 -250", stroke=stroke(3, INK))]
    for i in range(7):
        x = -150 + i * 50
        y = -246 + 52 * (1 - ((x / 175) ** 2)) * 0.8
        flags.append(polygon([(x - 16, y - 6), (x + 16, y - 6), (x, y + 26)], colours[i % 6], stroke(2, INK)))
    lights = [path("M -190 -255 Q 0 -205 190 -255", stroke=stroke(3, "#3b3b4a"))]
    for i in range(9):
        x = -170 + i * 42
        y = -250 + 44 * (1 - ((x / 190) ** 2)) * 0.9
        lights += [circle(x, y + 12, 10, colours[i % 6], stroke(2, INK)), circle(x - 3, y + 9, 3, "#ffffff")]
    bone = [path("M -70 -222 L 70 -222", stroke=stroke(22, INK)), path("M -70 -222 L 70 -222", stroke=stroke(16,
                                                                                                          "#fff8e8"))]
    for x in (-72, 72):
        bone += [circle(x, -232, 14, "#fff8e8", OUT), circle(x, -212, 14, "#fff8e8", OUT)]
    bone += [circle(x, -222, 12, "#fff8e8") for x in (-64, 64)]
    return [plate, box, flags, lights, bone]


DRAW = {1: roof, 2: walls, 3: door, 4: decoration}


def add_symbols(doc):
    """Defines the piece clips (once in the whole library: the shared pieces' document)."""
    for n, sid in SYMBOLS.items():
        variants = DRAW[n]()
        assert len(variants) == VARIANTS, sid
        doc.frames(sid, variants)


def place(symbol, x, y, scale=1.0, frame=1, span=1):
    """Places "holder_1" ... "holder_4" on layers of `symbol`, the house's foot at (x, y)."""
    for n in ORDER:
        symbol.layer(f"holder_{n}").place(SYMBOLS[n], f"holder_{n}", frame=frame, span=span, x=x, y=y, scale=scale)


ICONS = {
    1: lambda: [polygon([(-30, 14), (0, -22), (30, 14)], "#ff6b6b", stroke(3, INK))],
    2: lambda: [rect(-26, -20, 52, 42, "#ffa53a", stroke(3, INK))] + [line(-26, y, 26, y, 2, "#e0761a")
                                                                     for y in (-6, 8)],
    3: lambda: [path("M -18 24 L -18 -4 Q -18 -26 0 -26 Q 18 -26 18 -4 L 18 24 Z", "#8a5a32", stroke(3, INK)),
                path("M -11 24 L -11 -2 Q -11 -18 0 -18 Q 11 -18 11 -2 L 11 24 Z", "#4a2f1e")],
    4: lambda: flower(-12, 0, 13, "#ff7eb6") + flower(12, 4, 13, "#ffd84a", "#ff7eb6"),
}


def icon(n):
    """A small picture of piece n (about 60 units) for its button."""
    return ICONS[n]()
