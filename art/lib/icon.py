# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The app's icon: the logo's flower on a rounded sky tile, 256 x 256 units from the origin at
the top left. The same primitives give the art's symbol "AppIcon" (the window's icon and the
PNG sizes, drawn by the game's own renderer) and the scalable SVG (lib/svg.py)."""

from lib.prims import circle, ellipse, line, path, round_rect, stroke, vertical
from lib.widgets import flower

SIZE = 256
SYMBOL = "AppIcon"


def icon_prims():
    return [
        round_rect(8, 8, 240, 240, 52, vertical(8, 248, "#7cc8ff", "#dff4ff"), stroke(6, "#2b7fd4")),
        path("M 11 196 Q 128 160 245 196 L 245 196 Q 244 244 196 245 L 60 245 Q 12 244 11 196 Z",
             "#7ad66b", stroke(4, "#2f9e3f")),
        # The stem and its two leaves, as the logo grows them.
        line(128, 214, 128, 116, 12, "#2f9e3f"),
        path("M 128 190 Q 166 160 186 190 Q 166 205 128 190 Z", "#5ccf5c", stroke(4, "#2f9e3f")),
        path("M 128 172 Q 90 142 70 172 Q 90 187 128 172 Z", "#5ccf5c", stroke(4, "#2f9e3f")),
        # The logo's bloom: seven pink petals round a yellow heart, with a shine.
        *flower(128, 86, 64, "#ff7eb6", "#ffd84a", 7),
        ellipse(113, 71, 10, 7, "#ffffff", fill_alpha=0.6),
        circle(128, 86, 5, "#e0a810"),
    ]
