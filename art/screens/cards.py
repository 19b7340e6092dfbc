"""Placeholder cards for the screens still to come: a friendly panel with the screen's
name and picture, "Coming soon" and a back button. Class PlaceholderCard; drawn around
their centre."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import move
from screens.pictures import LEVELS


def add_card(doc, sid, picture, name, colours):
    card = doc.symbol(sid, cls="PlaceholderCard")
    card.layer("panel").draw(w.panel(760, 520, colours, name, 44))
    card.layer("picture").place(picture, y=-40, scale=1.5)
    card.layer("text").draw(w.text_block("Coming soon", 0, 120, 600, 40, w.darker(colours[1], 0.25)))
    card.layer("back").place("CardBackButton", "back", x=0, y=205, button=True)


def build():
    doc = Document("cards")
    doc.graphic("CardBackButton",
                w.button_face(270, 92, w.ORANGE, "    Back", size=36),
                move(w.icon_back(52), -78, 0))
    for picture, name, colours, sid in LEVELS:
        add_card(doc, sid, picture, name, colours)
    add_card(doc, "EasterScreen", "PicEaster", "Easter eggs", w.YELLOW)
    return doc
