# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The loading screen ("loading"): a spinning flower and three bouncing dots, 48 frames.
Its class asks for an advert at frame 2 and returns to the hub at frame 44."""

from lib.doc import Document
from lib.prims import circle
from lib.widgets import INK, flower, panel, text_block
from lib.i18n import _

FRAMES = 48


def build():
    doc = Document("loading")
    doc.graphic("LoadingFlower", flower(0, 0, 70, "#ff7eb6", "#ffd84a", 8))
    doc.graphic("LoadingDot", circle(0, 0, 14, "#4fb3ff"))
    screen = doc.symbol("LoadingScreen", cls="LoadingClip", frames=FRAMES)
    screen.layer("panel").draw(panel(620, 420, title=None), text_block(_("Loading…"), 0, 75, 500, 48, INK),
                               span=FRAMES)
    screen.layer("flower").animate("LoadingFlower", "flower", [
        (1, {"y": -60}), (17, {"y": -60, "rotation": 120}), (33, {"y": -60, "rotation": 240}),
        (FRAMES, {"y": -60, "rotation": 360})])
    for i in range(3):
        x = -60 + i * 60
        t = 1 + i * 5
        poses = [(1, {"x": x, "y": 150})] if t > 1 else []
        poses += [(t, {"x": x, "y": 150}), (t + 8, {"x": x, "y": 122, "scale": 1.2}), (t + 16, {"x": x, "y": 150})]
        screen.layer(f"dot{i + 1}").animate("LoadingDot", f"dot_{i + 1}", poses, last_span=FRAMES - (t + 15))
    return doc
