# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The decorating screens: the catch-and-dress game and the avatar's dress-up (the two frames
of "DressupHolder", root frame 12), the dog house (13) and the garden (21). All are drawn in
stage coordinates. The avatar, the dog house, the garden and the falling items are shared
pieces (art/lib, their symbols in the chrome document), so they look the same on every screen
that shows them."""

from lib.i18n import _, say, pgettext
from lib import avatar, collectables, doghouse, garden
from lib import widgets as w
from lib.collectables import GOOD_ITEMS
from lib.doc import Document
from lib.pictures import padlock
from lib.prims import (arc_path, centred_round_rect, circle, ellipse, label, line, move, path, polygon, rect,
                       round_rect, stroke, vertical)

INK = w.INK
OUT = stroke(3, INK)

CATCHES = 8          # good items the rabbit must catch; "loader_mc" and the rabbit's "m" have CATCHES + 1 frames
STAR_FRAMES = 14
RABBIT_Y = 650


# ---- shared pieces of the three item-choice screens ---------------------------------

def cycle_badge(x, y):
    """A small round badge with two chasing arrows: "tap to change"."""
    return [circle(x, y, 17, "#ffffff", stroke(3, INK)),
            path(arc_path(x, y, 9, 200, 340), stroke=stroke(4, "#2b7fd4")),
            polygon([(x + 12, y - 6), (x + 6, y + 3), (x + 2, y - 5)], "#2b7fd4"),
            path(arc_path(x, y, 9, 20, 160), stroke=stroke(4, "#2b7fd4")),
            polygon([(x - 12, y + 6), (x - 6, y - 3), (x - 2, y + 5)], "#2b7fd4")]


def add_slot_button(doc, sid, r, colours, icon, icon_scale=1.0, icon_y=0):
    """A round button showing a picture of its piece (a drawing, or the id of a symbol to show
    small), with the "change" badge."""
    if not isinstance(icon, str):
        doc.graphic(sid + "Icon", icon)
        icon = sid + "Icon"
    button = doc.symbol(sid)
    button.layer("face").draw(w.round_button_face(r, colours))
    # Named "icon": a picture with the slot's variants as frames shows the slot's variant now.
    button.layer("icon").place(icon, "icon", y=icon_y, scale=icon_scale, mouseEnabled=False)
    button.layer("badge").draw(cycle_badge(r * 0.62, r * 0.62))


def captions(slots, names, dy):
    """The slots' names under their buttons, drawn on the screen (a tap there does nothing, so
    a locked slot's name cannot step it)."""
    return [label(names[n], x, y + dy, 180, 26, INK, shadow=None) for n, (x, y) in slots.items()]


def add_common(doc):
    doc.graphic("DecorDoneButton", ellipse(0, 78, 70, 12, "#00000022"),
                w.round_button_face(64, w.GREEN, w.icon_check(90)))
    # The lock over a slot's button: a friendly padlock on a soft tile with a little "watch"
    # badge; the tile covers the whole button, so it takes every tap meant for it.
    doc.graphic("DecorLock", centred_round_rect(150, 150, 40, "#f3ecff", stroke(5, "#ffffff"), fill_alpha=0.93),
                centred_round_rect(150, 150, 40, None, stroke(3, w.PURPLE[1])),
                move(padlock(True), 0, 2), circle(40, 42, 22, w.PINK[0], stroke(3, "#ffffff")),
                polygon([(33, 31), (53, 42), (33, 53)], "#ffffff"))


def title_ribbon(text, cx, cy, width, colours):
    face, edge = colours
    return [round_rect(cx - width / 2, cy - 36 + 6, width, 72, 36, edge),
            round_rect(cx - width / 2, cy - 36, width, 72, 36, face, stroke(5, "#ffffff"))] + \
        label(text, cx, cy + 2, width - 30, 36, "#ffffff", shadow=edge)


def place_slots(screen, slots, locked, prefix, lock_scale=1.0):
    """The slot buttons "button_N" and, above them, the lock overlays "ad_N", each covering its
    button whole."""
    buttons = screen.layer("buttons").key(1)
    for n, (x, y) in slots.items():
        buttons.place(f"Deco{prefix}Button{n}", f"button_{n}", x=x, y=y, button=True)
    locks = screen.layer("locks").key(1)
    for n in locked:
        x, y = slots[n]
        locks.place("DecorLock", f"ad_{n}", x=x, y=y, button=True, scale=lock_scale)


