# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The logo on root frame 1: the letters of "Posyvale" drop in one by one and bounce,
then a flower grows up under the word and opens. 90 frames; the logo's class moves the
root on at frame 88."""

from lib import title
from lib.doc import Document
from lib.prims import ellipse, line, path, stroke
from lib.widgets import flower, sparkle

FRAMES = 90


def build():
    doc = Document("logo")
    title.add_letters(doc)
    title.add_title(doc)
    doc.graphic("LogoStem", line(0, 0, 0, -130, 12, "#2f9e3f"),
                path("M 0 -50 Q 40 -80 60 -50 Q 40 -35 0 -50 Z", "#5ccf5c", stroke(3, "#2f9e3f")),
                path("M 0 -80 Q -40 -110 -60 -80 Q -40 -65 0 -80 Z", "#5ccf5c", stroke(3, "#2f9e3f")))
    doc.graphic("LogoBloom", flower(0, 0, 48, "#ff7eb6", "#ffd84a", 7),
                ellipse(-12, -12, 8, 5, "#ffffff", fill_alpha=0.6))
    doc.graphic("LogoSparkle", sparkle(0, 0, 22), role="overlay")

    logo = doc.symbol("Logo", cls="LogoClip", frames=FRAMES)
    # The flower grows below the word (stem first, then the bloom pops open).
    logo.layer("stem").animate("LogoStem", "stem", [
        (1, {"y": 260, "scaleY": 0.01, "alpha": 0}), (40, {"y": 260, "scaleY": 0.01}),
        (58, {"y": 260, "scaleY": 1.1}), (64, {"y": 260})], last_span=FRAMES - 63)
    logo.layer("bloom").animate("LogoBloom", "bloom", [
        (1, {"y": 130, "scale": 0.01, "alpha": 0}), (55, {"y": 130, "scale": 0.01}),
        (66, {"y": 130, "scale": 1.5, "rotation": 90}), (72, {"y": 130, "scale": 1.3, "rotation": 120})],
        last_span=FRAMES - 71)
    # Letters drop from above, squash on landing and settle, one every 4 frames.
    for i, lid in enumerate(title.letter_ids()):
        x = title.letter_x(i)
        t = 2 + i * 4
        tilt = -4 if i % 2 else 4
        rest = -108 if i % 2 else -92
        logo.layer(f"letter{i + 1}").animate(lid, f"letter_{i + 1}", [
            (1, {"x": x, "y": -620, "alpha": 0}), (t, {"x": x, "y": -620}),
            (t + 8, {"x": x, "y": rest + 10, "scaleX": 1.15, "scaleY": 0.8, "rotation": tilt}),
            (t + 11, {"x": x, "y": rest - 30, "scaleX": 0.95, "scaleY": 1.08, "rotation": tilt}),
            (t + 14, {"x": x, "y": rest, "rotation": tilt})], last_span=FRAMES - (t + 13))
    # A few twinkles once the word is complete.
    for j, (x, y, start) in enumerate(((-380, -200, 42), (380, -170, 50), (-250, 40, 60), (300, 60, 68))):
        logo.layer(f"sparkle{j + 1}").animate("LogoSparkle", "sparkle", [
            (start, {"x": x, "y": y, "scale": 0.01}), (start + 6, {"x": x, "y": y, "scale": 1.2, "rotation": 45}),
            (start + 14, {"x": x, "y": y, "scale": 0.01, "rotation": 90})], last_span=1, through=True)
    return doc
