# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The dog house and its dog, for every screen that shows the stored dog-house choices.

The house has four parts, each a clip whose frames are its variants (frame N is variant N):
part 1 the roof, 2 the walls, 3 the door, 4 the sign on the roof. A screen defines the parts
once with `add_parts(doc, prefix)` and places them with `place_parts`, as "holder_1" to
"holder_4", so that every screen shows a stored choice with the same drawing. Drawn in house
units around the middle of the house's ground line: about 320 wide and 300 tall.

The dog peeks out of the doorway: `dog_face` draws it without its pupils, which a screen
places itself (googly eyes) at `eye_centres`.
"""

from lib.prims import arc_path, circle, ellipse, heart_path, line, path, polygon, rect, round_rect, star_points, stroke
from lib.widgets import INK
from lib.i18n import pgettext

PARTS = {1: pgettext("dog house", "Roof"), 2: pgettext("dog house", "Walls"), 3: pgettext("dog house", "Door"), 4: pgettext("dog house", "Sign")}
# Bottom first: the walls, the door, what peeks out of it, the roof and its sign.
STACKING = (2, 3, "inside", 1, 4)
DOORWAY = (0, -62)  # where the dog's head sits, in house units

OUT = stroke(5, INK)
THIN = stroke(3, INK)

# (face, darker) per variant, shared by the parts so a variant number reads the same on each.
COLOURS = [("#ff8a7a", "#d9564a"), ("#6fc3ff", "#2f8fd8"), ("#ffd84a", "#e0a810"), ("#7ddc8a", "#3aa552")]
WOOD = ("#c98a52", "#8a5a30")
DOOR_FRAMES = [WOOD, ("#ffffff", "#c9c2e0"), ("#ff9fcf", "#d9488a"), ("#c9a6ff", "#7e55d6")]


def _walls(face, edge, pattern):
    out = [round_rect(-120, -178, 240, 178, 14, face, OUT)]
    if pattern == 0:    # planks
        out += [line(-116, y, 116, y, 3, edge) for y in (-140, -100, -60, -20)]
    elif pattern == 1:  # polka dots
        out += [circle(x, y, 9, "#ffffff", fill_alpha=0.7) for x in (-90, -30, 30, 90) for y in (-140, -60)]
        out += [circle(x, y, 9, "#ffffff", fill_alpha=0.7) for x in (-60, 60) for y in (-100, -20)]
    elif pattern == 2:  # bricks
        for i, y in enumerate((-150, -110, -70, -30)):
            out.append(line(-116, y, 116, y, 3, edge))
            out += [line(x, y - 40, x, y, 3, edge) for x in range(-100 + (i % 2) * 30, 116, 60)]
    else:               # stripes
        out += [rect(x, -170, 20, 166, edge, fill_alpha=0.35) for x in (-100, -50, 0, 50, 100)]
    out.append(round_rect(-120, -178, 240, 178, 14, None, OUT))
    return out


def _roof(face, edge, pattern):
    out = [polygon([(-165, -150), (0, -292), (165, -150)], face, stroke(8, INK))]
    if pattern == 0:    # tiles
        for k, y in enumerate((-175, -205, -235)):
            half = 130 - k * 36
            out.append(line(-half, y, half, y, 4, edge))
            out += [line(x, y, x, y + 18, 4, edge) for x in range(-int(half) + 20, int(half), 36)]
    elif pattern == 1:  # snow caps
        out.append(path("M -150 -160 L 0 -282 L 150 -160 Q 120 -150 100 -170 Q 70 -150 45 -180 "
                        "Q 15 -150 -15 -178 Q -45 -150 -70 -172 Q -100 -150 -125 -168 Z", "#ffffff"))
    elif pattern == 2:  # sunny stripes
        out += [line(-150 + k * 50, -158, -150 + k * 50 + 75, -222, 6, edge) for k in range(4)]
    else:               # leaves
        out += [ellipse(x, y, 16, 9, edge) for x, y in ((-90, -175), (-40, -215), (30, -200), (95, -172),
                                                       (-10, -255), (60, -235))]
    out.append(polygon([(-165, -150), (0, -292), (165, -150)], None, stroke(8, INK)))
    return out


def _door(face, edge, style):
    d = "M -54 0 L -54 -84 A 54 54 0 0 1 54 -84 L 54 0 Z"
    out = [path(d, face, stroke(16, INK)), path(d, "#4a2f45", stroke(10, face))]
    if style == 1:
        out += [circle(x, y, 5, edge) for x, y in ((-54, -40), (54, -40), (-40, -120), (40, -120), (0, -138))]
    elif style == 2:
        out += [path(heart_path(x, y, 14), edge) for x, y in ((-54, -30), (54, -30), (0, -140))]
    elif style == 3:
        out += [polygon(star_points(x, y, 9, 4), edge) for x, y in ((-54, -30), (54, -30), (0, -140))]
    out.append(rect(-70, -6, 140, 10, "#00000022"))
    return out


def _bone(cx, cy, s, colour="#ffffff"):
    return [round_rect(cx - s, cy - s * 0.25, 2 * s, s * 0.5, s * 0.2, colour, THIN),
            circle(cx - s, cy - s * 0.28, s * 0.3, colour, THIN), circle(cx - s, cy + s * 0.28, s * 0.3, colour, THIN),
            circle(cx + s, cy - s * 0.28, s * 0.3, colour, THIN), circle(cx + s, cy + s * 0.28, s * 0.3, colour, THIN),
            round_rect(cx - s, cy - s * 0.22, 2 * s, s * 0.44, s * 0.2, colour)]


def _sign(style):
    cx, cy = 0, -205
    plate = [circle(cx, cy, 32, "#fff8e8", OUT)]
    if style == 0:
        return plate + _bone(cx, cy, 17)
    if style == 1:
        return plate + [path(heart_path(cx, cy + 2, 34), "#ff6b8a", THIN)]
    if style == 2:
        return plate + [polygon(star_points(cx, cy + 1, 22, 10), "#ffcc33", THIN)]
    paw = [ellipse(cx, cy + 8, 12, 10, "#a0672f")]
    paw += [circle(cx + dx, cy + dy, 5.5, "#a0672f") for dx, dy in ((-13, -6), (-5, -15), (5, -15), (13, -6))]
    return plate + paw


def variants(part):
    """The drawings of one part, variant 1 first."""
    if part == 1:
        return [_roof(f, e, i) for i, (f, e) in enumerate(COLOURS)]
    if part == 2:
        return [_walls(f, e, i) for i, (f, e) in enumerate(reversed(COLOURS))]
    if part == 3:
        return [_door(f, e, i) for i, (f, e) in enumerate(DOOR_FRAMES)]
    return [_sign(i) for i in range(4)]


def add_parts(doc, prefix):
    """Defines the four part clips in the document (ids prefix + "DogHouse" + part name) and
    returns their ids by part number."""
    ids = {}
    for n, name in PARTS.items():
        ids[n] = f"{prefix}DogHouse{name}"
        doc.frames(ids[n], variants(n))
    return ids


def place_parts(sym, parts, x, y, scale=1, inside=None):
    """Places the parts on layers of `sym` as "holder_1" .. "holder_4" with the ground's middle at
    (x, y); `inside(layer)` fills the layer that shows in the doorway (above the door, below the
    roof)."""
    sym.layer("doghouse_shadow").draw(ellipse(x, y, 190 * scale, 18 * scale, "#00000022"))
    for n in STACKING:
        if n == "inside":
            if inside:
                inside(sym.layer("doghouse_inside"))
            continue
        sym.layer(f"holder_{n}").place(parts[n], f"holder_{n}", x=x, y=y, scale=scale)


def dog_face(cx, cy, s=1):
    """A puppy's head centred at (cx, cy), about 110 s wide, with white eyes and no pupils."""
    def p(dx, dy):
        return cx + dx * s, cy + dy * s
    ear = "#8a5a30"
    out = [ellipse(*p(-44, 4), 16 * s, 34 * s, ear, stroke(4 * s, INK)),
           ellipse(*p(44, 4), 16 * s, 34 * s, ear, stroke(4 * s, INK)),
           circle(*p(0, 0), 42 * s, "#e8b07a", stroke(4 * s, INK)),
           ellipse(*p(0, 20), 22 * s, 16 * s, "#fff1dd"),
           ellipse(*p(0, 10), 9 * s, 7 * s, INK),
           path(arc_path(cx, cy + 16 * s, 9 * s, 20, 160), stroke=stroke(3 * s, INK)),
           ellipse(*p(0, 32), 6 * s, 8 * s, "#ff7eb6", stroke(2 * s, INK))]
    for ex, ey in eye_centres(cx, cy, s):
        out.append(circle(ex, ey, EYE_WHITE * s, "#ffffff", stroke(3 * s, INK)))
    return out


EYE_WHITE = 12  # radius of an eye's white, in dog units
EYES = ((-16, -12), (16, -12))


def eye_centres(cx, cy, s=1):
    """The middle of each eye of `dog_face(cx, cy, s)`: where the pupils rest."""
    return [(cx + dx * s, cy + dy * s) for dx, dy in EYES]


def dog_pupil(s=1):
    """A pupil small enough to roll 5 units about inside an eye of scale s >= 1."""
    r = max(3.0, (EYE_WHITE * s - 5) * 0.8)
    return [circle(0, 0, r, INK), circle(-r * 0.35, -r * 0.35, r * 0.35, "#ffffff")]