# ---- the avatar's dress-up ("DressupGirl") ------------------------------------------

# The hair and the head piece get a picture of their kind; the other slots show the avatar's
# own piece (symbol, scale, the piece's middle in avatar units), so the button pictures the
# variant worn.
OUTFIT_ICONS = {
    1: (pgettext("clothes", "Hair"), w.ORANGE, lambda: [path("M -30 22 Q -40 -34 0 -34 Q 40 -34 30 22 L 18 22 Q 20 -6 0 -10 Q -20 -6 "
                                        "-18 22 Z", "#8a5a32", OUT)]),
    2: (pgettext("clothes", "Hat"), w.PINK, lambda: [polygon([(0, 0), (-30, -20), (-30, 20)], "#ff5c8a", OUT),
                                polygon([(0, 0), (30, -20), (30, 20)], "#ff5c8a", OUT),
                                circle(0, 0, 9, "#ff9cc7", OUT)]),
    3: (pgettext("clothes", "Shoes"), w.RED, ("GirlShoes", 0.9, -22)),
    4: (pgettext("clothes", "Top"), w.YELLOW, ("GirlTop", 0.85, -150)),
    5: (pgettext("clothes", "Bottom"), w.PURPLE, ("GirlBottom", 0.62, -70)),
    6: (pgettext("clothes", "Dress"), w.TEAL, ("GirlDress", 0.55, -121)),
}
OUTFIT_SLOTS = {1: (800, 235), 2: (960, 235), 3: (1120, 235), 4: (800, 450), 5: (960, 450), 6: (1120, 450)}


def add_dressup_girl(doc):
    for n, (caption, colours, icon) in OUTFIT_ICONS.items():
        if callable(icon):
            add_slot_button(doc, f"DecoOutfitButton{n}", 62, colours, icon(), icon_scale=1.4)
        else:
            sid, scale, middle = icon
            add_slot_button(doc, f"DecoOutfitButton{n}", 62, colours, sid, icon_scale=scale, icon_y=-middle * scale)
    screen = doc.symbol("DressupGirlScreen", cls="DressupGirl")
    screen.layer("room").draw(
        rect(0, 0, 1280, 800, vertical(0, 800, "#ffe3ef", "#fff4f8")),
        [rect(x, 0, 40, 600, "#ffffff", fill_alpha=0.35) for x in range(20, 1280, 120)],
        rect(0, 600, 1280, 200, vertical(600, 800, "#f2c39b", "#d99a6b")),
        [line(0, y, 1280, y, 2, "#c98a5b") for y in (650, 720)],
        ellipse(400, 390, 230, 330, "#ffcc33", stroke(6, "#c98a00")),
        ellipse(400, 390, 200, 300, vertical(90, 690, "#dff4ff", "#bfe6ff")),
        path("M 280 200 L 340 140 M 300 260 L 400 160", stroke=stroke(10, "#ffffff", 0.6)),
        ellipse(400, 752, 150, 20, "#00000022"))
    screen.layer("title").draw(title_ribbon(_("Dress up!"), 280, 60, 300, w.PINK))
    screen.layer("panel").draw(w.panel(520, 520, w.PINK, _("Choose your look"), 34, cx=960, cy=350))
    avatar.place(screen, x=400, y=745, scale=2.0)
    screen.layer("captions").draw(captions(OUTFIT_SLOTS, {n: c for n, (c, _, _) in OUTFIT_ICONS.items()}, 90))
    place_slots(screen, OUTFIT_SLOTS, (1, 2), "Outfit")
    screen.layer("done").place("DecorDoneButton", "done", x=1150, y=690, button=True)
    # The way out that every game has, over everything else (the title ribbon starts past it).
    screen.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    return screen


# ---- the dog house ("DogHouseDeco") -------------------------------------------------

