# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Pieces of the care games' art (the horse and the pet; the engine's naming contract is in
docs/care.md): a tool clip with its resting and working looks, the custom cursor, the hint
hand, each step's own hint and caption, the delivery sparkle, the transition veil, the "done"
button and the rows of a paint step (target, paint layer, area, brush swatch).

Tools are drawn with their working end at the origin: the engine puts a held tool's origin
at the finger, so the brush, comb or nozzle is where the child touches."""

import math

from lib import hinthand
from lib import widgets as w
from lib.prims import circle, ellipse, line, move, path, polygon, rect, round_rect, stroke
from lib.i18n import _

INK = w.INK
OUT = stroke(3, INK)
BRUSH_SWATCH = "#3366cc"   # the brush colour of every paint step (never shown: it erases or masks)


def motion_lines(r=70):
    """Little curved lines round a tool at work."""
    out = []
    for a in (200, 250, 300):
        x, y = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        out.append(path(f"M {x:.1f} {y:.1f} q {-12 * math.sin(math.radians(a)):.1f} "
                        f"{12 * math.cos(math.radians(a)):.1f} 0 24", stroke=stroke(5, "#ffffff")))
    return out + w.sparkle(-r * 0.7, -r * 0.9, 14) + w.sparkle(r * 0.9, -r * 0.5, 10)


def add_tool(doc, sid, drawing, working=None):
    """A tool clip: frame 1 resting, frame 2 at work (the drawing raised, with motion lines). An
    invisible disc round the origin lets the finger take the tool where it works."""
    grip = [circle(0, 0, 36, "#ffffff", fill_alpha=0.0)]
    at_work = working if working is not None else move(drawing, 0, -6) + motion_lines()
    doc.frames(sid, [grip + drawing, grip + at_work])


# The scissors reach some 125 units right of their origin: their rest is moved left by this.
SCISSORS_SHIFT = (-60, 0)


def scissors(snip=False):
    """Open scissors (closed, with motion lines, when `snip`), the blades' meeting point at the
    origin."""
    edge = stroke(4, INK)
    if snip:
        return [polygon([(0, 0), (84, -74), (90, -64)], "#c0c8d4", edge),
                polygon([(0, 0), (82, -70), (92, -62)], "#c0c8d4", edge),
                circle(98, -86, 18, None, stroke(9, w.ORANGE[0])), circle(106, -64, 18, None, stroke(9, w.ORANGE[0])),
                circle(66, -58, 5, INK)] + motion_lines(60)
    return [polygon([(0, 0), (70, -86), (80, -78)], "#c0c8d4", edge),
            polygon([(0, 0), (86, -60), (92, -50)], "#c0c8d4", edge),
            circle(84, -96, 18, None, stroke(9, w.ORANGE[0])), circle(104, -58, 18, None, stroke(9, w.ORANGE[0])),
            circle(58, -70, 5, INK)]


def towel():
    """A folded, fluffy towel."""
    edge = stroke(4, INK)
    return [round_rect(-50, -40, 100, 80, 18, w.PINK[0], edge), line(-50, -10, 50, -10, 6, "#ffffff"),
            line(-50, 6, 50, 6, 4, "#ffffff"), path("M -40 40 Q -30 56 -20 40 Q -10 56 0 40", "#ff9cc7", edge)]


def add_cursor(doc, sid="CareCursor"):
    """The custom cursor shown under a held tool: frame 1 in the first (drag) step, frame 2
    in every later one."""
    grab = [circle(0, 0, 16, "#ffffff", stroke(4, INK), fill_alpha=0.8), circle(0, 0, 6, w.ORANGE[0])]
    shine = [circle(0, 0, 18, None, stroke(4, "#ffffff")), circle(0, 0, 7, w.YELLOW[0], stroke(2, "#ffffff"))] + \
        w.sparkle(18, -18, 10, w.YELLOW[0])
    doc.frames(sid, [grab, shine], role="overlay")


def add_hint(doc, sid="CareHint"):
    """A hand that taps again and again towards the point below its fingertip (the origin)."""
    hand = [path("M -14 40 L -14 8 Q -14 -2 -5 -2 Q 4 -2 4 8 L 4 22 Q 10 14 18 20 Q 26 14 32 22 Q 40 18 44 28 "
                 "L 44 58 Q 40 86 14 90 L -4 90 Q -26 80 -32 58 L -40 40 Q -42 30 -30 30 Q -20 32 -14 40 Z",
                 "#ffffff", stroke(4, INK)),
            line(-5, 6, -5, 16, 3, "#f2c49b")]
    hand = move(hand, 0, 6)
    ring = [circle(0, 0, 26, None, stroke(5, w.YELLOW[0]))]
    hand_sym = doc.graphic(sid + "Hand", hand)
    sym = doc.symbol(sid, frames=24, role="overlay")
    sym.layer("ring").draw(ring, frame=9, span=8)
    sym.layer("hand").animate(hand_sym, "", [(1, {"y": 40}), (9, {"y": 4}), (17, {"y": 40})], last_span=8)
    return sym


def add_stars(doc, sid="CareStars", frames=12):
    """A burst of stars that flies out from its centre, from frame 2; frame 1 and the last frame,
    where it rests, are empty."""
    sym = doc.symbol(sid, frames=frames, stops=[1, frames], role="overlay")
    layer = sym.layer("burst")
    for f in range(2, frames):
        t = (f - 1) / (frames - 2)
        out = []
        for i in range(8):
            a = 2 * math.pi * i / 8 + 0.3
            r = 20 + 90 * t
            out += w.star(r * math.cos(a), r * math.sin(a) - 30 * t, 18 * (1 - 0.6 * t),
                          rotation=30 * f)
        layer.draw(out, frame=f)
    return sym


def add_transition(doc, sid="CareTransition"):
    """The veil over a step change: soft cream with a ring of stars."""
    out = [rect(0, 0, 1280, 800, "#fff8e8")]
    for i in range(10):
        a = 2 * math.pi * i / 10
        out += w.star(640 + 220 * math.cos(a), 400 + 220 * math.sin(a), 30, rotation=i * 20)
    out += [circle(640, 400, 110, w.YELLOW[0], stroke(8, "#ffffff"))] + w.sparkle(640, 400, 70)
    return doc.graphic(sid, out, role="overlay")


def add_done_button(doc, sid="CareDoneButton"):
    return doc.graphic(sid, w.button_face(240, 110, w.GREEN, _("Done!").padded(5), size=40),
                       circle(-74, 0, 32, w.GREEN[1], stroke(4, "#ffffff")), move(w.icon_check(46), -74, 2))


def area_of(doc, sid, prims):
    """The area of a paint step: its shapes drawn in pure black."""
    black = []
    for p in prims:
        q = dict(p)
        if "fill" in q or q.get("type") in ("rect", "circle", "ellipse", "polygon", "path", "roundRect"):
            if "stroke" in q and "fill" not in q:
                q["stroke"] = dict(q["stroke"], color="#000000")
            else:
                q["fill"] = "#000000"
                q.pop("fillAlpha", None)
                q.pop("stroke", None)
        black.append(q)
    return doc.graphic(sid, black)


def add_paint_rows(doc, prefix):
    """The symbols every paint step shares: an empty paint layer and the brush swatch."""
    doc.symbol(prefix + "PaintLayer").layer("strokes").key(1)
    doc.graphic(prefix + "Swatch", rect(0, 0, 20, 20, BRUSH_SWATCH))


def place_paint_step(game, prefix, s, target, area, zone):
    """The rows of paint step s on its frame: the target picture "myObj_s", its paint layer
    "draw_holder_s", the hidden area "maskMc_s" and swatch "aaa_s", and "hitZone", the
    transparent rectangle `zone` (x, y, w, h) over the target, where the tool works."""
    layer = game.layer(f"paint {s}").key(s)
    layer.place(target, f"myObj_{s}")
    layer.place(prefix + "PaintLayer", f"draw_holder_{s}")
    layer.place(area, f"maskMc_{s}", visible=False)
    layer.place(prefix + "Swatch", f"aaa_{s}", visible=False)
    return layer


def add_zone(doc, sid, zone):
    x, y, width, height = zone
    return doc.graphic(sid, rect(x, y, width, height, "#ffffff", fill_alpha=0.0))


def zigzag(zone, brush, start):
    """The pointer's way over a rectangle (x, y, w, h) that a brush of width `brush` covers
    whole: rows closer than the brush, each swept in steps of a third of it, from `start`."""
    x, y, width, height = zone
    points = [start]
    gap = brush * 0.6
    rows = max(1, math.ceil(height / gap) + 1)
    step = brush / 3
    for r in range(rows):
        ry = min(y + height, y + r * gap)
        xs = [x + i * step for i in range(int(width / step) + 1)] + [x + width]
        if r % 2:
            xs.reverse()
        points += [(px, ry) for px in xs]
    return points


def puddle(cx, cy, rx, ry):
    return [ellipse(cx, cy, rx, ry, "#9fd8ff", stroke(3, "#6fb8e8")),
            ellipse(cx - rx * 0.3, cy - ry * 0.2, rx * 0.3, ry * 0.25, "#ffffff", fill_alpha=0.6)]


def drop(cx, cy, r):
    """A water drop."""
    return [path(f"M {cx} {cy - 1.8 * r} Q {cx + r} {cy - 0.4 * r} {cx + r} {cy + 0.2 * r} "
                 f"A {r} {r} 0 1 1 {cx - r} {cy + 0.2 * r} Q {cx - r} {cy - 0.4 * r} {cx} {cy - 1.8 * r} Z",
                 "#bfe6ff", stroke(2, "#4fa3e0")),
            circle(cx - r * 0.35, cy, r * 0.25, "#ffffff")]



def add_common(doc, prefix):
    """The pieces every care game's clip shows, named prefix + "Cursor", "Hint", "Stars",
    "Transition", "DoneButton", with the paint steps' shared rows."""
    add_cursor(doc, prefix + "Cursor")
    add_hint(doc, prefix + "Hint")
    add_stars(doc, prefix + "Stars")
    add_transition(doc, prefix + "Transition")
    add_done_button(doc, prefix + "DoneButton")
    add_paint_rows(doc, prefix)


