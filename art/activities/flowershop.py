# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The flower shop: shelves of thirty flowers (five colours in rows "a" to "e", six kinds in
columns 1 to 6), the paper cone where the bouquet is made, the order card on the wall, the
ringing phone, the customer's message, the clock, the level badge, the "done" button, the
end panel and the leave-game panel.

The shop is drawn in stage coordinates and sits in a holder clip whose one frame carries the
label "replay": the holder's class builds a fresh shop each time it is sent there.

"flower_mc" has one frame per level. Each child of a frame is one flower of the order and is
named after the shelf flower that puts it in (two children share a name where the bouquet
needs that flower twice). The order card and the end panel's bouquet show the same
arrangement, finished."""

import math

from lib.i18n import _, say, pgettext
from lib import widgets as w
from lib.doc import Document
from lib.prims import (centred_round_rect, circle, ellipse, line, move, path, polygon, rect, round_rect,
                       stroke, vertical)

ROWS = "abcde"
COLUMNS = range(1, 7)
LEVELS = 8
INK = w.INK
OUTLINE = stroke(2.5, INK)

# Row colours: (petal, darker shade, flower centre).
COLOURS = {
    "a": ("#ff4d5a", "#c42b3a", "#ffd84a"),   # red
    "b": ("#ffd23f", "#e09a00", "#a0522d"),   # yellow
    "c": ("#ff93d0", "#d9509a", "#ffd84a"),   # pink
    "d": ("#a97bff", "#6d45c9", "#ffd84a"),   # purple
    "e": ("#ffffff", "#c9c2dd", "#ffb020"),   # white
}

# The flowers of each level's bouquet, in the order they are drawn (back row first).
BOUQUETS = {
    1: ["a_1", "b_3", "c_2"],
    2: ["d_1", "a_4", "b_2", "b_2"],
    3: ["e_1", "c_3", "a_6", "c_3", "d_5"],
    4: ["b_1", "d_2", "e_4", "a_3", "c_6"],
    5: ["a_2", "b_5", "d_4", "e_3", "a_2", "c_1"],
    6: ["e_6", "b_4", "d_3", "a_5", "c_5", "d_3", "e_5"],
    7: ["c_2", "a_1", "b_6", "d_6", "e_2", "b_3", "e_2"],
    8: ["a_4", "b_1", "c_4", "d_1", "e_3", "a_4", "c_6", "d_2"],
}

# Shop layout (stage coordinates).
SHELF_X, SHELF_Y = 30, 128       # top-left of the shelf unit
CELL_W, CELL_H = 108, 132
BOUQUET_POS = (915, 590)
ORDER_POS = (1100, 215)
PHONE_POS = (805, 235)
MSG_POS = (560, 420)
DONE_POS = (1150, 598)
TIME_POS = (520, 58)
LEVEL_POS = (268, 58)
CENTRE = (640, 400)


# ---- flower heads, drawn around the origin with radius r ---------------------------------

def _petal(angle_deg, inner, outer, half_width, fill, edge=OUTLINE, cx=0, cy=0):
    """A pointed oval petal from radius `inner` to `outer` along a direction."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    bx, by = cx + ux * inner, cy + uy * inner
    tx, ty = cx + ux * outer, cy + uy * outer
    mid = (inner + outer) / 2
    mx, my = cx + ux * mid, cy + uy * mid
    c1 = (mx + px * half_width * 2, my + py * half_width * 2)
    c2 = (mx - px * half_width * 2, my - py * half_width * 2)
    return path(f"M {bx:.1f} {by:.1f} Q {c1[0]:.1f} {c1[1]:.1f} {tx:.1f} {ty:.1f} "
                f"Q {c2[0]:.1f} {c2[1]:.1f} {bx:.1f} {by:.1f} Z", fill, edge)


def daisy(row, r):
    face, shade, centre = COLOURS[row]
    out = [_petal(i * 30 + 15, r * 0.2, r, r * 0.17, face) for i in range(12)]
    out += [circle(0, 0, r * 0.38, centre, OUTLINE)]
    out += [circle(r * 0.12 * math.cos(i * 2.1), r * 0.12 * math.sin(i * 2.1), r * 0.05, w.darker(centre, 0.3))
            for i in range(3)]
    return out


