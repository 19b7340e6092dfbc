# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Checks generated art documents against the art format before they are written.

Every fault is collected as one line naming the file, symbol, layer, frame and key, so a
mistake in a screen's source fails the build with a message that points at it.
"""

import os
import re

from lib.doc import FORMAT

DOC_KEYS = {"format", "symbols"}
SYMBOL_KEYS = {"class", "role", "layers", "labels", "stops", "frames"}
LAYER_KEYS = {"name", "keyframes"}
KEYFRAME_KEYS = {"frame", "span", "motion", "instances", "drawing"}
INSTANCE_KEYS = {"symbol", "name", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha",
                 "visible", "mouseEnabled", "mouseChildren", "buttonMode", "blend", "cacheAsBitmap", "mask", "filters"}
STYLE_KEYS = {"type", "fill", "stroke", "fillAlpha"}
PRIMITIVE_KEYS = {
    "rect": {"x", "y", "width", "height"},
    "roundRect": {"x", "y", "width", "height", "radius"},
    "circle": {"cx", "cy", "r"},
    "ellipse": {"cx", "cy", "rx", "ry"},
    "polygon": {"points"},
    "path": {"d"},
    "line": {"x1", "y1", "x2", "y2"},
    "text": {"x", "y", "width", "height", "text", "size", "color", "align", "bold", "name",
             "context", "message", "args", "voice", "speak"},
    "image": {"src", "x", "y", "width", "height"},
}
REQUIRED_PRIMITIVE_KEYS = {
    "rect": {"width", "height"}, "roundRect": {"width", "height"}, "circle": {"r"},
    "ellipse": {"rx", "ry"}, "polygon": {"points"}, "path": {"d"}, "line": set(),
    "text": {"text"}, "image": {"src"},
}
STROKE_KEYS = {"width", "color", "alpha"}
FILTER_KEYS = {"glow": {"type", "color", "alpha", "blurX", "blurY", "strength"},
               "blur": {"type", "blurX", "blurY"}}
BLENDS = {"normal", "layer", "erase"}
VOICE_KEY = re.compile(r"[a-z0-9][a-z0-9-]*")
ALIGNS = {"left", "center", "right"}
COLOUR = re.compile(r"^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$")
PATH_DATA = re.compile(r"^[MLHVCQAZmlhvcqaz0-9eE.,+\-\s]*$")
NUMBER_KEYS = {"x", "y", "width", "height", "radius", "cx", "cy", "r", "rx", "ry", "x1", "y1", "x2",
               "y2", "size", "fillAlpha", "scaleX", "scaleY", "scale", "rotation", "alpha"}
BOOL_KEYS = {"visible", "mouseEnabled", "mouseChildren", "buttonMode", "cacheAsBitmap", "bold", "motion"}


ROLES = {"overlay"}


def is_hint(inst, symbols):
    """A hint is an instance whose name contains "hint" (the games' naming contract) or an
    instance of a symbol declared with the role "overlay" (hands, arrows, sparkles, speech
    bubbles, decorations drawn over a game)."""
    target = symbols.get(inst.get("symbol"))
    named = "hint" in str(inst.get("name", "")).lower()
    return named or (isinstance(target, dict) and target.get("role") == "overlay")


def passes_pointer(inst):
    return inst.get("mouseEnabled", True) is False and inst.get("mouseChildren", True) is False


def _is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


class Checker:
    def __init__(self, art_dir=None):
        self.art_dir = art_dir
        self.errors = []

    def fault(self, where, message):
        self.errors.append(f"{where}: {message}")

    # ---- values ------------------------------------------------------------------------
    def colour(self, where, key, value):
        if not isinstance(value, str) or not COLOUR.match(value):
            self.fault(where, f'key "{key}": bad colour {value!r}')

    def paint(self, where, key, value):
        if isinstance(value, str):
            self.colour(where, key, value)
            return
        if not isinstance(value, dict):
            self.fault(where, f'key "{key}": expected a colour or a gradient')
            return
        kinds = [k for k in ("linear", "radial") if k in value]
        extra = set(value) - {"linear", "radial", "stops"}
        if len(kinds) != 1 or extra:
            self.fault(where, f'key "{key}": a gradient needs exactly one of "linear"/"radial" and "stops"'
                       + (f" (unknown keys {sorted(extra)})" if extra else ""))
            return
        coords = value[kinds[0]]
        want = 4 if kinds[0] == "linear" else 3
        if not isinstance(coords, list) or len(coords) != want or not all(_is_num(c) for c in coords):
            self.fault(where, f'key "{kinds[0]}": expected {want} numbers')
        stops = value.get("stops")
        if not isinstance(stops, list) or len(stops) < 2:
            self.fault(where, f'key "stops": expected at least two stops')
            return
        for s in stops:
            if not (isinstance(s, list) and len(s) == 2 and _is_num(s[0]) and 0 <= s[0] <= 1):
                self.fault(where, f'key "stops": bad stop {s!r}')
            else:
                self.colour(where, "stops", s[1])

    def typed(self, where, obj):
        for key, value in obj.items():
            if key in NUMBER_KEYS and not _is_num(value):
                self.fault(where, f'key "{key}": expected a number, got {value!r}')
            if key in BOOL_KEYS and not isinstance(value, bool):
                self.fault(where, f'key "{key}": expected true or false, got {value!r}')

    # ---- structure ---------------------------------------------------------------------
    def primitive(self, where, p):
        if not isinstance(p, dict):
            self.fault(where, "a primitive must be an object")
            return
        kind = p.get("type")
        if kind not in PRIMITIVE_KEYS:
            self.fault(where, f'key "type": unknown primitive {kind!r}')
            return
        unknown = set(p) - STYLE_KEYS - PRIMITIVE_KEYS[kind]
        if unknown:
            self.fault(where, f'{kind}: unknown keys {sorted(unknown)}')
        missing = REQUIRED_PRIMITIVE_KEYS[kind] - set(p)
        if missing:
            self.fault(where, f'{kind}: missing keys {sorted(missing)}')
        self.typed(where, p)
        if "fill" in p:
            self.paint(where, "fill", p["fill"])
        if "stroke" in p:
            s = p["stroke"]
            if not isinstance(s, dict) or set(s) - STROKE_KEYS or not _is_num(s.get("width")):
                self.fault(where, f'key "stroke": expected {{"width", "color", "alpha"}}, got {s!r}')
            elif "color" in s:
                self.colour(where, "stroke", s["color"])
        if kind == "line" and "stroke" not in p:
            self.fault(where, "line: a line needs a stroke")
        if kind == "polygon":
            pts = p.get("points")
            if not isinstance(pts, list) or len(pts) < 3 or not all(
                    isinstance(q, list) and len(q) == 2 and all(_is_num(c) for c in q) for q in pts):
                self.fault(where, 'key "points": expected at least 3 [x, y] pairs')
        if kind == "path" and not (isinstance(p.get("d"), str) and PATH_DATA.match(p["d"])):
            self.fault(where, f'key "d": bad path data {p.get("d")!r}')
        if kind == "text":
            if "text" in p and not isinstance(p["text"], str):
                self.fault(where, 'key "text": expected a string')
            for key in ("context", "message", "voice"):
                if key in p and not isinstance(p[key], str):
                    self.fault(where, f'key "{key}": expected a string')
            if "args" in p and not (isinstance(p["args"], dict) and all(isinstance(v, str) for v in p["args"].values())):
                self.fault(where, 'key "args": expected an object of strings')
            if "voice" in p and not VOICE_KEY.fullmatch(str(p["voice"])):
                self.fault(where, f'key "voice": not a voice file name {p["voice"]!r}')
            if "speak" in p and p["speak"] != "hold":
                self.fault(where, f'key "speak": expected "hold", got {p["speak"]!r}')
            if "align" in p and p["align"] not in ALIGNS:
                self.fault(where, f'key "align": unknown alignment {p["align"]!r}')
            if "color" in p:
                self.colour(where, "color", p["color"])
        if kind == "image" and self.art_dir is not None:
            if not os.path.isfile(os.path.join(self.art_dir, str(p.get("src")))):
                self.fault(where, f'key "src": missing image file {p.get("src")!r}')

    def instance(self, where, inst, symbols, siblings, in_overlay=False):
        if not isinstance(inst, dict):
            self.fault(where, "an instance must be an object")
            return None
        unknown = set(inst) - INSTANCE_KEYS
        if unknown:
            self.fault(where, f"instance: unknown keys {sorted(unknown)}")
        ref = inst.get("symbol")
        if ref not in symbols:
            self.fault(where, f'key "symbol": unknown symbol {ref!r}')
        if "name" in inst and not isinstance(inst["name"], str):
            self.fault(where, 'key "name": expected a string')
        self.typed(where, inst)
        if inst.get("blend", "normal") not in BLENDS:
            self.fault(where, f'key "blend": unknown blend {inst["blend"]!r}')
        # Inside an overlay every child already passes the pointer through with it.
        if not in_overlay and is_hint(inst, symbols) and not passes_pointer(inst):
            label = f'instance "{inst["name"]}"' if inst.get("name") else "an instance"
            self.fault(where, f'{label} of {ref!r} is a hint or overlay that can take the pointer: '
                              'place it with "mouseEnabled": false and "mouseChildren": false')
        if "mask" in inst and inst["mask"] not in siblings:
            self.fault(where, f'key "mask": no sibling named {inst["mask"]!r}')
        for f in inst.get("filters", []):
            kind = f.get("type") if isinstance(f, dict) else None
            if kind not in FILTER_KEYS or set(f) - FILTER_KEYS[kind]:
                self.fault(where, f'key "filters": bad filter {f!r}')
            elif "color" in f:
                self.colour(where, "filters", f["color"])
        return ref

    def symbol(self, file, sid, sym, symbols):
        where = f'{file}: symbol "{sid}"'
        if not isinstance(sym, dict):
            self.fault(where, "a symbol must be an object")
            return set()
        unknown = set(sym) - SYMBOL_KEYS
        if unknown:
            self.fault(where, f"unknown keys {sorted(unknown)}")
        if "class" in sym and not isinstance(sym["class"], str):
            self.fault(where, 'key "class": expected a string')
        if "role" in sym and sym["role"] not in ROLES:
            self.fault(where, f'key "role": unknown role {sym["role"]!r} (overlay)')
        in_overlay = sym.get("role") == "overlay"
        refs = set()
        last = 1
        for li, layer in enumerate(sym.get("layers", [])):
            lname = layer.get("name", f"#{li + 1}") if isinstance(layer, dict) else f"#{li + 1}"
            lwhere = f'{where}, layer "{lname}"'
            if not isinstance(layer, dict):
                self.fault(lwhere, "a layer must be an object")
                continue
            unknown = set(layer) - LAYER_KEYS
            if unknown:
                self.fault(lwhere, f"unknown keys {sorted(unknown)}")
            kfs = layer.get("keyframes", [])
            prev_end = 0
            for ki, kf in enumerate(kfs):
                frame, span = kf.get("frame"), kf.get("span", 1)
                kwhere = f"{lwhere}, frame {frame}"
                unknown = set(kf) - KEYFRAME_KEYS
                if unknown:
                    self.fault(kwhere, f"unknown keys {sorted(unknown)}")
                if not isinstance(frame, int) or frame < 1:
                    self.fault(kwhere, 'key "frame": a keyframe starts at frame 1 or later')
                    continue
                if not isinstance(span, int) or span < 1:
                    self.fault(kwhere, 'key "span": a span is at least 1')
                    continue
                if frame <= prev_end:
                    self.fault(kwhere, f"keyframe overlaps the previous one (which ends at frame {prev_end})")
                self.typed(kwhere, kf)
                if kf.get("motion"):
                    nxt = kfs[ki + 1] if ki + 1 < len(kfs) else None
                    if nxt is None or nxt.get("frame") != frame + span:
                        self.fault(kwhere, 'key "motion": the next keyframe must start right after this one')
                prev_end = frame + span - 1
                last = max(last, prev_end)
                names = {i.get("name") for i in kf.get("instances", []) if isinstance(i, dict) and i.get("name")}
                for inst in kf.get("instances", []):
                    ref = self.instance(kwhere, inst, symbols, names, in_overlay)
                    if ref:
                        refs.add(ref)
                for p in kf.get("drawing", []):
                    self.primitive(kwhere, p)
        frames = sym.get("frames", last)
        if not isinstance(frames, int) or frames < 1:
            self.fault(where, f'key "frames": expected a frame count, got {frames!r}')
            frames = last
        elif frames < last:
            self.fault(where, f'key "frames": {frames} frames, but a keyframe reaches frame {last}')
        labels = sym.get("labels", {})
        seen = {}
        for name, frame in labels.items():
            if not isinstance(frame, int) or not 1 <= frame <= frames:
                self.fault(where, f'label "{name}": frame {frame!r} is not one of the {frames} frames')
            elif frame in seen:
                self.fault(where, f'labels "{seen[frame]}" and "{name}" are on the same frame {frame}')
            else:
                seen[frame] = name
        for s in sym.get("stops", []):
            if not isinstance(s, int) or not 1 <= s <= frames:
                self.fault(where, f'key "stops": frame {s!r} is not one of the {frames} frames')
        return refs

    def documents(self, docs):
        """docs: [(file name, document dict)]. Returns the list of faults."""
        owner = {}
        for file, doc in docs:
            unknown = set(doc) - DOC_KEYS
            if unknown:
                self.fault(file, f"unknown keys {sorted(unknown)}")
            if doc.get("format") != FORMAT:
                self.fault(file, f'key "format": expected "{FORMAT}"')
            for sid in doc.get("symbols", {}):
                if sid in owner:
                    self.fault(file, f'symbol "{sid}" is already defined in {owner[sid]}')
                owner.setdefault(sid, file)
        symbols = {}
        for file, doc in docs:
            symbols.update(doc.get("symbols", {}))
        graph = {}
        for file, doc in docs:
            for sid, sym in doc.get("symbols", {}).items():
                graph[sid] = self.symbol(file, sid, sym, symbols)
        if "Root" not in symbols:
            self.fault("library", 'no document symbol "Root"')
        self.cycles(graph, owner)
        return self.errors

    def cycles(self, graph, owner):
        state = {}

        def visit(sid, trail):
            state[sid] = 1
            for ref in sorted(graph.get(sid, ())):
                if state.get(ref) == 1:
                    loop = trail[trail.index(ref):] + [ref] if ref in trail else [sid, ref]
                    self.fault(f'{owner.get(sid, "?")}: symbol "{sid}"',
                               "contains itself: " + " -> ".join(loop))
                elif ref in graph and not state.get(ref):
                    visit(ref, trail + [ref])
            state[sid] = 2

        for sid in sorted(graph):
            if not state.get(sid):
                visit(sid, [sid])


def check_documents(docs, art_dir=None):
    return Checker(art_dir).documents(docs)
