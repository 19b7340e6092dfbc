# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The reward fanfare (root child "rewardAnim"): frame 1 shows nothing and stops there;
frames 2-40 burst confetti and stars from the centre, then the clip loops back to rest."""

import math
import random

from lib import widgets as w
from lib.doc import Document

FRAMES = 40
PIECES = 28


def build():
    doc = Document("reward")
    kinds = []
    for i in range(6):
        sid = f"Confetti{i + 1}"
        doc.graphic(sid, w.confetti_piece(i))
        kinds.append(sid)
    doc.graphic("RewardStar", w.star(0, 0, 70))
    fanfare = doc.symbol("RewardAnim", frames=FRAMES, stops=[1], role="overlay")
    rnd = random.Random(5)
    for i in range(PIECES):
        angle = 2 * math.pi * i / PIECES + rnd.uniform(-0.1, 0.1)
        reach = rnd.uniform(260, 520)
        x, y = math.cos(angle) * reach, math.sin(angle) * reach * 0.7
        start = 2 + i % 4
        fanfare.layer(f"confetti{i + 1}").animate(kinds[i % len(kinds)], f"confetti_{i + 1}", [
            (start, {"scale": 0.3}),
            (start + 12, {"x": x, "y": y - 40, "scale": 1.6, "rotation": rnd.choice((-1, 1)) * 200}),
            (FRAMES, {"x": x * 1.1, "y": y + 260, "scale": 1.2, "rotation": 520, "alpha": 0})],
            mouseEnabled=False)
    for j, (x, y, delay) in enumerate(((-220, -40, 0), (0, -90, 3), (220, -40, 6))):
        s = 2 + delay
        fanfare.layer(f"star{j + 1}").animate("RewardStar", f"star_{j + 1}", [
            (s, {"x": x, "y": y + 60, "scale": 0.05}), (s + 8, {"x": x, "y": y, "scale": 1.3, "rotation": 30}),
            (s + 12, {"x": x, "y": y, "scale": 1, "rotation": 0}), (32, {"x": x, "y": y, "scale": 1.05}),
            (FRAMES, {"x": x, "y": y - 30, "scale": 0.2, "alpha": 0})], mouseEnabled=False)
    return doc