def tulip(row, r):
    face, shade, _ = COLOURS[row]
    cup = (f"M {-r*0.7:.1f} {-r*0.55:.1f} L {-r*0.35:.1f} {-r*0.15:.1f} L 0 {-r*0.75:.1f} "
           f"L {r*0.35:.1f} {-r*0.15:.1f} L {r*0.7:.1f} {-r*0.55:.1f} "
           f"Q {r*0.85:.1f} {r*0.6:.1f} 0 {r*0.7:.1f} Q {-r*0.85:.1f} {r*0.6:.1f} {-r*0.7:.1f} {-r*0.55:.1f} Z")
    middle = (f"M {-r*0.3:.1f} {r*0.1:.1f} Q 0 {-r*0.9:.1f} {r*0.3:.1f} {r*0.1:.1f} "
              f"Q {r*0.2:.1f} {r*0.6:.1f} 0 {r*0.62:.1f} Q {-r*0.2:.1f} {r*0.6:.1f} {-r*0.3:.1f} {r*0.1:.1f} Z")
    return [path(cup, face, OUTLINE), path(middle, shade, stroke(2, INK)),
            ellipse(-r * 0.42, -r * 0.05, r * 0.1, r * 0.25, "#ffffff", fill_alpha=0.45)]


def rose(row, r):
    face, shade, _ = COLOURS[row]
    out = [circle(r * 0.62 * math.cos(a), r * 0.62 * math.sin(a), r * 0.48, face, OUTLINE)
           for a in (math.radians(d) for d in (210, 270, 330, 30, 90, 150))]
    out += [circle(0, 0, r * 0.66, face, OUTLINE)]
    swirl = (f"M {r*0.05:.1f} {-r*0.05:.1f} Q {r*0.25:.1f} {-r*0.25:.1f} {r*0.3:.1f} 0 "
             f"Q {r*0.3:.1f} {r*0.35:.1f} 0 {r*0.38:.1f} Q {-r*0.42:.1f} {r*0.35:.1f} {-r*0.42:.1f} 0 "
             f"Q {-r*0.4:.1f} {-r*0.48:.1f} 0 {-r*0.5:.1f}")
    out += [path(swirl, stroke=stroke(3, shade)), path(swirl, stroke=stroke(1.2, INK, 0.5))]
    return out


def lily(row, r):
    face, shade, centre = COLOURS[row]
    out = [_petal(i * 60 - 90, 0, r * 1.05, r * 0.26, face) for i in range(6)]
    out += [line(0, 0, r * 0.55 * math.cos(math.radians(i * 60 - 60)), r * 0.55 * math.sin(math.radians(i * 60 - 60)),
                 2.5, shade) for i in range(6)]
    out += [circle(r * 0.3 * math.cos(math.radians(i * 72)), r * 0.3 * math.sin(math.radians(i * 72)), r * 0.09,
                   "#e0761a") for i in range(5)]
    out += [circle(0, 0, r * 0.16, centre, stroke(1.5, INK))]
    return out


def pompom(row, r):
    face, shade, _ = COLOURS[row]
    out = [circle(r * 0.72 * math.cos(math.radians(i * 30)), r * 0.72 * math.sin(math.radians(i * 30)), r * 0.3,
                  face, OUTLINE) for i in range(12)]
    out += [circle(0, 0, r * 0.78, face)]
    out += [circle(r * 0.4 * math.cos(math.radians(i * 60 + 30)), r * 0.4 * math.sin(math.radians(i * 60 + 30)),
                   r * 0.24, shade, stroke(1.5, INK, 0.6)) for i in range(6)]
    out += [circle(0, 0, r * 0.24, shade, stroke(1.5, INK, 0.6))]
    return out


def bells(row, r):
    """A spike of little bells, taller than it is wide."""
    face, shade, _ = COLOURS[row]
    out = [line(0, r * 1.0, 0, -r * 1.25, 4, "#2f9e3f")]
    for i, (y, s) in enumerate(((r * 0.7, 0.36), (r * 0.2, 0.33), (-r * 0.3, 0.29), (-r * 0.75, 0.24))):
        for k in (-1, 1):
            x = k * r * (0.3 - i * 0.04)
            out.append(path(f"M {x - r*s:.1f} {y + r*s*0.6:.1f} Q {x - r*s:.1f} {y - r*s:.1f} {x:.1f} {y - r*s:.1f} "
                            f"Q {x + r*s:.1f} {y - r*s:.1f} {x + r*s:.1f} {y + r*s*0.6:.1f} "
                            f"Q {x:.1f} {y + r*s*0.2:.1f} {x - r*s:.1f} {y + r*s*0.6:.1f} Z", face, OUTLINE))
    out.append(circle(0, -r * 1.2, r * 0.16, shade, stroke(1.5, INK)))
    return out


