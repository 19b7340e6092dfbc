# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Leaf drawing primitives of the art format, as dicts, plus geometry helpers."""

import math
import re

from lib.i18n import voice_key


def _num(v):
    return round(v, 2) if isinstance(v, float) else v


def _style(d, fill, stroke, fill_alpha):
    if fill is not None:
        d["fill"] = fill
    if fill_alpha is not None and fill_alpha != 1:
        d["fillAlpha"] = _num(fill_alpha)
    if stroke is not None:
        d["stroke"] = stroke
    return d


def stroke(width, color="#000", alpha=1):
    s = {"width": _num(width), "color": color}
    if alpha != 1:
        s["alpha"] = _num(alpha)
    return s


def linear(x1, y1, x2, y2, *stops):
    """A linear gradient; stops are (offset, colour) pairs."""
    return {"linear": [_num(x1), _num(y1), _num(x2), _num(y2)], "stops": [[o, c] for o, c in stops]}


def radial(cx, cy, r, *stops):
    return {"radial": [_num(cx), _num(cy), _num(r)], "stops": [[o, c] for o, c in stops]}


def vertical(y1, y2, top, bottom):
    """A top-to-bottom two-colour gradient."""
    return linear(0, y1, 0, y2, (0, top), (1, bottom))


def rect(x, y, w, h, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "rect", "x": _num(x), "y": _num(y), "width": _num(w), "height": _num(h)},
                  fill, stroke, fill_alpha)


def round_rect(x, y, w, h, r, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "roundRect", "x": _num(x), "y": _num(y), "width": _num(w), "height": _num(h),
                   "radius": _num(r)}, fill, stroke, fill_alpha)


def centred_round_rect(w, h, r, fill=None, stroke=None, cx=0, cy=0, fill_alpha=None):
    return round_rect(cx - w / 2, cy - h / 2, w, h, r, fill, stroke, fill_alpha)


def circle(cx, cy, r, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "circle", "cx": _num(cx), "cy": _num(cy), "r": _num(r)}, fill, stroke, fill_alpha)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "ellipse", "cx": _num(cx), "cy": _num(cy), "rx": _num(rx), "ry": _num(ry)},
                  fill, stroke, fill_alpha)


def polygon(points, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "polygon", "points": [[_num(x), _num(y)] for x, y in points]},
                  fill, stroke, fill_alpha)


def path(d, fill=None, stroke=None, fill_alpha=None):
    return _style({"type": "path", "d": d}, fill, stroke, fill_alpha)


def line(x1, y1, x2, y2, width=4, color="#000", alpha=1):
    return {"type": "line", "x1": _num(x1), "y1": _num(y1), "x2": _num(x2), "y2": _num(y2),
            "stroke": stroke(width, color, alpha)}


def text(x, y, w, h, content, size=20, color="#000", align="left", bold=False, name=None):
    d = {"type": "text", "x": _num(x), "y": _num(y), "width": _num(w), "height": _num(h),
         "text": content, "size": _num(size), "color": color, "align": align}
    if bold:
        d["bold"] = True
    if name:
        d["name"] = name
    _message_keys(d, content)
    return d


def _message_keys(d, content):
    """The catalogue keys of a marked message (lib/i18n.py): its context, the message with
    its {fields} when they were filled in, their values, and the voice of a spoken prompt (said
when it appears, or when it is pressed and held)."""
    msgid = getattr(content, "msgid", None)
    if msgid is None:
        return
    if content.context:
        d["context"] = content.context
    if content.args:
        d["message"] = msgid
        d["args"] = {k: str(v) for k, v in content.args.items()}
    if content.spoken:
        d["voice"] = voice_key(msgid, content.context)
        if content.spoken == "hold":
            d["speak"] = "hold"


def label(content, cx, cy, w, size, color="#fff", shadow="#00000055", bold=True, offset=None):
    """Centred text (one or more lines), optionally with a soft drop shadow below it for
    legibility."""
    h = size * 1.5 * (content.count("\n") + 1)
    out = []
    if shadow:
        o = offset if offset is not None else max(2, size / 14)
        out.append(text(cx - w / 2 + o, cy - h / 2 + o, w, h, content, size, shadow, "center", bold))
    out.append(text(cx - w / 2, cy - h / 2, w, h, content, size, color, "center", bold))
    return out


def image(src, x=0, y=0, w=None, h=None):
    d = {"type": "image", "src": src, "x": _num(x), "y": _num(y)}
    if w is not None:
        d["width"] = _num(w)
    if h is not None:
        d["height"] = _num(h)
    return d


