# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The laundry (class Wash): a laundry room where twelve dirty garments are sorted into a
colours basket and a whites basket and washed in turn (door, soap drawer, three soaps, start
dial, the drum tumbling), then a garden where the clean laundry is hung on a line with pegs.

Wash has two frames, drawn in stage coordinates: 1 the washing stage, 2 the drying stage.
The back button, its panel and "next" are one instance each over both frames. Drop places
("dropzone_", "zone", "trayzone") and hit areas are figures with neither fill nor stroke:
they show nothing but count for hit tests and drop targets, and they lie above what they
cover so a drop over them finds them first.
"""

import math

from lib.i18n import _, say, pgettext
from lib import widgets as w
from lib.doc import Document
from lib.prims import (circle, ellipse, label, line, move, path, polygon, radial, rect, round_rect, stroke,
                       vertical)

INK = w.INK
OUT = stroke(3, INK)
THIN = stroke(2, INK)

# ---- layout of the washing stage (stage coordinates) --------------------------------------

DRUM = (640, 490)           # centre of the porthole
DRUM_R = 104                # the glass and the drum opening
TRAY = (560, 245)           # the soap drawer on the control panel
DIAL = (735, 245)           # the start dial
BOTTLES = {3: (905, 262), 1: (1030, 262), 2: (1155, 262)}   # on the shelf, left to right
BASKETS = {1: (130, 650), 2: (345, 650)}                      # colours, whites
GARMENT_CELLS = [(80 + 100 * c, 170 + 120 * r) for r in range(3) for c in range(4)]
NEXT = (1185, 78)
BACK = (60, 60)

# ---- layout of the drying stage ------------------------------------------------------------

ROPE = (30, 150, 640, 205, 1250, 150)   # a quadratic curve: start, control, end
LINE_ONE = [165, 355, 545, 735, 925, 1115]
LINE_TWO = [200, 420, 640, 860, 1080]
LINE_SCALE = 1.45
BASKET = (640, 665)
BOWL_REST = (1010, 800)
BOWL_LIFT = 200
PEG_SPOTS = (-44, 44)


def rope_y(x):
    x0, y0, cx, cy, x1, y1 = ROPE
    t = (x - x0) / (x1 - x0)
    return (1 - t) ** 2 * y0 + 2 * t * (1 - t) * cy + t ** 2 * y1


def hit_box(w_, h_, cx=0, cy=0):
    """An invisible figure: no paint, but it counts for hit tests and drop targets."""
    return rect(cx - w_ / 2, cy - h_ / 2, w_, h_)


# ---- garments (drawn around the origin in a box of about 100 x 100) ------------------------

WHITE = "#ffffff"
WHITE_SHADE = "#e2ebf5"
MUD = "#8a5a32"


def tshirt(fill, trim):
    return [path("M -20 -42 Q 0 -30 20 -42 L 48 -28 L 38 -4 L 27 -10 L 27 44 L -27 44 L -27 -10 L -38 -4 "
                 "L -48 -28 Z", fill, OUT),
            path("M -20 -42 Q 0 -24 20 -42", stroke=stroke(4, trim))] + w.star(0, 12, 13, "#ffffff", trim)


def jeans(fill, trim):
    return [path("M -30 -46 L 30 -46 L 34 46 L 7 46 L 0 -6 L -7 46 L -34 46 Z", fill, OUT),
            rect(-30, -46, 60, 10, trim, THIN), circle(0, -41, 3, "#ffd84a"),
            path("M -24 -36 Q -14 -26 -6 -36", stroke=stroke(2, trim)),
            path("M 6 -36 Q 14 -26 24 -36", stroke=stroke(2, trim))]


def dress(fill, trim):
    return [path("M -16 -46 L -8 -46 Q 0 -38 8 -46 L 16 -46 L 18 -18 L 44 44 L -44 44 L -18 -18 Z", fill, OUT),
            rect(-19, -20, 38, 8, trim, THIN)] + \
        w.flower(-18, 22, 8, "#ffffff", "#ffd84a", 5) + w.flower(16, 10, 8, "#ffffff", "#ffd84a", 5)


def socks(fill, trim):
    out = []
    for dx in (-22, 22):
        out += [path(f"M {dx - 12} -44 L {dx + 10} -44 L {dx + 10} 18 Q {dx + 10} 42 {dx - 12} 42 "
                     f"L {dx - 24} 42 Q {dx - 34} 30 {dx - 22} 22 L {dx - 12} 16 Z", fill, OUT),
                rect(dx - 12, -44, 22, 12, trim, THIN),
                line(dx - 12, -24, dx + 10, -24, 4, trim)]
    return out


def sweater(fill, trim):
    return [path("M -22 -42 Q 0 -32 22 -42 L 40 -34 L 50 32 L 36 36 L 28 -6 L 28 44 L -28 44 L -28 -6 "
                 "L -36 36 L -50 32 L -40 -34 Z", fill, OUT),
            path("M -22 -42 Q 0 -28 22 -42", stroke=stroke(4, trim)),
            rect(-28, 36, 56, 8, trim, THIN)] + \
        [path("M 0 20 C -22 2 -10 -16 0 -4 C 10 -16 22 2 0 20 Z", "#ffffff", THIN)]


def shorts(fill, trim):
    return [path("M -38 -32 L 38 -32 L 42 28 L 6 28 L 0 2 L -6 28 L -42 28 Z", fill, OUT),
            rect(-38, -32, 76, 10, trim, THIN),
            line(-30, 16, -12, 16, 3, trim), line(12, 16, 30, 16, 3, trim)]


def shirt(fill, trim):
    return [path("M -20 -42 L 20 -42 L 44 -30 L 50 30 L 36 34 L 28 -4 L 28 44 L -28 44 L -28 -4 L -36 34 "
                 "L -50 30 L -44 -30 Z", fill, OUT),
            polygon([(-20, -42), (0, -26), (-8, -16), (-24, -34)], fill, OUT),
            polygon([(20, -42), (0, -26), (8, -16), (24, -34)], fill, OUT),
            line(0, -24, 0, 44, 2, trim)] + [circle(5, y, 3, trim) for y in (-8, 8, 24)]


def towel(fill, trim):
    out = [round_rect(-36, -44, 72, 88, 6, fill, OUT)]
    for y in (-30, -24, 24, 30):
        out.append(line(-36, y, 36, y, 3, trim))
    for x in range(-30, 31, 10):
        out.append(line(x, 44, x, 52, 2, INK))
    return out


def vest(fill, trim):
    return [path("M -20 -46 L -10 -46 Q 0 -30 10 -46 L 20 -46 L 22 -22 Q 32 -12 32 0 L 32 44 L -32 44 "
                 "L -32 0 Q -32 -12 -22 -22 Z", fill, OUT),
            path("M -10 -46 Q 0 -24 10 -46", stroke=stroke(3, trim)),
            line(-32, 36, 32, 36, 3, trim)]


def nightdress(fill, trim):
    return [path("M -18 -46 Q 0 -36 18 -46 L 32 -38 L 28 -24 L 22 -24 L 40 40 L -40 40 L -22 -24 L -28 -24 "
                 "L -32 -38 Z", fill, OUT),
            path("M -40 40 Q -30 50 -20 40 Q -10 50 0 40 Q 10 50 20 40 Q 30 50 40 40", fill, OUT),
            path("M -18 -46 Q 0 -28 18 -46", stroke=stroke(3, trim)),
            circle(0, -18, 5, "#ff9cc7", THIN)]


def bodysuit(fill, trim):
    return [path("M -18 -44 Q 0 -32 18 -44 L 40 -32 L 32 -12 L 26 -16 L 26 22 Q 26 40 10 44 L -10 44 "
                 "Q -26 40 -26 22 L -26 -16 L -32 -12 L -40 -32 Z", fill, OUT),
            path("M -18 -44 Q 0 -28 18 -44", stroke=stroke(3, trim))] + \
        [circle(x, 38, 2.5, trim) for x in (-6, 0, 6)] + [path("M -10 -2 Q 0 8 10 -2", stroke=stroke(2, trim))]


# The six coloured garments (sorted into the colours basket, hung on the first line) and the six
# white ones (the whites basket; the first five hang on the second line).
COLOURED = [(tshirt, "#ff5c5c", "#c93a3a"), (jeans, "#4f7fd4", "#2b4f9e"), (dress, "#5ccf5c", "#2f9e3f"),
            (socks, "#ffd84a", "#e0a810"), (sweater, "#ff7eb6", "#d9488a"), (shorts, "#3fd6c6", "#1e9e93")]
WHITES = [(shirt, WHITE, "#9fb4cc"), (socks, WHITE, "#9fd8ff"), (towel, WHITE, "#9fd8ff"),
          (vest, WHITE, "#b8c8da"), (nightdress, WHITE, "#ffb3d1"), (bodysuit, WHITE, "#9fd8ff")]
LINE_GARMENTS = COLOURED + WHITES[:5]   # garment n on the line is entry n - 1


def garment(entry):
    draw, fill, trim = entry
    return draw(fill, trim)


MUD_SPOTS = [[(-14, -8, 11), (16, 22, 8), (-4, 30, 6)], [(12, -16, 10), (-18, 16, 9), (6, 8, 5)],
             [(-10, 18, 12), (14, -6, 7), (-20, -20, 5)], [(4, 24, 10), (-16, -4, 8), (18, -26, 5)],
             [(-6, -14, 9), (18, 10, 10), (-18, 28, 6)], [(14, 20, 11), (-12, -22, 7), (0, 2, 5)]]


def mud(k):
    """Muddy splodges: the dirty look."""
    out = []
    for x, y, r in MUD_SPOTS[k % len(MUD_SPOTS)]:
        out += [ellipse(x, y, r, r * 0.8, MUD, fill_alpha=0.8), circle(x + r * 0.9, y - r * 0.6, r * 0.35, MUD,
                                                                        fill_alpha=0.8)]
    return out


def sparkles(points):
    out = []
    for x, y, r in points:
        out += w.sparkle(x, y, r, "#fff6b0") + w.sparkle(x, y, r * 0.45, "#ffffff")
    return out


def folded(fill, trim, dirty, k=0):
    """A folded garment lying flat in a basket (about 120 x 24)."""
    out = [round_rect(-58, -12, 116, 24, 8, fill, OUT), line(-40, -2, 40, -2, 2, trim),
           round_rect(-58, -12, 18, 24, 6, trim, THIN)]
    if dirty:
        out += [ellipse(18 - 14 * (k % 3), 2, 9, 6, MUD, fill_alpha=0.8), circle(32 - 9 * (k % 4), -4, 4, MUD)]
    return out


# ---- the washing machine ---------------------------------------------------------------------

def machine_body():
    cx, cy = DRUM
    out = [round_rect(468, 200, 344, 520, 30, "#00000022"),
           round_rect(460, 180, 344, 520, 30, vertical(180, 700, "#ffffff", "#e3ebf4"), stroke(4, INK)),
           round_rect(460, 180, 344, 120, 30, "#dfe8f2", stroke(4, INK)), rect(464, 270, 336, 30, "#dfe8f2"),
           line(462, 300, 802, 300, 4, INK),
           round_rect(480, 700, 40, 16, 6, INK), round_rect(744, 700, 40, 16, 6, INK),
           # the slot of the soap drawer, the dial's ring and two little lights
           round_rect(TRAY[0] - 72, TRAY[1] - 30, 144, 60, 10, "#b8c4d2", THIN),
           circle(DIAL[0], DIAL[1], 46, "#c9d3df", OUT),
           circle(785, 208, 7, "#5ccf5c", THIN), circle(785, 282, 7, "#ff6b6b", THIN),
           # the drum, seen through the porthole: dark steel with holes
           circle(cx, cy, 136, "#c9d3df", stroke(4, INK)),
           circle(cx, cy, DRUM_R + 8, "#6b7a8f", OUT),
           circle(cx, cy, DRUM_R, radial(cx, cy, DRUM_R, (0, "#8a9bb0"), (1, "#4a5a70")), OUT)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(circle(cx + math.cos(a) * 70, cy + math.sin(a) * 70, 6, "#3a485c"))
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.5
        out.append(circle(cx + math.cos(a) * 36, cy + math.sin(a) * 36, 5, "#3a485c"))
    out += label(pgettext("washing machine button", "WASH"), 640, 665, 200, 26, "#9fb4cc", shadow=None)
    return out


def glass():
    return [circle(0, 0, DRUM_R, "#bfe6ff", fill_alpha=0.35),
            path(f"M {-DRUM_R * 0.62:.1f} {-DRUM_R * 0.55:.1f} Q {-DRUM_R * 0.2:.1f} {-DRUM_R * 0.9:.1f} "
                 f"{DRUM_R * 0.3:.1f} {-DRUM_R * 0.78:.1f}", stroke=stroke(10, "#ffffff", 0.7)),
            circle(DRUM_R * 0.55, DRUM_R * 0.5, 8, "#ffffff", fill_alpha=0.5)]


def door_closed():
    return [circle(0, 0, 116, stroke=stroke(28, INK)), circle(0, 0, 116, stroke=stroke(22, "#e9eef5")),
            circle(0, 0, DRUM_R + 2, stroke=stroke(4, "#9fb4cc"))] + glass() + \
        [round_rect(112, -22, 22, 44, 8, "#9fb4cc", OUT), rect(-138, -40, 14, 24, "#9fb4cc", THIN),
         rect(-138, 16, 14, 24, "#9fb4cc", THIN)]


def door_open():
    """The door swung open on its hinge to the left, the opening's rubber rim showing."""
    return [ellipse(-196, 0, 48, 128, "#e9eef5", stroke(5, INK)), ellipse(-196, 0, 30, 100, "#bfe6ff", OUT,
                                                                            fill_alpha=0.6),
            line(-176, -60, -150, -60, 8, "#9fb4cc"), line(-176, 60, -150, 60, 8, "#9fb4cc"),
            round_rect(-236, -22, 16, 44, 6, "#9fb4cc", OUT)]


