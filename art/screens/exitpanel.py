# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The quit panel (root child "mcExitAnim"): "Do you want to quit?" with big yes / no. A
tick would read as "good" to a child: leaving is a door, staying is the play symbol."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, line, move, polygon, rect, stroke
from lib.i18n import _


def open_door(s, colour=w.WHITE):
    """A door standing open with an arrow going out through it: leaving."""
    return [rect(-s * 0.34, -s * 0.44, s * 0.5, s * 0.88, None, stroke(s * 0.07, colour)),
            polygon([(-s * 0.34, -s * 0.44), (-s * 0.02, -s * 0.34), (-s * 0.02, s * 0.5), (-s * 0.34, s * 0.44)],
                    colour),
            circle(-s * 0.09, s * 0.04, s * 0.04, w.ORANGE[1]),
            line(s * 0.06, 0, s * 0.4, 0, s * 0.1, colour),
            polygon([(s * 0.3, -s * 0.14), (s * 0.48, 0), (s * 0.3, s * 0.14)], colour, stroke(s * 0.05, colour))]


def build():
    doc = Document("exitpanel")
    doc.graphic("QuitYesButton", w.round_button_face(72, w.ORANGE, open_door(96)))
    doc.graphic("QuitNoButton", w.round_button_face(72, w.GREEN, move(w.icon_play(88), 6, 0)))
    panel = doc.symbol("ExitPanel", cls="ExitSubPanel")
    panel.layer("veil").draw(w.dim_backdrop())
    panel.layer("panel").draw(w.panel(640, 440, w.RED, _("Do you want to quit?"), 36),
                              w.text_block(_("Leave"), -140, 135, 220, 32, w.ORANGE[1]),
                              w.text_block(_("Play on"), 140, 135, 220, 32, w.GREEN[1]))
    panel.layer("buttons").key(1).place("QuitYesButton", "yes", x=-140, y=15, button=True) \
        .place("QuitNoButton", "no", x=140, y=15, button=True)
    return doc
