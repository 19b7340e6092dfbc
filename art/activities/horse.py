# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The horse room's art: a pony in the stable yard in front of the child's own garden
(the garden pieces of lib/garden.py, scaled into the back of the yard), groomed in eight steps
(the class ClearHorseEngine, one frame a step):

1. the yard is tidied: 18 clumps of straw, pebbles and twigs are carried with the shovel to the
   wheelbarrow;
2. the curry comb scratches the mud off; 3. the soft brush sweeps the dust off her back;
4. the scissors trim her shaggy mane and tail; 5. the spray makes her coat shine;
6. the towel dries the drops of the spray; 7. the broom sweeps the clippings and the puddle
   off the floor; 8. she stands groomed with a rosette, and "Done!".

Each frame shows what is still to do: the mud, dust and shaggy hair stay until their step.
The paint steps' areas (AREAS) and the yard's places (ITEMS, BARROW, TOOL_REST) are what the
playthroughs steer by."""

import math

from lib.i18n import say
from lib import careart, garden
from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, ellipse, line, move, path, polygon, rect, round_rect, scale, stroke, vertical

INK = w.INK
OUT = stroke(4, INK)
COAT, COAT_EDGE, MUZZLE, MANE, HOOF = "#d08c4e", "#8a5a32", "#f2c49b", "#6b3f22", "#4a3f33"
MUD, MUD_DARK = "#7a5230", "#5a3a20"
STEPS = 8
GAME = "horse_mc"

TOOL_REST = (1165, 655)       # where every step's tool waits, on the tack box
# Tools that would reach past the stage's edge from the rest wait a little further in.
TOOL_SHIFTS = {4: careart.SCISSORS_SHIFT}
BARROW = (1005, 690)          # the wheelbarrow's registration point (a delivery within 30 of it)
ITEMS = [(80 + c * 105 + (r % 2) * 20, 465 + r * 95) for r in range(4) for c in range(3)] + \
    [(875, 455), (985, 470), (1095, 465), (1200, 470), (880, 560), (1080, 565)]
# The pony is drawn below at full size and shown at 3/4 of it, standing in the front of the yard.
PONY = (0.75, 75, 222)


def placed(prims):
    k, dx, dy = PONY
    return move(scale(prims, k), dx, dy)


def placed_zone(zone):
    k, dx, dy = PONY
    x, y, width, height = zone
    return (x * k + dx, y * k + dy, width * k, height * k)


# ---- the pony ----------------------------------------------------------------------------

def leg(x, top, bottom, front=True):
    colour = COAT if front else "#bf7c42"
    return [path(f"M {x - 22} {top} L {x - 18} {bottom - 30} Q {x - 20} {bottom - 10} {x - 22} {bottom} "
                 f"L {x + 22} {bottom} Q {x + 18} {bottom - 12} {x + 18} {bottom - 30} L {x + 22} {top} Z",
                 colour, OUT),
            round_rect(x - 26, bottom - 10, 52, 24, 8, HOOF, OUT)]


def neat_mane():
    tufts = [(768, 262), (748, 292), (732, 322), (716, 352)]
    return [ellipse(x, y, 30, 22, MANE, OUT) for x, y in tufts] + [ellipse(838, 212, 24, 18, MANE, OUT)]


def neat_tail():
    return [path("M 452 392 Q 405 420 410 500 Q 418 540 440 552 Q 440 500 462 440 Z", MANE, OUT)]


def pony():
    out = [ellipse(640, 690, 300, 28, "#00000030")]
    out += leg(700, 480, 675, False) + leg(500, 480, 675, False)
    out += neat_tail()
    out += [ellipse(620, 440, 190, 100, COAT, OUT),
            path("M 720 410 Q 740 320 790 240 L 880 275 Q 830 350 820 450 Z", COAT, OUT)]
    out += leg(560, 490, 690) + leg(760, 490, 690)
    # head
    out += [path("M 800 230 Q 840 180 900 205 L 965 285 Q 985 320 950 335 Q 915 345 890 318 L 820 285 Z",
                 COAT, OUT),
            ellipse(950, 315, 34, 28, MUZZLE, OUT), circle(958, 308, 4, INK), circle(942, 320, 4, INK),
            path("M 930 338 Q 948 346 964 336", stroke=stroke(3, INK)),
            polygon([(818, 200), (812, 150), (845, 190)], COAT, OUT),
            polygon([(822, 192), (818, 165), (836, 188)], "#f2c49b"),
            path("M 868 222 L 905 262 L 898 270 L 862 232 Z", "#ffffff"),
            circle(868, 248, 13, "#ffffff", OUT), circle(872, 248, 7, INK), circle(874, 245, 2.5, "#ffffff"),
            path("M 852 236 Q 866 226 882 234", stroke=stroke(3, INK))]
    out += neat_mane()
    return out


# What each step works on, in stage coordinates.

MUD_SPOTS = [(560, 430, 70, 42), (680, 470, 60, 34), (470, 450, 40, 46), (770, 400, 36, 30),
             (560, 620, 28, 40), (760, 630, 28, 40), (700, 610, 24, 34), (500, 610, 24, 34)]


def mud():
    out = []
    for i, (x, y, rx, ry) in enumerate(MUD_SPOTS):
        out.append(path(f"M {x - rx} {y} Q {x - rx} {y - ry} {x - rx * 0.2} {y - ry * 0.9} "
                        f"Q {x + rx * 0.5} {y - ry * 1.1} {x + rx} {y - ry * 0.3} "
                        f"Q {x + rx * 1.1} {y + ry * 0.6} {x + rx * 0.3} {y + ry} "
                        f"Q {x - rx * 0.6} {y + ry * 1.1} {x - rx} {y} Z", MUD, stroke(2, MUD_DARK)))
        out += [circle(x + rx * 0.3, y - ry * 0.2, 6, MUD_DARK), circle(x - rx * 0.4, y + ry * 0.3, 4, MUD_DARK)]
        if i < 4:
            out.append(ellipse(x + rx * 0.2, y + ry * 1.2, 6, 10, MUD))
    return out


def mud_area():
    return [ellipse(x, y, rx * 1.05, ry * 1.1, "#000000") for x, y, rx, ry in MUD_SPOTS]


DUST = [(560, 360, 90, 30), (680, 360, 70, 26), (460, 390, 50, 30), (790, 330, 40, 40)]


def dust():
    out = []
    for x, y, rx, ry in DUST:
        out.append(ellipse(x, y, rx, ry, "#e8dcc0", fill_alpha=0.85))
        for k in range(6):
            a = k * 1.1
            out.append(circle(x + rx * 0.7 * math.cos(a), y + ry * 0.6 * math.sin(a), 5, "#bfae8a"))
        out += [line(x - rx * 0.5, y - 4, x - rx * 0.2, y + 6, 4, "#e0c060"),
                line(x + rx * 0.2, y - 8, x + rx * 0.5, y - 2, 4, "#e0c060")]
    return out


def dust_area():
    return [ellipse(x, y, rx, ry, "#000000") for x, y, rx, ry in DUST]


def shaggy():
    """The overgrown mane and tail: long wild strands over the neat ones."""
    out = []
    for i, (x, y) in enumerate([(775, 250), (755, 285), (738, 318), (722, 350), (706, 380)]):
        out.append(path(f"M {x} {y} Q {x - 60} {y + 20} {x - 70 + (i % 2) * 16} {y + 90}",
                        stroke=stroke(16, MANE)))
        out.append(path(f"M {x + 10} {y - 6} Q {x - 36} {y + 30} {x - 40} {y + 70}", stroke=stroke(9, "#8a5a32")))
    out += [path("M 845 205 Q 880 230 900 270", stroke=stroke(14, MANE))]
    for dx in (0, 18, 36):
        out.append(path(f"M {430 + dx} 520 Q {410 + dx} 600 {425 + dx} 680", stroke=stroke(16, MANE)))
    return out


def shaggy_area():
    return [ellipse(700, 340, 70, 90, "#000"), ellipse(870, 238, 30, 38, "#000"), rect(410, 515, 72, 170, "#000")]


SHINE_ZONE = (430, 240, 480, 300)


def shine():
    out = [ellipse(600, 400, 130, 34, "#ffffff", fill_alpha=0.45),
           path("M 760 300 Q 790 270 810 250", stroke=stroke(16, "#ffffff", 0.45))]
    for x, y, r in ((520, 380, 16), (660, 370, 20), (780, 300, 14), (720, 450, 12), (580, 470, 12),
                    (880, 240, 12)):
        out += w.sparkle(x, y, r)
    return out


def shine_area():
    return [ellipse(620, 420, 160, 70, "#000"), path("M 735 390 Q 750 320 795 265 L 840 285 Q 805 350 800 420 Z",
                                                     "#000")]


DROPS = [(520, 400), (580, 440), (640, 390), (700, 430), (760, 370), (610, 480), (480, 460), (820, 300),
         (670, 470), (550, 360)]


def wet():
    out = [ellipse(620, 430, 170, 80, "#6fb8e8", fill_alpha=0.25)]
    for x, y in DROPS:
        out += careart.drop(x, y, 12)
    return out


def wet_area():
    return [ellipse(620, 430, 170, 80, "#000")]


def floor_mess():
    out = careart.puddle(640, 712, 120, 22)
    for i in range(14):
        x = 440 + i * 32
        y = 700 + (i % 3) * 14
        out.append(path(f"M {x} {y} q 8 -12 16 0 q 8 12 16 0", stroke=stroke(5, MANE)))
    return out


def floor_area():
    return [ellipse(640, 712, 130, 28, "#000"), rect(435, 688, 470, 44, "#000")]


# What each step asks, at the top of its frame.
CAPTIONS = {1: say("Tidy the yard!"), 2: say("Brush off the mud!"), 3: say("Sweep off the dust!"),
            4: say("Trim her mane!"), 5: say("Make her shine!"), 6: say("Dry her coat!"),
            7: say("Sweep the floor!"), 8: say("All groomed!")}

AREAS = {2: mud_area, 3: dust_area, 4: shaggy_area, 5: shine_area, 6: wet_area, 7: floor_area}
TARGETS = {2: mud, 3: dust, 4: shaggy, 5: shine, 6: wet, 7: floor_mess}
# Where each step's tool works: the area's bounds, and a margin.
ZONES = {s: placed_zone(z) for s, z in {2: (420, 320, 440, 400), 3: (400, 310, 440, 130),
                                        4: (400, 200, 520, 500), 5: SHINE_ZONE, 6: (430, 330, 380, 200),
                                        7: (420, 670, 500, 80)}.items()}


def rosette():
    out = [polygon([(-20, 10), (-36, 70), (-18, 60), (-6, 76), (0, 16)], w.BLUE[0], OUT),
           polygon([(20, 10), (36, 70), (18, 60), (6, 76), (0, 16)], w.BLUE[0], OUT)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(circle(26 * math.cos(a), 26 * math.sin(a), 14, w.BLUE[0], stroke(2, "#ffffff")))
    out += [circle(0, 0, 24, w.YELLOW[0], OUT)] + w.star(0, 0, 14)
    return out


# ---- the yard -----------------------------------------------------------------------------

def background():
    out = w.sky() + w.cloud(160, 70, 60) + w.cloud(1010, 50, 45) + w.sun(1200, 70, 38)
    out += [rect(0, 130, 1280, 260, vertical(130, 390, "#a6e890", "#7fd36a"))]
    return out


def stable():
    """The stable's corner at the left and its hay at the right, at the sides of the garden."""
    out = [rect(0, 110, 150, 290, "#d9734a", stroke(4, "#8a3a20")),
           polygon([(-20, 120), (60, 50), (175, 120)], "#8a3a20", OUT),
           round_rect(30, 230, 90, 170, 12, "#8a5a32", OUT),
           line(30, 315, 120, 315, 5, "#6b3f22"), line(30, 230, 120, 400, 5, "#6b3f22"),
           line(120, 230, 30, 400, 5, "#6b3f22"),
           round_rect(40, 140, 70, 60, 10, "#bfe6ff", OUT), line(75, 140, 75, 200, 4, INK)]
    for x, y in ((1150, 340), (1240, 340), (1195, 285)):
        out += [round_rect(x - 50, y - 35, 100, 70, 10, "#f2d06b", stroke(3, "#c9a23a")),
                line(x - 40, y - 10, x + 40, y - 10, 3, "#c9a23a"), line(x - 40, y + 12, x + 40, y + 12, 3, "#c9a23a")]
    return out


