# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The pet room's art: a puppy in the grooming room, cleaned in twelve steps (the class
ClearPet, one frame a step):

1. the toys are tidied: 7 toys carried with the grabber into the toy box (they stay there,
   a touch faded, and cannot be taken again);
2. the brush sweeps the dust off; 3. the sponge soaps her in foam; 4. the shower rinses it off;
5. the towel dries the drops; 6. the shaver takes the shaggy fur off her sides;
7. seven bones hidden in the room are found by tapping, under a magnifier (their outlines show
   faintly where they hide);
8. the scissors trim her fringe; 9. the comb scratches the tangles out of her chest;
10. the glitter brush makes her coat shine;
11. the catch game: treats fall, the bowl catches them (not the old boot!) until the bone
    meter is full; 12. she sits clean with a bow, and "Done!".

Each frame shows what is still to do. AREAS, ZONES, ITEMS, TOY_BOX, TOOL_REST, BONES and the
catch game's places are what the playthroughs steer by."""

import math

from lib import careart, hinthand
from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, ellipse, label, line, move, path, polygon, rect, round_rect, scale, stroke, vertical
from lib.i18n import _, say

INK = w.INK
OUT = stroke(4, INK)
COAT, COAT_EDGE, EAR, NOSE = "#f4cf98", "#c98a4b", "#a0672f", "#3b2f5c"
STEPS = 12
FIND_STEP, CATCH_STEP = 7, 11
GAME = "pet_mc"

TOOL_REST = (1160, 640)
# Tools that would reach past the stage's edge from the rest wait a little further in.
TOOL_SHIFTS = {4: (-10, 0), 8: careart.SCISSORS_SHIFT}
TOY_BOX = (1000, 700)
ITEMS = [(120, 520), (250, 700), (130, 690), (860, 560), (380, 760), (760, 740), (1180, 470)]
# The hidden bones: where each hides, and its turn.
BONES = [(75, 300), (400, 205), (985, 245), (1210, 330), (600, 770), (1030, 470), (250, 470)]


# ---- the puppy (sitting, facing the child) ------------------------------------------------

def eye(x, y):
    return [circle(x, y, 16, "#ffffff", OUT), circle(x + 2, y + 2, 9, INK), circle(x + 5, y - 1, 3.5, "#ffffff")]


def puppy():
    out = [ellipse(600, 700, 220, 26, "#00000030")]
    out += [path("M 720 610 Q 820 600 830 520 Q 840 490 820 500 Q 800 580 720 580 Z", COAT, OUT)]   # tail
    out += [ellipse(600, 540, 160, 150, COAT, OUT), ellipse(600, 575, 95, 110, "#fff1dd")]
    out += [ellipse(520, 670, 55, 34, COAT, OUT), ellipse(680, 670, 55, 34, COAT, OUT)]              # back paws
    for x in (555, 645):                                                                            # front legs
        out += [round_rect(x - 30, 560, 60, 130, 28, COAT, OUT), ellipse(x, 690, 40, 20, "#fff1dd", OUT)]
        out += [line(x - 12, 684, x - 12, 698, 3, INK), line(x + 12, 684, x + 12, 698, 3, INK)]
    out += [ellipse(470, 330, 48, 95, EAR, OUT), ellipse(730, 330, 48, 95, EAR, OUT)]                # ears
    out += [circle(600, 320, 125, COAT, OUT), ellipse(560, 260, 40, 30, "#e8b07a")]                  # head, patch
    out += [ellipse(600, 375, 62, 48, "#fff1dd", OUT), ellipse(600, 350, 22, 16, NOSE),
            ellipse(594, 345, 7, 4, "#ffffff", fill_alpha=0.7),
            path("M 570 385 Q 585 400 600 385 Q 615 400 630 385", stroke=stroke(4, INK)),
            ellipse(600, 404, 12, 14, "#ff7eb6", OUT)]
    out += eye(550, 300) + eye(650, 300)
    out += [round_rect(520, 430, 160, 22, 11, w.RED[0], OUT), circle(600, 462, 16, w.YELLOW[0], OUT)]  # collar
    return out


def dust():
    out = []
    for x, y, r in ((520, 500, 50), (680, 520, 46), (600, 610, 40), (560, 250, 44), (670, 340, 36),
                    (470, 360, 30), (730, 380, 30)):
        out.append(circle(x, y, r, "#b8a88a", fill_alpha=0.55))
        out += [circle(x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a), 5, "#8a7a60") for a in (0.5, 2.3, 4.1)]
    out += w.cloud(480, 200, 30, "#d8ccb0") + w.cloud(760, 460, 26, "#d8ccb0")
    return out