KINDS = {1: daisy, 2: tulip, 3: rose, 4: lily, 5: pompom, 6: bells}


def head(name, r):
    row, column = name.split("_")
    return KINDS[int(column)](row, r)


def leaf(x, y, angle, size):
    return _petal(angle, 0, size, size * 0.22, "#5ccf5c", stroke(2, "#2f9e3f"), x, y)


# ---- shelves ---------------------------------------------------------------------------------

def shelf_flower(name):
    """A shelf flower in its bucket, standing on its origin, with a tap area of one cell."""
    row = name[0]
    shade = COLOURS[row][1]
    return [rect(-CELL_W / 2 + 4, -CELL_H + 6, CELL_W - 8, CELL_H - 6),   # invisible tap area
            line(0, -30, 0, -78, 5, "#2f9e3f"), leaf(0, -44, -150, 24), leaf(0, -52, -30, 22),
            polygon([(-30, -38), (30, -38), (23, 0), (-23, 0)], "#b9c6d6", stroke(2.5, INK)),
            rect(-33, -44, 66, 9, "#d8e2ee", stroke(2.5, INK)),
            rect(-24, -26, 48, 8, shade, fill_alpha=0.8)] + move(head(name, 30), 0, -86)


def shelves():
    """The shelf unit behind the flowers: wooden sides and five boards."""
    x0, y0 = SHELF_X, SHELF_Y
    width, height = 6 * CELL_W + 20, 5 * CELL_H + 24
    out = [round_rect(x0 - 6, y0 - 14, width + 12, height + 14, 18, "#a86d3c", stroke(4, "#6e4323")),
           rect(x0 + 10, y0, width - 20, height - 10, "#f5e3c8")]
    for row in range(5):
        y = y0 + (row + 1) * CELL_H
        out += [rect(x0 + 10, y - CELL_H + 4, width - 20, 10, "#e8d0ae"),
                round_rect(x0 - 2, y - 4, width + 4, 20, 6, "#c98a4b", stroke(3, "#6e4323")),
                rect(x0, y + 10, width, 4, "#6e4323", fill_alpha=0.35)]
    return out


def shelf_x(column):
    return SHELF_X + 20 + (column - 0.5) * CELL_W


def shelf_y(row_index):
    return SHELF_Y + (row_index + 1) * CELL_H - 4


# ---- the bouquet -------------------------------------------------------------------------------

GATHER = (0, 110)      # where the stems meet, inside the paper cone
HEAD_R = 34