def yard_floor():
    out = [rect(0, 375, 1280, 425, vertical(375, 800, "#f0d49a", "#d9ac68")),
           rect(0, 375, 1280, 8, "#c99a58")]
    for x in range(0, 1281, 160):   # the yard's rail
        out += [rect(x - 8, 340, 16, 60, "#a86a3a", stroke(2, "#6b3f22"))]
    out += [rect(0, 350, 1280, 10, "#c98a4b", stroke(2, "#6b3f22"))]
    for i in range(40):
        x = (i * 173) % 1280
        y = 400 + (i * 59) % 390
        out.append(line(x, y, x + 18, y - 6, 3, "#f2dca0"))
    # the tack box the tools wait on
    tx, ty = TOOL_REST
    out += [round_rect(tx - 95, ty + 30, 190, 110, 16, "#a86a3a", OUT), rect(tx - 95, ty + 30, 190, 18, "#c98a4b")]
    return out


def clutter(i):
    kind = i % 3
    if kind == 0:   # a clump of straw
        return [line(-24 + k * 8, 14, -16 + k * 10, -16 + (k % 2) * 6, 5, "#e0b040") for k in range(6)] + \
               [ellipse(0, 12, 26, 8, "#c9952a")]
    if kind == 1:   # a pebble
        return [ellipse(0, 4, 24, 17, "#a8a29a", OUT), ellipse(-8, -2, 7, 4, "#ffffff", fill_alpha=0.6)]
    return [line(-26, 8, 26, -8, 8, "#8a5a32"), line(2, 0, 14, -16, 5, "#8a5a32"),   # a twig with a leaf
            ellipse(18, -20, 10, 6, w.GREEN[0], stroke(2, w.GREEN[1]))]


