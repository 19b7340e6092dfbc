# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The bubble shooter: the holder clip "BubblesGame" (class BubblesHolder), drawn in stage
coordinates.

The play area "mainMovie" works in field units: the walls are the lines x = 0 and x = 792 and
the top edge is y = 0, measured to a ball's centre, so the drawn walls and ceiling stand one
ball radius further out, where a ball's edge touches them. The cannon's pivot is (396, 400);
the pointer is taken over the field only, down to the cannon's height. A ball resting below
y 292 ends the game: the dashed line marks where such a ball's edge would be.

Each of the ten ball colours has its own symbol, so that a child who cannot tell two colours
apart still sees which balls match.
"""

import math

from lib.i18n import _, say
from lib import doghouse
from lib import widgets as w
from lib.doc import Document
from lib.prims import (arc_path, circle, ellipse, heart_path, label, line, move, path, polygon, radial, rect,
                       round_rect, star_points, stroke, text, vertical)

R = 18                    # ball radius
FIELD_W = 792
PIVOT = (396, 400)
GAME_OVER_Y = 292
PLAY_X, PLAY_Y = 236, 118  # where the play area sits on the stage
INK = w.INK
OUT = stroke(4, INK)


# ---- balls ------------------------------------------------------------------------------

def _lighter(colour, amount=0.55):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(int(c + (255 - c) * amount) for c in (r, g, b))


def _sym_heart(c):
    return [path(heart_path(0, 1, 17), c)]


def _sym_star(c):
    return [polygon(star_points(0, 1, 10, 4.5), c)]


def _sym_triangle(c):
    return [polygon([(0, -9), (9, 7), (-9, 7)], c, stroke(2, c))]


def _sym_diamond(c):
    return [polygon([(0, -10), (8, 0), (0, 10), (-8, 0)], c)]


def _sym_ring(c):
    return [circle(0, 0, 6.5, None, stroke(4, c))]


def _sym_square(c):
    return [round_rect(-7, -7, 14, 14, 2, c)]


def _sym_flower(c):
    return [circle(math.cos(a) * 5.5, math.sin(a) * 5.5, 4, c) for a in (k * math.pi * 2 / 5 - math.pi / 2
                                                                         for k in range(5))]


def _sym_plus(c):
    return [line(-7, 0, 7, 0, 5, c), line(0, -7, 0, 7, 5, c)]


def _sym_paw(c):
    return [ellipse(0, 3.5, 5.5, 4.5, c)] + [circle(dx, dy, 2.6, c) for dx, dy in ((-6, -3), (-2, -7.5), (2.5, -7.5),
                                                                                  (6.5, -3))]


def _sym_moon(c):
    return [path("M 3 -9 A 9 9 0 1 0 3 9 A 7 7 0 1 1 3 -9 Z", c)]


# (face, edge, symbol, symbol colour) for colours 0 to 9: the first five are level 1's.
BALLS = [
    ("#ff5a5a", "#c42f3a", _sym_heart, "#ffffff"),
    ("#ffd23f", "#d09200", _sym_star, "#8a5a00"),
    ("#4fcf5a", "#22883a", _sym_triangle, "#ffffff"),
    ("#3d9bff", "#1f5fcf", _sym_diamond, "#ffffff"),
    ("#a070ff", "#6a3fd0", _sym_ring, "#ffffff"),
    ("#ff9a2e", "#cc6208", _sym_square, "#ffffff"),
    ("#ff7ec8", "#cf408f", _sym_flower, "#ffffff"),
    ("#34d1c4", "#138f85", _sym_plus, "#ffffff"),
    ("#a8744a", "#6b4424", _sym_paw, "#ffffff"),
    ("#f2f2f8", "#9096b4", _sym_moon, "#5a5f80"),
]


def ball(face, edge, symbol, symbol_colour):
    return [circle(0, 0, R, radial(-6, -7, 26, (0, _lighter(face)), (0.5, face), (1, edge)), stroke(2, edge)),
            ellipse(-6, -9, 6.5, 4, "#ffffff", fill_alpha=0.65)] + symbol(symbol_colour)


# ---- small pictures ---------------------------------------------------------------------

def icon_restart(s, colour=w.WHITE):
    """A circular arrow: "start again"."""
    r = s * 0.3
    head = [(r * math.cos(a), r * math.sin(a)) for a in (math.radians(-70),)]
    hx, hy = head[0]
    return [path(arc_path(0, 0, r, -60, 230), stroke=stroke(s * 0.13, colour)),
            polygon([(hx + s * 0.16, hy - s * 0.02), (hx - s * 0.12, hy - s * 0.16), (hx - s * 0.04, hy + s * 0.16)],
                    colour, stroke(s * 0.05, colour))]


def hand(cx, cy, s=1):
    """A pointing hand tapping, with a tap ring at its finger tip."""
    def p(dx, dy):
        return cx + dx * s, cy + dy * s
    skin = "#ffd7b0"
    return [circle(*p(0, -30), 14 * s, None, stroke(3 * s, "#ff7eb6")),
            circle(*p(0, -30), 24 * s, None, stroke(2 * s, "#ff7eb6", 0.5)),
            round_rect(*p(-8, -32), 16 * s, 44 * s, 8 * s, skin, stroke(3 * s, INK)),
            round_rect(*p(-22, 0), 48 * s, 40 * s, 16 * s, skin, stroke(3 * s, INK)),
            line(*p(-2, 6), *p(-2, 16), 2.5 * s, INK), line(*p(10, 6), *p(10, 16), 2.5 * s, INK)]


def hint_card(cx, cy, title, picture):
    return [round_rect(cx - 100, cy - 86 + 6, 200, 172, 26, "#00000022"),
            round_rect(cx - 100, cy - 86, 200, 172, 26, "#ffffffee", stroke(4, w.PURPLE[0]))] + picture + \
        label(title, cx, cy + 58, 190, 22, INK, shadow=None)


# ---- the play area ----------------------------------------------------------------------

def field():
    top, left, right, bottom = -R, -R, FIELD_W + R, PIVOT[1]
    out = [rect(left, top, right - left, bottom - top, vertical(top, bottom, "#eaf6ff", "#fbfdff"))]
    # faint column guides, one per ball
    out += [line(x, top + 4, x, bottom - 4, 1, "#cfe6fa") for x in range(R, FIELD_W, 2 * R)]
    # the line a ball's edge must stay above
    line_y = GAME_OVER_Y + R
    out += [round_rect(x, line_y - 2.5, 16, 5, 2.5, "#ff6b6b", fill_alpha=0.75) for x in range(left + 6, right - 10, 28)]
    # the walls and the ceiling
    wall = ("#b98cff", "#7e55d6")
    for x in (left - 18, right):
        out += [round_rect(x, top - 6, 18, bottom - top + 6, 9, wall[0], OUT)]
        out += [line(x + 4, y, x + 14, y - 10, 3, "#ffffff", 0.7) for y in range(int(top) + 30, int(bottom), 40)]
    out += [round_rect(left - 26, top - 34, right - left + 52, 34, 17, w.YELLOW[0], OUT)]
    out += [circle(x, top - 17, 4, w.YELLOW[1]) for x in range(int(left), int(right) + 1, 66)]
    return out


def cannon_pipe(recoil=0.0, puff=0.0):
    y = recoil
    out = [round_rect(-22, -82 + y, 44, 66, 12, vertical(-82 + y, -16 + y, "#c9a6ff", "#7e55d6"), OUT),
           line(-12, -70 + y, -12, -26 + y, 5, "#ffffff", 0.45),
           round_rect(-28, -92 + y, 56, 18, 9, w.YELLOW[0], OUT)]
    if puff > 0:
        a = 1 - puff
        for k, (dx, dy) in enumerate(((-16, -6), (14, -10), (0, -22), (-26, -26), (26, -28))):
            r = (8 + k * 1.5) * (0.6 + puff)
            out.append(circle(dx * (0.5 + puff), -100 + dy * (0.4 + puff), r, "#ffffff", stroke(2, "#c9c2e0", a),
                              fill_alpha=max(0.15, a)))
        out += w.sparkle(-30 * (0.5 + puff), -120 * (0.8 + puff * 0.3), 9, w.GOLD) + \
            w.sparkle(30 * (0.5 + puff), -115 * (0.8 + puff * 0.3), 7, w.GOLD)
    return out


def add_cannon(doc):
    # The pipe rests on frame 1; each shot plays it from frame 2: a kick back and a puff.
    steps = [(10, 0.15), (14, 0.35), (10, 0.55), (6, 0.7), (3, 0.85), (1, 0.95)]
    doc.frames("BubblesCannonPipe", [cannon_pipe()] + [cannon_pipe(r, p) for r, p in steps])
    cannon = doc.symbol("BubblesCannon")
    # The aiming guide: dots along the way the cannon points (up, at rotation 0).
    cannon.layer("guide").draw([circle(0, -110 - k * 30, 5.5 - k * 0.35, INK, fill_alpha=0.55 - k * 0.045)
                                for k in range(10)])
    cannon.layer("pipe").place("BubblesCannonPipe", "pipe")
    cannon.layer("cup").draw(circle(0, 0, 28, "#ffffff", stroke(6, w.PURPLE[1])),
                             circle(0, 0, 21, "#f3ecff"))


def add_play_area(doc):
    doc.symbol("BubblesBody")
    area = doc.symbol("BubblesPlayArea")
    area.layer("field").draw(field())
    area.layer("mcCannon").place("BubblesCannon", "mcCannon", x=PIVOT[0], y=PIVOT[1])
    area.layer("mcBody").place("BubblesBody", "mcBody")
    area.layer("mcPops").place("BubblesBody", "mcPops", through=True)


def pop(t):
    """A ball bursting, t from 0 to 1: a ring that grows and fades, and flying drops."""
    a = 1 - t
    out = [circle(0, 0, R * (1 + t * 1.2), None, stroke(5 * a + 1, "#ffffff", a)),
           circle(0, 0, R * (0.8 + t * 1.2), None, stroke(3 * a + 1, w.GOLD, a))]
    for k in range(6):
        ang = k * math.pi / 3 + 0.3
        d = R * (0.8 + t * 1.6)
        out += w.sparkle(math.cos(ang) * d, math.sin(ang) * d, 9 * a + 2, w.GOLD if k % 2 else "#ffffff")
    return out


def add_pop(doc):
    # Plays once and rests on its last, empty frame, where the game takes it away.
    steps = 7
    doc.frames("BubblesPop", [pop(k / steps) for k in range(steps)] + [[]], stops=(steps + 1,))


def row_meter(used):
    """Five lamps on the cannon's stand: one lights for each shot without a pop; when all
    five are lit a new row comes down."""
    out = []
    for k in range(5):
        lit = k < used
        out.append(circle(-48 + 24 * k, 0, 8, w.ORANGE[0] if lit else "#ffffff",
                          stroke(2.5, w.ORANGE[1] if lit else w.PURPLE[1])))
    return out


def cannon_stand(cx, cy):
    """The cannon's stand below the play area, around the pivot's stage point."""
    return [ellipse(cx, cy + 82, 120, 14, "#00000026"),
            polygon([(cx - 62, cy + 22), (cx + 62, cy + 22), (cx + 92, cy + 74), (cx - 92, cy + 74)], w.PURPLE[0],
                    OUT),
            circle(cx - 70, cy + 78, 18, w.YELLOW[0], OUT), circle(cx + 70, cy + 78, 18, w.YELLOW[0], OUT),
            circle(cx - 70, cy + 78, 6, INK), circle(cx + 70, cy + 78, 6, INK)]


# ---- panels -----------------------------------------------------------------------------

def add_panels(doc):
    doc.graphic("BubblesResetButton", w.round_button_face(50, w.ORANGE, icon_restart(70)))
    doc.graphic("BubblesPlayAgainButton", w.button_face(320, 100, w.GREEN, _("Play again").padded(5), size=36),
                move(icon_restart(64), -110, 0))
    end = doc.symbol("BubblesEnd")
    # A veil over the whole play area: while it shows, the play area takes no pointer.
    end.layer("veil").draw(rect(-440, -250, 880, 560, "#1c1238", fill_alpha=0.45))
    end.layer("panel").draw(w.panel(560, 380, w.PINK, say("Oh no!"), 46),
                            label(say("The bubbles came\ndown too far."), 0, -26, 480, 32, INK, shadow=None))
    end.layer("btnRestart").place("BubblesPlayAgainButton", "btnRestart", y=110, button=True)
    start = doc.symbol("BubblesStart")
    start.layer("panel").draw(w.panel(560, 300, w.PURPLE, say("Bubbles!"), 46),
                              label(say("Pop three of a kind!"), 0, 30, 480, 32, INK, shadow=None))


def level_badge(cx, cy):
    return [round_rect(cx - 80, cy - 70 + 6, 160, 140, 30, w.BLUE[1]),
            round_rect(cx - 80, cy - 70, 160, 140, 30, w.BLUE[0], stroke(5, w.WHITE)),
            round_rect(cx - 62, cy - 10, 124, 66, 20, "#ffffff")] + \
        label(_("Level"), cx, cy - 38, 150, 28, w.WHITE, shadow=w.BLUE[1])


# ---- the screen -------------------------------------------------------------------------

def backdrop():
    out = w.sky()
    out += w.cloud(160, 70, 70) + w.cloud(1150, 60, 60)
    out += [path("M 0 560 Q 320 500 640 560 Q 960 620 1280 540 L 1280 800 L 0 800 Z", "#8ee07a"),
            path("M 0 660 Q 400 610 800 670 Q 1060 710 1280 660 L 1280 800 L 0 800 Z", "#6fcf5e")]
    for i, (x, y) in enumerate(((330, 720), (470, 760), (820, 730), (960, 770), (1220, 720))):
        out += w.flower(x, y, 13, ["#ff7eb6", "#ffd84a", "#b98cff", "#ffffff"][i % 4], "#ffa53a", 5)
    return out


def build():
    doc = Document("bubbles")
    doc.frames("mcBall", [ball(*b) for b in BALLS])
    add_cannon(doc)
    add_play_area(doc)
    add_pop(doc)
    doc.frames("BubblesRowMeter", [row_meter(n) for n in range(5)])
    add_panels(doc)
    parts = doghouse.add_parts(doc, "Bubbles")
    dog_x, dog_ground, dog_scale = 150, 772, 0.8
    door_x, door_y = dog_x + doghouse.DOORWAY[0] * dog_scale, dog_ground + doghouse.DOORWAY[1] * dog_scale
    doc.graphic("BubblesDogPupil", doghouse.dog_pupil(1))

    game = doc.symbol("BubblesGame", cls="BubblesHolder")
    game.layer("backdrop").draw(backdrop())
    pivot_x, pivot_y = PLAY_X + PIVOT[0], PLAY_Y + PIVOT[1]
    game.layer("stand").draw(cannon_stand(pivot_x, pivot_y))
    game.layer("mcRowMeter").place("BubblesRowMeter", "mcRowMeter", x=pivot_x, y=pivot_y + 50)
    game.layer("mainMovie").place("BubblesPlayArea", "mainMovie", x=PLAY_X, y=PLAY_Y)
    doghouse.place_parts(game, parts, dog_x, dog_ground, dog_scale,
                         inside=lambda layer: layer.draw(doghouse.dog_face(door_x, door_y + 6, 0.95)))
    eyes = game.layer("eyes").key(1)
    for name, (ex, ey) in zip(("black", "black2"), doghouse.eye_centres(door_x, door_y + 6, 0.95)):
        eyes.place("BubblesDogPupil", name, x=ex, y=ey)
    game.layer("level").draw(level_badge(110, 262),
                             text(110 - 62, 262 - 10 + 4, 124, 60, "1", 44, INK, "center", True, name="txtLevel"))
    game.layer("hints").draw(hint_card(1163, 330, say("Aim and tap!"), hand(1163, 318, 1.0)),
                             hint_card(1163, 530, say("Three pop!"),
                                       [g for k in range(3) for g in move(ball(*BALLS[0]), 1163 - 40 + k * 40,
                                                                            512 + (k % 2) * -4)]))
    game.layer("mcReset").place("BubblesResetButton", "mcReset", x=1163, y=130, button=True)
    game.layer("back").place("BackButton", "back", x=80, y=80, button=True)
    game.layer("mcStart").place("BubblesStart", "mcStart", x=PLAY_X + FIELD_W / 2, y=330)
    game.layer("mcEnd").place("BubblesEnd", "mcEnd", x=PLAY_X + FIELD_W / 2, y=PLAY_Y + 190, visible=False)
    game.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400)
    return doc