def load_heap(entries, dirty):
    """Clothes lying at the bottom of the drum (inside the opening, radius about 100)."""
    spots = [(-52, 46, -20), (-10, 58, 10), (36, 48, 25), (-30, 16, 40), (22, 14, -30), (0, -20, 5)]
    out = []
    for (x, y, rot), (_draw, fill, trim) in zip(spots, entries):
        out += [ellipse(x, y, 40, 24, fill, OUT), path(f"M {x - 26} {y} Q {x} {y - 14} {x + 26} {y + 4}",
                                                        stroke=stroke(3, trim))]
        if dirty:
            out.append(circle(x + 10, y + 4, 7, MUD, fill_alpha=0.8))
    return out


def add_tumble(doc, sid, entries):
    """The wash: clothes tumbling round in soapy water, looping by itself."""
    blobs = doc.symbol(sid + "Clothes")
    art = blobs.layer("clothes").key(1)
    prims = []
    for i, (_draw, fill, trim) in enumerate(entries):
        a = 2 * math.pi * i / len(entries)
        x, y = math.cos(a) * 52, math.sin(a) * 52
        prims += [ellipse(x, y, 30, 20, fill, OUT), line(x - 16, y, x + 16, y, 3, trim)]
    art.draw(prims)
    foam = doc.graphic(sid + "Foam", [circle(x, y, r, "#ffffff", THIN, fill_alpha=0.85) for x, y, r in
                                      ((-60, 40, 16), (-30, 62, 20), (10, 66, 18), (48, 52, 16), (70, 28, 12),
                                       (-78, 10, 10), (30, -40, 9), (-40, -50, 8))])
    tumble = doc.symbol(sid, frames=24)
    tumble.layer("water").draw(path("M -100 30 Q -50 12 0 30 Q 50 48 100 30 Q 96 70 60 88 Q 0 112 -60 88 "
                                    "Q -96 70 -100 30 Z", "#4fb3ff", fill_alpha=0.45), span=24)
    tumble.layer("clothes").animate(blobs, "clothes", [(1, {"rotation": 0}), (24, {"rotation": 345})])
    tumble.layer("foam").animate(foam, "foam", [(1, {"rotation": 0, "scale": 1}),
                                                (12, {"rotation": -20, "scale": 1.08}),
                                                (24, {"rotation": 0, "scale": 1})])
    return tumble


