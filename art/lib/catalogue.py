# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The activities' catalogue (src/activities/catalogue.json): which symbol each activity places
on which root frame, its label, and its hub card; and the root clip's frames that follow from
it. The art build and the C++ build (scripts/catalogue_header.py) both read it through here,
so the two never disagree.

The root's frames: the shell's screens (logo, title, loading, promotion) and the hub sit on the
frames the catalogue names; each activity on its own frame; a hub level whose screen sits on
another frame leaves its hub frame + level as a redirect frame. Every other frame up to the
last one used is spare, and the root ends with one spare frame more. The banner advert is
hidden on every screen after the title: the loading and promotion screens, the hub and the
activities."""

import json
import os
import re

from lib.i18n import Msg

TITLE_CONTEXT = "hub card"

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "activities", "catalogue.json")

MAX_CLASSES = 8
NAME = re.compile(r"^[a-z][a-z0-9]*$")
CLASS = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
SHELL_SCREENS = ("logo", "title", "loading", "promo")
# The shell's screens on which the banner may show.
BANNER_SHOWN_ON = ("logo", "title")


class CatalogueError(ValueError):
    """A catalogue that is not what the builds expect; the message names the entry."""


def _text(a, key, where):
    if not isinstance(a.get(key), str) or not a[key]:
        raise CatalogueError(f'{where}: "{key}" must be a non-empty text')


def validate(data):
    """Checks the catalogue's shape and its frames; returns (shell frames, hub frame, entries)."""
    shell = data.get("shellFrames")
    hub = data.get("hubFrame")
    entries = data.get("activities")
    if not isinstance(hub, int) or not isinstance(entries, list) or not isinstance(shell, dict):
        raise CatalogueError('needs "shellFrames" (an object), "hubFrame" (a number) and "activities" (a list)')
    taken = {}
    for name in SHELL_SCREENS:
        frame = shell.get(name)
        if not isinstance(frame, int) or frame < 1:
            raise CatalogueError(f'"shellFrames": "{name}" must be a root frame number')
        if frame in taken:
            raise CatalogueError(f'"shellFrames": frame {frame} is also "{taken[frame]}"\'s')
        taken[frame] = name
    if hub < 1 or hub in taken:
        raise CatalogueError(f'"hubFrame" {hub} must be a free root frame number')
    taken[hub] = "the hub"
    seen_levels = {}
    for i, a in enumerate(entries):
        where = f'entry {i + 1} ("{a.get("id", "?")}")' if isinstance(a, dict) else f"entry {i + 1}"
        if not isinstance(a, dict):
            raise CatalogueError(f"{where}: not an object")
        for key in ("id", "room", "symbol", "instance", "title", "picture", "colours"):
            _text(a, key, where)
        if not NAME.match(a["room"]):
            raise CatalogueError(f'{where}: room "{a["room"]}" must be lower-case letters and digits '
                                 '(a folder and a namespace)')
        if not isinstance(a.get("frame"), int) or a["frame"] < 1:
            raise CatalogueError(f'{where}: "frame" must be a root frame number')
        if a["frame"] in taken:
            raise CatalogueError(f'{where}: frame {a["frame"]} is also {taken[a["frame"]]}\'s')
        taken[a["frame"]] = f'"{a["id"]}"'
        if "level" in a:
            if not isinstance(a["level"], int) or a["level"] < 1:
                raise CatalogueError(f'{where}: "level" must be a number from 1')
            if a["level"] in seen_levels:
                raise CatalogueError(f'{where}: level {a["level"]} is also "{seen_levels[a["level"]]}"\'s')
            seen_levels[a["level"]] = a["id"]
            if a["frame"] != hub + a["level"] and not a.get("label"):
                raise CatalogueError(f'{where}: a level away from the hub\'s frame + level needs a "label" '
                                     'to redirect to')
        classes = a.get("classes", [])
        if not isinstance(classes, list) or len(classes) > MAX_CLASSES or not all(
                isinstance(c, str) and CLASS.match(c) for c in classes):
            raise CatalogueError(f'{where}: "classes" must be a list of at most {MAX_CLASSES} class names')
    levels = sorted(seen_levels)
    if levels != list(range(1, len(levels) + 1)):
        raise CatalogueError(f"the levels must run from 1 without a gap, not {levels}")
    # The hub moves the root to its frame + level; a redirect frame there must be free.
    for a in entries:
        if "level" in a and a["frame"] != hub + a["level"]:
            frame = hub + a["level"]
            if frame in taken:
                raise CatalogueError(f'entry "{a["id"]}": level {a["level"]} redirects from frame {frame}, '
                                     f'which is {taken[frame]}\'s: give it the level\'s own frame')
            taken[frame] = f'"{a["id"]}"\'s redirect'
    return shell, hub, entries


def load(path=PATH):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise CatalogueError(str(e)) from e
    return validate(data)


class RootLayout:
    """The root clip's frames as the catalogue places its screens."""

    def __init__(self, shell, hub, entries):
        levels = [a for a in entries if "level" in a]
        self.redirects = {hub + a["level"]: a["label"] for a in levels if a["frame"] != hub + a["level"]}
        self.screen_frames = sorted(list(shell.values()) + [hub] + [a["frame"] for a in entries])
        used = set(self.screen_frames) | set(self.redirects)
        self.frame_count = max(used) + 1
        self.spare_frames = [f for f in range(1, self.frame_count + 1) if f not in used]
        shown = {shell[name] for name in BANNER_SHOWN_ON}
        self.banner_hidden_frames = [f for f in self.screen_frames if f not in shown]


SHELL_FRAMES, HUB_FRAME, ACTIVITIES = load()
# A hub card's title says its name when the card is pressed and held.
for _entry in ACTIVITIES:
    _entry["title"] = Msg(_entry["title"], TITLE_CONTEXT, spoken="hold")
LAYOUT = RootLayout(SHELL_FRAMES, HUB_FRAME, ACTIVITIES)


def of_room(room):
    """The catalogue entries whose art the room's module draws."""
    return [a for a in ACTIVITIES if a["room"] == room]


def hub_levels():
    """The entries with a hub card, by level (level N is the hub's card N)."""
    return sorted((a for a in ACTIVITIES if "level" in a), key=lambda a: a["level"])


def redirects():
    """Hub frame + level -> label, for the levels whose screen sits on another frame."""
    return dict(LAYOUT.redirects)
