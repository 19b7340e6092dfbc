# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes leaf primitives of the art format as an SVG document (the scalable app icon).

Solid fills and strokes (colours "#rrggbb" or "#rrggbbaa", fillAlpha, stroke alpha) and
linear gradients; rectangles, rounded rectangles, circles, ellipses, polygons, lines and
paths. Anything else is refused, so the SVG never silently differs from the art."""

from xml.sax.saxutils import quoteattr


def _colour(value):
    """("#rrggbb", alpha) from "#rrggbb" or "#rrggbbaa"."""
    if len(value) == 9:
        return value[:7], int(value[7:], 16) / 255
    return value, 1.0


class _Writer:
    def __init__(self):
        self.defs, self.body = [], []

    def paint(self, fill, alpha):
        """SVG attributes of a fill: a colour or a gradient."""
        if isinstance(fill, str):
            colour, a = _colour(fill)
            return {"fill": colour, "fill-opacity": a * alpha}
        if "linear" in fill:
            gid = f"g{len(self.defs) + 1}"
            x1, y1, x2, y2 = fill["linear"]
            stops = "".join(
                f'<stop offset="{o}" stop-color="{_colour(c)[0]}" stop-opacity="{_colour(c)[1]:g}"/>'
                for o, c in fill["stops"])
            self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                             f'x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{stops}</linearGradient>')
            return {"fill": f"url(#{gid})", "fill-opacity": alpha}
        raise ValueError(f"svg: unsupported fill {fill!r}")

    def add(self, p):
        kind = p["type"]
        attrs = {}
        if kind == "rect":
            tag, attrs = "rect", {"x": p["x"], "y": p["y"], "width": p["width"], "height": p["height"]}
        elif kind == "roundRect":
            tag, attrs = "rect", {"x": p["x"], "y": p["y"], "width": p["width"], "height": p["height"],
                                  "rx": p["radius"]}
        elif kind == "circle":
            tag, attrs = "circle", {"cx": p["cx"], "cy": p["cy"], "r": p["r"]}
        elif kind == "ellipse":
            tag, attrs = "ellipse", {"cx": p["cx"], "cy": p["cy"], "rx": p["rx"], "ry": p["ry"]}
        elif kind == "polygon":
            tag, attrs = "polygon", {"points": " ".join(f"{x},{y}" for x, y in p["points"])}
        elif kind == "line":
            tag, attrs = "line", {"x1": p["x1"], "y1": p["y1"], "x2": p["x2"], "y2": p["y2"]}
        elif kind == "path":
            tag, attrs = "path", {"d": p["d"]}
        else:
            raise ValueError(f"svg: unsupported primitive {kind!r}")
        if "fill" in p:
            attrs.update(self.paint(p["fill"], p.get("fillAlpha", 1)))
        else:
            attrs["fill"] = "none"
        if "stroke" in p:
            s = p["stroke"]
            colour, a = _colour(s["color"])
            attrs.update({"stroke": colour, "stroke-opacity": a * s.get("alpha", 1), "stroke-width": s["width"],
                          "stroke-linecap": "round", "stroke-linejoin": "round"})
        shown = " ".join(f"{k}={quoteattr(format(v, 'g') if isinstance(v, float) else str(v))}"
                         for k, v in attrs.items() if not (k.endswith("opacity") and v == 1))
        self.body.append(f"<{tag} {shown}/>")


def to_svg(prims, width, height):
    w = _Writer()
    for p in prims:
        w.add(p)
    defs = f"<defs>{''.join(w.defs)}</defs>\n" if w.defs else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{defs}' + "\n".join(w.body) + "\n</svg>\n")
