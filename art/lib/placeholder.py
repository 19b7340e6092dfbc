# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The placeholder card: what an activity shows until its game is built, and the template a new
room's art starts from. A friendly panel with the activity's name and picture, "Coming soon"
and a back button (class PlaceholderCard), drawn around its centre."""

from lib import catalogue
from lib.i18n import _
from lib import widgets as w
from lib.doc import Document
from lib.prims import move


def back_button(doc):
    """The cards' back button, drawn by the document that shows a card (so the library holds it
    only while some room still shows one); its id names the document, which keeps ids unique."""
    sid = f"CardBackButton_{doc.name}"
    if sid not in doc.symbols:
        doc.graphic(sid, w.button_face(270, 92, w.ORANGE, _("Back").padded(4), size=36), move(w.icon_back(52), -78, 0))
    return sid


def add_card(doc, sid, picture, name, colours):
    card = doc.symbol(sid, cls="PlaceholderCard")
    card.layer("panel").draw(w.panel(760, 520, colours, name, 44))
    card.layer("picture").place(picture, y=-40, scale=1.5)
    card.layer("text").draw(w.text_block(_("Coming soon"), 0, 120, 600, 40, w.darker(colours[1], 0.25)))
    card.layer("back").place(back_button(doc), "back", x=0, y=205, button=True)


def card_document(room):
    """A room's art while its game is still to come: one card per catalogue entry of the room."""
    doc = Document(room)
    for a in catalogue.of_room(room):
        add_card(doc, a["symbol"], a["picture"], a["title"], getattr(w, a["colours"]))
    return doc
