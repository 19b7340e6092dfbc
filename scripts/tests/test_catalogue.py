# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The catalogue reader refuses a catalogue whose frames clash and lays out the root's frames."""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))
from lib.catalogue import CatalogueError, RootLayout, validate  # noqa: E402


def entry(id, frame, level=None, label=None):
    a = {"id": id, "room": id, "frame": frame, "symbol": id.title(), "instance": id + "_mc", "title": id,
         "picture": "PicBath", "colours": "BLUE"}
    if level is not None:
        a["level"] = level
    if label:
        a["label"] = label
    return a


BASE = {"shellFrames": {"logo": 1, "title": 2, "loading": 3, "promo": 4}, "hubFrame": 6,
        "activities": [entry("bath", 7, 1), entry("farm", 10, 2, "farm"), entry("eggs", 5, label="easter")]}


class Catalogue(unittest.TestCase):
    def test_faults_name_the_entry(self):
        def changed(fn):
            data = copy.deepcopy(BASE)
            fn(data)
            return data
        cases = [
            ("frame 7 is also", lambda d: d["activities"].append(entry("pet", 7, 3))),
            ("frame 6 is also the hub", lambda d: d["activities"].append(entry("pet", 6))),
            ("redirects from frame 8, which is", lambda d: d["activities"].append(entry("pet", 8))),
            ('"colours" must be', lambda d: d["activities"][0].pop("colours")),
            ("without a gap", lambda d: d["activities"].append(entry("pet", 12, 6, "pet"))),
            ('needs a "label"', lambda d: d["activities"][1].pop("label")),
            ('"shellFrames": "promo"', lambda d: d["shellFrames"].pop("promo")),
        ]
        for message, fn in cases:
            with self.subTest(message):
                with self.assertRaises(CatalogueError) as caught:
                    validate(changed(fn))
                self.assertIn(message, str(caught.exception))

    def test_root_layout(self):
        shell, hub, entries = validate(copy.deepcopy(BASE))
        layout = RootLayout(shell, hub, entries)
        self.assertEqual(layout.redirects, {8: "farm"})
        self.assertEqual(layout.frame_count, 11)  # the last screen's frame, then one spare
        self.assertEqual(layout.spare_frames, [9, 11])
        self.assertEqual(layout.banner_hidden_frames, [3, 4, 5, 6, 7, 10])


if __name__ == "__main__":
    unittest.main()