WASH_FRAMES = 960   # longer than a wash (30 s at 30 frames a second); the door stops at its end


def add_door(doc):
    """Frames: 1 closed, 2 open, "open_1" open with the colours in, then shut on them, then the
    colours washing; "open_2" and the same for the whites."""
    add_tumble(doc, "TumbleColours", COLOURED)
    add_tumble(doc, "TumbleWhites", WHITES)
    open_1, shut_1, wash_1 = 3, 4, 5
    open_2 = wash_1 + WASH_FRAMES
    shut_2, wash_2 = open_2 + 1, open_2 + 2
    last = wash_2 + WASH_FRAMES - 1
    door = doc.symbol("WashDoor", frames=last, stops=[1, 2, open_1, shut_1, open_2 - 1, open_2, shut_2, last])
    door.label("open_1", open_1).label("open_2", open_2)
    load = door.layer("load")
    # a load in the open machine: tapping anywhere in the opening shuts the door on it
    load.draw(load_heap(COLOURED, True) + [circle(0, 0, DRUM_R)], frame=open_1, span=2)
    load.place("TumbleColours", "washing", frame=wash_1, span=WASH_FRAMES)
    load.draw(load_heap(WHITES, True) + [circle(0, 0, DRUM_R)], frame=open_2, span=2)
    load.place("TumbleWhites", "washing", frame=wash_2, span=WASH_FRAMES)
    front = door.layer("door")
    front.draw(door_closed(), frame=1)
    front.draw(door_open(), frame=2, span=2)
    front.draw(door_closed(), frame=shut_1, span=open_2 - shut_1)
    front.draw(door_open(), frame=open_2)
    front.draw(door_closed(), frame=shut_2, span=last - shut_2 + 1)
    return door


# ---- soaps and the soap drawer ---------------------------------------------------------------

# Bottle k: (body colour, darker edge, label text, label picture).
SOAPS = {1: ("#ff5c8a", "#c9306a", pgettext("laundry", "Colours")), 2: ("#4fb3ff", "#2b7fd4", pgettext("laundry", "Whites")),
         3: ("#5ccf5c", "#2f9e3f", pgettext("fabric softener", "Soft"))}


def soap_label_picture(k):
    if k == 1:
        return [circle(x, 8, 7, c, THIN) for x, c in ((-12, "#ff5c5c"), (0, "#ffd84a"), (12, "#4fb3ff"))] + \
            [circle(-6, 20, 7, "#5ccf5c", THIN), circle(6, 20, 7, "#b98cff", THIN)]
    if k == 2:
        return [
            path("M -10 2 Q 0 8 10 2 L 18 8 L 14 16 L 10 14 L 10 30 L -10 30 L -10 14 L -14 16 L -18 8 Z",
                 WHITE, THIN)] + w.sparkle(14, 0, 6, "#4fb3ff")
    return w.flower(0, 14, 12, "#ffffff", "#ffd84a", 6)


def bottle(k):
    body, edge, name = SOAPS[k]
    return [path("M -34 -20 Q -34 -44 -14 -48 L -14 -62 L 14 -62 L 14 -48 Q 34 -44 34 -20 L 34 52 "
                 "Q 34 62 24 62 L -24 62 Q -34 62 -34 52 Z", body, stroke(4, INK)),
            round_rect(-17, -80, 34, 20, 6, edge, OUT),
            path("M 30 -30 Q 52 -26 48 6 Q 44 22 32 18", stroke=stroke(7, edge)),
            round_rect(-26, -24, 52, 64, 10, "#ffffff", THIN),
            round_rect(-22, -40, 8, 70, 4, "#ffffff", fill_alpha=0.35)] + \
        label(name, 0, -12, 56, 11, edge, shadow=None) + soap_label_picture(k)