def dust_area():
    return [circle(x, y, r, "#000") for x, y, r in ((520, 500, 50), (680, 520, 46), (600, 610, 40), (560, 250, 44),
                                                    (670, 340, 36), (470, 360, 30), (730, 380, 30))]


def foam():
    out = []
    for i in range(26):
        a = i * 2.4
        rr = 40 + (i * 37) % 120
        x = 600 + rr * math.cos(a) * 1.1
        y = 470 + rr * math.sin(a) * 1.3
        out.append(circle(x, y, 26 + (i % 3) * 8, "#ffffff", stroke(2, "#bfe6ff")))
        out.append(circle(x - 6, y - 6, 5, "#e8f7ff"))
    return out


def foam_area():
    return [ellipse(600, 470, 170, 230, "#000")]


def wet():
    out = [ellipse(600, 470, 170, 230, "#6fb8e8", fill_alpha=0.25)]
    for x, y in ((520, 300), (680, 280), (600, 230), (540, 480), (660, 500), (600, 580), (500, 600), (700, 610),
                 (470, 380), (730, 400)):
        out += careart.drop(x, y, 12)
    return out


def wet_area():
    return [ellipse(600, 470, 150, 210, "#000")]


SHAGGY = [(440, 520), (430, 580), (445, 630), (760, 520), (770, 580), (755, 630)]


def shaggy():
    out = []
    for x, y in SHAGGY:
        k = -1 if x < 600 else 1
        out.append(path(f"M {x - k * 20} {y - 30} Q {x + k * 50} {y - 20} {x + k * 40} {y + 10} "
                        f"Q {x + k * 55} {y + 30} {x - k * 20} {y + 30} Z", "#e0b070", stroke(3, COAT_EDGE)))
    return out


def shaggy_area():
    return [ellipse(455, 575, 50, 85, "#000"), ellipse(745, 575, 50, 85, "#000")]


def fringe():
    out = []
    for i in range(7):
        x = 530 + i * 23
        out.append(path(f"M {x} 210 Q {x + 12} 260 {x - 6} 300", stroke=stroke(14, "#e0b070")))
    out += [path("M 455 410 Q 450 450 470 470", stroke=stroke(16, EAR)),
            path("M 745 410 Q 750 450 730 470", stroke=stroke(16, EAR))]
    return out


def fringe_area():
    return [rect(515, 205, 170, 85, "#000"), ellipse(462, 440, 24, 34, "#000"), ellipse(738, 440, 24, 34, "#000")]


def tangles():
    out = []
    for x, y in ((560, 520), (640, 540), (600, 600), (570, 650), (640, 640)):
        out.append(path(f"M {x - 20} {y} q 10 -24 20 0 q 10 24 20 0 q -14 -14 -28 6 q 8 14 18 -2",
                        stroke=stroke(5, COAT_EDGE)))
    return out


def tangles_area():
    return [ellipse(600, 585, 80, 95, "#000")]


def shine():
    out = [ellipse(560, 270, 50, 26, "#ffffff", fill_alpha=0.5), ellipse(560, 510, 70, 30, "#ffffff", fill_alpha=0.4)]
    for x, y, r in ((500, 240, 16), (700, 260, 14), (480, 520, 14), (720, 560, 16), (600, 640, 12), (650, 200, 12)):
        out += w.sparkle(x, y, r)
    return out


def shine_area():
    return [circle(600, 320, 110, "#000"), ellipse(600, 540, 140, 130, "#000")]


def bow():
    return [polygon([(0, 0), (-50, -30), (-50, 30)], w.PINK[0], OUT), polygon([(0, 0), (50, -30), (50, 30)],
                                                                                w.PINK[0], OUT),
            circle(0, 0, 14, w.PINK[1], OUT)]


AREAS = {2: dust_area, 3: foam_area, 4: foam_area, 5: wet_area, 6: shaggy_area, 8: fringe_area,
         9: tangles_area, 10: shine_area}
TARGETS = {2: dust, 3: foam, 4: foam, 5: wet, 6: shaggy, 8: fringe, 9: tangles, 10: shine}
ZONES = {2: (410, 190, 370, 480), 3: (420, 230, 360, 480), 4: (420, 230, 360, 480), 5: (440, 250, 320, 440),
         6: (400, 480, 400, 190), 8: (430, 200, 340, 290), 9: (510, 480, 180, 210), 10: (460, 200, 280, 490)}


