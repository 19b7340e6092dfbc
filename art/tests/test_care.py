# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The care games' art: every step that asks something of the child has a hint of its own (a new
instance on its frame, never the one of the step before, which the step's first press hid),
taking no pointer, and the pony's and the puppy's steps carry their captions."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from activities import horse, pet  # noqa: E402
from tests.built_art import BuiltArtTest  # noqa: E402

# Game symbol -> (its frames, the frames without a hint: the last, "done"; and the art module).
GAMES = {"HorseGame": (horse.STEPS, {horse.STEPS}, horse), "PetGame": (pet.STEPS, {pet.STEPS}, pet)}


class CareArtTest(BuiltArtTest):
    def hints(self, game, frame):
        return [(kf, inst) for _, kf, inst in self.lib.placements(game) if inst.get("name") == "hint_mc"
                and kf["frame"] <= frame < kf["frame"] + kf.get("span", 1)]

    def test_every_step_has_a_hint_of_its_own_that_takes_no_pointer(self):
        for game, (frames, without, _) in GAMES.items():
            before = None
            for frame in range(1, frames + 1):
                with self.subTest(game=game, frame=frame):
                    hints = self.hints(game, frame)
                    if frame in without:
                        self.assertEqual(hints, [])
                        continue
                    self.assertEqual(len(hints), 1)
                    kf, inst = hints[0]
                    self.assertEqual(kf["frame"], frame, "a keyframe of its own")
                    self.assertFalse(inst.get("mouseEnabled", True))
                    self.assertFalse(inst.get("mouseChildren", True))
                    if before is not None:
                        # Adjacent keyframes of one symbol would be one object over both steps.
                        self.assertNotEqual(inst["symbol"], before)
                    before = inst["symbol"]

    def test_every_frame_of_the_pony_and_the_puppy_carries_its_caption(self):
        for game, (frames, _, module) in GAMES.items():
            texts = {}
            for layer in self.lib.symbols[game]["layers"]:
                if layer.get("name") != "captions":
                    continue
                for kf in layer["keyframes"]:
                    texts[kf["frame"]] = " ".join(p.get("text", "") for p in kf.get("drawing", []))
            for frame in range(1, frames + 1):
                with self.subTest(game=game, frame=frame):
                    self.assertIn(module.CAPTIONS[frame], texts.get(frame, ""))


if __name__ == "__main__":
    unittest.main()