def barrow():
    return [ellipse(10, 70, 90, 14, "#00000030"),
            line(-80, -20, -130, -50, 9, INK), line(-70, 10, -125, -40, 9, INK),
            polygon([(-90, -50), (80, -50), (60, 30), (-70, 30)], "#4fb3ff", OUT),
            polygon([(-80, -44), (70, -44), (62, -30), (-72, -30)], "#2b7fd4"),
            circle(50, 50, 26, "#3b3b4a", OUT), circle(50, 50, 9, "#bbbbbb"),
            line(-60, 30, -60, 68, 7, INK)]


def shovel():
    return [line(0, -30, 60, -150, 10, "#a86a3a"), line(60, -150, 66, -162, 10, INK),
            line(46, -168, 84, -150, 9, INK),
            path("M -34 -10 L -6 -50 L 24 -34 L 10 16 Q -16 20 -34 -10 Z", "#c0c8d4", OUT)]


def curry_comb():
    return [ellipse(14, -20, 54, 34, w.RED[0], OUT), round_rect(-10, -70, 50, 30, 12, w.RED[1], OUT)] + \
        [line(x, -4, x, 14, 5, INK) for x in range(-30, 60, 12)]


def soft_brush():
    return [round_rect(-46, -40, 92, 34, 14, w.PURPLE[0], OUT), circle(0, -23, 8, "#ffffff")] + \
        [line(x, -6, x, 14, 4, "#f2dca0") for x in range(-38, 42, 8)]