def add_bottles(doc):
    for k in SOAPS:
        art = doc.graphic(f"SoapBottleArt{k}", bottle(k))
        sym = doc.symbol(f"SoapBottle{k}", frames=2, stops=[1, 2])
        sym.layer("bottle").place(art, frame=1)
        sym.layer("bottle").place(art, frame=2, rotation=-25, y=-6)
        sym.layer("hit").draw(hit_box(84, 150, 0, -8), span=2)


def drawer_shut():
    # the hit box makes the slim drawer a big enough tap target
    return [round_rect(-66, -24, 132, 48, 10, "#eef3f9", OUT), round_rect(-30, 4, 60, 10, 5, "#9fb4cc", THIN)] + \
        [circle(-46, -8, 5, SOAPS[3][0]), circle(46, -8, 5, SOAPS[1][0]), hit_box(150, 90)]


def drawer_open():
    """Pulled out: the two soap compartments seen from above, the front lower down."""
    return [polygon([(-70, -48), (70, -48), (78, 6), (-78, 6)], "#dfe8f2", OUT),
            round_rect(-60, -42, 54, 40, 8, "#6b7a8f", THIN), round_rect(6, -42, 54, 40, 8, "#6b7a8f", THIN),
            round_rect(-80, 6, 160, 46, 10, "#eef3f9", OUT), round_rect(-30, 34, 60, 10, 5, "#9fb4cc", THIN)]


POUR_FRAMES = 62
COMPARTMENT = {3: -33, 1: 33, 2: 33}   # x of the compartment each soap goes into


def add_tray(doc):
    """Frames: 1 shut, 2 open; "detergent_N" starts soap N pouring into its compartment (the
    compartment of soap 3 stays full while 1 or 2 pours); each pour ends still, open."""
    for k in SOAPS:
        doc.graphic(f"SoapFill{k}", round_rect(-25, -36, 50, 36, 7, SOAPS[k][0], THIN))
        doc.graphic(f"SoapStream{k}", path("M 0 0 Q 5 14 0 28 Q -5 42 0 56 L 6 56 Q 1 42 6 28 Q 11 14 6 0 Z",
                                           SOAPS[k][0], THIN))
    starts = {3: 3, 1: 3 + POUR_FRAMES, 2: 3 + 2 * POUR_FRAMES}
    last = 2 + 3 * POUR_FRAMES
    tray = doc.symbol("SoapTray", frames=last, stops=[1, 2] + [s + POUR_FRAMES - 1 for s in starts.values()])
    for k, start in starts.items():
        tray.label(f"detergent_{k}", start)
    tray.layer("drawer").draw(drawer_shut(), frame=1)
    tray.layer("drawer").draw(drawer_open(), frame=2, span=last - 1)
    fills = tray.layer("fills")
    bottles = tray.layer("bottle")
    streams = tray.layer("stream")
    for k, start in starts.items():
        x = COMPARTMENT[k]
        # soap 3 is already in its compartment when soap 1 or 2 pours
        if k != 3:
            fills.place("SoapFill3", "", frame=start, span=POUR_FRAMES, x=COMPARTMENT[3], y=-4)
        fill_layer = tray.layer(f"fill_{k}")
        fill_layer.animate(f"SoapFill{k}", "fill", [(start, {"x": x, "y": -4, "scaleY": 0.05}),
                                                    (start + 14, {"x": x, "y": -4, "scaleY": 0.05}),
                                                    (start + 46, {"x": x, "y": -4, "scaleY": 1})],
                           last_span=POUR_FRAMES - 46)
        # the bottle tips over the compartment, pours, and goes away
        cx = x - 56
        bottles.animate(f"SoapBottleArt{k}", "pouring", [
            (start, {"x": cx + 40, "y": -170, "scale": 0.75}),
            (start + 12, {"x": cx, "y": -118, "rotation": 115, "scale": 0.75}),
            (start + 48, {"x": cx, "y": -118, "rotation": 115, "scale": 0.75}),
            (start + 58, {"x": cx + 40, "y": -180, "scale": 0.6, "alpha": 0})], last_span=1)
        streams.place(f"SoapStream{k}", "", frame=start + 13, span=34, x=x - 3, y=-92)
    return tray


# ---- piles, loads and sorting ------------------------------------------------------------------

def basket_back():
    return [ellipse(0, -34, 96, 22, "#a86f3a", stroke(4, INK))]


def basket_front(badge):
    weave = [line(-84 + 20 * i, -28, -78 + 18 * i, 56, 3, "#a86f3a") for i in range(9)]
    return [path("M -96 -34 Q 0 -8 96 -34 L 82 50 Q 80 62 66 62 L -66 62 Q -80 62 -82 50 Z", "#d9a066",
                 stroke(4, INK))] + weave + \
        [line(-92, 2, 92, 2, 4, "#a86f3a"), line(-88, 30, 88, 30, 4, "#a86f3a"),
         circle(0, 18, 26, "#ffffff", OUT)] + badge


def badge(k):
    if k == 1:
        return [circle(x, y, 8, c, THIN) for x, y, c in
                ((-9, 9, "#ff5c5c"), (9, 9, "#4fb3ff"), (-9, 27, "#5ccf5c"), (9, 27, "#ffd84a"))]
    return [circle(0, 18, 18, "#e2f4ff", stroke(2, "#9fd8ff"))] + \
        [path("M -9 10 L 9 10 L 14 16 L 9 20 L 9 30 L -9 30 L -9 20 L -14 16 Z", WHITE, THIN)]


def pile_entries(k):
    return COLOURED if k == 1 else WHITES


def add_piles(doc):
    for k in (1, 2):
        kind = "Colours" if k == 1 else "Whites"
        for i, (_draw, fill, trim) in enumerate(pile_entries(k), start=1):
            doc.frames(f"{kind}PileItem{i}", [folded(fill, trim, True, i), folded(fill, trim, False)])
        back = doc.graphic(f"{kind}BasketBack", basket_back())
        front = doc.graphic(f"{kind}BasketFront", basket_front(badge(k)))
        clean_stack = []
        for i, (_draw, fill, trim) in enumerate(pile_entries(k)):
            clean_stack += move(folded(fill, trim, False), (i % 2) * 6 - 3, -22 - 14 * i)
        clean_stack += sparkles([(-70, -110, 14), (72, -96, 12), (0, -130, 10)])
        pile = doc.symbol(f"{kind}Pile", frames=2, stops=[1, 2])
        pile.layer("back").place(back, span=2)
        items = pile.layer("items").key(1)
        for i in range(1, 7):
            items.place(f"{kind}PileItem{i}", f"item_{i}", x=(i % 2) * 6 - 3, y=-22 - 14 * (i - 1))
        pile.layer("clean").draw(clean_stack, frame=2)
        pile.layer("front").place(front, span=2)
        # The handle: the full dirty pile that is carried to the machine; the basket stays.
        handle = doc.symbol(f"{kind}PileHandle")
        stack = []
        for i, (_draw, fill, trim) in enumerate(pile_entries(k), start=1):
            stack += move(folded(fill, trim, True, i), (i % 2) * 6 - 3, -22 - 14 * (i - 1))
        handle.layer("stack").draw(stack)
        # A load just washed: lying in the drum, then held up folded when picked up.
        held = []
        for i, (_draw, fill, trim) in enumerate(pile_entries(k)):
            held += move(folded(fill, trim, False), (i % 2) * 6 - 3, 30 - 14 * i)
        doc.frames(f"Clean{kind}", [load_heap(pile_entries(k), False) + sparkles([(-40, -30, 12), (50, -10, 10)]),
                                    held + sparkles([(-70, -50, 12), (70, -30, 10)])], stops=(1, 2))