# ---- the room ----------------------------------------------------------------------------

def room():
    out = [rect(0, 0, 1280, 560, "#dff4ff")]
    for x in range(0, 1281, 64):
        out.append(line(x, 0, x, 560, 2, "#c4e6f7"))
    for y in range(0, 561, 64):
        out.append(line(0, y, 1280, y, 2, "#c4e6f7"))
    out += [rect(0, 540, 1280, 260, vertical(540, 800, "#f2c88a", "#d99a5b")), rect(0, 540, 1280, 10, "#c98a4b")]
    for x in range(0, 1281, 160):
        out.append(line(x, 550, x - 40, 800, 3, "#c98a4b"))
    # the window with the garden behind, a shelf, a plant and the rug
    out += [round_rect(860, 90, 250, 200, 20, "#9be486", stroke(8, "#ffffff")),
            rect(864, 94, 242, 110, "#7cc8ff"), line(985, 90, 985, 290, 6, "#ffffff"),
            line(860, 190, 1110, 190, 6, "#ffffff")] + w.sun(1060, 130, 22) + w.cloud(910, 130, 26)
    out += [round_rect(200, 270, 240, 20, 6, "#c98a4b", OUT), round_rect(230, 215, 50, 55, 8, w.BLUE[0], OUT),
            round_rect(300, 225, 40, 45, 8, w.PINK[0], OUT), circle(390, 245, 24, w.YELLOW[0], OUT)]
    out += [round_rect(20, 380, 110, 150, 16, "#e07a4a", OUT)] + \
        [ellipse(75 + dx, 350 + dy, 26, 42, w.GREEN[0], stroke(3, w.GREEN[1]))
         for dx, dy in ((-30, 0), (0, -30), (30, 0), (0, 10))]
    out += [ellipse(600, 715, 330, 55, "#ffb3d1", stroke(4, "#ff7eb6")), ellipse(600, 715, 280, 40, "#ffd1e4")]
    # the stool the tools wait on
    tx, ty = TOOL_REST
    out += [round_rect(tx - 90, ty + 40, 180, 30, 12, "#b98cff", OUT), line(tx - 60, ty + 70, tx - 70, ty + 150, 10, INK),
            line(tx + 60, ty + 70, tx + 70, ty + 150, 10, INK)]
    return out


def bone(size=1.0, colour="#fff6e0", edge=stroke(3, INK)):
    s = size
    return [round_rect(-26 * s, -8 * s, 52 * s, 16 * s, 8 * s, colour, edge)] + \
        [circle(x * s, y * s, 11 * s, colour, edge) for x, y in ((-28, -8), (-28, 8), (28, -8), (28, 8))] + \
        [round_rect(-24 * s, -6 * s, 48 * s, 12 * s, 6 * s, colour)]


TOY_DRAWINGS = [
    lambda: [circle(0, 0, 28, w.RED[0], OUT), path("M -28 0 Q 0 18 28 0", stroke=stroke(4, "#ffffff")),
             path("M 0 -28 Q 16 0 0 28", stroke=stroke(4, "#ffffff"))],                          # a ball
    lambda: bone(1.1, "#ffffff"),                                                                  # a bone toy
    lambda: [path("M -14 -34 L 14 -34 L 14 10 Q 34 14 32 30 L -14 30 Z", w.BLUE[0], OUT),
             line(-14, -20, 14, -20, 5, "#ffffff"), line(-14, -8, 14, -8, 5, "#ffffff")],         # a sock
    lambda: [circle(0, 6, 26, "#c98a4b", OUT), circle(-18, -20, 11, "#c98a4b", OUT), circle(18, -20, 11, "#c98a4b", OUT),
             circle(-8, 0, 4, INK), circle(8, 0, 4, INK), ellipse(0, 12, 6, 4, INK)],               # a teddy
    lambda: [circle(0, 0, 28, None, stroke(12, w.PURPLE[0])), circle(0, 0, 28, None, stroke(3, INK))],  # a ring
    lambda: [ellipse(0, 8, 28, 18, w.YELLOW[0], OUT), circle(14, -14, 14, w.YELLOW[0], OUT),
             polygon([(26, -16), (40, -12), (26, -8)], w.ORANGE[0]), circle(16, -18, 3, INK)],       # a duck
    lambda: [ellipse(0, 0, 36, 18, w.GREEN[0], OUT), ellipse(14, -2, 14, 10, "#ffffff")],          # a slipper
]