def spray_bottle(mist=False):
    """The nozzle's tip at the origin."""
    out = [round_rect(30, -40, 70, 110, 18, w.TEAL[0], OUT), rect(46, -64, 38, 26, "#ffffff", OUT),
           polygon([(46, -60), (0, -56), (0, -44), (46, -46)], "#ffffff", OUT),
           line(80, -56, 100, -20, 8, INK), rect(40, 0, 50, 34, "#ffffff", fill_alpha=0.7)] + \
        w.star(65, 17, 12)
    if mist:
        out += [circle(-18 - k * 9, -50 + (k % 3 - 1) * 12, 6 - k * 0.6, "#bfe6ff", stroke(2, "#ffffff"))
                for k in range(6)] + w.sparkle(-30, -70, 12) + w.sparkle(-50, -36, 9)
    return move(out, 0, 50)


def broom():
    return [line(20, -30, 90, -170, 10, "#a86a3a"),
            path("M -50 20 L -10 -44 L 44 -18 L 30 30 Z", "#f2d06b", OUT),
            line(-30, 20, 0, -30, 3, "#c9a23a"), line(0, 26, 20, -22, 3, "#c9a23a"),
            round_rect(-14, -52, 62, 20, 8, w.RED[0], OUT)]


TOOLS = {1: ("HorseShovel", shovel), 2: ("HorseCurryComb", curry_comb), 3: ("HorseSoftBrush", soft_brush),
         4: ("HorseScissors", careart.scissors), 5: ("HorseSpray", spray_bottle), 6: ("HorseTowel", careart.towel),
         7: ("HorseBroom", broom)}


