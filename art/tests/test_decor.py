# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The decorating screens' art: each slot's variants, its second layer's matching frames, and
the lock overlays lying over their buttons (so a locked slot cannot be stepped)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from tests.built_art import BuiltArtTest  # noqa: E402

# Screen symbol -> (slots, second layers, locked slots).
DECORATORS = {"DressupGirlScreen": (6, (2, 4), (1, 2)), "DogHouseScreen": (4, (), (1,)),
              "GardenScreen": (8, (2,), (1, 2, 3))}


class DecorArtTest(BuiltArtTest):
    def test_every_slot_has_variants_resting_on_the_first_and_its_second_layer_matches(self):
        for screen, (slots, extras, _) in DECORATORS.items():
            for n in range(1, slots + 1):
                with self.subTest(screen=screen, slot=n):
                    _, _, holder = self.lib.child(screen, f"holder_{n}")
                    self.assertGreaterEqual(self.lib.frames(holder["symbol"]), 3)
                    self.assertEqual(self.lib.symbols[holder["symbol"]].get("stops"), [1])
                    if n in extras:
                        _, _, extra = self.lib.child(screen, f"extra_{n}")
                        self.assertEqual(self.lib.frames(extra["symbol"]), self.lib.frames(holder["symbol"]))

    def test_each_lock_lies_over_its_button_above_it(self):
        for screen, (_, _, locked) in DECORATORS.items():
            for n in locked:
                with self.subTest(screen=screen, slot=n):
                    button_layer, _, button = self.lib.child(screen, f"button_{n}")
                    lock_layer, _, lock = self.lib.child(screen, f"ad_{n}")
                    self.assertGreater(lock_layer, button_layer)
                    self.assertEqual((lock.get("x"), lock.get("y")), (button.get("x"), button.get("y")))
                    lx0, ly0, lx1, ly1 = self.lib.bounds(lock["symbol"])
                    bx0, by0, bx1, by1 = self.lib.bounds(button["symbol"])
                    ls, bs = lock.get("scaleX", 1), button.get("scaleX", 1)
                    # The lock covers the whole button, badge included.
                    self.assertLessEqual(lx0 * ls, bx0 * bs)
                    self.assertGreaterEqual(lx1 * ls, bx1 * bs)
                    self.assertLessEqual(ly0 * ls, by0 * bs)
                    self.assertGreaterEqual(ly1 * ls, by1 * bs)


if __name__ == "__main__":
    unittest.main()
