# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The floor check on small engine trees: what it lets through and what it reports."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engine_floors  # noqa: E402

FLOORS = {"base": [], "events": ["base"], "display": ["events"], "render": ["display"],
          "audio": ["events"], engine_floors.RUNTIME: ["render", "audio"]}


def tree(files):
    """A temporary src/engine holding the given files (path -> text)."""
    root = tempfile.TemporaryDirectory()
    for rel, text in files.items():
        path = os.path.join(root.name, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return root


def faults_of(files, known=None):
    with tree(files) as root:
        return engine_floors.check(root, FLOORS, known or {})


class EngineFloors(unittest.TestCase):
    def test_includes_downwards_and_within_a_floor_pass(self):
        self.assertEqual(faults_of({
            "base/geom.h": "#include <cmath>\n",
            "events/Event.h": '#include "engine/base/geom.h"\n',
            "display/Shape.h": '#include "engine/events/Event.h"\n#include "engine/base/geom.h"\n',
            "display/Shape.cpp": '#include "engine/display/Shape.h"\n',
            "render/Renderer.cpp": '#include "engine/display/Shape.h"\n',
            "Runtime.cpp": '#include "engine/render/Renderer.h"\n#include "engine/audio/Sound.h"\n',
        }), [])

    def test_each_crooked_include_is_reported_with_its_file_line_and_floors(self):
        cases = [
            ("display/Shape.cpp", '#include "engine/render/Renderer.h"\n', '"display" includes', '"render"'),
            ("base/geom.h", '#include "engine/events/Event.h"\n', '"base" includes', '"events"'),
            ("audio/Sound.cpp", '#include "engine/display/Shape.h"\n', '"audio" includes', '"display"'),
            ("render/Renderer.cpp", '#include "engine/Runtime.h"\n', '"render" includes', '"runtime"'),
            ("display/Clip.cpp", '#include "shell/MainClass.h"\n', "outside the engine", ""),
            ("display/Clip.cpp", '#include "engine/gadgets/Gadget.h"\n', "on no floor", ""),
        ]
        for rel, text, says, names in cases:
            with self.subTest(rel=rel, text=text):
                faults = faults_of({rel: "// a comment\n" + text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(f"{rel}:2:", faults[0])
                self.assertIn(says, faults[0])
                self.assertIn(names, faults[0])

    def test_a_folder_on_no_floor_is_reported(self):
        faults = faults_of({"gadgets/Gadget.h": "#pragma once\n"})
        self.assertEqual(len(faults), 1)
        self.assertIn('folder "gadgets" is on no floor', faults[0])

    def test_a_known_climb_passes_until_it_is_no_longer_needed(self):
        climb = {("display/Clip.cpp", "engine/Runtime.h"): "clips call back into their runtime"}
        self.assertEqual(faults_of({"display/Clip.cpp": '#include "engine/Runtime.h"\n'}, climb), [])
        faults = faults_of({"display/Clip.cpp": "#include <vector>\n"}, climb)
        self.assertEqual(len(faults), 1)
        self.assertIn("remove it from the known climbs", faults[0])

    def test_floors_that_go_round_in_a_circle_are_refused(self):
        with self.assertRaisesRegex(ValueError, "circle"):
            engine_floors.allowed_floors({"a": ["b"], "b": ["a"]})

    def test_the_real_table_forms_no_circle_and_puts_the_runtime_on_top(self):
        allowed = engine_floors.allowed_floors(engine_floors.FLOORS)
        self.assertEqual(allowed[engine_floors.RUNTIME], set(engine_floors.FLOORS))
        self.assertEqual(allowed["base"], {"base"})


if __name__ == "__main__":
    unittest.main()
