# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Screen furniture that games compose: the avatar, the decorated garden, the catch games'
falling items, the hint hand, the leave-game button and panel, the yes / no buttons, googly
eyes and the pointer-transparent vignette overlay."""

from lib import avatar, collectables, garden, hinthand
from lib.i18n import _
from lib.doc import Document
from lib.prims import circle, move, radial, rect, stroke
from lib.widgets import (BLUE, GREEN, INK, ORANGE, RED, icon_back, icon_check, icon_cross, icon_house,
                         icon_speaker, panel, round_button_face)


def add_girl(doc):
    avatar.add_symbols(doc)
    avatar.place(doc.symbol("Girl"))


def add_eyes(doc):
    doc.graphic("Pupil", circle(0, 0, 8, INK), circle(-2.5, -2.5, 2.5, "#ffffff"))
    eyes = doc.symbol("GooglyEyes")
    eyes.layer("whites").draw(circle(-24, 0, 20, "#ffffff", stroke(3, INK)),
                              circle(24, 0, 20, "#ffffff", stroke(3, INK)))
    eyes.layer("pupils").key(1).place("Pupil", "black", x=-24).place("Pupil", "black2", x=24)


def add_speaker(doc):
    """The speaker button the kit shows beside a spoken prompt: a tap says it again."""
    doc.graphic("SpeakerButton", round_button_face(40, BLUE, icon_speaker(44)))


def add_leave_panel(doc):
    doc.graphic("YesButton", round_button_face(60, GREEN, icon_check(84)))
    doc.graphic("NoButton", round_button_face(60, RED, icon_cross(84)))
    doc.graphic("BackButton", round_button_face(46, ORANGE, icon_back(62)))
    back = doc.symbol("BackPanel")
    art = back.layer("panel")
    art.draw(panel(560, 400, ORANGE, _("Leave the game?"), 38),
             circle(0, -50, 66, "#ffe2b8"), move(icon_house(96, ORANGE[1]), 0, -50))
    back.layer("buttons").key(1).place("YesButton", "yes", x=-150, y=100, button=True) \
        .place("NoButton", "no", x=150, y=100, button=True)


def add_overlay(doc):
    # Transparent in the middle, a soft darkening towards the edges of the stage.
    doc.graphic("PointerTransparentOverlay",
                rect(0, 0, 1280, 800, radial(640, 400, 780, (0, "#1c123800"), (0.55, "#1c123800"),
                                             (1, "#1c123870"))),
                cls="PointerTransparentOverlay", role="overlay")


def build():
    doc = Document("chrome")
    add_girl(doc)
    garden.add_symbols(doc)
    collectables.add_symbol(doc)
    hinthand.add_symbols(doc)
    add_eyes(doc)
    add_leave_panel(doc)
    add_speaker(doc)
    add_overlay(doc)
    return doc
