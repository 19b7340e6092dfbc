# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Little pictures of each game, drawn around the origin in a box of about 200 x 150,
for the hub's level buttons and the placeholder cards."""

from lib.prims import (circle, ellipse, line, path, polygon, rect, round_rect, stroke)
from lib.widgets import INK, flower, star

OUT = stroke(3, INK)


def _eye(x, y, r=7):
    return [circle(x, y, r, INK), circle(x - r * 0.3, y - r * 0.3, r * 0.35, "#fff")]


def bath():
    out = [ellipse(0, 60, 95, 12, "#00000022")]
    out += [circle(-40 + i * 22, -30 - (i % 2) * 14, 16 + (i % 3) * 3, "#e8f7ff", stroke(2, "#9fd8ff"))
            for i in range(5)]
    out += [path("M -95 -5 L 95 -5 Q 90 55 40 58 L -40 58 Q -90 55 -95 -5 Z", "#ffffff", OUT),
            rect(-98, -12, 196, 12, "#4fb3ff", OUT),
            line(-60, 58, -68, 72, 6, INK), line(60, 58, 68, 72, 6, INK)]
    # a rubber duck on the rim
    out += [ellipse(55, -25, 22, 15, "#ffd84a", OUT), circle(45, -45, 12, "#ffd84a", OUT),
            polygon([(33, -46), (24, -42), (33, -39)], "#ffa53a"), circle(44, -48, 2.5, INK)]
    return out


def horse():
    coat, muzzle, mane = "#d9935a", "#f2c49b", "#7a4b2a"
    return [path("M -45 75 Q -40 10 -15 -30 L 30 -20 Q 20 20 35 75 Z", coat, OUT),
            polygon([(-12, -52), (-4, -92), (12, -56)], coat, OUT),
            polygon([(6, -56), (22, -90), (28, -50)], coat, OUT),
            ellipse(14, -30, 44, 32, coat, OUT),
            ellipse(52, -14, 28, 22, muzzle, OUT),
            circle(62, -18, 3.5, INK), path("M 42 -2 Q 52 4 62 -2", stroke=stroke(3, INK))] + \
        [circle(x, y, 14, mane, OUT) for x, y in ((-22, -56), (-36, -34), (-44, -8), (-50, 18), (-54, 44))] + \
        [circle(-2, -58, 10, mane)] + _eye(12, -38, 7)


def pet():
    return [ellipse(-55, -20, 22, 45, "#a0672f", OUT), ellipse(55, -20, 22, 45, "#a0672f", OUT),
            circle(0, 0, 62, "#e8b07a", OUT), ellipse(0, 28, 30, 22, "#fff1dd"),
            ellipse(0, 14, 12, 9, INK), path("M -12 32 Q 0 42 12 32", stroke=stroke(3, INK)),
            ellipse(0, 44, 8, 10, "#ff7eb6", OUT)] + _eye(-22, -12) + _eye(22, -12)


def bubbles():
    colours = ["#ff6b6b", "#4fb3ff", "#5ccf5c", "#ffd84a", "#b98cff", "#ffa53a"]
    out = []
    k = 0
    for row in range(3):
        for col in range(5 - row % 2):
            x = -80 + col * 40 + (20 if row % 2 else 0)
            y = -55 + row * 34
            out += [circle(x, y, 19, colours[k % len(colours)], stroke(2, "#fff")),
                    circle(x - 6, y - 6, 5, "#ffffff")]
            k += 1
    out += [polygon([(-16, 70), (16, 70), (8, 30), (-8, 30)], "#7e55d6", OUT),
            circle(0, 32, 16, "#ff6b6b", stroke(2, "#fff"))]
    return out


