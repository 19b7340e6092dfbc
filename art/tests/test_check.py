# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The format check must catch each kind of fault and say where it is."""

import contextlib
import copy
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import build  # noqa: E402
from lib.check import check_documents  # noqa: E402
from lib.doc import Document  # noqa: E402


def good():
    return {"format": "posyvale-art/1", "symbols": {
        "Root": {"class": "MainClass", "labels": {"menu": 2}, "layers": [
            {"name": "screens", "keyframes": [
                {"frame": 1, "span": 2, "motion": True,
                 "instances": [{"symbol": "Star", "name": "star", "mask": "m"}, {"symbol": "Star", "name": "m"}]},
                {"frame": 3, "instances": [{"symbol": "Star", "name": "star", "rotation": 90}]}]}]},
        "Star": {"layers": [{"keyframes": [{"frame": 1, "drawing": [
            {"type": "polygon", "points": [[0, -5], [5, 5], [-5, 5]], "fill": "#ffd23f",
             "stroke": {"width": 2, "color": "#c98a00"}},
            {"type": "roundRect", "x": 0, "y": 0, "width": 4, "height": 4, "radius": 1,
             "fill": {"linear": [0, 0, 0, 4], "stops": [[0, "#fff"], [1, "#08f"]]}},
            {"type": "text", "x": 0, "y": 0, "width": 10, "height": 10, "text": "hi", "align": "center"}]}]}]},
    }}


def broken(edit):
    doc = good()
    edit(doc)
    return doc


def kf(doc, sym="Root", layer=0, key=0):
    return doc["symbols"][sym]["layers"][layer]["keyframes"][key]


def prim(doc, i=0):
    return doc["symbols"]["Star"]["layers"][0]["keyframes"][0]["drawing"][i]


CASES = [
    # (what, edit, expected fragments of the one message)
    ("unknown symbol", lambda d: kf(d)["instances"][0].update(symbol="Buton"),
     ['symbol "Root", layer "screens", frame 1', 'unknown symbol \'Buton\'']),
    ("unknown instance key", lambda d: kf(d)["instances"][0].update(colour="#fff"),
     ['frame 1', "unknown keys ['colour']"]),
    ("bad colour", lambda d: prim(d).update(fill="#12"),
     ['symbol "Star"', 'key "fill": bad colour \'#12\'']),
    ("bad gradient stop", lambda d: prim(d, 1)["fill"]["stops"].append([2, "#fff"]), ['bad stop [2,']),
    ("unknown primitive", lambda d: prim(d).update(type="star"), ["unknown primitive 'star'"]),
    ("unknown primitive key", lambda d: prim(d).update(r=3), ["polygon: unknown keys ['r']"]),
    ("too few points", lambda d: prim(d).update(points=[[0, 0], [1, 1]]), ['key "points"']),
    ("text without text", lambda d: prim(d, 2).pop("text"), ["text: missing keys ['text']"]),
    ("bad alignment", lambda d: prim(d, 2).update(align="middle"), ["unknown alignment 'middle'"]),
    ("wrong type", lambda d: kf(d)["instances"][0].update(x="10"), ['key "x": expected a number']),
    ("overlapping keyframes", lambda d: (kf(d).pop("motion"), kf(d, key=1).update(frame=2)), ["overlaps the previous one"]),
    ("motion without a next keyframe", lambda d: kf(d).update(span=1), ['"motion": the next keyframe']),
    ("keyframe before frame 1", lambda d: kf(d).update(frame=0), ["starts at frame 1 or later"]),
    ("span below 1", lambda d: kf(d).update(span=0), ["a span is at least 1"]),
    ("label past the end", lambda d: d["symbols"]["Root"]["labels"].update(menu=9),
     ['label "menu": frame 9 is not one of the 3 frames']),
    ("two labels on one frame", lambda d: d["symbols"]["Root"]["labels"].update(other=2),
     ['labels "menu" and "other" are on the same frame 2']),
    ("stop past the end", lambda d: d["symbols"]["Star"].update(stops=[2]), ['"stops": frame 2']),
    ("frames shorter than the keyframes", lambda d: d["symbols"]["Root"].update(frames=2),
     ['"frames": 2 frames, but a keyframe reaches frame 3']),
    ("mask naming no sibling", lambda d: kf(d)["instances"][0].update(mask="nothing"),
     ["no sibling named 'nothing'"]),
    ("self-containment", lambda d: d["symbols"]["Star"].update(layers=[{"keyframes": [
        {"frame": 1, "instances": [{"symbol": "Root"}]}]}]), ["contains itself: Root -> Star -> Root"]),
    ("wrong format", lambda d: d.update(format="posyvale-art/2"), ['key "format"']),
    ("unknown symbol key", lambda d: d["symbols"]["Star"].update(loop=True), ["unknown keys ['loop']"]),
    ("missing image", lambda d: prim(d).update(type="image", src="images/none.png", points=None) or
     prim(d).pop("points") or prim(d).pop("stroke") or prim(d).pop("fill"),
     ["missing image file 'images/none.png'"]),
]


