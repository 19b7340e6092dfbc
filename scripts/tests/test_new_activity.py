# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The scaffold refuses a name, picture or colour it cannot use and a level the root has no
frame for, writing nothing; it adds the entry after the last hub level, keeping the file's
layout. (check_scaffold.py builds and tests two scaffolded games in a scratch copy.)"""

import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, ".."))
from new_activity import ScaffoldError, add_entry, write  # noqa: E402


def fixture_tree(catalogue):
    """A tree of the real art and the given catalogue."""
    root = tempfile.mkdtemp()
    os.symlink(os.path.join(ROOT, "art"), os.path.join(root, "art"))
    os.makedirs(os.path.join(root, "src", "activities"))
    with open(os.path.join(root, "src", "activities", "catalogue.json"), "w") as f:
        json.dump(catalogue, f)
    return root


def entry(id, frame, level=None, label=None):
    a = {"id": id, "room": id, "frame": frame, "symbol": id.title(), "instance": id + "_mc", "title": id,
         "picture": "PicBath", "colours": "BLUE"}
    if level:
        a["level"] = level
    if label:
        a["label"] = label
    return a


SHELL = {"logo": 1, "title": 2, "loading": 3, "promo": 4}


class Scaffold(unittest.TestCase):
    def test_refusals_write_nothing(self):
        full = {"shellFrames": SHELL, "hubFrame": 6,
                "activities": [entry("bath", 7, 1), entry("shop", 8, label="shop")]}
        cases = [
            ("Kites", {}, "lower-case letters"),
            ("bath", {}, "already in the catalogue"),
            ("kites", {"colours": "MAUVE"}, 'colours "MAUVE"'),
            ("kites", {"picture": "PicNothing"}, 'picture "PicNothing"'),
            # Level 2 belongs on frame 8, which the shop holds.
            ("kites", {"catalogue": full}, "no place for level 2"),
        ]
        for name, options, message in cases:
            with self.subTest(message):
                catalogue = options.pop("catalogue", {"shellFrames": SHELL, "hubFrame": 6,
                                                      "activities": [entry("bath", 7, 1)]})
                root = fixture_tree(catalogue)
                with open(os.path.join(root, "src", "activities", "catalogue.json")) as f:
                    before = f.read()
                with self.assertRaises(ScaffoldError) as caught:
                    write(root, name, **options)
                self.assertIn(message, str(caught.exception))
                with open(os.path.join(root, "src", "activities", "catalogue.json")) as f:
                    self.assertEqual(f.read(), before)
                self.assertEqual(sorted(os.listdir(os.path.join(root, "src", "activities"))), ["catalogue.json"])

    def test_the_entry_follows_the_last_level(self):
        new = {"id": "kites", "level": 3}
        cases = [
            # the last level is followed by an entry without one, or is the last entry
            ('{"activities": [\n    {"id": "a", "level": 1},\n    {"id": "b", "level": 2},\n'
             '    {"id": "eggs"}\n  ]\n}\n', ["a", "b", "kites", "eggs"]),
            ('{"activities": [\n    {"id": "a", "level": 1},\n    {"id": "b", "level": 2}\n  ]\n}\n',
             ["a", "b", "kites"]),
        ]
        for text, ids in cases:
            with self.subTest(ids):
                out = add_entry(text, new)
                self.assertEqual([a["id"] for a in json.loads(out)["activities"]], ids)
                self.assertIn('\n    {"id": "kites", "level": 3}', out)


if __name__ == "__main__":
    unittest.main()
