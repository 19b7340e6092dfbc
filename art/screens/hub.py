# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The level-select hub ("LS"): a strip of game cards wider than the stage (one a catalogue
level, so the strip grows with the catalogue), the
promotion and "easter" buttons at its end, padlock clips over the cards for locked levels,
the avatar, and the settings, rate and cross-promotion buttons."""

from lib import pictures as pic
from lib import widgets as w
from lib.doc import Document
from lib.prims import centred_round_rect, circle, move, path, rect, round_rect, stroke
from lib.catalogue import hub_levels
from lib.i18n import _, say, psay_held

CARD_W, CARD_H = 320, 330
# Card 1 starts 50 from the stage's left edge (the strip rests at x -150), badge and all.
FIRST_X, SPACING = 360, 355
# The two cards at the strip's end ("More", "Eggs") stand on the shelf like the game cards,
# a little narrower so that both fit on the stage at the left spring limit.
EXTRA_W, EXTRA_H, EXTRA_GAP = 220, 270, 22
CARD_Y = 190
EXTRA_Y = CARD_Y + (CARD_H - EXTRA_H) / 2  # bottoms level with the game cards
# The shelf runs on this far past the "Eggs" card. The hub reads the strip's width from its
# bounds: a fling stops where the strip's end meets the stage's right edge, and it springs
# back to where "Eggs" stands 26 units inside the stage (LevelSelect::stripLimits).
END_MARGIN = 376
SHELF_STROKE = 4
UNLOCK_FRAMES = 42


def level_x(n):
    return FIRST_X + (n - 1) * SPACING


LEVELS = hub_levels()
# The strip's layout, computed once from the number of cards.
MORE_X = level_x(len(LEVELS)) + CARD_W / 2 + EXTRA_GAP + EXTRA_W / 2
EASTER_X = MORE_X + EXTRA_W + EXTRA_GAP
STRIP_WIDTH = EASTER_X + EXTRA_W / 2 + END_MARGIN


def add_level_buttons(doc):
    for n, level in enumerate(LEVELS, start=1):
        picture, name, colour_pair = level["picture"], level["title"], getattr(w, level["colours"])
        sym = doc.symbol(f"LevelButton{n}")
        sym.layer("card").draw(w.card(CARD_W, CARD_H, colour_pair, title=name, title_size=32))
        sym.layer("picture").place(picture, y=-30, scale=1.25)
        sym.layer("badge").draw(circle(-CARD_W / 2 + 30, -CARD_H / 2 + 30, 26, w.WHITE, stroke(4, colour_pair[1])),
                                w.text_block(str(n), -CARD_W / 2 + 30, -CARD_H / 2 + 31, 50, 28, colour_pair[1]))


def add_unlock_anim(doc):
    doc.graphic("UnlockVeil", centred_round_rect(CARD_W, CARD_H, 30, "#2a1d4d", fill_alpha=0.55))
    doc.graphic("PadlockClosed", pic.padlock(True))
    doc.graphic("PadlockOpen", pic.padlock(False))
    doc.graphic("UnlockSparkle", w.sparkle(0, 0, 26, "#fff6b0"), w.sparkle(0, 0, 12, "#ffffff"), role="overlay")
    anim = doc.symbol("UnlockAnim", cls="UnlockAnim", frames=UNLOCK_FRAMES, stops=[1, UNLOCK_FRAMES])
    anim.layer("veil").animate("UnlockVeil", "veil", [(1, {}), (3, {}), (30, {"alpha": 0})])
    lock = anim.layer("lock")
    lock.place("PadlockClosed", "lock", frame=1, span=2)
    lock.animate("PadlockClosed", "lock", [(3, {}), (5, {"rotation": -14}), (7, {"rotation": 14}),
                                           (9, {"rotation": -14}), (11, {"rotation": 10}), (12, {})])
    lock.animate("PadlockOpen", "open_lock", [(13, {}), (18, {"y": -20, "scale": 1.15}),
                                              (32, {"y": -90, "scale": 0.9, "alpha": 0})])
    burst = [(-90, -80), (90, -70), (-70, 90), (80, 80), (0, -120), (0, 110)]
    for i, (x, y) in enumerate(burst):
        start = 14 + i * 2
        anim.layer(f"sparkle{i + 1}").animate("UnlockSparkle", f"sparkle_{i + 1}", [
            (start, {"scale": 0.1}), (start + 10, {"x": x, "y": y, "scale": 1.2, "rotation": 60}),
            (start + 18, {"x": x * 1.2, "y": y * 1.2, "scale": 0.2, "rotation": 120, "alpha": 0})], through=True)
    return anim


def add_strip(doc):
    # "More" opens the promotion screen of our sibling app: a little pile of its games with
    # the download badge (the corner grid button, "More games", opens the carousel instead).
    more = doc.graphic("GoPromoButton", w.card(EXTRA_W, EXTRA_H, w.PURPLE, title=psay_held("hub card", "More"), title_size=34))
    pile = more.layer("picture").key(1)
    for picture, x, y in (("PicFish", -45, -70), ("PicRocket", 45, -68), ("PicCar", -45, 8), ("PicUnicorn", 45, 10)):
        pile.place(picture, x=x, y=y, scale=0.42)
    corner = (EXTRA_W / 2 - 24, -EXTRA_H / 2 + 24)
    more.layer("badge").draw(circle(*corner, 21, w.ORANGE[0], stroke(4, w.WHITE)), move(w.icon_download(26), *corner))
    easter = doc.graphic("EasterButton", w.card(EXTRA_W, EXTRA_H, w.YELLOW, title=psay_held("hub card", "Eggs"), title_size=34))
    # The picture is part of the button, so a tap on it is a tap on the button.
    easter.layer("picture").place("PicEaster", y=-32, scale=0.9)
    strip = doc.symbol("LevelStrip")
    # A sunny wooden shelf under the cards, as long as the strip.
    # Its outline stays inside the strip's width, so the strip's bounds are exactly that wide.
    inset = SHELF_STROKE / 2
    strip.layer("shelf").draw(
        round_rect(inset, CARD_Y + CARD_H / 2 - 20, STRIP_WIDTH - 2 * inset, 56, 24, "#c98a4b",
                   stroke(SHELF_STROKE, "#8a5a32")),
        rect(0, CARD_Y + CARD_H / 2 + 8, STRIP_WIDTH, 6, "#8a5a32", fill_alpha=0.4),
        # an invisible backing, so a press anywhere along the strip starts a drag
        rect(0, 0, STRIP_WIDTH, CARD_H + 50))
    cards = strip.layer("levels").key(1)
    for n in range(1, len(LEVELS) + 1):
        cards.place(f"LevelButton{n}", f"play_{n}", x=level_x(n), y=CARD_Y, button=True)
    extras = strip.layer("extras").key(1)
    extras.place("GoPromoButton", "goPromo", x=MORE_X, y=EXTRA_Y, button=True)
    extras.place("EasterButton", "easter", x=EASTER_X, y=EXTRA_Y, button=True)
    locks = strip.layer("locks").key(1)
    # The padlocks show only over locked levels; the hub shows them as needed.
    for n in range(1, len(LEVELS) + 1):
        locks.place("UnlockAnim", f"unlockAnim_{n}", x=level_x(n), y=CARD_Y, visible=False, button=True)


def add_corner_buttons(doc):
    doc.graphic("SettingsOpenButton", w.round_button_face(44, w.BLUE, w.icon_gear(62)), cls="SettingsOpenButton")
    doc.graphic("RateButton", w.round_button_face(46, w.PINK, w.icon_heart(60)), cls="RateButton")
    doc.graphic("CrossPromoButton", w.round_button_face(46, w.PURPLE, w.icon_grid(56)), cls="CrossPromoButton")


def build():
    doc = Document("hub")
    add_level_buttons(doc)
    add_unlock_anim(doc)
    add_strip(doc)
    add_corner_buttons(doc)
    hub = doc.symbol("Hub", cls="LevelSelect")
    # An invisible backing over the whole stage: the hub hears every move and release of a
    # press, wherever the finger goes.
    hub.layer("backing").draw(rect(0, 0, 1280, 800))
    hub.layer("header").draw(
        round_rect(24, 18, 470, 72, 36, "#ffffff", fill_alpha=0.85),
        w.text_block(say("Choose a game!"), 259, 54, 440, 40, w.INK))
    hub.layer("strip").place("LevelStrip", "buttons_mc", x=-150, y=105)
    hub.layer("girl").place("Girl", "girl", x=160, y=780, scale=0.95)
    hub.layer("speech").draw(
        path("M 250 585 Q 245 540 300 540 L 560 540 Q 600 540 600 580 Q 600 620 560 620 L 320 620 L 270 650 "
             "L 285 620 Q 250 618 250 585 Z", "#ffffff", stroke(3, w.INK)),
        w.text_block(_("Let's play!"), 425, 580, 320, 34, "#d9488a"))
    corner = hub.layer("buttons").key(1)
    corner.place("SettingsOpenButton", "settings_btn", x=1210, y=56, button=True)
    corner.place("RateButton", "rate_btn", x=1070, y=725, button=True)
    corner.place("CrossPromoButton", "crosspromo_btn", x=1195, y=725, button=True)
    return doc