def add_sorting_garments(doc):
    for kind, entries in (("Colour", COLOURED), ("White", WHITES)):
        for i, entry in enumerate(entries, start=1):
            doc.graphic(f"Dirty{kind}{i}", [ellipse(3, 48, 44, 8, "#00000022")] + garment(entry) +
                        mud(i + (0 if kind == "Colour" else 3)) + [hit_box(96, 100)])


# ---- the hint ------------------------------------------------------------------------------

SKIN = "#ffd9b8"


def pointing_hand():
    """The girl's pointing hand: the index finger's tip at the origin, the hand above it, in a
    pink cuff, with a white halo so it reads on any background."""
    hand = [path("M -6 -4 Q 0 2 6 -4 L 8 -46 L -8 -46 Z", SKIN, OUT),                 # the index finger
            round_rect(-26, -78, 50, 40, 16, SKIN, OUT),                              # the palm
            path("M -24 -60 Q -40 -64 -38 -50 Q -36 -42 -22 -46", SKIN, OUT),          # the thumb
            path("M 8 -44 Q 16 -40 20 -48", stroke=stroke(3, INK)),                    # curled fingers
            path("M 0 -42 Q 8 -36 12 -44", stroke=stroke(3, INK)),
            ellipse(0, -10, 3, 4, "#ffffff", fill_alpha=0.7),                         # the nail's shine
            round_rect(-28, -100, 54, 24, 8, "#ff7eb6", OUT)]                         # the cuff
    halo = [dict(p, stroke=stroke(10, WHITE)) for p in hand if p.get("fill")]
    return halo + hand


def add_hint_pieces(doc):
    doc.graphic("HintArrowArt", pointing_hand())
    arrow = doc.symbol("HintArrow", frames=20, role="overlay")
    arrow.layer("arrow").animate("HintArrowArt", "", [(1, {}), (10, {"y": -18}), (20, {})], scale=1.25)
    # The "Ad" badge is a child of its own ("badge"): an edition without adverts hides it.
    doc.graphic("SkipAdBadge", round_rect(-88, -50, 46, 26, 8, "#ffffff", stroke(2, w.ORANGE[1])),
                label(pgettext("advert", "Ad"), -65, -37, 44, 15, w.ORANGE[1], shadow=None))
    skip = doc.symbol("SkipAdButton")
    skip.layer("face").draw(w.button_face(190, 76, w.ORANGE),
                            label(pgettext("advert", "Skip"), -22, 2, 110, 30, w.WHITE, shadow=w.ORANGE[1] + "cc"),
                            move(w.icon_arrow(30, "right"), 42, 2), move(w.icon_arrow(30, "right"), 60, 2))
    skip.layer("badge").place("SkipAdBadge", "badge")
    doc.graphic("NextButton", w.round_button_face(52, w.GREEN, w.icon_arrow(64, "right")))
    wait = doc.symbol("WaitingBubbles", frames=30, role="overlay")
    for i, (x, r) in enumerate(((-30, 9), (0, 12), (30, 9))):
        wait.layer(f"b{i}").animate("HintBubble", "", [(1, {"x": x, "y": 0, "alpha": 0}),
                                                     (1 + i * 6 + 5, {"x": x, "y": -8, "alpha": 1, "scale": r / 10}),
                                                     (30, {"x": x, "y": -30, "alpha": 0})])
    doc.graphic("HintBubble", circle(0, 0, 10, "#bfe6ff", stroke(2, "#4fb3ff")))


WASH_TICKS = 900   # a wash: 30 s at 30 frames a second


def add_wash_progress(doc):
    """A bar that fills over one wash, shown while the girl waits (it starts when she does)."""
    doc.graphic("WashProgressFill", round_rect(0, -9, 220, 18, 9, "#4fb3ff"))
    bar = doc.symbol("WashProgress", frames=WASH_TICKS, stops=[WASH_TICKS])
    bar.layer("track").draw(round_rect(-4, -13, 228, 26, 13, "#e2ebf5", stroke(3, INK)), span=WASH_TICKS)
    bar.layer("fill").animate("WashProgressFill", "", [(1, {"scaleX": 0.04}), (WASH_TICKS, {"scaleX": 1})])
    bar.layer("drop").draw(path("M 236 -16 Q 248 0 248 6 A 12 12 0 0 1 224 6 Q 224 0 236 -16 Z", "#4fb3ff",
                                stroke(2, INK)), span=WASH_TICKS)
    return bar


def speech_bubble(x0, y0, x1, y1, tail_to):
    """A speech bubble whose tail starts on the bottom edge, at the end nearer its target."""
    tx, ty = tail_to
    a = x1 - 70 if tx > (x0 + x1) / 2 else x0 + 30
    return [round_rect(x0 + 5, y0 + 7, x1 - x0, y1 - y0, 30, "#00000022"),
            polygon([(a, y1 - 4), (a + 40, y1 - 4), (tx, ty)], "#ffffff", stroke(3, INK)),
            round_rect(x0, y0, x1 - x0, y1 - y0, 30, "#ffffff", stroke(3, INK)),
            rect(a + 2, y1 - 8, 36, 6, "#ffffff")]


WASH_BUBBLE = (820, 400, 1120, 550)
GIRL_AT = (1160, 795)

# Where the hint arrows point: (tip x, tip y, rotation). An arrow points down at its tip;
# rotation turns it about the tip.
DOOR_TIP = (DRUM[0], DRUM[1] - 132, 0)
TRAY_TIP = (TRAY[0], TRAY[1] - 30, 0)
DIAL_TIP = (DIAL[0], DIAL[1] - 48, 0)
LOAD_TIP = (DRUM[0], DRUM[1] - 40, 0)


def bottle_tip(k):
    x, y = BOTTLES[k]
    return (x, y - 86, 0)


def basket_tip(k):
    x, y = BASKETS[k]
    return (x, y - 70, 0)