def toy_box():
    return [ellipse(0, 70, 110, 14, "#00000030"),
            round_rect(-100, -30, 200, 100, 14, w.ORANGE[0], OUT), rect(-100, -30, 200, 22, w.ORANGE[1]),
            circle(0, 24, 20, "#ffffff", OUT)] + w.star(0, 24, 12)


def grabber():
    return [line(0, -10, 70, -150, 10, "#8a8f9e"), round_rect(58, -186, 36, 46, 12, w.GREEN[0], OUT),
            path("M -22 -4 Q -26 18 -8 24", stroke=stroke(8, INK)), path("M 22 -4 Q 26 18 8 24", stroke=stroke(8, INK)),
            circle(0, -8, 10, "#8a8f9e", OUT)]


def dust_brush():
    return [round_rect(-46, -40, 92, 30, 14, w.BLUE[0], OUT), line(30, -40, 90, -120, 10, "#a86a3a")] + \
        [line(x, -10, x + 4, 14, 4, "#ffd84a") for x in range(-40, 44, 8)]


def sponge():
    return [round_rect(-45, -30, 90, 60, 16, w.YELLOW[0], OUT)] + \
        [circle(x, y, 5, "#e0a810") for x, y in ((-25, -10), (0, 8), (22, -12), (-10, 14), (28, 12))]


def shower_head(spraying=False):
    out = [line(40, -40, 120, -150, 12, "#8a8f9e"), path("M -40 -20 L 40 -60 L 60 -20 L -20 20 Z", "#c0c8d4", OUT)]
    out += [circle(x, y, 4, INK) for x, y in ((-10, -6), (10, -16), (30, -26), (0, 8), (20, -2))]
    if spraying:
        out += [line(-10 + k * 10, 10 + k * 2, -30 + k * 10, 60 + k * 2, 4, "#4fb3ff") for k in range(5)]
    return out


def shaver():
    return [round_rect(-22, -120, 44, 120, 18, w.PURPLE[0], OUT), rect(-30, -12, 60, 16, "#c0c8d4", OUT),
            circle(0, -70, 10, "#ffffff", OUT)] + [line(x, 4, x, 10, 3, INK) for x in range(-24, 28, 8)]


def comb():
    return [round_rect(-50, -36, 100, 22, 8, w.TEAL[0], OUT)] + [line(x, -14, x, 10, 5, w.TEAL[1]) for x in range(-44, 50, 10)]


def glitter_brush():
    return [round_rect(-40, -40, 80, 34, 14, w.PINK[0], OUT), line(20, -40, 80, -130, 10, "#ffffff"),
            line(20, -40, 80, -130, 4, w.PINK[1])] + w.sparkle(0, 8, 14, w.YELLOW[0]) + \
        [line(x, -6, x, 10, 4, "#ffffff") for x in range(-32, 36, 8)]


# What each step asks, at the top of its frame.
CAPTIONS = {1: say("Tidy the toys!"), 2: say("Brush off the dust!"), 3: say("Soap her up!"),
            4: say("Rinse the foam!"), 5: say("Dry her fur!"), 6: say("Shave the shaggy fur!"),
            7: say("Find the bones!"), 8: say("Trim her fringe!"), 9: say("Comb the tangles!"),
            10: say("Make her sparkle!"), 11: say("Catch the treats!"), 12: say("All clean!")}

TOOLS = {1: ("PetGrabber", grabber), 2: ("PetDustBrush", dust_brush), 3: ("PetSponge", sponge),
         4: ("PetShower", shower_head), 5: ("PetTowel", careart.towel), 6: ("PetShaver", shaver),
         8: ("PetScissors", careart.scissors), 9: ("PetComb", comb), 10: ("PetGlitterBrush", glitter_brush)}


def add_tools(doc):
    for s, (sid, draw) in TOOLS.items():
        if s == 4:
            careart.add_tool(doc, sid, shower_head(), shower_head(True) + careart.motion_lines())
        elif s == 8:
            careart.add_tool(doc, sid, careart.scissors(), careart.scissors(snip=True))
        else:
            careart.add_tool(doc, sid, draw())


# ---- the find step -----------------------------------------------------------------------

