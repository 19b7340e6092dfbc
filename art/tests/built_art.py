# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The generated art for the tests that read it: built once for the whole run into a folder
removed when the run ends (the tests only read it), and a reader for its documents."""

import atexit
import json
import math
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import build  # noqa: E402

# The document left from a removed source that every build must remove.
STALE = "stale.json"

_art = {}


def built_art():
    """(folder, Library) of the art built for this run. The folder held a stale document and
    an images folder before the build, so a test can see that the build cleans up after itself."""
    if "lib" not in _art:
        tmp = tempfile.TemporaryDirectory()
        atexit.register(tmp.cleanup)
        out = tmp.name
        os.makedirs(os.path.join(out, "images"))
        with open(os.path.join(out, STALE), "w") as f:
            f.write("{}")
        build.build_art(out)
        _art.update(out=out, lib=Library(out))
    return _art["out"], _art["lib"]


def built_sounds():
    """The sound assets built beside the art (made on first use: only some tests want them)."""
    if "sounds" not in _art:
        out, _ = built_art()
        _art["sounds"] = dict(build.build_sounds(out, jobs=min(4, os.cpu_count() or 1)))
    return _art["sounds"]


class BuiltArtTest(unittest.TestCase):
    """A test on the built art: `out` is its folder, `lib` its documents."""

    @classmethod
    def setUpClass(cls):
        cls.out, cls.lib = built_art()


class Library:
    def __init__(self, out):
        self.symbols = {}
        for f in sorted(os.listdir(out)):
            if f.endswith(".json"):
                with open(os.path.join(out, f), encoding="utf-8") as fh:
                    self.symbols.update(json.load(fh)["symbols"])

    def placements(self, sid):
        """(layer index, keyframe, instance) of every instance placed in a symbol."""
        for li, layer in enumerate(self.symbols[sid].get("layers", [])):
            for kf in layer["keyframes"]:
                for inst in kf.get("instances", []):
                    yield li, kf, inst

    def child(self, sid, name, frame=None):
        for li, kf, inst in self.placements(sid):
            covers = frame is None or kf["frame"] <= frame < kf["frame"] + kf.get("span", 1)
            if inst.get("name") == name and covers:
                return li, kf, inst
        return None

    def names(self, sid):
        return {inst.get("name") for _, _, inst in self.placements(sid)}

    def bounds(self, sid, frame=1):
        """(x0, y0, x1, y1) of what a symbol draws on a frame, or None when it draws nothing."""
        pts = []
        for layer in self.symbols[sid].get("layers", []):
            for kf in layer["keyframes"]:
                if not kf["frame"] <= frame < kf["frame"] + kf.get("span", 1):
                    continue
                for p in kf.get("drawing", []):
                    pts += primitive_points(p)
                for inst in kf.get("instances", []):
                    inner = self.bounds(inst["symbol"])
                    if inner is None:
                        continue
                    a = math.radians(inst.get("rotation", 0))
                    sx, sy = inst.get("scaleX", inst.get("scale", 1)), inst.get("scaleY", inst.get("scale", 1))
                    for x, y in ((inner[0], inner[1]), (inner[2], inner[1]), (inner[0], inner[3]), (inner[2], inner[3])):
                        x, y = x * sx, y * sy
                        pts.append((inst.get("x", 0) + x * math.cos(a) - y * math.sin(a),
                                    inst.get("y", 0) + x * math.sin(a) + y * math.cos(a)))
        if not pts:
            return None
        xs, ys = [q[0] for q in pts], [q[1] for q in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def frames(self, sid):
        sym = self.symbols[sid]
        last = max([kf["frame"] + kf.get("span", 1) - 1 for layer in sym.get("layers", [])
                    for kf in layer["keyframes"]] or [1])
        return sym.get("frames", last)


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def primitive_points(p):
    """Points whose hull holds the primitive (curves by their control points)."""
    kind = p["type"]
    half = p.get("stroke", {}).get("width", 0) / 2
    if kind in ("rect", "roundRect", "text", "image"):
        x, y, w, h = p.get("x", 0), p.get("y", 0), p.get("width", 0), p.get("height", 0)
        pts = [(x, y), (x + w, y + h)]
    elif kind == "circle":
        pts = [(p["cx"] - p["r"], p["cy"] - p["r"]), (p["cx"] + p["r"], p["cy"] + p["r"])]
    elif kind == "ellipse":
        pts = [(p["cx"] - p["rx"], p["cy"] - p["ry"]), (p["cx"] + p["rx"], p["cy"] + p["ry"])]
    elif kind == "polygon":
        pts = [tuple(q) for q in p["points"]]
    elif kind == "line":
        pts = [(p["x1"], p["y1"]), (p["x2"], p["y2"])]
    else:  # path: absolute coordinates only, which is all the generators write
        nums = [float(n) for n in NUMBER.findall(p["d"])]
        pts = list(zip(nums[::2], nums[1::2]))
    return [(x + dx, y + dy) for x, y in pts for dx in (-half, half) for dy in (-half, half)]