def wash_hints(load, basket, soap, bottle):
    """One wash's hints, from putting the load in to taking it out clean: the words for the load
    and the basket it comes from, the words for the second soap and its bottle."""
    return [(load, [basket_tip(basket)]),
            (say("Shut the door!"), [DOOR_TIP]),
            (say("Open the\nsoap drawer!"), [TRAY_TIP]),
            (say("Pour in the\ngreen soap!"), [bottle_tip(3)]),
            (soap, [bottle_tip(bottle)]),
            (say("Shut the drawer!"), [TRAY_TIP]),
            (say("Press start!"), [DIAL_TIP]),
            (say("Washing...\nlet's wait!"), []),
            (say("All done!\nOpen the door!"), [DOOR_TIP]),
            (say("Take the clean\nclothes out!"), [LOAD_TIP])]


# Hint frame -> (what the girl says, the arrows): sorting, opening the door, the colours' wash,
# the whites' wash (the door is open already), then off to the garden.
WASH_HINTS = dict(enumerate(
    [(say("Colours here,\nwhites there!"), [basket_tip(1), basket_tip(2)]), (say("Open the door!"), [DOOR_TIP])]
    + wash_hints(say("Put the colours\nin the machine!"), 1, say("Now the\npink soap!"), 1)
    + wash_hints(say("Now put the\nwhites in!"), 2, say("Now the\nblue soap!"), 2)
    + [(say("All clean!\nTo the garden!"), [(NEXT[0], NEXT[1] + 62, 180)])], start=1))
WAIT_FRAMES = (10, 20)


def bubble_text(text, box, dy=0):
    x0, y0, x1, y1 = box
    return label(text, (x0 + x1) / 2, (y0 + y1) / 2 + dy, x1 - x0 - 24, 26, INK, shadow=None)


def add_wash_hint(doc):
    hint = doc.symbol("WashHint", frames=23, stops=list(range(1, 24)), role="overlay")
    x0, y0, x1, y1 = WASH_BUBBLE
    hint.layer("bubble").draw(speech_bubble(x0, y0, x1, y1, (GIRL_AT[0] - 40, GIRL_AT[1] - 215)), span=23)
    hint.layer("girl").place("Girl", "girl", span=23, x=GIRL_AT[0], y=GIRL_AT[1], scale=0.8)
    words = hint.layer("words")
    arrows = hint.layer("arrows")
    for frame, (text, tips) in WASH_HINTS.items():
        words.draw(bubble_text(text, WASH_BUBBLE, -20 if frame in WAIT_FRAMES else 0), frame=frame)
        key = arrows.key(frame)
        for x, y, rot in tips:
            key.place("HintArrow", "", x=x, y=y, rotation=rot)
    add_wash_progress(doc)
    extras = hint.layer("ad")
    for frame in WAIT_FRAMES:
        extras.key(frame).place("WaitingBubbles", "", x=(x0 + x1) / 2, y=y0 - 10) \
            .place("WashProgress", "", x=(x0 + x1) / 2 - 122, y=y1 - 32) \
            .place("SkipAdButton", "ad", x=(x0 + x1) / 2 - 20, y=y1 + 62, button=True)
    return hint


DRY_BUBBLE = (190, 420, 490, 540)
DRY_GIRL = (120, 790)
BOWL_TIP = (BOWL_REST[0], BOWL_REST[1] - BOWL_LIFT - 100, 0)
DRY_HINTS = {1: (say("Hang the clothes\non the line!"), [(BASKET[0], BASKET[1] - 80, 0)]),
             2: (say("Now peg it on:\ntwo pegs!"), [BOWL_TIP])}


def add_dry_hint(doc):
    hint = doc.symbol("DryHint", frames=2, stops=[1, 2], role="overlay")
    x0, y0, x1, y1 = DRY_BUBBLE
    hint.layer("bubble").draw(speech_bubble(x0, y0, x1, y1, (DRY_GIRL[0] + 40, DRY_GIRL[1] - 215)), span=2)
    words = hint.layer("words")
    arrows = hint.layer("arrows")
    for frame, (text, tips) in DRY_HINTS.items():
        words.draw(bubble_text(text, DRY_BUBBLE), frame=frame)
        key = arrows.key(frame)
        for x, y, rot in tips:
            key.place("HintArrow", "", x=x, y=y, rotation=rot)
    return hint


# ---- the laundry room -----------------------------------------------------------------------

def laundry_room():
    out = [rect(0, 0, 1280, 800, vertical(0, 520, "#d8f0ff", "#bfe3f7"))]
    for x in range(0, 1281, 64):
        out.append(line(x, 0, x, 520, 2, "#ffffff", 0.6))
    for y in range(0, 521, 64):
        out.append(line(0, y, 1280, y, 2, "#ffffff", 0.6))
    out += [rect(0, 520, 1280, 280, vertical(520, 800, "#e0b07a", "#c98a4b")), line(0, 520, 1280, 520, 6, "#a86f3a")]
    for y in (590, 680):
        out.append(line(0, y, 1280, y, 3, "#b07a44", 0.6))
    # the window with the sun outside, over the sorting table
    out += [round_rect(150, 18, 220, 70, 16, "#ffffff", stroke(4, INK)),
            round_rect(160, 26, 200, 54, 10, vertical(26, 80, "#7cc8ff", "#dff4ff")),
            line(260, 26, 260, 80, 4, "#ffffff")] + w.cloud(215, 58, 24)
    # the sorting table (wood) the dirty clothes lie on
    out += [round_rect(28, 104, 404, 384, 26, "#00000022"),
            round_rect(20, 96, 404, 384, 26, "#d9a066", stroke(4, INK))]
    for y in (192, 288, 384):
        out.append(line(30, y, 414, y, 3, "#b07a44", 0.7))
    out += [rect(44, 478, 22, 48, "#a86f3a", OUT), rect(378, 478, 22, 48, "#a86f3a", OUT)]
    # the soap shelf
    out += [round_rect(848, 328, 380, 20, 8, "#d9a066", stroke(4, INK)),
            polygon([(880, 346), (900, 346), (890, 384)], "#a86f3a", OUT),
            polygon([(1176, 346), (1196, 346), (1186, 384)], "#a86f3a", OUT)]
    # a plant and a clock for a lived-in room
    out += [path("M 1200 130 Q 1170 80 1190 60 Q 1208 90 1206 130 Z", "#5ccf5c", OUT),
            path("M 1210 130 Q 1230 70 1255 70 Q 1242 100 1218 130 Z", "#5ccf5c", OUT),
            round_rect(1180, 126, 60, 50, 10, "#ff7eb6", OUT)]
    out += [circle(1000, 120, 44, "#ffffff", stroke(5, INK)), line(1000, 120, 1000, 92, 5, INK),
            line(1000, 120, 1020, 130, 5, INK), circle(1000, 120, 5, INK)]
    # the two baskets, empty: each pile draws its own over them and leaves them when it goes
    for k, (x, y) in BASKETS.items():
        out += move(basket_back(), x, y) + move(basket_front(badge(k)), x, y)
    return out + machine_body()


