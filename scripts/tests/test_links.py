# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The link check refuses a library that refers to what only a library above or beside it
defines, from the libraries' symbol tables as nm prints them."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from check_links import faults, parse_nm  # noqa: E402


def nm(defined=(), undefined=(), weak=()):
    lines = ["", "Thing.cpp.o:"]
    lines += [f"0000000000000000 T {s}" for s in defined]
    lines += [f"0000000000000000 W {s}" for s in weak]
    lines += [f"                 U {s}" for s in undefined]
    return "\n".join(lines)


ROOM = "_ZN2pv10activities4bath15registerClassesERNS_13ClassRegistryE"
HOST = "_ZN2pv19registerGameClassesERNS_13ClassRegistryE"
KIT = "_ZN2pv4Data8initDataEv"
INLINE = "_ZN2pv7Buttons4wireEv"


class LinkCheck(unittest.TestCase):
    def test_references_across_the_walls(self):
        base = {"engine": nm(), "kit": nm([KIT], weak=[INLINE]), "room:bath": nm([ROOM], [KIT], weak=[INLINE]),
                "room:farm": nm(["_ZN2pv4farm1fEv"]), "host": nm([HOST], [ROOM, KIT])}
        cases = [
            ("shell uses the kit and an inline function", {"shell": nm([], [KIT, INLINE])}, []),
            ("shell refers to a room", {"shell": nm([], [ROOM])}, ["shell refers to " + ROOM]),
            ("shell refers to the host", {"shell": nm([], [HOST])}, ["shell refers to " + HOST]),
            ("a room refers to another", {"room:farm": nm(["_ZN2pv4farm1fEv"], [ROOM])},
             ["room:farm refers to " + ROOM]),
            ("the kit refers to a room", {"kit": nm([KIT], [ROOM])}, ["kit refers to " + ROOM]),
            ("the engine refers to the kit", {"engine": nm([], [KIT])}, ["engine refers to " + KIT]),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                tables = {layer: parse_nm(text) for layer, text in {**base, **change}.items()}
                found = faults(tables)
                self.assertEqual([f.split(",")[0] for f in found], expected, found)


if __name__ == "__main__":
    unittest.main()