def add_rub_hint(doc, sid, rest, zone):
    """A paint step's hint, in the game's coordinates: the hand goes from the tool at `rest`
    along a curved trail to the middle of the step's zone (x, y, w, h) and rubs to and fro
    there, over and over."""
    a = rest
    x, y, width, height = zone
    b = (round(x + width / 2), round(y + height / 2))
    sym = doc.symbol(sid, frames=60, role="overlay")
    sym.layer("trail").draw(path(f"M {a[0]} {a[1]} Q {(a[0] + b[0]) / 2} {min(a[1], b[1]) - 120} {b[0]} {b[1]}",
                                 stroke=stroke(6, "#ffffff", 0.9)), span=60)
    poses = [(1, {"x": a[0], "y": a[1]}), (20, {"x": b[0], "y": b[1]}), (30, {"x": b[0] + 60, "y": b[1] + 20}),
             (40, {"x": b[0] - 40, "y": b[1] - 10}), (50, {"x": b[0] + 60, "y": b[1] + 20})]
    sym.layer("hand").animate(hinthand.PICTURE, "", poses, last_span=60 - poses[-1][0] + 1)
    return sym


def rest_of(rest, shifts, step):
    """Where step's tool waits: `rest`, moved by shifts[step] for a tool whose drawing reaches
    far to one side of its origin (the scissors), so that it lies wholly on the stage."""
    dx, dy = (shifts or {}).get(step, (0, 0))
    return rest[0] + dx, rest[1] + dy


