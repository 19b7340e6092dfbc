# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The promotion screen ("promo"): a long strip of cards showing the games of our sibling
app, ending with its big download button, a back button to the hub and a rate button.
Every card is a download button too: a tap on any of them opens the sibling app's store
page, and the download badge in each card's corner says so."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, move, rect, round_rect, stroke
from lib.i18n import _

CARD_W, CARD_H = 480, 420
FIRST_X, SPACING = 300, 570
STRIP_WIDTH = 4600

GAMES = [  # picture symbol, name, colours: games of the sibling app
    ("PicFish", _("Ocean friends"), w.BLUE),
    ("PicUnicorn", _("Unicorn dreams"), w.PINK),  # tall with its horn: drawn smaller (PICTURE_FIT)
    ("PicCar", _("Little cars"), w.RED),
    ("PicRocket", _("Space trip"), w.PURPLE),
    ("PicPet", _("Puppy party"), w.TEAL),
    ("PicGift", _("Birthday fun"), w.ORANGE),
    ("PicGarden", _("Tiny forest"), w.GREEN),
]


# (y, scale) of a card's picture; pictures taller than most get their own, so that they
# stay inside the card's picture area.
PICTURE_PLACE = (-40, 1.6)
PICTURE_FIT = {"PicUnicorn": (-28, 1.35)}

ROW_Y = CARD_H / 2 + 20  # card centres inside the strip, which sits at y 155


def download_badge(cx, cy, colours):
    """A round badge with the download arrow: this card leads to the store."""
    return [circle(cx, cy + 4, 36, w.darker(colours[1])), circle(cx, cy, 36, w.ORANGE[0], stroke(4, w.WHITE)),
            *move(w.icon_download(40), cx, cy)]


def build():
    doc = Document("promo")
    for i, (picture, name, colours) in enumerate(GAMES, start=1):
        card = doc.symbol(f"PromoCard{i}", cls="SiblingAppButton")
        card.layer("card").draw(w.card(CARD_W, CARD_H, colours, title=name, title_size=36))
        y, scale = PICTURE_FIT.get(picture, PICTURE_PLACE)
        card.layer("picture").place(picture, y=y, scale=scale)
        card.layer("badge").draw(download_badge(CARD_W / 2 - 48, -CARD_H / 2 + 48, colours))
    sibling = doc.symbol("SiblingAppButton", cls="SiblingAppButton")
    sibling.layer("card").draw(w.card(CARD_W, CARD_H, w.GREEN, title=_("Get it free!"), title_size=36))
    sibling.layer("picture").place("PicFarm", y=-85, scale=1.1)
    sibling.layer("badge").draw(w.button_face(230, 84, w.ORANGE, _("Get").padded(3), size=34, cx=0, cy=72),
                                move(w.icon_download(50), -75, 72))

    strip = doc.symbol("PromoStrip")
    strip.layer("backing").draw(rect(0, 0, STRIP_WIDTH, CARD_H + 60),
                                round_rect(0, ROW_Y + CARD_H / 2 + 10, STRIP_WIDTH, 30, 15, "#ffffff", fill_alpha=0.5))
    row = strip.layer("cards").key(1)
    for i in range(len(GAMES)):
        row.place(f"PromoCard{i + 1}", f"promo_{i + 1}", x=FIRST_X + i * SPACING, y=ROW_Y, button=True)
    row.place("SiblingAppButton", "download_btn", x=FIRST_X + len(GAMES) * SPACING, y=ROW_Y, button=True)

    # The rate button of the second kind: it asks for stars without a click sound.
    doc.graphic("QuietRateButton", w.round_button_face(44, w.PINK, w.icon_star(58)), cls="QuietRateButton")

    screen = doc.symbol("PromoScreen", cls="PromoScreen")
    # An invisible backing over the whole stage: the screen hears every release of a press.
    screen.layer("backing").draw(rect(0, 0, 1280, 800))
    screen.layer("header").draw(round_rect(390, 22, 500, 80, 40, "#ffffff", stroke(4, "#b98cff"), fill_alpha=0.9),
                                w.text_block(_("Get more games!"), 640, 62, 480, 42, "#7e55d6"))
    screen.layer("strip").place("PromoStrip", "buttons_mc", y=155)
    screen.layer("back").place("BackButton", "back", x=72, y=66, button=True)
    screen.layer("rate").place("QuietRateButton", "rate_btn", x=1205, y=66, button=True)
    return doc
