# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Friendly building blocks shared by the screens: colours, buttons, panels, cards, icons,
stars and confetti. Functions return lists of primitives drawn around the origin unless
they say otherwise; `add_*` functions define symbols in a document."""

import math

from lib.prims import (arc_path, circle, centred_round_rect, ellipse, heart_path, label, line, path, polygon, radial,
                       rect, round_rect, star_points, stroke, vertical)

# A bright, warm palette: (face, darker edge) pairs and a few plain colours.
GREEN = ("#5ccf5c", "#2f9e3f")
BLUE = ("#4fb3ff", "#2b7fd4")
ORANGE = ("#ffa53a", "#e0761a")
PINK = ("#ff7eb6", "#d9488a")
PURPLE = ("#b98cff", "#7e55d6")
RED = ("#ff6b6b", "#d63c3c")
YELLOW = ("#ffd84a", "#e0a810")
TEAL = ("#3fd6c6", "#1e9e93")
WHITE = "#ffffff"
INK = "#3b2f5c"
CREAM = "#fff8e8"
GOLD = "#ffcc33"


def darker(colour, amount=0.3):
    """A "#rrggbb" colour mixed towards black (for text on light backgrounds)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(int(c * (1 - amount)) for c in (r, g, b))


# ---- icons (white by default, drawn in a box of about `s` around the origin) -------------

def icon_play(s, color=WHITE):
    return [polygon([(-s * 0.3, -s * 0.42), (s * 0.45, 0), (-s * 0.3, s * 0.42)], color,
                    stroke(s * 0.08, color))]


def icon_back(s, color=WHITE):
    """A chunky arrow pointing left."""
    w = s * 0.16
    return [line(s * 0.38, 0, -s * 0.3, 0, w, color),
            line(-s * 0.36, 0, -s * 0.04, -s * 0.32, w, color),
            line(-s * 0.36, 0, -s * 0.04, s * 0.32, w, color)]


def icon_replay(s, color=WHITE):
    """A round arrow going once about: "again, from the start"."""
    r, w = s * 0.3, s * 0.15
    end = math.radians(300)
    ex, ey = r * math.cos(end), r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)      # onwards along the arc (clockwise)
    nx, ny = math.cos(end), math.sin(end)       # outwards
    h, b = s * 0.22, s * 0.2
    head = [(ex + tx * h, ey + ty * h), (ex + nx * b, ey + ny * b), (ex - nx * b, ey - ny * b)]
    return [path(arc_path(0, 0, r, 20, 300), stroke=stroke(w, color)), polygon(head, color, stroke(s * 0.04, color))]


def icon_arrow(s, direction, color=WHITE):
    """A solid triangle arrow, direction "left" or "right"."""
    k = -1 if direction == "left" else 1
    return [polygon([(-k * s * 0.25, -s * 0.38), (k * s * 0.35, 0), (-k * s * 0.25, s * 0.38)], color,
                    stroke(s * 0.1, color))]


def icon_check(s, color=WHITE):
    w = s * 0.17
    return [line(-s * 0.36, 0, -s * 0.1, s * 0.28, w, color), line(-s * 0.1, s * 0.28, s * 0.4, -s * 0.3, w, color)]


def icon_cross(s, color=WHITE):
    w = s * 0.17
    d = s * 0.3
    return [line(-d, -d, d, d, w, color), line(-d, d, d, -d, w, color)]


def icon_gear(s, color=WHITE, hole="#2b7fd4"):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(line(math.cos(a) * s * 0.22, math.sin(a) * s * 0.22,
                          math.cos(a) * s * 0.42, math.sin(a) * s * 0.42, s * 0.17, color))
    return teeth + [circle(0, 0, s * 0.3, color), circle(0, 0, s * 0.12, hole)]


def icon_note(s, color=WHITE):
    return [ellipse(-s * 0.18, s * 0.25, s * 0.16, s * 0.12, color),
            ellipse(s * 0.26, s * 0.15, s * 0.16, s * 0.12, color),
            line(-s * 0.04, s * 0.25, -s * 0.04, -s * 0.35, s * 0.07, color),
            line(s * 0.4, s * 0.15, s * 0.4, -s * 0.45, s * 0.07, color),
            polygon([(-s * 0.04, -s * 0.35), (s * 0.4, -s * 0.45), (s * 0.4, -s * 0.3), (-s * 0.04, -s * 0.2)], color)]