DOG_HOUSE_SLOTS = {1: (990, 260), 2: (1160, 260), 3: (990, 470), 4: (1160, 470)}
HOUSE_X, HOUSE_Y, HOUSE_SCALE = 450, 700, 1.45
DOG_SCALE = 1.3
# Each part's picture on its button: (scale, its centre's height in house units).
PART_ICONS = {1: (0.3, -221), 2: (0.36, -89), 3: (0.5, -69), 4: (1.1, -205)}


def add_dog_house(doc):
    parts = doghouse.add_parts(doc, "Deco")
    for n, colours in zip(range(1, 5), (w.RED, w.ORANGE, w.BLUE, w.PINK)):
        scale, centre = PART_ICONS[n]
        add_slot_button(doc, f"DecoDogHouseButton{n}", 64, colours, parts[n], icon_scale=scale,
                        icon_y=-centre * scale)
    doc.graphic("DecoDogPupil", doghouse.dog_pupil(DOG_SCALE))
    screen = doc.symbol("DogHouseScreen", cls="DogHouseDeco")
    screen.layer("yard").draw(w.sky(), w.sun(1180, 70, 40), w.cloud(300, 90, 80), w.cloud(700, 60, 60),
                              path("M 0 520 Q 320 460 640 520 Q 960 580 1280 500 L 1280 800 L 0 800 Z", "#8ee07a"),
                              path("M 0 640 Q 400 590 800 650 Q 1100 690 1280 640 L 1280 800 L 0 800 Z", "#6fcf5e"),
                              [w.flower(x, y, 14, c) for x, y, c in ((80, 720, "#ff7eb6"), (150, 770, "#ffd84a"),
                                                                   (690, 770, "#b98cff"), (760, 730, "#ffffff"))])
    screen.layer("bowl").draw(ellipse(760, 730, 52, 14, "#4f7fd4", OUT), path("M 710 728 L 718 700 L 802 700 "
                                                                              "L 810 728 Z", "#4fb3ff", OUT),
                              ellipse(760, 700, 42, 8, "#c98a4b"))
    screen.layer("title").draw(title_ribbon(_("Dog house"), 280, 60, 300, w.ORANGE))
    door_x = HOUSE_X + doghouse.DOORWAY[0] * HOUSE_SCALE
    door_y = HOUSE_Y + doghouse.DOORWAY[1] * HOUSE_SCALE + 6
    # The puppy peeks out of its doorway and watches the finger.
    doghouse.place_parts(screen, parts, HOUSE_X, HOUSE_Y, HOUSE_SCALE,
                         inside=lambda layer: layer.draw(doghouse.dog_face(door_x, door_y, DOG_SCALE)))
    pupils = screen.layer("pupils").key(1)
    for name, (ex, ey) in zip(("black", "black2"), doghouse.eye_centres(door_x, door_y, DOG_SCALE)):
        pupils.place("DecoDogPupil", name, x=ex, y=ey, mouseEnabled=False)
    screen.layer("panel").draw(w.panel(400, 520, w.ORANGE, _("Make it yours"), 30, cx=1075, cy=350))
    screen.layer("captions").draw(captions(DOG_HOUSE_SLOTS, doghouse.PARTS, 92))
    place_slots(screen, DOG_HOUSE_SLOTS, (1,), "DogHouse")
    screen.layer("done").place("DecorDoneButton", "done", x=1180, y=700, button=True)
    # The way out that every game has, over everything else (the title ribbon starts past it).
    screen.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    return screen


# ---- the garden ("Posyyard") --------------------------------------------------------

GARDEN_COLOURS = [w.PINK, w.GREEN, w.BLUE, w.YELLOW, w.ORANGE, w.RED, w.PURPLE, w.TEAL]
GARDEN_SLOTS = {n: (80 + (n - 1) * 122, 748) for n in range(1, 9)}