def add_find(doc):
    doc.graphic("PetBone", bone(1.2, "#ffffff") + w.sparkle(30, -26, 12, w.YELLOW[0]))
    doc.graphic("PetBoneHideout", bone(1.2, "#ffffff", stroke(3, "#9fb0c4")))
    magnifier = [circle(0, 0, 60, "#ffffff", stroke(10, w.ORANGE[0]), fill_alpha=0.15),
                 line(42, 42, 90, 90, 18, w.ORANGE[1]), ellipse(-20, -24, 16, 9, "#ffffff", fill_alpha=0.6)]
    doc.graphic("PetMagnifier", magnifier)
    found = doc.symbol("PetFound", frames=12, stops=[12], role="overlay")
    layer = found.layer("ring")
    for f in range(1, 12):
        layer.draw([circle(0, 0, 20 + f * 7, None, stroke(8 - f * 0.5, w.YELLOW[0]))] +
                   w.sparkle(0, -30 - f * 3, 12) + w.sparkle(30 + f * 2, 10, 10), frame=f)


# ---- the catch game ----------------------------------------------------------------------

CATCH_PANEL = (240, 60)           # where "minigame_mc" stands on the stage
BOARD = (0, 0, 800, 660)          # the board in the panel's own coordinates
BUCKET_Y = 560                    # the bowl's registration point in the panel
HITBOX = (-70, -40, 140, 30)      # its catching area, about the registration point
CATCHES = 5                       # good catches in a row to fill the meter