def icon_speaker(s, color=WHITE):
    return [polygon([(-s * 0.4, -s * 0.14), (-s * 0.2, -s * 0.14), (s * 0.05, -s * 0.38), (s * 0.05, s * 0.38),
                     (-s * 0.2, s * 0.14), (-s * 0.4, s * 0.14)], color, stroke(s * 0.05, color)),
            path(f"M {s*0.18:.1f} {-s*0.18:.1f} Q {s*0.3:.1f} 0 {s*0.18:.1f} {s*0.18:.1f}",
                 stroke=stroke(s * 0.07, color)),
            path(f"M {s*0.28:.1f} {-s*0.32:.1f} Q {s*0.5:.1f} 0 {s*0.28:.1f} {s*0.32:.1f}",
                 stroke=stroke(s * 0.07, color))]


def icon_house(s, color=WHITE):
    return [polygon([(-s * 0.42, -s * 0.02), (0, -s * 0.42), (s * 0.42, -s * 0.02)], color, stroke(s * 0.06, color)),
            round_rect(-s * 0.3, -s * 0.06, s * 0.6, s * 0.44, s * 0.05, color),
            round_rect(-s * 0.09, s * 0.1, s * 0.18, s * 0.28, s * 0.04, "#00000033")]


def icon_door(s, color=WHITE):
    return [round_rect(-s * 0.28, -s * 0.42, s * 0.56, s * 0.84, s * 0.1, color),
            circle(s * 0.14, 0, s * 0.06, "#00000055")]


def icon_heart(s, color=WHITE):
    return [path(heart_path(0, s * 0.05, s * 0.7), color)]


def icon_star(s, color=WHITE):
    return [polygon(star_points(0, s * 0.03, s * 0.45, s * 0.2), color, stroke(s * 0.06, color))]


def icon_grid(s, color=WHITE):
    """Four little squares: "more games"."""
    out = []
    for dx in (-1, 1):
        for dy in (-1, 1):
            out.append(round_rect(dx * s * 0.22 - s * 0.17, dy * s * 0.22 - s * 0.17, s * 0.34, s * 0.34,
                                  s * 0.08, color))
    return out


def icon_download(s, color=WHITE):
    return [line(0, -s * 0.38, 0, s * 0.12, s * 0.15, color),
            polygon([(-s * 0.28, 0), (s * 0.28, 0), (0, s * 0.3)], color, stroke(s * 0.06, color)),
            line(-s * 0.36, s * 0.4, s * 0.36, s * 0.4, s * 0.1, color)]


# ---- buttons ------------------------------------------------------------------------------

def button_face(w, h, colors, text_label=None, size=None, radius=None, cx=0, cy=0, text_colour=WHITE):
    """A rounded, slightly raised button: darker lip below, face, glossy highlight, white
    outline; an optional label."""
    face, edge = colors
    r = radius if radius is not None else min(h / 2, 28)
    out = [centred_round_rect(w, h, r, edge, cx=cx, cy=cy + 6),
           centred_round_rect(w, h, r, face, stroke(5, WHITE), cx=cx, cy=cy),
           centred_round_rect(w - 24, h * 0.32, r * 0.6, "#ffffff", cx=cx, cy=cy - h * 0.24, fill_alpha=0.3)]
    if text_label:
        sz = size or min(h * 0.42, 40)
        out += label(text_label, cx, cy + 2, w - 16, sz, text_colour, shadow=edge + "cc" if text_colour == WHITE else None)
    return out


def round_button_face(r, colors, icon=None):
    face, edge = colors
    return [circle(0, 6, r, edge), circle(0, 0, r, face, stroke(5, WHITE)),
            ellipse(0, -r * 0.45, r * 0.6, r * 0.28, "#ffffff", fill_alpha=0.3)] + (icon or [])


# ---- panels and cards ---------------------------------------------------------------------

