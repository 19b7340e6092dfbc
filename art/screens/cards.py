# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The back button of the placeholder cards (lib/placeholder.py), shared by every room that
still shows its card."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import move


def build():
    doc = Document("cards")
    doc.graphic("CardBackButton",
                w.button_face(270, 92, w.ORANGE, "    Back", size=36),
                move(w.icon_back(52), -78, 0))
    return doc
