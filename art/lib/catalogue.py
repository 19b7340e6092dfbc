# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The activities' catalogue (src/activities/catalogue.json), as the art build reads it: which
symbol each activity places on which root frame, its label, and its hub card."""

import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "activities", "catalogue.json")


def _load():
    with open(PATH, encoding="utf-8") as f:
        data = json.load(f)
    return data["hubFrame"], data["activities"]


HUB_FRAME, ACTIVITIES = _load()


def of_room(room):
    """The catalogue entries whose art the room's module draws."""
    return [a for a in ACTIVITIES if a["room"] == room]


def hub_levels():
    """The entries with a hub card, by level (level N is the hub's card N)."""
    return sorted((a for a in ACTIVITIES if "level" in a), key=lambda a: a["level"])


def redirects():
    """Hub frame + level -> label, for the levels whose screen sits on another frame."""
    return {HUB_FRAME + a["level"]: a["label"] for a in hub_levels() if a["frame"] != HUB_FRAME + a["level"]}