def bouquet_heads(level):
    """Head positions of a level's bouquet: one row up to three flowers, else two rows."""
    names = BOUQUETS[level]
    n = len(names)
    rows = [n] if n <= 3 else [(n + 1) // 2, n // 2]
    spots = []
    for tier, count in enumerate(rows):
        spacing = 84 if tier == 0 else 90
        base = -190 if len(rows) == 2 and tier == 0 else (-115 if tier == 1 else -150)
        for i in range(count):
            x = (i - (count - 1) / 2) * spacing
            spots.append((x, base + abs(x) * 0.28))
    return list(zip(names, spots))


def stemmed_flower(name, hx, hy):
    """One bouquet flower: its stem from the gathering point up to the head at (hx, hy)."""
    gx, gy = GATHER
    angle = math.degrees(math.atan2(hy - gy, hx - gx))
    return [line(gx, gy, hx, hy, 5, "#2f9e3f"),
            leaf(gx + (hx - gx) * 0.55, gy + (hy - gy) * 0.55, angle + 35, 26)] + move(head(name, HEAD_R), hx, hy)


def wrap_back():
    return [path("M -150 -60 Q 0 -95 150 -60 L 22 175 L -22 175 Z", "#ffe9f3", stroke(3, INK)),
            path("M -150 -60 Q 0 -95 150 -60 Q 0 -40 -150 -60 Z", "#ffd2e6", stroke(2, INK, 0.5))]


def wrap_front():
    return [path("M -120 -10 Q -40 20 0 10 Q 40 20 120 -10 L 24 178 Q 0 186 -24 178 Z", "#ff9cc8",
                 stroke(3, INK)),
            path("M -70 10 L -6 172", stroke=stroke(3, "#ffffff", 0.55)),
            path("M 60 8 L 12 170", stroke=stroke(3, "#ffffff", 0.4)),
            path("M -4 80 Q -60 40 -58 82 Q -56 118 -4 92 Z", "#b98cff", stroke(2.5, INK)),
            path("M 4 80 Q 60 40 58 82 Q 56 118 4 92 Z", "#b98cff", stroke(2.5, INK)),
            path("M -6 92 L -30 140 L -14 136 L -4 150 Z", "#b98cff", stroke(2.5, INK)),
            path("M 6 92 L 30 140 L 14 136 L 4 150 Z", "#b98cff", stroke(2.5, INK)),
            circle(0, 86, 12, "#d2b4ff", stroke(2.5, INK))]


def finished_bouquet(level):
    out = wrap_back()
    for name, (hx, hy) in bouquet_heads(level):
        out += stemmed_flower(name, hx, hy)
    return out + wrap_front()


def add_bouquet(doc):
    """"flower_mc": one frame per level whose children are exactly the order's flowers (the
    code counts them); the paper cone is drawn by the shop behind and in front of it."""
    for level in range(1, LEVELS + 1):
        for i, (name, (hx, hy)) in enumerate(bouquet_heads(level), start=1):
            doc.graphic(f"BouquetFlower{level}_{i}", stemmed_flower(name, hx, hy))
        doc.graphic(f"BouquetPicture{level}", finished_bouquet(level))
    sym = doc.symbol("FlowerBouquet", frames=LEVELS, stops=[1])
    flowers = sym.layer("flowers")
    for level in range(1, LEVELS + 1):
        key = flowers.key(level)
        for i, (name, _) in enumerate(bouquet_heads(level), start=1):
            key.place(f"BouquetFlower{level}_{i}", name)
    pictures = doc.symbol("BouquetPictures", frames=LEVELS, stops=[1]).layer("pictures")
    for level in range(1, LEVELS + 1):
        pictures.place(f"BouquetPicture{level}", frame=level)


# ---- order card, level badge, clock ----------------------------------------------------------

def order_counts(level):
    counts = {}
    for name in BOUQUETS[level]:
        counts[name] = counts.get(name, 0) + 1
    return counts


def add_order_card(doc):
    sym = doc.symbol("OrderCard", frames=LEVELS, stops=[1])
    sym.layer("card").draw(
        centred_round_rect(320, 350, 26, "#00000030", cx=6, cy=8),
        centred_round_rect(320, 350, 26, "#ffffff", stroke(5, w.PINK[1])),
        centred_round_rect(200, 56, 28, w.PINK[0], stroke(4, "#ffffff"), cy=-172),
        circle(0, -196, 8, "#d63c3c", stroke(2, INK)),
        w.text_block(pgettext("a customer's order", "Order"), 0, -170, 190, 32, "#ffffff"), span=LEVELS)
    pictures = sym.layer("pictures")
    for level in range(1, LEVELS + 1):
        pictures.place(f"BouquetPicture{level}", frame=level, y=-14, scale=0.55)
    lists = sym.layer("list")
    for level in range(1, LEVELS + 1):
        counts = order_counts(level)
        items = list(counts.items())
        spacing = min(52, 290 / len(items))
        prims = [rect(-150, 100, 300, 2, w.PINK[1], fill_alpha=0.4)]
        for i, (name, count) in enumerate(items):
            x = (i - (len(items) - 1) / 2) * spacing
            prims += move(head(name, 17 if len(items) > 5 else 19), x, 132)
            if count > 1:
                prims += [circle(x + 15, 150, 12, w.ORANGE[0], stroke(2, "#ffffff")),
                          *w.text_block(f"{count}", x + 15, 151, 30, 16, "#ffffff")]
        lists.draw(prims, frame=level)


def add_level_badge(doc):
    variants = []
    for level in range(1, LEVELS + 1):
        v = [centred_round_rect(230, 84, 42, w.PURPLE[1], cy=5),
             centred_round_rect(230, 84, 42, w.PURPLE[0], stroke(4, "#ffffff"))]
        v += w.text_block(_("Level {n}").format(n=level), 0, -12, 210, 30, "#ffffff")
        for i in range(LEVELS):
            filled = i < level
            v.append(circle((i - 3.5) * 22, 22, 7, w.GOLD if filled else "#ffffff",
                            stroke(2, w.darker(w.PURPLE[1], 0.2)), fill_alpha=1 if filled else 0.5))
        variants.append(v)
    doc.frames("LevelBadge", variants)


def add_clock(doc):
    face = [centred_round_rect(200, 84, 42, w.BLUE[1], cy=5),
            centred_round_rect(200, 84, 42, w.BLUE[0], stroke(4, "#ffffff")),
            circle(-58, 2, 30, "#ffffff", stroke(4, INK)),
            rect(-64, -38, 12, 10, INK), line(-58, 2, -58, -16, 4, INK), line(-58, 2, -44, 8, 4, INK),
            circle(-58, 2, 4, w.RED[0])]
    sym = doc.symbol("ShopClock")
    sym.layer("face").draw(face)
    # The number of seconds left; the shop writes it at each tick of its clock.
    sym.layer("text").draw({"type": "text", "x": -25, "y": -28, "width": 110, "height": 60, "text": "",
                            "size": 40, "color": "#ffffff", "align": "center", "bold": True,
                            "name": "time_txt"})


# ---- message, buttons, end panel ---------------------------------------------------------------

def customer_face():
    return [circle(0, 0, 50, "#ffd9b8", stroke(3, "#e8a880")),
            path("M -52 -8 Q -56 -62 0 -60 Q 56 -62 52 -8 Q 40 -40 0 -36 Q -40 -40 -52 -8 Z", "#8a5a32",
                 stroke(3, INK)),
            ellipse(-17, 0, 6, 8, INK), ellipse(17, 0, 6, 8, INK),
            ellipse(-30, 18, 8, 5, "#ff9cb5"), ellipse(30, 18, 8, 5, "#ff9cb5"),
            path("M -14 22 Q 0 36 14 22", stroke=stroke(3.5, "#c0395a"))] + w.flower(34, -44, 16, "#ff7eb6")


def add_message(doc):
    bubble = [path("M -270 -95 Q -270 -115 -250 -115 L 250 -115 Q 270 -115 270 -95 L 270 95 Q 270 115 250 115 "
                   "L 260 115 L 250 115 L 240 115 L -250 115 Q -270 115 -270 95 Z", "#ffffff", stroke(4, INK)),
              path("M 180 -113 L 240 -190 L 215 -113 Z", "#ffffff", stroke(4, INK)),
              rect(182, -118, 30, 8, "#ffffff")]
    texts = [say("Hello, flower shop!\nA bouquet, please!"), say("Here is my order.\nPlease be quick!")]
    variants = []
    for t in texts:
        v = bubble + move(customer_face(), -185, 5)
        v += w.text_block(t, 50, 0, 420, 32, "#d9488a")
        variants.append(v)
    doc.frames("CustomerMessage", variants, role="overlay")


def add_buttons(doc):
    doc.graphic("ShopDoneButton", w.button_face(230, 104, w.GREEN, _("Done!").padded(5), size=38),
                circle(-70, 0, 30, w.GREEN[1], stroke(4, "#ffffff")), move(w.icon_check(44), -70, 2))
    doc.graphic("NextButton", w.button_face(250, 100, w.GREEN, _("Next").padded(0, 4), size=38),
                move(w.icon_arrow(46, "right"), 74, 0))
    doc.graphic("ReplayButton", w.button_face(290, 100, w.ORANGE, _("Try again").padded(5), size=34),
                path("M -96 -18 A 22 22 0 1 0 -82 14", stroke=stroke(9, "#ffffff")),
                polygon([(-106, -30), (-86, -30), (-96, -8)], "#ffffff"))


def add_end_panel(doc):
    title = [w.text_block(say("Well done!"), 0, 0, 520, 54, w.GREEN[1])]
    title[0] += w.star(-215, 0, 26) + w.star(215, 0, 26)
    cx, cy = 0, 225
    stopwatch = [circle(cx + 8, cy + 10, 105, "#00000022"), circle(cx, cy, 105, "#ffffff", stroke(8, INK)),
                 rect(cx - 18, cy - 138, 36, 30, INK), line(cx, cy - 105, cx, cy - 86, 6, INK),
                 line(cx, cy, cx, cy - 70, 9, INK), line(cx, cy, cx + 50, cy + 22, 9, INK),
                 circle(cx, cy, 10, w.RED[0])]
    stopwatch += [line(cx + 92 * math.cos(a), cy + 92 * math.sin(a), cx + 80 * math.cos(a), cy + 80 * math.sin(a),
                       5, INK) for a in (math.radians(d) for d in range(0, 360, 30))]
    time_up = w.text_block(say("Time's up!"), 0, 0, 520, 54, w.ORANGE[1]) + stopwatch
    doc.frames("EndTitle", [title[0], time_up])
    sym = doc.symbol("EndPanel")
    sym.layer("veil").draw(w.dim_backdrop(0.5))
    sym.layer("panel").draw(w.panel(620, 600, w.PINK))
    sym.layer("title").place("EndTitle", "title", y=-220)
    sym.layer("bouquet").place("BouquetPictures", "flower_mc", y=-10, scale=0.95)
    buttons = sym.layer("buttons").key(1)
    buttons.place("NextButton", "done", y=225, button=True)
    buttons.place("ReplayButton", "replay", y=225, button=True)


# ---- the room ------------------------------------------------------------------------------

def shop_background():
    out = [rect(0, 0, 1280, 800, vertical(0, 800, "#ffe8d6", "#ffd6e4"))]
    for x in range(0, 1280, 64):
        out.append(rect(x, 0, 32, 600, "#ffffff", fill_alpha=0.35))
    # awning
    for i, x in enumerate(range(0, 1280, 80)):
        colour = w.PINK[0] if i % 2 == 0 else "#ffffff"
        out.append(path(f"M {x} 0 L {x + 80} 0 L {x + 80} 20 Q {x + 40} 46 {x} 20 Z", colour,
                        stroke(2, w.PINK[1])))
    # a window with the sky behind the order card
    out += [round_rect(700, 300, 150, 170, 20, "#bfe6ff", stroke(6, "#ffffff")),
            line(775, 300, 775, 470, 5, "#ffffff"), line(700, 385, 850, 385, 5, "#ffffff")]
    out += w.cloud(745, 345, 30)
    # the counter
    out += [rect(700, 640, 580, 160, "#c98a4b"), rect(700, 640, 580, 24, "#e0a866", stroke(3, "#6e4323")),
            rect(700, 664, 580, 6, "#6e4323", fill_alpha=0.35)]
    for x in (760, 940, 1120):
        out.append(round_rect(x, 690, 140, 90, 14, "#b47a40", stroke(3, "#6e4323")))
    # the phone's little wall shelf
    out += [round_rect(705, PHONE_POS[1] + 66, 200, 18, 6, "#c98a4b", stroke(3, "#6e4323"))]
    return out


def build():
    doc = Document("flowershop")
    for row in ROWS:
        for column in COLUMNS:
            doc.graphic(f"ShelfFlower_{row}_{column}", shelf_flower(f"{row}_{column}"))
    add_bouquet(doc)
    add_order_card(doc)
    add_level_badge(doc)
    add_clock(doc)
    add_message(doc)
    add_buttons(doc)
    add_end_panel(doc)

    shop = doc.symbol("FlowerShop", cls="FlowerEng")
    shop.layer("background").draw(shop_background(), shelves())
    flowers = shop.layer("shelf flowers").key(1)
    for ri, row in enumerate(ROWS):
        for column in COLUMNS:
            flowers.place(f"ShelfFlower_{row}_{column}", f"{row}_{column}", x=shelf_x(column), y=shelf_y(ri),
                          button=True)
    shop.layer("wrap back").draw(move(wrap_back(), *BOUQUET_POS))
    shop.layer("bouquet").place("FlowerBouquet", "flower_mc", x=BOUQUET_POS[0], y=BOUQUET_POS[1])
    shop.layer("wrap front").draw(move(wrap_front(), *BOUQUET_POS))
    shop.layer("order").place("OrderCard", "order_mc", x=ORDER_POS[0], y=ORDER_POS[1])
    shop.layer("phone").place("PhoneClip", "phone_mc", x=PHONE_POS[0], y=PHONE_POS[1])
    shop.layer("level").place("LevelBadge", "level_mc", x=LEVEL_POS[0], y=LEVEL_POS[1])
    shop.layer("time").place("ShopClock", "time_mc", x=TIME_POS[0], y=TIME_POS[1])
    shop.layer("done").place("ShopDoneButton", "done", x=DONE_POS[0], y=DONE_POS[1], button=True)
    shop.layer("message").place("CustomerMessage", "msg_mc", x=MSG_POS[0], y=MSG_POS[1], through=True)
    shop.layer("end").place("EndPanel", "end_mc", x=CENTRE[0], y=CENTRE[1])
    shop.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    shop.layer("back_pannel").place("BackPanel", "back_pannel", x=CENTRE[0], y=CENTRE[1])

    holder = doc.symbol("FlowerShopHolder", cls="FlowerShopHolder")
    holder.label("replay", 1)
    holder.layer("shop").place("FlowerShop", "shop")
    return doc
