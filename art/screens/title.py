# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The title screen on root frame 2: the word, the avatar ("girl", in the outfit the child
chose) waving hello and a big, gently pulsing play button."""

from lib.doc import Document
from lib.prims import ellipse
from lib.widgets import GREEN, icon_play, round_button_face, text_block
from lib.i18n import say


def build():
    doc = Document("title")
    doc.graphic("PlayButtonFace", ellipse(0, 112, 90, 16, "#00000022"), round_button_face(105, GREEN, icon_play(130)))
    pulse = doc.symbol("PlayButton")
    pulse.layer("face").animate("PlayButtonFace", "face", [(1, {}), (15, {"scale": 1.07}), (30, {})])

    screen = doc.symbol("TitleScreen", cls="Titlescreen")
    screen.layer("title").place("TitleWord", "title", x=640, y=200)
    screen.layer("girl").place("Girl", "girl", x=1060, y=760, scale=1.15)
    screen.layer("play").place("PlayButton", "play_button", x=640, y=500, button=True)
    screen.layer("hint").draw(text_block(say("Tap to play!"), 640, 665, 500, 36, "#2b7fd4"))
    return doc
