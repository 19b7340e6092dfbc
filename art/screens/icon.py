# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The app's icon as a symbol ("AppIcon", 256 x 256 from the top left): the window's icon and
the installed PNG icons are drawn from it."""

from lib import icon
from lib.doc import Document


def build():
    doc = Document("icon")
    doc.graphic(icon.SYMBOL, icon.icon_prims())
    return doc
