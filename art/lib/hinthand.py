# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The hint hand every game shows (kit/HintHand, kit/IdleHint): "HintHandPicture", a hand
whose fingertip is at the origin, pointing up from below, and "HintHand", the clip the kit
moves about: frame "hold" presses with a ring round the fingertip (the look of a gesture, a
press that moves), the frames from "tap" on tap again and again, looping back to "hold"."""

from lib import widgets as w
from lib.prims import circle, line, move, path, stroke

PICTURE = "HintHandPicture"
SYMBOL = "HintHand"
FRAMES = 25


def picture():
    """A white hand, the index finger up, its tip at the origin."""
    return move([path("M -14 40 L -14 8 Q -14 -2 -5 -2 Q 4 -2 4 8 L 4 22 Q 10 14 18 20 Q 26 14 32 22 "
                      "Q 40 18 44 28 L 44 58 Q 40 86 14 90 L -4 90 Q -26 80 -32 58 L -40 40 Q -42 30 -30 30 "
                      "Q -20 32 -14 40 Z", "#ffffff", stroke(4, w.INK)),
                 line(-5, 6, -5, 16, 3, "#f2c49b")], 0, 2)


def add_symbols(doc):
    """Defines the picture and the clip (once in the whole library: the shared pieces' document)."""
    doc.graphic(PICTURE, picture(), role="overlay")
    sym = doc.symbol(SYMBOL, frames=FRAMES, role="overlay")
    sym.label("hold", 1).label("tap", 2)
    sym.layer("ring").draw(circle(0, 0, 26, None, stroke(5, w.YELLOW[0])), frame=1, span=8)
    sym.layer("hand").animate(PICTURE, "", [(1, {"y": 0}), (9, {"y": 0}), (17, {"y": 36}), (FRAMES, {"y": 3})])
    return sym