# ---- geometry -------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in=None, n=5, rotation=0):
    """Points of an n-pointed star, first point straight up (rotated by degrees)."""
    r_in = r_out * 0.45 if r_in is None else r_in
    pts = []
    for i in range(2 * n):
        a = math.radians(rotation) - math.pi / 2 + i * math.pi / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, size):
    s = size / 2
    return (f"M {cx:.1f} {cy + s:.1f} C {cx - 2.2 * s:.1f} {cy - 0.2 * s:.1f} {cx - 0.9 * s:.1f} "
            f"{cy - 1.6 * s:.1f} {cx:.1f} {cy - 0.6 * s:.1f} C {cx + 0.9 * s:.1f} {cy - 1.6 * s:.1f} "
            f"{cx + 2.2 * s:.1f} {cy - 0.2 * s:.1f} {cx:.1f} {cy + s:.1f} Z")


def arc_path(cx, cy, r, start_deg, end_deg):
    """An open arc (0 degrees = right, clockwise), for stroked smiles and rainbows."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if abs(end_deg - start_deg) > 180 else 0
    sweep = 1 if end_deg > start_deg else 0
    return f"M {x0:.1f} {y0:.1f} A {r:.1f} {r:.1f} 0 {large} {sweep} {x1:.1f} {y1:.1f}"


_PATH_TOKEN = re.compile(r"[MLHVCQAZmlhvcqaz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
# For absolute commands: which operands are x (0) or y (1), per group; None = unchanged.
_PATH_AXES = {"M": (0, 1), "L": (0, 1), "C": (0, 1) * 3, "Q": (0, 1) * 2, "H": (0,), "V": (1,),
              "A": (None, None, None, None, None, 0, 1), "Z": ()}


def _move_path(d, dx, dy):
    out, cmd, group = [], None, []
    axes = ()
    for tok in _PATH_TOKEN.findall(d):
        if tok.isalpha():
            cmd = tok
            axes = _PATH_AXES.get(cmd, ()) if cmd.isupper() else ()
            group = []
            out.append(tok)
            continue
        v = float(tok)
        if axes:
            axis = axes[len(group) % len(axes)]
            v += dx if axis == 0 else dy if axis == 1 else 0
        group.append(v)
        out.append(f"{v:.1f}" if v != int(v) else str(int(v)))
    return " ".join(out)


def move(prims, dx, dy):
    """A copy of primitives shifted by (dx, dy); gradients move with them."""
    out = []
    for p in prims:
        q = dict(p)
        for kx, ky in (("x1", "y1"), ("x2", "y2"), ("cx", "cy"), ("x", "y")):
            if kx in q:
                q[kx] = _num(q[kx] + dx)
                q[ky] = _num(q[ky] + dy)
        if "points" in q:
            q["points"] = [[_num(x + dx), _num(y + dy)] for x, y in q["points"]]
        if "d" in q:
            q["d"] = _move_path(q["d"], dx, dy)
        fill = q.get("fill")
        if isinstance(fill, dict):
            fill = dict(fill)
            if "linear" in fill:
                x1, y1, x2, y2 = fill["linear"]
                fill["linear"] = [x1 + dx, y1 + dy, x2 + dx, y2 + dy]
            if "radial" in fill:
                cx, cy, r = fill["radial"]
                fill["radial"] = [cx + dx, cy + dy, r]
            q["fill"] = fill
        out.append(q)
    return out


def recolour_strokes(prims, color):
    return [dict(p, stroke=dict(p["stroke"], color=color)) if "stroke" in p else p for p in prims]


def _scale_path(d, k):
    out, cmd, group = [], None, []
    for tok in _PATH_TOKEN.findall(d):
        if tok.isalpha():
            cmd, group = tok, []
            out.append(tok)
            continue
        v = float(tok)
        # An arc's rotation and flags (operands 3 to 5 of each group of 7) are not lengths.
        if not (cmd in "Aa" and len(group) % 7 in (2, 3, 4)):
            v *= k
        group.append(v)
        out.append(f"{v:.1f}" if v != int(v) else str(int(v)))
    return " ".join(out)


def scale(prims, k):
    """A copy of primitives scaled by k about the origin (lines keep their look: widths scale
    too); combine with `move` to place a drawing at another size."""
    out = []
    for p in prims:
        q = dict(p)
        for key in ("x", "y", "width", "height", "radius", "cx", "cy", "r", "rx", "ry", "x1", "y1", "x2", "y2",
                    "size"):
            if key in q and isinstance(q[key], (int, float)):
                q[key] = _num(q[key] * k)
        if "points" in q:
            q["points"] = [[_num(x * k), _num(y * k)] for x, y in q["points"]]
        if "d" in q:
            q["d"] = _scale_path(q["d"], k)
        if "stroke" in q:
            q["stroke"] = dict(q["stroke"], width=_num(q["stroke"]["width"] * k))
        fill = q.get("fill")
        if isinstance(fill, dict):
            fill = dict(fill)
            if "linear" in fill:
                fill["linear"] = [v * k for v in fill["linear"]]
            if "radial" in fill:
                fill["radial"] = [v * k for v in fill["radial"]]
            q["fill"] = fill
        out.append(q)
    return out