def panel(w, h, colors=BLUE, title=None, title_size=44, cx=0, cy=0):
    """A soft cream panel with a coloured rim, a drop shadow and an optional title ribbon."""
    face, edge = colors
    out = [centred_round_rect(w, h, 40, "#00000033", cx=cx + 8, cy=cy + 12),
           centred_round_rect(w, h, 40, face, stroke(6, WHITE), cx=cx, cy=cy),
           centred_round_rect(w - 36, h - 36, 28, CREAM, cx=cx, cy=cy)]
    if title:
        rw = min(w - 80, max(360, len(title) * title_size * 0.62 + 80))
        ty = cy - h / 2 + 8
        out += [centred_round_rect(rw, 84, 42, edge, cx=cx, cy=ty + 6),
                centred_round_rect(rw, 84, 42, face, stroke(5, WHITE), cx=cx, cy=ty)]
        out += label(title, cx, ty + 2, rw - 30, title_size, WHITE, shadow=edge)
    return out


def dim_backdrop(alpha=0.45):
    """A full-stage dark veil behind a modal panel, drawn around the stage centre (the
    panels sit there)."""
    return [rect(-640, -400, 1280, 800, "#1c1238", fill_alpha=alpha)]


def card(w, h, colors, picture=None, title=None, title_size=30):
    """A picture card: coloured frame, light picture area, name strip at the bottom."""
    face, edge = colors
    out = [centred_round_rect(w, h, 30, edge, cy=8),
           centred_round_rect(w, h, 30, face, stroke(5, WHITE)),
           centred_round_rect(w - 28, h - 90, 22, "#ffffffdd", cy=-30)]
    if picture:
        out += picture
    if title:
        out += label(title, 0, h / 2 - 40, w - 20, title_size, WHITE, shadow=edge)
    return out


# ---- decoration ---------------------------------------------------------------------------

def star(cx, cy, r, fill=GOLD, edge="#e09a00", rotation=0):
    return [polygon(star_points(cx, cy, r, r * 0.48, rotation=rotation), fill, stroke(max(2, r * 0.12), edge)),
            circle(cx - r * 0.2, cy - r * 0.2, r * 0.12, "#ffffff", fill_alpha=0.7)]


def sparkle(cx, cy, r, color=WHITE):
    """A four-pointed twinkle."""
    return [polygon(star_points(cx, cy, r, r * 0.22, n=4), color)]


def flower(cx, cy, r, petal="#ff7eb6", centre="#ffd84a", petals=6, rotation=0):
    out = []
    for i in range(petals):
        a = math.radians(rotation) + 2 * math.pi * i / petals
        out.append(circle(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.45, petal,
                          stroke(2, "#ffffff")))
    out.append(circle(cx, cy, r * 0.42, centre, stroke(2, "#ffffff")))
    return out


def cloud(cx, cy, s, color="#ffffff"):
    return [ellipse(cx, cy + s * 0.12, s * 0.95, s * 0.35, color),
            circle(cx - s * 0.4, cy, s * 0.38, color), circle(cx + s * 0.05, cy - s * 0.2, s * 0.5, color),
            circle(cx + s * 0.5, cy + s * 0.02, s * 0.33, color)]


CONFETTI_COLOURS = ["#ff5c8a", "#ffd84a", "#4fb3ff", "#5ccf5c", "#b98cff", "#ffa53a"]


def confetti_piece(i):
    """Small confetti shapes, alternating strips, dots and stars."""
    c = CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)]
    kind = i % 3
    if kind == 0:
        return [round_rect(-15, -6, 30, 12, 5, c)]
    if kind == 1:
        return [circle(0, 0, 10, c)]
    return [polygon(star_points(0, 0, 16, 7), c)]


def text_block(content, cx, cy, w, size, color=INK, bold=True):
    """Centred text without a shadow (for dark text on light panels)."""
    return label(content, cx, cy, w, size, color, shadow=None, bold=bold)


def sky(w=1280, h=800):
    return [rect(0, 0, w, h, vertical(0, h, "#7cc8ff", "#dff4ff"))]


def sun(cx, cy, r):
    out = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(line(cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2,
                        cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55, r * 0.16, "#ffd84a"))
    out += [circle(cx, cy, r, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, (0, "#fff6b0"), (1, "#ffcc33"))),
            circle(cx - r * 0.35, cy - r * 0.05, r * 0.1, INK), circle(cx + r * 0.35, cy - r * 0.05, r * 0.1, INK),
            path(f"M {cx - r*0.35:.1f} {cy + r*0.25:.1f} Q {cx:.1f} {cy + r*0.6:.1f} {cx + r*0.35:.1f} {cy + r*0.25:.1f}",
                 stroke=stroke(r * 0.08, INK))]
    return out