class CheckTest(unittest.TestCase):
    def test_good_document_passes(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(check_documents([("a.json", good())], d), [])

    def test_each_fault_is_named_with_its_place(self):
        with tempfile.TemporaryDirectory() as d:
            for what, edit, fragments in CASES:
                with self.subTest(what):
                    errors = check_documents([("a.json", broken(edit))], d)
                    self.assertEqual(len(errors), 1, errors)
                    self.assertTrue(errors[0].startswith("a.json"), errors[0])
                    for f in fragments:
                        self.assertIn(f, errors[0])

    def test_symbol_defined_in_two_files(self):
        other = {"format": "posyvale-art/1", "symbols": {"Star": copy.deepcopy(good()["symbols"]["Star"])}}
        errors = check_documents([("a.json", good()), ("b.json", other)])
        self.assertEqual(errors, ['b.json: symbol "Star" is already defined in a.json'])

    def test_references_across_files_resolve(self):
        doc = good()
        star = {"format": "posyvale-art/1", "symbols": {"Star": doc["symbols"].pop("Star")}}
        self.assertEqual(check_documents([("a.json", doc), ("b.json", star)]), [])

    def test_library_without_root(self):
        doc = good()
        doc["symbols"]["Main"] = doc["symbols"].pop("Root")
        self.assertIn('library: no document symbol "Root"', check_documents([("a.json", doc)]))


THROUGH = {"mouseEnabled": False, "mouseChildren": False}


def with_hint(name, symbol_role=None, parent_role=None, **flags):
    """good() with a one-picture "Hand" placed on Star under the given name and flags."""
    doc = good()
    hand = {"layers": [{"keyframes": [{"frame": 1, "drawing": [
        {"type": "circle", "cx": 0, "cy": 0, "r": 5, "fill": "#fff"}]}]}]}
    if symbol_role:
        hand["role"] = symbol_role
    doc["symbols"]["Hand"] = hand
    star = doc["symbols"]["Star"]
    if parent_role:
        star["role"] = parent_role
        for key in doc["symbols"]["Root"]["layers"][0]["keyframes"]:
            for placed in key["instances"]:
                placed.update(THROUGH)
    inst = {"symbol": "Hand", **({"name": name} if name else {}), **flags}
    star["layers"][0]["keyframes"][0]["instances"] = [inst]
    return doc


class HintsPassThePointerTest(unittest.TestCase):
    def test_a_hint_must_pass_the_pointer_through_with_its_children(self):
        cases = [
            # (what, document, refused)
            ("hint by name, deaf itself but its children not", with_hint("hint_mc", mouseEnabled=False), True),
            ("hint by name, children deaf but itself not", with_hint("stepHint", mouseChildren=False), True),
            ("overlay symbol, unnamed, placed as it is", with_hint("", symbol_role="overlay"), True),
            ("hint by name, passing through", with_hint("hint_mc", **THROUGH), False),
            ("overlay symbol, passing through", with_hint("tapAn", symbol_role="overlay", **THROUGH), False),
            ("inside an overlay that passes through as a whole", with_hint("hint_1", parent_role="overlay"), False),
            ("not a hint", with_hint("hand_button"), False),
        ]
        for what, doc, refused in cases:
            with self.subTest(what):
                errors = check_documents([("a.json", doc)])
                if refused:
                    self.assertEqual(len(errors), 1, errors)
                    self.assertIn('symbol "Star"', errors[0])
                    self.assertIn("can take the pointer", errors[0])
                else:
                    self.assertEqual(errors, [])

    def test_an_unknown_role_is_refused(self):
        errors = check_documents([("a.json", with_hint("", symbol_role="hint"))])
        self.assertEqual(len(errors), 1, errors)
        self.assertIn('key "role": unknown role \'hint\'', errors[0])


class BuildStopsOnFaultsTest(unittest.TestCase):
    def test_a_fault_stops_the_build_before_anything_is_written(self):
        doc = Document("broken")
        root = doc.symbol("Root")
        root.layer("screens").place("Missing", "logo")
        original = build.screen_documents
        build.screen_documents = lambda: [doc]
        try:
            with tempfile.TemporaryDirectory() as out:
                with open(os.path.join(out, "kept.json"), "w") as f:
                    f.write("{}")
                err = io.StringIO()
                with contextlib.redirect_stderr(err), self.assertRaises(SystemExit) as stop:
                    build.build_art(out)
                self.assertIn("1 fault(s)", str(stop.exception))
                self.assertIn('broken.json: symbol "Root", layer "screens", frame 1: key "symbol": '
                              "unknown symbol 'Missing'", err.getvalue())
                self.assertEqual(sorted(os.listdir(out)), ["kept.json"])
        finally:
            build.screen_documents = original


if __name__ == "__main__":
    unittest.main()