def add_step_hints(doc, prefix, rest, zones, shifts=None):
    """Each paint step's own hint, prefix + "Hint" + step (zones: step -> (x, y, w, h)): a symbol
    of its own per step, so that every step's "hint_mc" is a new instance, shown as the step
    starts."""
    for s, zone in zones.items():
        add_rub_hint(doc, f"{prefix}Hint{s}", rest_of(rest, shifts, s), zone)


def place_tools(game, prefix, tools, rest, zones, shifts=None):
    """Each step's tool (tools: step -> symbol; step 1's is the drag tool "tool_1") waiting at
    `rest`, and the paint steps' "hitZone" (zones: step -> symbol). The hints: the drag step's
    is the shared hand, which the engine moves along the gesture (tool, item, target); each
    paint step's is its own (add_step_hints). None of them takes the pointer."""
    layer = game.layer("zones")
    for s, sid in zones.items():
        layer.place(sid, "hitZone", frame=s)
    layer = game.layer("tools")
    for s, sid in tools.items():
        x, y = rest_of(rest, shifts, s)
        layer.place(sid, "tool_1" if s == 1 else f"drawTool_{s}", frame=s, x=x, y=y)
    hints = game.layer("hint")
    for s in tools:
        if s == 1:
            hints.place(hinthand.SYMBOL, "hint_mc", frame=s, x=rest[0], y=rest[1], through=True)
        else:
            hints.place(f"{prefix}Hint{s}", "hint_mc", frame=s, through=True)
    return hints


def caption(text):
    """A step's caption, in a white pill at the top centre of the stage."""
    width = max(320, len(text) * 24 + 80)
    return [round_rect(640 - width / 2, 22, width, 64, 32, "#ffffff", stroke(4, w.BLUE[1])),
            *w.label(text, 640, 55, width - 20, 34, w.BLUE[1], shadow=None)]


def place_captions(game, captions):
    """The caption of each step (captions: step -> text) on its frame."""
    layer = game.layer("captions")
    for frame, text in captions.items():
        layer.draw(caption(text), frame=frame)


def place_chrome(game, prefix, steps):
    """The leave-game button and panel, the transition veil and the cursor, on every step."""
    chrome = game.layer("chrome").key(1, steps)
    chrome.place("BackButton", "back", x=62, y=58, button=True)
    chrome.place("BackPanel", "back_pannel", x=640, y=400)
    chrome.place(prefix + "Transition", "tranz_mc", visible=False, through=True)
    chrome.place(prefix + "Cursor", "cursor", through=True)