def garden():
    out = w.sky() + w.sun(1060, 95, 42) + w.cloud(330, 80, 60) + w.cloud(820, 60, 46)
    out += [path("M 0 520 Q 320 470 640 510 Q 960 550 1280 500 L 1280 800 L 0 800 Z", "#8ee07a"),
            path("M 0 610 Q 400 570 800 620 Q 1060 650 1280 610 L 1280 800 L 0 800 Z", "#6fcf5e")]
    # a low fence at the back
    for x in range(20, 1280, 70):
        out.append(path(f"M {x} 530 L {x} 470 L {x + 14} 456 L {x + 28} 470 L {x + 28} 530 Z", "#ffffff",
                        stroke(2, "#c9b59a")))
    out += [rect(0, 480, 1280, 10, "#ffffff", stroke(2, "#c9b59a")), rect(0, 510, 1280, 10, "#ffffff",
                                                                        stroke(2, "#c9b59a"))]
    for i, (x, y) in enumerate(((80, 640), (300, 700), (520, 760), (780, 720), (1180, 660), (1240, 760))):
        out += w.flower(x, y, 13, ["#ff7eb6", "#ffd84a", "#b98cff", "#ffffff"][i % 4], "#ffa53a", 5)
    return out


def scaled_basket_front(cx, cy):
    weave = [line(cx - 122 + 27 * i, cy - 30, cx - 115 + 25 * i, cy + 70, 3, "#a86f3a") for i in range(10)]
    return [path(f"M {cx - 140} {cy - 36} Q {cx} {cy - 6} {cx + 140} {cy - 36} L {cx + 120} {cy + 66} "
                 f"Q {cx + 116} {cy + 78} {cx + 100} {cy + 78} L {cx - 100} {cy + 78} Q {cx - 116} {cy + 78} "
                 f"{cx - 120} {cy + 66} Z", "#d9a066", stroke(4, INK))] + weave + \
        [line(cx - 134, cy + 6, cx + 134, cy + 6, 4, "#a86f3a"), line(cx - 126, cy + 40, cx + 126, cy + 40, 4,
                                                                     "#a86f3a")]


def basket_in_garden():
    x, y = BASKET
    heap = []
    for i, (_draw, fill, _trim) in enumerate(LINE_GARMENTS):
        heap.append(ellipse(x - 100 + 20 * i, y - 36 - 12 * ((i * 7) % 3), 36, 22, fill, THIN))
    return [ellipse(x, y + 84, 160, 14, "#00000022"), ellipse(x, y - 36, 140, 26, "#a86f3a", stroke(4, INK))] + \
        heap + scaled_basket_front(x, y)


def peg(cx, cy, colour="#ffa53a", s=1.0):
    return [round_rect(cx - 7 * s, cy - 26 * s, 14 * s, 52 * s, 5 * s, colour, stroke(2.5, INK)),
            line(cx, cy - 22 * s, cx, cy + 22 * s, 2, INK), circle(cx, cy - 2 * s, 5 * s, "#c9d3df", stroke(2, INK))]


PEG_COLOURS = ["#ffa53a", "#ff7eb6", "#4fb3ff", "#5ccf5c", "#ffd84a", "#b98cff"]


def add_line_pieces(doc):
    for n, entry in enumerate(LINE_GARMENTS, start=1):
        doc.graphic(f"CleanGarment{n}", garment(entry) + [hit_box(110, 110)])
        ghost = [dict(p, stroke=stroke(3, "#ffffff", 0.9)) if "stroke" in p else p for p in garment(entry)]
        doc.graphic(f"GarmentGhost{n}", [dict(p, fillAlpha=0.35) if "fill" in p and p.get("type") != "line" else p
                                         for p in ghost] + [hit_box(120, 124)])
        place = doc.symbol(f"LinePlace{n}", frames=2, stops=[1, 2])
        place.layer("spot").place(f"GarmentGhost{n}", "spot", frame=1)
        place.layer("spot").place(f"CleanGarment{n}", "garment", frame=2)
    marks = []
    for f in range(3):
        prims = [hit_box(150, 70)]
        for i, dx in enumerate(PEG_SPOTS):
            if i < f:
                prims += peg(dx, 0, PEG_COLOURS[i * 2])
            else:
                prims += [circle(dx, 0, 13, "#ffffff", stroke(3, "#ff5c8a"), fill_alpha=0.6),
                          circle(dx, 0, 4, "#ff5c8a")]
        marks.append(prims)
    doc.frames("PegMarks", marks, stops=(1, 2, 3))


def washing_line():
    x0, y0, cx, cy, x1, y1 = ROPE
    out = [rect(x0 - 12, y0 - 20, 24, 680, "#a86f3a", OUT), rect(x1 - 12, y1 - 20, 24, 680, "#a86f3a", OUT),
           circle(x0, y0 - 20, 16, "#d9a066", OUT), circle(x1, y1 - 20, 16, "#d9a066", OUT),
           path(f"M {x0} {y0} Q {cx} {cy} {x1} {y1}", stroke=stroke(5, "#ffffff")),
           path(f"M {x0} {y0} Q {cx} {cy} {x1} {y1}", stroke=stroke(2, "#9fb4cc"))]
    return out


def add_clothes_line(doc):
    """Frame 1 the first line (places 1-6), frame 2 the second (7-11), each with its peg marks."""
    clothes = doc.symbol("WashingLine", frames=2, stops=[1, 2])
    clothes.layer("line").draw(washing_line(), span=2)
    places = clothes.layer("places")
    marks = clothes.layer("pins")
    for frame, xs, first in ((1, LINE_ONE, 1), (2, LINE_TWO, 7)):
        pk = places.key(frame)
        mk = marks.key(frame)
        for i, x in enumerate(xs):
            n = first + i
            top = rope_y(x)
            pk.place(f"LinePlace{n}", f"clothing_{n}", x=x, y=top + 48 * LINE_SCALE, scale=LINE_SCALE)
            mk.place("PegMarks", f"pin_{n}", x=x, y=top + 4)
    return clothes