def bowl(fill):
    out = [ellipse(0, 20, 90, 14, "#00000030")]
    for i in range(fill):
        x = -48 + (i % 5) * 24
        y = -52 - (i // 5) * 16
        out.append(circle(x, y, 13, ["#ff8a2a", "#ff4d5e", "#ff5c5c", "#8ee07a"][i % 4], stroke(2, INK)))
    out += [path("M -86 -40 L 86 -40 Q 80 20 40 24 L -40 24 Q -80 20 -86 -40 Z", w.RED[0], OUT),
            rect(-86, -46, 172, 12, w.RED[1], OUT)]
    out += w.star(0, -6, 12)
    return out


def add_catch(doc):
    doc.frames("PetBowlFill", [bowl(i) for i in range(CATCHES + 1)])
    doc.frames("PetBowlFace", [[circle(-30, 4, 6, INK), circle(30, 4, 6, INK),
                                path("M -14 10 Q 0 20 14 10", stroke=stroke(3, INK))],
                               [circle(-30, 4, 6, INK), circle(30, 4, 6, INK),
                                path("M -16 14 Q 0 2 16 14", stroke=stroke(3, INK))]])
    x, y, width, height = HITBOX
    doc.graphic("PetBowlHitbox", rect(x, y, width, height, "#ffffff", fill_alpha=0.0))
    bucket = doc.symbol("PetBowl")
    bucket.layer("hitbox").place("PetBowlHitbox", "hitbox")
    bucket.layer("fill").place("PetBowlFill", "anim")
    bucket.layer("face").place("PetBowlFace", "mc", y=-10)
    meter = []
    for n in range(CATCHES + 1):
        frame = [round_rect(-170, -30, 340, 60, 30, "#ffffff", OUT)]
        frame += [move(bone(0.8, "#ffd84a" if k < n else "#e8ecf4", stroke(2, INK)), -136 + k * 68, 0)
                  for k in range(CATCHES)]
        meter.append(frame)
    doc.frames("PetMeter", meter)
    careart.add_stars(doc, "PetCatchStars")
    bx, by, bw, bh = BOARD
    board = [rect(-CATCH_PANEL[0], -CATCH_PANEL[1], 1280, 800, "#1c1238", fill_alpha=0.45),
             round_rect(bx - 14, by - 14, bw + 28, bh + 28, 40, w.TEAL[0], stroke(6, "#ffffff")),
             round_rect(bx, by, bw, bh, 30, vertical(by, by + bh, "#9fdcff", "#e8f8ff"))]
    board += w.cloud(150, 140, 50) + w.cloud(620, 230, 40)
    board += [round_rect(bx, bh - 90, bw, 90, 30, "#8ee07a")]
    board += w.text_block(say("Catch the treats!"), 400, 640 - 16, 500, 26, w.GREEN[1])
    panel = doc.symbol("PetCatchGame")
    panel.layer("board").draw(board)
    doc.symbol("PetCatchHolder").layer("items").key(1)
    panel.layer("meter").place("PetMeter", "loader_mc", x=400, y=50)
    panel.layer("holder").place("PetCatchHolder", "holder")
    panel.layer("bucket").place("PetBowl", "bucket_mc", x=400, y=BUCKET_Y)
    panel.layer("stars").place("PetCatchStars", "stars", through=True)
    # The bowl on the left, the word in the space beside it (placed, not pushed by spaces).
    doc.graphic("PetCatchButton", w.button_face(300, 110, w.ORANGE),
                circle(-96, 0, 38, w.ORANGE[1], stroke(4, "#ffffff")), move(scale(bowl(3), 0.36), -96, 8),
                label(_("Play!"), 40, 2, 176, 40, "#ffffff", shadow=w.ORANGE[1] + "cc"))


# ---- the game clip -----------------------------------------------------------------------

def add_pieces(doc):
    for i, draw in enumerate(TOY_DRAWINGS):
        doc.graphic(f"PetToy{i + 1}", draw())
    doc.graphic("PetToyBox", toy_box())
    for s, draw in TARGETS.items():
        doc.graphic(f"PetTarget{s}", draw())
        careart.area_of(doc, f"PetArea{s}", AREAS[s]())
        careart.add_zone(doc, f"PetZone{s}", ZONES[s])
    doc.graphic("PetBow", bow())


def still_to_do(game):
    """What the puppy still needs, on every frame before its step."""
    layer = game.layer("still to do")
    for f in range(1, STEPS + 1):
        out = []
        if f < 2:
            out += dust()
        if f < 6:
            out += shaggy()
        if f < 8:
            out += fringe()
        if f < 9:
            out += tangles()
        if f > 10:
            out += shine()
        if out:
            layer.draw(out, frame=f)


def build():
    doc = Document("pet")
    careart.add_common(doc, "Pet")
    careart.add_step_hints(doc, "Pet", TOOL_REST, ZONES, TOOL_SHIFTS)
    add_tools(doc)
    add_pieces(doc)
    add_find(doc)
    add_catch(doc)

    game = doc.symbol("PetGame", cls="ClearPet", frames=STEPS, stops=[1])
    game.layer("room").draw(room(), frame=1, span=STEPS)
    game.layer("puppy").draw(puppy(), frame=1, span=STEPS)
    hideouts = game.layer("hideouts").key(FIND_STEP)
    for x, y in BONES:
        hideouts.place("PetBoneHideout", "", x=x, y=y)
    still_to_do(game)
    # Beneath the catch game's board, which has its own title.
    careart.place_captions(game, CAPTIONS)
    for s in TARGETS:
        careart.place_paint_step(game, "Pet", s, f"PetTarget{s}", f"PetArea{s}", ZONES[s])
    game.layer("bow").place("PetBow", "", frame=STEPS, x=600, y=205)
    game.layer("toy box").place("PetToyBox", "drop_1", frame=1, x=TOY_BOX[0], y=TOY_BOX[1])
    toys = game.layer("toys").key(1)
    for i, (x, y) in enumerate(ITEMS):
        toys.place(f"PetToy{i + 1}", f"move_1_{i + 1}", x=x, y=y)
    bones = game.layer("bones").key(FIND_STEP)
    for i, (x, y) in enumerate(BONES):
        bones.place("PetBone", f"clickItem_{i + 1}", x=x, y=y)
    game.layer("found").place("PetFound", "anim_mc", frame=FIND_STEP, through=True)
    hints = careart.place_tools(game, "Pet", {s: sid for s, (sid, _) in TOOLS.items()}, TOOL_REST,
                                {s: f"PetZone{s}" for s in ZONES}, TOOL_SHIFTS)
    # The find step's hand taps where a bone still hides (the engine moves it to the next one).
    hints.place(hinthand.SYMBOL, "hint_mc", frame=FIND_STEP, x=BONES[0][0], y=BONES[0][1], through=True)
    hints.place("PetHint", "hint_mc", frame=CATCH_STEP, x=640, y=560, through=True)
    game.layer("stars").place("PetStars", "stars", frame=1, x=TOY_BOX[0], y=TOY_BOX[1] - 40, through=True)
    game.layer("catch button").place("PetCatchButton", "minigame_btn", frame=CATCH_STEP, x=640, y=500, button=True)
    game.layer("catch game").place("PetCatchGame", "minigame_mc", frame=CATCH_STEP, x=CATCH_PANEL[0],
                                   y=CATCH_PANEL[1])
    game.layer("magnifier").place("PetMagnifier", "follow_mc", frame=FIND_STEP, x=640, y=400)
    game.layer("done").place("PetDoneButton", "done", frame=STEPS, x=1120, y=720, button=True)
    careart.place_chrome(game, "Pet", STEPS)
    return doc