def add_tools(doc):
    for s, (sid, draw) in TOOLS.items():
        if s == 4:
            careart.add_tool(doc, sid, careart.scissors(), careart.scissors(snip=True))
        elif s == 5:
            careart.add_tool(doc, sid, spray_bottle(), spray_bottle(True))
        else:
            careart.add_tool(doc, sid, draw())


def add_pieces(doc):
    for k in range(3):
        doc.graphic(f"HorseClutter{k}", clutter(k))
    doc.graphic("HorseBarrow", barrow())
    for s, draw in TARGETS.items():
        doc.graphic(f"HorseTarget{s}", placed(draw()))
        careart.area_of(doc, f"HorseArea{s}", placed(AREAS[s]()))
        careart.add_zone(doc, f"HorseZone{s}", ZONES[s])
    doc.graphic("HorseRosette", rosette())


def build():
    doc = Document("horse")
    careart.add_common(doc, "Horse")
    careart.add_step_hints(doc, "Horse", TOOL_REST, ZONES, TOOL_SHIFTS)
    add_tools(doc)
    add_pieces(doc)

    game = doc.symbol("HorseGame", cls="ClearHorseEngine", frames=STEPS, stops=[1])
    game.layer("background").draw(background(), frame=1, span=STEPS)
    # The child's garden at the back of the yard, two thirds of its size.
    game.layer("stable").draw(stable(), frame=1, span=STEPS)
    garden.place(game, dx=288, dy=-30, scale=0.55, span=STEPS)
    game.layer("yard").draw(yard_floor(), frame=1, span=STEPS)
    # The floor's mess of clippings and the puddle from step 5 on, swept in step 7.
    game.layer("floor mess").draw(placed(floor_mess()), frame=5, span=2)
    careart.place_paint_step(game, "Horse", 7, "HorseTarget7", "HorseArea7", ZONES[7])
    game.layer("pony").draw(placed(pony()), frame=1, span=STEPS)
    # What is still to do shows on the pony until its step.
    todo = game.layer("still to do")
    todo.draw(placed(mud() + dust() + shaggy()), frame=1)
    todo.draw(placed(dust() + shaggy()), frame=2)
    todo.draw(placed(shaggy()), frame=3)
    todo.draw(placed(shine()), frame=6, span=STEPS - 5)
    for s in (2, 3, 4, 5, 6):
        careart.place_paint_step(game, "Horse", s, f"HorseTarget{s}", f"HorseArea{s}", ZONES[s])
    game.layer("rosette").place("HorseRosette", "", frame=STEPS, x=PONY[1] + 720 * PONY[0], y=PONY[2] + 380 * PONY[0], scale=1.1)
    yard = game.layer("clutter").key(1)
    for i, (x, y) in enumerate(ITEMS):
        yard.place(f"HorseClutter{i % 3}", f"move_1_{i + 1}", x=x, y=y)
    game.layer("barrow").place("HorseBarrow", "drop_1", frame=1, x=BARROW[0], y=BARROW[1])
    careart.place_tools(game, "Horse", {s: sid for s, (sid, _) in TOOLS.items()}, TOOL_REST,
                        {s: f"HorseZone{s}" for s in ZONES}, TOOL_SHIFTS)
    game.layer("stars").place("HorseStars", "stars", frame=1, x=BARROW[0], y=BARROW[1] - 40, through=True)
    game.layer("done").place("HorseDoneButton", "done", frame=STEPS, x=1120, y=720, button=True)
    careart.place_captions(game, CAPTIONS)
    careart.place_chrome(game, "Horse", STEPS)
    return doc