def laundry():
    return [round_rect(-65, -70, 130, 145, 16, "#f4f7fb", OUT), rect(-65, -70, 130, 30, "#dfe8f2", OUT),
            circle(-40, -55, 6, "#5ccf5c"), circle(-20, -55, 6, "#ff6b6b"),
            circle(0, 15, 45, "#9fd8ff", stroke(8, "#b8c4d2")),
            path("M -38 25 Q -20 5 0 25 Q 20 45 38 25 L 38 40 Q 0 70 -38 40 Z", "#4fb3ff"),
            circle(-12, 0, 7, "#ffffff", fill_alpha=0.8), circle(10, -10, 5, "#ffffff", fill_alpha=0.8)]


def dressup():
    return [path("M -25 -70 Q 0 -55 25 -70 L 35 -40 Q 20 -30 20 -20 L 70 65 L -70 65 L -20 -20 Q -20 -30 -35 -40 Z",
                 "#ff7eb6", OUT),
            path("M -48 30 Q 0 45 48 30", stroke=stroke(4, "#fff")),
            path("M -20 -20 Q 0 -10 20 -20", stroke=stroke(4, "#fff"))] + star(0, 10, 14) + \
        [circle(-30, 50, 5, "#fff"), circle(30, 50, 5, "#fff"), circle(0, 52, 5, "#fff")]


def dog_house():
    return [rect(-70, -10, 140, 85, "#ffa53a", OUT),
            polygon([(-85, -5), (0, -75), (85, -5)], "#ff6b6b", OUT),
            path("M -30 75 L -30 25 Q 0 -5 30 25 L 30 75 Z", "#5a3a22", OUT),
            round_rect(-35, -38, 70, 22, 8, "#fff8e8", OUT)] + _eye(-8, 55, 5) + _eye(12, 55, 5)


def hidden_object():
    return [circle(-15, -15, 50, "#dff4ff", stroke(12, "#ffa53a")),
            line(22, 22, 70, 70, 20, "#7a4b2a"),
            ellipse(-30, -32, 14, 8, "#ffffff")] + star(-15, -15, 20)


def flower_shop():
    out = [polygon([(-45, 15), (45, 15), (32, 75), (-32, 75)], "#e0761a", OUT),
           rect(-52, 5, 104, 16, "#ffa53a", OUT)]
    for x, y, c in ((-40, -45, "#ff6b6b"), (0, -70, "#ff7eb6"), (40, -45, "#b98cff")):
        out += [line(x * 0.4, 5, x, y, 6, "#2f9e3f")] + flower(x, y, 26, c)
    return out


def garden():
    out = [ellipse(0, 62, 100, 18, "#5ccf5c"), rect(-10, -10, 20, 70, "#8a5a32", OUT),
           circle(0, -40, 48, "#5ccf5c", OUT), circle(-35, -15, 28, "#47b84f", OUT),
           circle(35, -15, 28, "#47b84f", OUT)]
    out += [circle(-15, -50, 7, "#ff6b6b"), circle(18, -35, 7, "#ff6b6b"), circle(-30, -20, 7, "#ff6b6b")]
    out += flower(-70, 45, 16, "#ffd84a", "#ff7eb6") + flower(70, 45, 16, "#ff7eb6")
    return out


def farm():
    return [rect(-70, -20, 140, 95, "#e94b4b", OUT),
            polygon([(-80, -15), (-40, -70), (40, -70), (80, -15)], "#b83232", OUT),
            rect(-25, 20, 50, 55, "#fff8e8", OUT), line(-25, 20, 25, 75, 5, "#e94b4b"),
            line(25, 20, -25, 75, 5, "#e94b4b"), circle(0, -38, 14, "#fff8e8", OUT),
            ellipse(88, 62, 22, 14, "#ffd84a"), circle(100, 50, 8, "#ffd84a")]