def add_drying_pieces(doc):
    item = doc.symbol("BasketHotspot", frames=len(LINE_GARMENTS), stops=list(range(1, len(LINE_GARMENTS) + 1)))
    for n in range(1, len(LINE_GARMENTS) + 1):
        item.layer("garment").place(f"CleanGarment{n}", frame=n, scale=LINE_SCALE)
    item.layer("hit").draw(hit_box(200, 150), span=len(LINE_GARMENTS))
    doc.graphic("PegHotspot", peg(0, 0, PEG_COLOURS[1], 1.4) + [hit_box(90, 110)])
    bowl = [ellipse(0, -60, 110, 26, "#ffd84a", stroke(4, INK))]
    for i in range(9):
        bowl += [dict(p) for p in peg(-80 + 20 * i, -76 + 8 * (i % 2), PEG_COLOURS[i % len(PEG_COLOURS)])]
    bowl += [path("M -110 -60 Q -104 30 0 40 Q 104 30 110 -60 Q 0 -30 -110 -60 Z", "#ffd84a", stroke(4, INK)),
             path("M -80 -20 Q 0 10 80 -20", stroke=stroke(5, "#ffffff", 0.6))]
    doc.graphic("PegBowl", bowl)


def crate():
    x, y = BOWL_REST
    return [round_rect(x - 140, 660, 280, 150, 16, "#c98a4b", stroke(4, INK)),
            line(x - 130, 712, x + 130, 712, 4, "#a86f3a"), line(x - 130, 760, x + 130, 760, 4, "#a86f3a")] + \
        label(_("Pegs"), x, 735, 200, 30, "#fff8e8", shadow="#8a5a3288")


# ---- the game -----------------------------------------------------------------------------------

def with_room_prefix(doc, keep):
    """Prefixes the id of every symbol the document defines with "Laundry" (the ids are shared by
    every room of the library), and the instances that place them; `keep` keeps its ids."""
    renamed = {sid: sid if sid in keep else "Laundry" + sid for sid in doc.symbols}
    doc.symbols = {renamed[sid]: sym for sid, sym in doc.symbols.items()}
    for sym in doc.symbols.values():
        sym.id = renamed.get(sym.id, sym.id)
        for layer in sym.layers:
            for kf in layer.keyframes:
                for inst in kf.instances:
                    inst["symbol"] = renamed.get(inst["symbol"], inst["symbol"])
    return doc


def build():
    doc = Document("laundry")
    add_sorting_garments(doc)
    add_piles(doc)
    add_door(doc)
    add_bottles(doc)
    add_tray(doc)
    add_hint_pieces(doc)
    add_wash_hint(doc)
    add_dry_hint(doc)
    add_line_pieces(doc)
    add_clothes_line(doc)
    add_drying_pieces(doc)
    doc.graphic("DropPlace", hit_box(210, 150))
    doc.graphic("DrumPlace", circle(0, 0, 130))
    doc.graphic("TrayPlace", hit_box(220, 200))
    doc.graphic("StartDial", circle(0, 0, 36, "#5ccf5c", stroke(4, INK)), w.icon_play(34),
                polygon([(-6, -44), (6, -44), (0, -32)], "#ff5c5c", THIN), hit_box(92, 92))

    wash = doc.symbol("Wash", cls="Wash", frames=2, stops=[1, 2])
    wash.layer("room").draw(laundry_room(), frame=1)
    wash.layer("room").draw(garden() + basket_in_garden(), frame=2)
    wash.layer("clean").key(1).place("CleanColours", "clean_1", x=DRUM[0], y=DRUM[1], visible=False) \
        .place("CleanWhites", "clean_2", x=DRUM[0], y=DRUM[1], visible=False)
    wash.layer("door").place("WashDoor", "door", frame=1, x=DRUM[0], y=DRUM[1], button=True)
    wash.layer("tray").place("SoapTray", "tray", frame=1, x=TRAY[0], y=TRAY[1], button=True)
    wash.layer("button").place("StartDial", "button", frame=1, x=DIAL[0], y=DIAL[1], button=True)
    wash.layer("zone").key(1).place("DrumPlace", "zone", x=DRUM[0], y=DRUM[1]) \
        .place("TrayPlace", "trayzone", x=TRAY[0], y=TRAY[1] - 60)
    bottles = wash.layer("bottles").key(1)
    for k, (x, y) in BOTTLES.items():
        bottles.place(f"SoapBottle{k}", f"detergent_{k}", x=x, y=y, button=True)
    piles = wash.layer("piles").key(1)
    for k, (x, y) in BASKETS.items():
        kind = "Colours" if k == 1 else "Whites"
        piles.place(f"{kind}Pile", f"pile_{k}", x=x, y=y)
    handles = wash.layer("handles").key(1)
    for k, (x, y) in BASKETS.items():
        kind = "Colours" if k == 1 else "Whites"
        handles.place(f"{kind}PileHandle", f"drag_{k}", x=x, y=y, alpha=0, button=True)
    zones = wash.layer("dropzones").key(1)
    for k, (x, y) in BASKETS.items():
        zones.place("DropPlace", f"dropzone_{k}", x=x, y=y - 10)
    garments = wash.layer("garments").key(1)
    order = ["c1", "w1", "c2", "w2", "w3", "c3", "w4", "c4", "c5", "w5", "c6", "w6"]
    for (x, y), tag in zip(GARMENT_CELLS, order):
        kind, i = ("color", "Colour") if tag[0] == "c" else ("white", "White"), int(tag[1])
        rot = ((i * 37 + len(kind) * 11) % 17) - 8
        garments.place(f"Dirty{kind[1]}{i}", f"{kind[0]}_{i}", x=x, y=y, rotation=rot, button=True)
    wash.layer("hint").place("WashHint", "hint_mc", frame=1, through=True)

    # The drying stage.
    wash.layer("line").place("WashingLine", "clothes", frame=2)
    wash.layer("bowl").place("PegBowl", "pinbowl", frame=2, x=BOWL_REST[0], y=BOWL_REST[1])
    wash.layer("crate").draw(crate(), frame=2)
    wash.layer("girl").place("Girl", "girl", frame=2, x=DRY_GIRL[0], y=DRY_GIRL[1], scale=0.9)
    wash.layer("dryhint").place("DryHint", "hint_mc", frame=2, through=True)
    wash.layer("drag_item").place("BasketHotspot", "drag_item", frame=2, x=BASKET[0], y=BASKET[1] - 20,
                                  alpha=0, button=True)
    wash.layer("drag_pin").place("PegHotspot", "drag_pin", frame=2, x=BOWL_REST[0],
                                 y=BOWL_REST[1] - BOWL_LIFT - 80, alpha=0, button=True)

    # Over both stages: "next", the back button and its panel.
    wash.layer("next").place("NextButton", "next", span=2, x=NEXT[0], y=NEXT[1], button=True)
    wash.layer("back").place("BackButton", "back_button", span=2, x=BACK[0], y=BACK[1], button=True)
    wash.layer("back_pannel").place("BackPanel", "back_pannel", span=2, x=640, y=400)
    return with_room_prefix(doc, keep={"Wash"})
