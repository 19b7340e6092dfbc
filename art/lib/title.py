# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The "Posyvale" title: one symbol per letter, so the logo can bounce them one by one."""

from lib.prims import text

TITLE = "Posyvale"
LETTER_COLOURS = ["#ff5c8a", "#ffa53a", "#ffd84a", "#5ccf5c", "#3fd6c6", "#4fb3ff", "#b98cff", "#ff7eb6"]
SPACING = 92
SIZE = 120


def letter_prims(ch, colour, size=SIZE):
    """A fat letter with a white outline and a soft shadow, centred on the origin."""
    w, h = size * 1.2, size * 1.5
    x, y = -w / 2, -h / 2
    out = [text(x + 6, y + 8, w, h, ch, size, "#00000033", "center", True)]
    o = max(3, size / 26)
    for dx, dy in ((-o, 0), (o, 0), (0, -o), (0, o), (-o, -o), (o, o), (-o, o), (o, -o)):
        out.append(text(x + dx, y + dy, w, h, ch, size, "#ffffff", "center", True))
    out.append(text(x, y, w, h, ch, size, colour, "center", True))
    return out


def letter_ids():
    return [f"TitleLetter{i + 1}" for i in range(len(TITLE))]


def letter_x(i):
    return (i - (len(TITLE) - 1) / 2) * SPACING


def add_letters(doc):
    for i, (sid, ch) in enumerate(zip(letter_ids(), TITLE)):
        doc.graphic(sid, letter_prims(ch, LETTER_COLOURS[i % len(LETTER_COLOURS)]))


def add_title(doc, sid="TitleWord"):
    """The whole word as one symbol (static)."""
    sym = doc.symbol(sid)
    key = sym.layer("letters").key(1)
    for i, lid in enumerate(letter_ids()):
        key.place(lid, x=letter_x(i), y=-8 if i % 2 else 8, rotation=-4 if i % 2 else 4)
    return sym
