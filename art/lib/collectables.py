# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The falling items of the catch mini-games: the asset clip "Collectable", one frame per kind,
about 100 units around its centre; its last frame is the bad item (a muddy old boot), every
other frame a good one."""

from lib.prims import circle, ellipse, line, path, polygon, rect, stroke
from lib.widgets import INK

OUT = stroke(3, INK)


def carrot():
    return [polygon([(-12, -26), (12, -26), (0, 34)], "#ff8a2a", OUT),
            line(-6, -8, 4, -8, 3, "#e0661a"), line(-4, 8, 3, 8, 3, "#e0661a"),
            path("M 0 -26 Q -14 -50 -8 -52 Q 0 -40 0 -30 Q 2 -48 10 -52 Q 14 -44 0 -26 Z", "#5ccf5c",
                 stroke(2, "#2f9e3f"))]


def strawberry():
    return [path("M -26 -12 Q -26 30 0 34 Q 26 30 26 -12 Q 0 -24 -26 -12 Z", "#ff4d5e", OUT),
            polygon([(-18, -14), (0, -26), (18, -14), (6, -8), (0, -16), (-6, -8)], "#5ccf5c",
                    stroke(2, "#2f9e3f"))] + \
        [ellipse(x, y, 2, 3, "#ffe680") for x, y in ((-12, 0), (0, 8), (12, 0), (-6, 18), (8, 18), (0, -4))]


def apple():
    return [path("M 0 -18 Q -30 -30 -30 4 Q -28 32 0 30 Q 28 32 30 4 Q 30 -30 0 -18 Z", "#ff5c5c", OUT),
            line(0, -18, 4, -32, 4, "#8a5a32"), ellipse(14, -30, 10, 5, "#5ccf5c", stroke(2, "#2f9e3f")),
            ellipse(-12, -6, 6, 9, "#ffffff", fill_alpha=0.5)]


def lettuce():
    return [circle(0, 4, 28, "#8ee07a", OUT), path("M -16 -10 Q 0 14 16 -10", stroke=stroke(3, "#47b84f")),
            path("M -20 8 Q 0 30 20 8", stroke=stroke(3, "#47b84f")), line(0, -20, 0, 26, 3, "#47b84f")]


def old_boot():
    """The bad item: a muddy old boot with flies buzzing round it."""
    return [path("M -18 -34 L 14 -34 L 14 6 L 34 14 Q 40 30 30 32 L -22 32 Q -26 0 -18 -34 Z", "#7a6a58", OUT),
            rect(-22, 24, 60, 9, "#4a3f33", OUT), line(-14, -20, 10, -20, 3, "#4a3f33"),
            ellipse(-2, 6, 12, 7, "#5a4a3a"), ellipse(20, 22, 8, 4, "#5a4a3a"),
            path("M -30 -44 q 6 -8 12 0 q 6 8 12 0", stroke=stroke(2, "#3b3b4a")),
            circle(-36, -46, 4, "#3b3b4a"), circle(30, -40, 4, "#3b3b4a"),
            ellipse(28, -46, 5, 3, "#ffffff", fill_alpha=0.8), ellipse(-40, -52, 5, 3, "#ffffff", fill_alpha=0.8)]


GOOD_ITEMS = [carrot, strawberry, apple, lettuce]
SYMBOL = "Collectable"


SCALE = 1.5


def add_symbol(doc):
    """Defines "Collectable" (once in the whole library: the shared pieces' document): one
    frame per kind, resting on frame 1, each kind drawn 1.5 times its size here."""
    kinds = GOOD_ITEMS + [old_boot]
    clip = doc.symbol(SYMBOL, frames=len(kinds), stops=[1])
    layer = clip.layer("kind")
    for i, draw in enumerate(kinds, start=1):
        doc.graphic(kind_symbol(i), draw())
        layer.place(kind_symbol(i), frame=i, scale=SCALE)


def kind_symbol(n):
    """The drawing of kind n (1 to the bad one, last), for pictures of the items (tutorials)."""
    return f"{SYMBOL}Kind{n}"
