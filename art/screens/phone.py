# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The ringing phone (flower shop): rests on frame 1; when played it shakes and rings in
two bursts with sound waves; its class announces "show" at frame 74 and stops at 75."""

import math

from lib import widgets as w
from lib.doc import Document
from lib.prims import arc_path, circle, ellipse, path, round_rect, stroke

FRAMES = 75
INK = w.INK


def build():
    doc = Document("phone")
    body = [ellipse(0, 62, 90, 14, "#00000022"),
            path("M -80 55 L -60 -10 Q -55 -25 -35 -25 L 35 -25 Q 55 -25 60 -10 L 80 55 Z", "#ff6b6b", stroke(4, INK)),
            circle(0, 18, 28, "#fff8e8", stroke(4, INK))]
    body += [circle(18 * math.cos(math.radians(a)), 18 + 18 * math.sin(math.radians(a)), 4, INK)
             for a in range(-200, 40, 30)]
    body += [path("M -85 -40 Q -95 -75 -60 -75 L 60 -75 Q 95 -75 85 -40 L 60 -38 Q 55 -55 40 -55 L -40 -55 "
                  "Q -55 -55 -60 -38 Z", "#ff6b6b", stroke(4, INK)),
             round_rect(-92, -48, 36, 22, 8, "#d63c3c", stroke(3, INK)),
             round_rect(56, -48, 36, 22, 8, "#d63c3c", stroke(3, INK))]
    doc.graphic("PhoneBody", body)
    doc.graphic("RingWaves", path(arc_path(0, 0, 110, -150, -110), stroke=stroke(8, "#ffa53a")),
                path(arc_path(0, 0, 140, -155, -105), stroke=stroke(8, "#ffd84a")),
                path(arc_path(0, 0, 110, -70, -30), stroke=stroke(8, "#ffa53a")),
                path(arc_path(0, 0, 140, -75, -25), stroke=stroke(8, "#ffd84a")))

    phone = doc.symbol("PhoneClip", cls="PhoneClip", frames=FRAMES, stops=[1])
    layer = phone.layer("phone")
    layer.place("PhoneBody", "body", frame=1)
    poses = []
    frame = 2
    for burst in range(2):
        for k in range(8):
            poses.append((frame, {"rotation": 10 if k % 2 else -10, "y": -6}))
            frame += 3
        poses.append((frame, {}))
        frame += 12
    layer.animate("PhoneBody", "body", poses, last_span=FRAMES - poses[-1][0] + 1)
    waves = phone.layer("waves")
    waves.animate("RingWaves", "waves", [(2, {"scale": 0.8, "alpha": 0.4}), (14, {"scale": 1.1}),
                                         (26, {"scale": 1.2, "alpha": 0})])
    waves.animate("RingWaves", "waves2", [(38, {"scale": 0.8, "alpha": 0.4}), (50, {"scale": 1.1}),
                                          (62, {"scale": 1.2, "alpha": 0})])
    return doc
