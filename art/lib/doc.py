# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Art documents: symbols, layers, keyframes and instances, written as JSON.

A screen's source builds one Document:

    doc = Document("hub")
    hub = doc.symbol("Hub")
    hub.layer("strip").key(1).place("LevelStrip", name="buttons_mc", y=105)

Symbols can be referred to by id or by the Symbol object itself.
"""

import json

FORMAT = "posyvale-art/1"

# Instance keys with their defaults; keys left at their default are not written.
INSTANCE_DEFAULTS = {
    "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1,
    "visible": True, "mouseEnabled": True, "mouseChildren": True, "buttonMode": False, "blend": "normal",
    "cacheAsBitmap": False, "mask": None, "filters": None,
}


def symbol_id(sym):
    return sym.id if isinstance(sym, Symbol) else sym


def instance(sym, name="", **props):
    """An instance dict. Shorthands: scale (both axes), button=True (buttonMode),
    through=True (mouseEnabled and mouseChildren false: the instance and everything in it pass
    the pointer through, as every hint and decoration over a game must)."""
    out = {"symbol": symbol_id(sym)}
    if name:
        out["name"] = name
    if "scale" in props:
        s = props.pop("scale")
        props.setdefault("scaleX", s)
        props.setdefault("scaleY", s)
    if props.pop("button", False):
        props["buttonMode"] = True
    if props.pop("through", False):
        props["mouseEnabled"] = False
        props["mouseChildren"] = False
    for key, value in props.items():
        if key not in INSTANCE_DEFAULTS:
            raise ValueError(f"instance of {out['symbol']!r}: unknown property {key!r}")
        if value == INSTANCE_DEFAULTS[key]:
            continue
        out[key] = round(value, 3) if isinstance(value, float) else value
    return out


class Keyframe:
    def __init__(self, frame, span, motion):
        self.frame, self.span, self.motion = frame, span, motion
        self.instances, self.drawing = [], []

    def place(self, sym, name="", **props):
        """Places an instance of a symbol on this keyframe (above earlier ones)."""
        self.instances.append(instance(sym, name, **props))
        return self

    def draw(self, *prims):
        """Adds leaf primitives (lists of primitives are flattened)."""
        for p in prims:
            if isinstance(p, (list, tuple)):
                self.draw(*p)
            elif p is not None:
                self.drawing.append(p)
        return self

    def to_json(self):
        out = {"frame": self.frame}
        if self.span != 1:
            out["span"] = self.span
        if self.motion:
            out["motion"] = True
        if self.instances:
            out["instances"] = self.instances
        if self.drawing:
            out["drawing"] = self.drawing
        return out


class Layer:
    def __init__(self, name):
        self.name, self.keyframes = name, []

    def key(self, frame=1, span=1, motion=False):
        kf = Keyframe(frame, span, motion)
        self.keyframes.append(kf)
        return kf

    def draw(self, *prims, frame=1, span=1):
        return self.key(frame, span).draw(*prims)

    def place(self, sym, name="", frame=1, span=1, **props):
        return self.key(frame, span).place(sym, name, **props)

    def animate(self, sym, name, poses, last_span=1, **common):
        """Motion keyframes of one instance: poses is [(frame, {props}), ...] in frame order.
        Each pose tweens into the next; the last pose holds for last_span frames."""
        for i, (frame, props) in enumerate(poses):
            last = i == len(poses) - 1
            span = last_span if last else poses[i + 1][0] - frame
            merged = dict(common)
            merged.update(props)
            self.key(frame, span, motion=not last).place(sym, name, **merged)
        return self

    def to_json(self):
        out = {}
        if self.name:
            out["name"] = self.name
        out["keyframes"] = [k.to_json() for k in sorted(self.keyframes, key=lambda k: k.frame)]
        return out


class Symbol:
    def __init__(self, sid, cls=None, frames=None, stops=None, role=None):
        self.id, self.cls, self.frames, self.role = sid, cls, frames, role
        self.stops = list(stops or [])
        self.labels = {}
        self.layers = []

    def layer(self, name=None):
        """A new layer above the existing ones."""
        layer = Layer(name)
        self.layers.append(layer)
        return layer

    def label(self, name, frame):
        self.labels[name] = frame
        return self

    def to_json(self):
        out = {}
        if self.cls:
            out["class"] = self.cls
        if self.role:
            out["role"] = self.role
        if self.labels:
            out["labels"] = dict(self.labels)
        if self.stops:
            out["stops"] = sorted(set(self.stops))
        if self.frames:
            out["frames"] = self.frames
        out["layers"] = [layer.to_json() for layer in self.layers]
        return out


class Document:
    """One JSON file of the library: the symbols of one screen."""

    def __init__(self, name):
        self.name = name
        self.symbols = {}

    def symbol(self, sid, cls=None, frames=None, stops=None, role=None):
        """role="overlay" declares a hint, hand, arrow, sparkle, speech bubble or decoration
        drawn over a game: the art check refuses an instance of it that takes the pointer."""
        if sid in self.symbols:
            raise ValueError(f"{self.name}: symbol {sid!r} defined twice")
        sym = Symbol(sid, cls, frames, stops, role)
        self.symbols[sid] = sym
        return sym

    def graphic(self, sid, *prims, cls=None, role=None):
        """A one-frame symbol that is just a drawing."""
        sym = self.symbol(sid, cls, role=role)
        sym.layer("art").draw(*prims)
        return sym

    def frames(self, sid, variants, cls=None, stops=(1,), role=None):
        """A clip with one drawing per frame (variants: a list of primitive lists),
        resting on frame 1."""
        sym = self.symbol(sid, cls, frames=len(variants), stops=stops, role=role)
        layer = sym.layer("variants")
        for i, prims in enumerate(variants):
            if prims:
                layer.draw(prims, frame=i + 1)
        return sym

    def to_json(self):
        return {"format": FORMAT, "symbols": {k: v.to_json() for k, v in self.symbols.items()}}


def write_document(path, data):
    """Writes a document's JSON (Document.to_json) to a file."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