def easter_egg():
    out = [ellipse(0, 5, 55, 70, "#b98cff", OUT),
           path("M -52 -10 L -35 -22 L -17 -10 L 0 -22 L 17 -10 L 35 -22 L 52 -10", stroke=stroke(7, "#ffffff")),
           path("M -54 25 Q 0 45 54 25", stroke=stroke(7, "#ffd84a"))]
    out += [circle(-20, 5, 6, "#ff7eb6"), circle(20, 5, 6, "#5ccf5c"), circle(0, 55, 6, "#4fb3ff")]
    return out


def gift():
    return [rect(-55, -20, 110, 85, "#ff7eb6", OUT), rect(-62, -40, 124, 28, "#ff9cc7", OUT),
            rect(-10, -40, 20, 105, "#ffd84a"),
            ellipse(-22, -52, 22, 13, "#ffd84a", OUT), ellipse(22, -52, 22, 13, "#ffd84a", OUT),
            circle(0, -48, 9, "#ffd84a", OUT)]


def phone():
    return [round_rect(-40, -70, 80, 140, 14, "#3b2f5c", OUT), round_rect(-32, -56, 64, 104, 6, "#9fd8ff"),
            circle(0, 58, 6, "#fff")]


def rocket():
    return [path("M 0 -75 Q 35 -40 30 30 L -30 30 Q -35 -40 0 -75 Z", "#f4f7fb", OUT),
            circle(0, -20, 14, "#4fb3ff", OUT),
            polygon([(-30, 0), (-55, 45), (-30, 30)], "#ff6b6b", OUT),
            polygon([(30, 0), (55, 45), (30, 30)], "#ff6b6b", OUT),
            polygon([(-18, 32), (0, 75), (18, 32)], "#ffa53a")]


def fish():
    return [ellipse(-10, 0, 60, 38, "#ffa53a", OUT), polygon([(45, 0), (80, -30), (80, 30)], "#ff6b6b", OUT),
            path("M -10 -38 Q 5 -60 25 -35", "#ff6b6b", OUT)] + _eye(-40, -8) + \
        [circle(-80, -30, 8, "#dff4ff", stroke(2, "#9fd8ff")), circle(-92, -55, 5, "#dff4ff", stroke(2, "#9fd8ff"))]


def unicorn():
    return [path("M -50 70 L -40 -10 Q -30 -60 10 -60 Q 45 -55 60 -10 Q 65 15 45 20 Q 25 22 15 0 L 25 70 Z",
                 "#ffffff", OUT),
            polygon([(0, -60), (12, -110), (20, -58)], "#ffd84a", OUT),
            path("M -40 -10 Q -70 10 -60 60", stroke=stroke(14, "#ff7eb6")),
            path("M -30 -45 Q -60 -40 -55 0", stroke=stroke(12, "#b98cff")),
            ellipse(45, 10, 12, 9, "#ffc2dc")] + _eye(15, -25)


def car():
    return [path("M -85 30 L -85 0 Q -80 -10 -60 -12 L -35 -45 L 35 -45 L 60 -12 Q 85 -8 85 10 L 85 30 Z",
                 "#4fb3ff", OUT),
            polygon([(-28, -38), (-2, -38), (-2, -14), (-48, -14)], "#dff4ff", OUT),
            polygon([(6, -38), (30, -38), (50, -14), (6, -14)], "#dff4ff", OUT),
            circle(-48, 32, 20, INK), circle(-48, 32, 8, "#ccc"), circle(48, 32, 20, INK), circle(48, 32, 8, "#ccc")]


def padlock(closed=True):
    shackle = "M -28 -5 L -28 -35 Q -28 -68 0 -68 Q 28 -68 28 -35 L 28 -5" if closed else \
        "M -28 -5 L -28 -35 Q -28 -68 0 -68 Q 28 -68 28 -50"
    return [path(shackle, stroke=stroke(14, "#9aa5b5")),
            round_rect(-45, -10, 90, 75, 16, "#ffcc33", stroke(4, "#c98a00")),
            circle(0, 18, 10, "#7a5a00"), rect(-4, 20, 8, 22, "#7a5a00")]