def add_garden(doc):
    for n in range(1, 9):
        add_slot_button(doc, f"DecoGardenButton{n}", 46, GARDEN_COLOURS[n - 1], garden.icon(n),
                        icon_scale=1.1)
    screen = doc.symbol("GardenScreen", cls="Posyyard")
    screen.layer("sky").draw(w.sky(), w.sun(1180, 80, 45), w.cloud(260, 90, 80), w.cloud(820, 120, 60),
                             rect(0, 380, 1280, 420, vertical(380, 800, "#9be486", "#6fcf5e")))
    garden.place(screen)
    screen.layer("title").draw(title_ribbon(_("My garden"), 265, 56, 290, w.GREEN))
    screen.layer("bar").draw(round_rect(-20, 690, 1320, 130, 30, "#c98a4b", stroke(5, "#8a5a32")),
                             rect(0, 700, 1280, 6, "#ffffff", fill_alpha=0.25))
    place_slots(screen, GARDEN_SLOTS, (1, 2, 3), "Garden", lock_scale=0.8)
    screen.layer("done").place("DecorDoneButton", "done", x=1185, y=722, button=True, scale=0.9)
    # The way out that every game has, over everything else (the title ribbon starts past it).
    screen.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    return screen


# ---- the catch-and-dress game ("Dressup") -------------------------------------------



def basket(fill):
    """The rabbit's basket with `fill` of CATCHES good things in it."""
    out = [path("M -46 -10 Q -50 -60 0 -62 Q 50 -60 46 -10", stroke=stroke(6, "#a86a3a"))]
    for i in range(fill):
        x = -30 + (i % 4) * 20
        y = -14 - (i // 4) * 14
        out.append(circle(x, y, 11, ["#ff8a2a", "#ff4d5e", "#ff5c5c", "#8ee07a"][i % 4], OUT))
    out += [path("M -50 -12 L 50 -12 L 40 30 L -40 30 Z", "#d99a5b", OUT),
            line(-46, 2, 46, 2, 3, "#a86a3a"), line(-43, 16, 43, 16, 3, "#a86a3a")]
    return out


def rabbit_body():
    """The rabbit seen from behind the basket it holds, origin at the basket's middle."""
    white, pink = "#fbf7f2", "#ffb3c7"
    return [ellipse(0, 70, 60, 12, "#00000022"),
            ellipse(-22, 60, 20, 12, white, OUT), ellipse(22, 60, 20, 12, white, OUT),
            ellipse(0, 20, 50, 50, white, OUT),
            ellipse(-22, -128, 14, 44, white, OUT), ellipse(22, -128, 14, 44, white, OUT),
            ellipse(-22, -126, 7, 32, pink), ellipse(22, -126, 7, 32, pink),
            circle(0, -62, 44, white, OUT),
            circle(-16, -70, 6, INK), circle(16, -70, 6, INK), circle(-14, -72, 2, "#ffffff"),
            circle(18, -72, 2, "#ffffff"),
            ellipse(0, -54, 7, 5, "#ff7e9a"), path("M -10 -44 Q 0 -38 10 -44", stroke=stroke(3, INK)),
            ellipse(-30, -50, 8, 5, pink), ellipse(30, -50, 8, 5, pink)]


def progress(filled):
    """The progress bar: CATCHES round slots at the top, `filled` of them with a star."""
    # The board hangs down from past the stage's top edge, opaque, so the things falling in
    # behind it are never seen above it.
    out = [round_rect(-CATCHES * 33 - 24, -100, CATCHES * 66 + 48, 140, 40, "#ffffff", stroke(4, "#2b7fd4"))]
    for i in range(CATCHES):
        x = -CATCHES * 33 + 33 + i * 66
        out.append(circle(x, 0, 24, "#e8f1fb", stroke(3, "#b8c4d2")))
        if i < filled:
            out += w.star(x, 0, 22)
    return out


def add_catch_game(doc):
    doc.frames("CatchRabbitBasket", [basket(i) for i in range(CATCHES + 1)])
    doc.frames("CatchProgress", [progress(i) for i in range(CATCHES + 1)])
    doc.graphic("CatchBucketArea", rect(-55, -40, 110, 80, "#ffffff"))
    bucket = doc.symbol("CatchBucket")
    bucket.layer("mc").place("CatchBucketArea", "mc")
    rabbit = doc.symbol("CatchRabbit")
    rabbit.layer("body").draw(rabbit_body())
    rabbit.layer("m").place("CatchRabbitBasket", "m", y=24)
    rabbit.layer("paws").draw(circle(-46, 14, 12, "#fbf7f2", OUT), circle(46, 14, 12, "#fbf7f2", OUT))
    doc.graphic("CatchStarPiece", w.star(0, 0, 20), w.sparkle(0, -30, 12, "#fff6b0"))
    burst = doc.symbol("CatchStars", frames=STAR_FRAMES, stops=[1], role="overlay")
    for i, (dx, dy) in enumerate(((-50, -50), (50, -60), (0, -80), (-60, 10), (60, 10))):
        burst.layer(f"star{i + 1}").animate("CatchStarPiece", "", [
            (2, {"x": 60, "y": 40, "scale": 0.3}), (8, {"x": 60 + dx, "y": 40 + dy, "scale": 1.1, "rotation": 40}),
            (STAR_FRAMES, {"x": 60 + dx * 1.4, "y": 40 + dy * 1.4, "scale": 0.4, "alpha": 0})])
    doc.symbol("CatchItemLayer")
    game = doc.symbol("CatchField")
    game.layer("field").draw(w.sky(), w.cloud(240, 200, 70), w.cloud(900, 160, 60),
                             path("M 0 560 Q 320 500 640 560 Q 960 620 1280 540 L 1280 800 L 0 800 Z", "#8ee07a"),
                             path("M 0 690 Q 400 650 800 700 Q 1100 730 1280 690 L 1280 800 L 0 800 Z", "#6fcf5e"),
                             [w.flower(x, y, 13, c) for x, y, c in ((60, 760, "#ff7eb6"), (420, 780, "#ffd84a"),
                                                                  (860, 770, "#b98cff"), (1220, 760, "#ffffff"))])
    game.layer("holder").place("CatchItemLayer", "holder")
    game.layer("loader").place("CatchProgress", "loader_mc", x=640, y=60)
    game.layer("rabbit").place("CatchRabbit", "rabbit_mc", x=640, y=RABBIT_Y)
    game.layer("bucket").place("CatchBucket", "bucket_mc", x=640, y=RABBIT_Y - 20)
    game.layer("stars").place("CatchStars", "stars", through=True)
    return game


def add_tutorial(doc):
    doc.graphic("CatchNextButton", w.button_face(250, 96, w.GREEN, _("Play!").padded(0, 4), size=40),
                move(w.icon_play(46), 70, 0))
    tut = doc.symbol("CatchTutorial")
    tut.layer("bubble").draw(
        path("M 420 210 Q 420 150 480 150 L 1140 150 Q 1200 150 1200 210 L 1200 560 Q 1200 620 1140 620 "
             "L 520 620 L 430 690 L 460 610 Q 420 600 420 560 Z", "#ffffff", stroke(5, INK)),
        w.text_block(say("Help the bunny fill her basket!"), 810, 215, 740, 38, "#d9488a"),
        w.text_block(say("Move your finger left and right."), 810, 275, 740, 30, INK, bold=False))
    # The things to catch, as they fall, then the one to leave.
    goods = tut.layer("goods").key(1)
    for i in range(len(GOOD_ITEMS)):
        goods.place(collectables.kind_symbol(i + 1), x=520 + i * 100, y=380, scale=1.1)
    tut.layer("tick").draw(circle(920, 380, 36, "#5ccf5c", stroke(4, "#ffffff")), move(w.icon_check(44), 920, 380))
    tut.layer("bad").place(collectables.kind_symbol(len(GOOD_ITEMS) + 1), x=1065, y=380, scale=1.1)
    tut.layer("cross").draw(line(1015, 330, 1115, 430, 8, "#ff4d4d"),
                            w.text_block(say("Not the old boot!"), 1065, 470, 260, 24, "#d63c3c"))
    tut.layer("bunny").place("CatchRabbit", x=560, y=545, scale=0.55)
    tut.layer("next").place("CatchNextButton", "next", x=810, y=540, button=True)
    return tut


def add_end_picture(doc):
    end = doc.symbol("CatchEnd")
    end.layer("panel").draw(w.panel(620, 420, w.PINK, say("Well done!"), 44, cx=780, cy=400))
    end.layer("rabbit").draw(move(rabbit_body(), 780, 520), move(basket(CATCHES), 780, 544))
    end.layer("text").draw(w.text_block(say("The basket is full. Now dress up!"), 780, 272, 560, 28, INK),
                           w.text_block(_("Dress up!"), 1170, 590, 200, 26, "#2f9e3f"))
    return end


def add_kite(doc):
    colours = [(w.PINK[0], w.YELLOW[0]), (w.BLUE[0], w.RED[0]), (w.GREEN[0], w.PURPLE[0]), (w.ORANGE[0], w.TEAL[0]),
               (w.PURPLE[0], w.YELLOW[0])]
    kites = []
    tails = []
    for a, b in colours:
        kites.append([polygon([(0, -60), (44, 0), (0, 80), (-44, 0)], a, OUT),
                      polygon([(0, -60), (44, 0), (0, 0)], b), polygon([(0, 0), (-44, 0), (0, 80)], b),
                      polygon([(0, -60), (44, 0), (0, 80), (-44, 0)], None, OUT)])
        tails.append([path("M 0 80 Q 30 120 0 160 Q -30 200 10 240", stroke=stroke(3, INK))] +
                     [polygon([(x - 10, y), (x, y - 10), (x + 10, y), (x, y + 10)], c, stroke(2, INK))
                      for (x, y), c in zip(((14, 120), (-12, 190), (8, 232)), (a, b, a))])
    doc.frames("CatchKite", kites)
    doc.frames("CatchKiteTail", tails)
    add_slot_button(doc, "CatchKiteButton", 44, w.BLUE,
                    [polygon([(0, -24), (18, 0), (0, 30), (-18, 0)], "#ff7eb6", OUT)])


def add_dressup(doc):
    add_catch_game(doc)
    add_tutorial(doc)
    add_end_picture(doc)
    add_kite(doc)
    doc.graphic("CatchDoneButton", w.round_button_face(60, w.GREEN, w.icon_arrow(70, "right")))
    doc.graphic("CatchSun", w.sun(0, 0, 55)[:12], circle(0, 0, 55, "#ffcc33"),
                circle(-20, -8, 12, "#ffffff", stroke(2, INK)), circle(20, -8, 12, "#ffffff", stroke(2, INK)),
                path("M -20 20 Q 0 36 20 20", stroke=stroke(4, INK)))
    doc.graphic("CatchSunPupil", circle(0, 0, 6, INK))
    screen = doc.symbol("DressupScreen", cls="Dressup")
    screen.layer("meadow").draw(w.sky(), w.cloud(500, 120, 70),
                                path("M 0 560 Q 320 500 640 560 Q 960 620 1280 540 L 1280 800 L 0 800 Z", "#8ee07a"))
    screen.layer("girl").place("Girl", "girl", x=230, y=770, scale=1.5)
    # The kite and its button belong to the meadow: the catch field covers them while the
    # things fall, so nothing falls behind them.
    screen.layer("kiteUnder").place("CatchKiteTail", "kiteUnder_holder", x=110, y=200)
    screen.layer("kite").place("CatchKite", "kite_holder", x=110, y=200)
    screen.layer("kiteButton").place("CatchKiteButton", "kite_button", x=250, y=130, button=True)
    screen.layer("tut").place("CatchTutorial", "tut")
    screen.layer("minigame").place("CatchField", "minigame_mc")
    screen.layer("end").place("CatchEnd", "end_mc")
    # The sun watches the whole game: above the game's panel, its pupils above it.
    screen.layer("sun").place("CatchSun", x=1170, y=110)
    screen.layer("pupils").key(1).place("CatchSunPupil", "black", x=1150, y=102) \
        .place("CatchSunPupil", "black2", x=1190, y=102)
    screen.layer("done").place("CatchDoneButton", "done", x=1170, y=690, button=True)
    # The way out that every game has, over everything else.
    screen.layer("back").place("BackButton", "back", x=62, y=58, button=True)
    screen.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    return screen


def add_holder(doc):
    holder = doc.symbol("DressupHolder", frames=2, stops=[1, 2])
    holder.layer("screens").place("DressupScreen", "dressup", frame=1)
    holder.layer("screens").place("DressupGirlScreen", "dressupGirl", frame=2)
    return holder


def build():
    doc = Document("decor")
    add_common(doc)
    add_dressup_girl(doc)
    add_dog_house(doc)
    add_garden(doc)
    add_dressup(doc)
    add_holder(doc)
    return doc
