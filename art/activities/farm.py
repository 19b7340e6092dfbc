# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The farm: a sunny working day on up to six parcels (classes FarmEngine / FarmEngine2 with
ParcelEngine / ParcelEngine2), drawn in stage coordinates.

The root frame "farm" holds the holder "FarmHolder": frame 1 and frame "Replay2" hold a
FarmEngine, frame "Replay" a FarmEngine2, so that each rebuild (replay, next day) makes a
fresh farm. Every child the code looks up keeps its name here; pictures tell a child what
each step wants: a parcel's sign shows the tool it needs, its soil and plants show how far
it has come, the task board shows what to deliver and how many are left.
"""

from lib import farmart as fa
from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, ellipse, label, line, move, path, polygon, rect, round_rect, stroke, vertical
from lib.widgets import INK, WHITE
from lib.i18n import _, say

TOOL_CODES = ["c", "f", "w", "y", "z", "s1", "s2", "s3", "s4", "s5", "s6"]
JOB_CODES = ["y", "z", "s", "w", "f", "c"]          # the sign's frames 1 .. 6
LOOKS = ["x", "y", "z", "s1", "s2", "s3", "s4", "s5", "s6"]
DAYS = 7
CAR_FRAMES = 92                                      # the farm's art contract names this count
COUNTER_FRAMES = 5

# Where things are on the stage.
PARCELS = [(360, 300), (580, 300), (800, 300), (360, 505), (580, 505), (800, 505)]
TOOLS = [("y", 250), ("z", 350), ("w", 450), ("f", 550), ("c", 650)]   # x = 80
SEED_Y = 735
SEED_X0, SEED_DX = 360, 112
TASK_AT = (360, 88)
CLOCK_AT = (760, 70)
BARREL_AT = (1010, 470)
CAR_AT = (1120, 660)


# ---- small clips --------------------------------------------------------------------------

def add_crop_clips(doc):
    doc.frames("FarmCropIcon", [fa.crop(k, 0.8) for k in range(1, 7)], stops=range(1, 7))
    doc.frames("FarmSeedBag", [fa.seed_packet(k, 0.9) for k in range(1, 7)], stops=range(1, 7))
    doc.frames("FarmBarrelLoad", [_heap(k) for k in range(1, 7)], stops=range(1, 7))
    doc.frames("FarmCarLoad", [_heap(k, 0.8) for k in range(1, 7)], stops=range(1, 7))
    for k in range(1, 7):
        doc.frames(f"FarmGrow{k}", [fa.growth_stage(k, stage) for stage in range(1, 6)], stops=range(1, 6))


def _heap(kind, s=1.0):
    out = []
    for dx, dy in ((-26, 6), (0, 10), (26, 6), (-13, -12), (13, -12), (0, -28)):
        out += move(fa.crop(kind, 0.55 * s), dx * s, dy * s)
    return out


def add_tools(doc):
    for code, _ in TOOLS:
        doc.graphic(f"FarmTool_{code}", w.round_button_face(46, w.YELLOW, move(fa.tool(code, 0.72), 0, 2)))
    for k in range(1, 7):
        doc.graphic(f"FarmSeedButton{k}",
                    round_rect(-48, -52, 96, 104, 18, "#fff3d6", stroke(4, WHITE)), fa.seed_packet(k, 0.95))
    doc.graphic("FarmSeedLock",
                round_rect(-50, -54, 100, 108, 18, "#5a5a7a", fill_alpha=0.72),
                move(_padlock(), 0, 0))
    cursor = doc.symbol("FarmCursor", frames=1 + len(TOOL_CODES), stops=[1], role="overlay")
    art = cursor.layer("tool")
    for i, code in enumerate(TOOL_CODES):
        cursor.label(code, i + 2)
        art.draw(ellipse(6, 48, 34, 9, "#00000030"), fa.tool(code, 1.0), frame=i + 2)


def _padlock():
    return [path("M -18 -4 L -18 -22 Q -18 -42 0 -42 Q 18 -42 18 -22 L 18 -4", stroke=stroke(9, "#c8d0dc")),
            round_rect(-28, -8, 56, 46, 10, "#ffcc33", stroke(3, "#c98a00")),
            circle(0, 10, 6, "#7a5a00"), rect(-2.5, 12, 5, 14, "#7a5a00")]


def add_sign(doc):
    """The parcel's sign: the tool its current job needs, one frame per job."""
    board = [line(0, 30, 0, 70, 8, "#8a5a2b"),
             round_rect(-42, -40, 84, 76, 14, "#fff8e8", stroke(4, "#8a5a2b"))]
    variants = []
    for code in JOB_CODES:
        pic = fa.generic_seeds(0.62) if code == "s" else fa.tool(code, 0.62)
        variants.append(board + move(pic, 0, -2))
    sign = doc.frames("FarmSign", variants, stops=range(1, 7))
    for i, code in enumerate(JOB_CODES):
        sign.label(code, i + 1)
    return sign


def add_job_animations(doc):
    frames = 30
    for code in ("y", "z", "w", "f", "c"):
        doc.graphic(f"FarmJobTool_{code}", fa.tool(code, 1.0))
    doc.graphic("FarmClod", ellipse(0, 0, 8, 6, "#7d4b22", stroke(2, fa.SOIL_DARK)))
    doc.graphic("FarmDrop", path("M 0 -9 Q 7 2 0 8 Q -7 2 0 -9 Z", "#4fb3ff", stroke(1.5, "#2b7fd4")))
    doc.graphic("FarmSeedDot", ellipse(0, 0, 3.5, 5, "#f5deb3", stroke(1.5, "#8a5a2b")))
    doc.graphic("FarmPowder", w.sparkle(0, 0, 9, "#fff6c0"), circle(0, 0, 3, "#ffffff"))
    doc.graphic("FarmStar", w.star(0, 0, 16))

    def job(sid, tool_sym, tool_name, poses, bits):
        sym = doc.symbol(sid, frames=frames, stops=[frames])
        sym.layer("tool").animate(tool_sym, tool_name, poses)
        for li, (bit, start, x, y0, y1) in enumerate(bits):
            sym.layer(f"bit{li}").animate(bit, "", [(start, {"x": x, "y": y0, "alpha": 1}),
                                                    (min(frames, start + 12), {"x": x, "y": y1, "alpha": 0})])
        return sym

    job("FarmDig", "FarmJobTool_y", "tool",
        [(1, {"x": -40, "y": -70, "rotation": -25}), (8, {"x": -30, "y": -20, "rotation": 5}),
         (15, {"x": -20, "y": -70, "rotation": -30}), (22, {"x": 20, "y": -20, "rotation": 5}),
         (30, {"x": 30, "y": -70, "rotation": -20})],
        [("FarmClod", 8, -50, 0, -40), ("FarmClod", 9, -20, 0, -50), ("FarmClod", 22, 10, 0, -45),
         ("FarmClod", 23, 40, 0, -35)])
    job("FarmRake", "FarmJobTool_z", "tool",
        [(1, {"x": -60, "y": -40}), (8, {"x": 60, "y": -30}), (15, {"x": -60, "y": -10}), (22, {"x": 60, "y": 0}),
         (30, {"x": 0, "y": -20})],
        [("FarmClod", 6, -30, 30, 10), ("FarmClod", 13, 30, 20, 0), ("FarmClod", 20, 0, 40, 20)])
    sow = doc.symbol("FarmSow", frames=frames, stops=[frames])
    sow.layer("bag").animate("FarmSeedBag", "bag", [(1, {"x": -70, "y": -60, "rotation": 40}),
                                                    (30, {"x": 70, "y": -60, "rotation": 40})])
    for li, (start, x) in enumerate(((3, -70), (7, -45), (11, -20), (15, 5), (19, 30), (23, 55))):
        sow.layer(f"seed{li}").animate("FarmSeedDot", "", [(start, {"x": x + 18, "y": -40, "alpha": 1}),
                                                           (start + 7, {"x": x + 18, "y": 20, "alpha": 0.3})])
    job("FarmWater", "FarmJobTool_w", "tool",
        [(1, {"x": -80, "y": -70, "rotation": 20}), (30, {"x": 50, "y": -70, "rotation": 30})],
        [("FarmDrop", 3, -30, -50, 20), ("FarmDrop", 8, -5, -50, 25), ("FarmDrop", 12, 20, -50, 20),
         ("FarmDrop", 16, 45, -50, 30), ("FarmDrop", 6, -15, -50, 30), ("FarmDrop", 18, 80, -50, 20)])
    job("FarmFeed", "FarmJobTool_f", "tool",
        [(1, {"x": -70, "y": -75, "rotation": 50}), (30, {"x": 60, "y": -75, "rotation": 60})],
        [("FarmPowder", 3, -45, -50, 20), ("FarmPowder", 8, -15, -50, 25), ("FarmPowder", 13, 15, -50, 20),
         ("FarmPowder", 18, 45, -50, 30)])
    job("FarmPick", "FarmJobTool_c", "tool",
        [(1, {"x": 0, "y": -20, "scaleX": 0.4, "scaleY": 0.4}), (8, {"x": 0, "y": -40, "scaleX": 1.1, "scaleY": 1.1}),
         (16, {"x": 0, "y": -30}), (24, {"x": 0, "y": -45}), (30, {"x": 0, "y": -80, "alpha": 0.2})],
        [("FarmStar", 6, -60, -20, -70), ("FarmStar", 10, 60, -20, -70), ("FarmStar", 16, 0, -40, -100)])


def add_parcels(doc):
    """Two parcel symbols (one per farm variant) sharing every drawing."""
    for k in range(1, 7):
        doc.graphic(f"FarmMarker{k}", line(0, 0, 0, 40, 5, "#8a5a2b"),
                    circle(0, -4, 24, "#fff8e8", stroke(3, "#8a5a2b")), move(fa.crop(k, 0.55), 0, -4))
    for sid, cls in (("FarmParcel", "ParcelEngine"), ("FarmParcel2", "ParcelEngine2")):
        sym = doc.symbol(sid, cls=cls, frames=len(LOOKS), stops=range(1, len(LOOKS) + 1))
        for i, look in enumerate(LOOKS):
            sym.label(look, i + 1)
        soil = sym.layer("look")
        soil.draw(fa.look_untouched(), frame=1)
        soil.draw(fa.look_dug(), frame=2)
        soil.draw(fa.look_raked(), frame=3)
        growth = sym.layer("growth")
        for k in range(1, 7):
            soil.draw(fa.look_raked(), frame=3 + k)
            growth.key(3 + k).place(f"FarmGrow{k}", "m").place(f"FarmMarker{k}", x=-98, y=-4, scale=0.8)
        n = len(LOOKS)
        sym.layer("sign").place("FarmSign", "process", span=n, x=84, y=-78, scale=0.82)
        anims = sym.layer("anims").key(1, span=n)
        for code, anim in zip(JOB_CODES, ("FarmDig", "FarmRake", "FarmSow", "FarmWater", "FarmFeed", "FarmPick")):
            anims.place(anim, f"{code}_anim", visible=False)


def add_barrel_and_car(doc):
    barrel = doc.symbol("FarmBarrel", frames=30)
    barrel.layer("barrel").draw(
        ellipse(0, 62, 62, 12, "#00000026"),
        path("M -50 -40 Q -62 10 -50 60 L 50 60 Q 62 10 50 -40 Z", "#c98a4b", stroke(4, INK)),
        line(-56, -14, 56, -14, 6, "#7a5a3a"), line(-57, 34, 57, 34, 6, "#7a5a3a"),
        ellipse(0, -40, 50, 12, "#8a5a2b", stroke(4, INK)), span=30)
    barrel.layer("inside").place("FarmBarrelLoad", "inside", y=-52, span=30)
    doc.graphic("FarmTapHand", circle(0, 0, 26, "#ffffff", stroke(3, "#ff7eb6")),
                polygon([(0, -16), (12, 2), (4, 2), (4, 16), (-4, 16), (-4, 2), (-12, 2)], "#ff7eb6"),
                role="overlay")
    barrel.layer("hint").animate("FarmTapHand", "", [(1, {"x": 72, "y": -90}), (15, {"x": 72, "y": -72}),
                                                     (30, {"x": 72, "y": -90})], through=True)

    doc.graphic("FarmTruck", _truck())
    car = doc.symbol("FarmCar", frames=CAR_FRAMES, stops=[1])
    body, load = car.layer("body"), car.layer("load")
    bed = -52  # the load sits in the truck's bed, behind the cab
    poses = [(1, 0, 1), (3, 0, 1), (40, 430, 1), (41, 430, -1), (52, 430, -1), (CAR_FRAMES, 0, -1)]
    body.animate("FarmTruck", "body", [(f, {"x": x, "scaleX": sx}) for f, x, sx in poses])
    load.animate("FarmCarLoad", "inside", [(f, {"x": x + bed * sx, "y": -34, "scaleX": 0.8, "scaleY": 0.8})
                                           for f, x, sx in [(2, 0, 1)] + poses[1:]])


def _truck():
    return [ellipse(0, 52, 110, 10, "#00000026"),
            round_rect(-105, -10, 160, 50, 12, "#ff6b6b", stroke(4, INK)),
            path("M 40 -10 L 40 -58 Q 40 -64 48 -64 L 84 -64 Q 96 -64 102 -48 L 112 -14 L 112 40 L 40 40 Z",
                 "#ff6b6b", stroke(4, INK)),
            path("M 52 -54 L 84 -54 Q 90 -54 94 -44 L 100 -20 L 52 -20 Z", "#dff4ff", stroke(3, INK)),
            rect(-105, -22, 145, 14, "#d63c3c", stroke(3, INK)),
            circle(-60, 42, 22, INK), circle(-60, 42, 9, "#d0d6e0"),
            circle(76, 42, 22, INK), circle(76, 42, 9, "#d0d6e0"),
            circle(108, 10, 6, "#ffd84a", stroke(2, INK))]


def add_task_panel(doc):
    doc.frames("FarmDayBadge", [w.text_block(_("Day {n}").format(n=d), 0, 0, 120, 30, INK) for d in range(1, DAYS + 1)],
               stops=range(1, DAYS + 1))
    counter = []
    for n in range(1, COUNTER_FRAMES):
        counter.append([circle(0, 0, 20, "#ffffff", stroke(3, "#ffa53a"))] +
                       w.text_block(str(n), 0, 1, 40, 26, "#e0761a"))
    counter.append([circle(0, 0, 20, "#5ccf5c", stroke(3, WHITE))] + w.icon_check(30))
    doc.frames("FarmCounter", counter, stops=range(1, COUNTER_FRAMES + 1))
    done = doc.symbol("FarmLineDone", frames=20, stops=[20])
    done.layer("stars").animate("FarmStar", "", [(1, {"scaleX": 0.2, "scaleY": 0.2, "alpha": 1}),
                                                 (19, {"scaleX": 2.4, "scaleY": 2.4, "alpha": 0, "rotation": 90})])

    panel = doc.symbol("FarmTaskBoard")
    panel.layer("board").draw(
        round_rect(-272, -62, 544, 136, 26, "#00000030"),
        round_rect(-276, -70, 552, 136, 26, "#fff8e8", stroke(5, "#8a5a2b")),
        round_rect(-264, -58, 116, 112, 18, "#ffe8b8"),
        w.text_block(_("Bring:"), -206, 26, 110, 22, "#8a5a2b"))
    parts = panel.layer("slots").key(1)
    parts.place("FarmDayBadge", "day_mc", x=-206, y=-16)
    for i in range(1, 6):
        x = -100 + (i - 1) * 80
        parts.place("FarmCropIcon", f"symbol_{i}", x=x, y=-18)
        parts.place("FarmCounter", f"count_{i}", x=x + 22, y=32)
        parts.place("FarmLineDone", f"anim_{i}", x=x, y=0, visible=False)


def add_clock(doc):
    clock = doc.symbol("FarmClock")
    clock.layer("panel").draw(
        round_rect(-106, -40, 212, 88, 26, "#00000030"),
        round_rect(-110, -46, 220, 88, 26, "#4fb3ff", stroke(5, WHITE)),
        circle(-66, -2, 28, "#ffffff", stroke(4, "#2b7fd4")),
        line(-66, -2, -66, -20, 4, INK), line(-66, -2, -54, 4, 4, INK),
        {"type": "text", "x": -34, "y": -26, "width": 136, "height": 48, "text": "--:--", "size": 36,
         "color": "#ffffff", "align": "center", "bold": True, "name": "time_text"})


def add_bubble(doc):
    texts = [say("Good morning!\nLet's grow food!"), say("Hurry up!\n30 seconds left!"), say("Yummy!\nThank you!"),
             say("A new day\non the farm!")]
    shape = [path("M -150 -60 Q -150 -80 -130 -80 L 130 -80 Q 150 -80 150 -60 L 150 30 Q 150 50 130 50 "
                  "L 110 50 L 150 90 L 70 50 L -130 50 Q -150 50 -150 30 Z", "#ffffff", stroke(4, INK))]
    frames = [shape + w.text_block(t, 0, -15, 280, 28, "#d9488a") for t in texts] + [[]]
    doc.frames("FarmBubble", frames, stops=range(1, 6), role="overlay")


def add_farmer(doc):
    doc.graphic("FarmFarmer",
                ellipse(0, 88, 44, 9, "#00000026"),
                rect(-20, 40, 14, 46, "#3b5fa0", stroke(3, INK)), rect(6, 40, 14, 46, "#3b5fa0", stroke(3, INK)),
                ellipse(-13, 88, 14, 7, "#7a4b2a"), ellipse(13, 88, 14, 7, "#7a4b2a"),
                round_rect(-32, -14, 64, 62, 14, "#4f7fd1", stroke(3, INK)),
                rect(-18, -14, 36, 24, "#ff6b6b", stroke(2, INK)),
                circle(-18, -4, 4, "#ffd84a"), circle(18, -4, 4, "#ffd84a"),
                line(-32, 0, -52, 30, 10, "#f7c89b"), line(32, 0, 50, -20, 10, "#f7c89b"),
                circle(0, -44, 30, "#f7c89b", stroke(3, INK)),
                circle(-10, -46, 4, INK), circle(10, -46, 4, INK),
                circle(-18, -36, 5, "#ff9cc7", fill_alpha=0.7), circle(18, -36, 5, "#ff9cc7", fill_alpha=0.7),
                path("M -10 -32 Q 0 -24 10 -32", stroke=stroke(3, INK)),
                ellipse(0, -70, 52, 12, "#f2c14e", stroke(3, "#b8860b")),
                path("M -28 -72 Q -26 -100 0 -100 Q 26 -100 28 -72 Z", "#f2c14e", stroke(3, "#b8860b")),
                rect(-27, -80, 54, 7, "#ff6b6b"))


def add_panels(doc):
    backdrop = [rect(0, 0, 1280, 800, "#1c1238", fill_alpha=0.5)]
    doc.frames("FarmDayTitle", [w.text_block(_("Day {n}").format(n=d), 0, 0, 300, 40, "#8a5a2b") for d in range(1, DAYS + 1)],
               stops=range(1, DAYS + 1))
    unlocks = [(say("Tomorrow: 3 fields!"), _fields(3)), (say("New seeds: corn!"), fa.corn(1.2)),
               (say("Tomorrow: 5 fields!"), _fields(5)), (say("New seeds: pumpkins!"), fa.pumpkin(1.2)),
               (say("New seeds: strawberries!"), fa.strawberry(1.2)), (say("New seeds: sunflowers!"), fa.sunflower(1.2)),
               (say("You are a super farmer!"), w.star(0, 0, 48))]
    doc.frames("FarmUnlock", [move(pic, 0, -30) + w.text_block(t, 0, 50, 520, 32, "#2f9e3f") for t, pic in unlocks],
               stops=range(1, DAYS + 1))
    doc.graphic("FarmNextButton", w.button_face(260, 96, w.GREEN, _("Next").padded(0, 3), size=38),
                move(w.icon_play(44), 80, 2))
    doc.graphic("FarmReplayButton", w.button_face(300, 96, w.ORANGE, _("Try again"), size=38))

    good = doc.symbol("FarmDayWon")
    good.layer("veil").draw(backdrop, w.panel(640, 500, w.GREEN, say("Well done!"), 46, cx=640, cy=400),
                            w.star(400, 250, 26), w.star(880, 250, 26))
    good.layer("parts").key(1).place("FarmDayTitle", "day_mc", x=640, y=260) \
        .place("FarmUnlock", "unlock_mc", x=640, y=400).place("FarmNextButton", "next", x=640, y=560, button=True)

    end = doc.symbol("FarmDayLost")
    end.layer("veil").draw(backdrop, w.panel(640, 500, w.ORANGE, say("Time is up!"), 46, cx=640, cy=400),
                           circle(640, 390, 62, "#ffffff", stroke(6, "#e0761a")),
                           line(640, 390, 640, 345, 7, INK), line(640, 390, 672, 405, 7, INK),
                           w.text_block(say("Let's try again!"), 640, 480, 480, 32, "#e0761a"))
    end.layer("parts").key(1).place("FarmDayTitle", "day_mc", x=640, y=270) \
        .place("FarmReplayButton", "next", x=640, y=570, button=True)


def _fields(n):
    out = []
    for i in range(n):
        x = (i - (n - 1) / 2) * 70
        out += [round_rect(x - 30, -22, 60, 44, 10, fa.SOIL, stroke(3, fa.SOIL_DARK))] + \
            fa.sprout(x, 8, 1.3)
    return out


def background():
    out = [rect(0, 0, 1280, 800, vertical(0, 800, "#8fd3ff", "#e6f7ff"))]
    out += w.sun(1000, 60, 34) + w.cloud(560, 60, 60) + w.cloud(1180, 170, 50)
    out += [path("M 0 230 Q 300 160 640 220 Q 980 280 1280 200 L 1280 800 L 0 800 Z", "#9be07e"),
            path("M 0 300 Q 400 250 800 300 Q 1050 330 1280 290 L 1280 800 L 0 800 Z", "#7fd36a")]
    # The barn behind the tools.
    out += [rect(150, 222, 110, 80, "#e94b4b", stroke(3, INK)),
            polygon([(140, 228), (205, 178), (270, 228)], "#b83232", stroke(3, INK)),
            rect(186, 256, 38, 46, "#fff8e8", stroke(3, INK))]
    # The farm road where the car comes and goes.
    out += [path("M 940 640 Q 1100 610 1280 620 L 1280 720 Q 1100 712 940 730 Z", "#d9b98a",
                 stroke(3, "#b8956a"))]
    # Fences and flowers.
    for x in range(250, 960, 60):
        out += [rect(x, 600, 10, 40, "#fff8e8", stroke(2, "#b8956a"))]
    out += [rect(250, 610, 710, 8, "#fff8e8", stroke(2, "#b8956a"))]
    for i, (x, y) in enumerate(((300, 660), (470, 690), (640, 660), (880, 690), (1220, 760), (160, 780))):
        out += w.flower(x, y, 11, ["#ff7eb6", "#ffd84a", "#b98cff"][i % 3], "#ffa53a", 5)
    # The tool shelf and the seed shelf.
    out += [round_rect(26, 196, 108, 508, 30, "#c98a4b", stroke(4, "#8a5a2b")),
            round_rect(36, 206, 88, 488, 24, "#e0a86a")]
    return out


def add_farm(doc, sid, cls, parcel):
    farm = doc.symbol(sid, cls=cls)
    farm.layer("background").draw(background())
    farm.layer("farmer").place("FarmFarmer", x=1200, y=400)
    parcels = farm.layer("parcels").key(1)
    for n, (x, y) in enumerate(PARCELS, start=1):
        parcels.place(parcel, f"m_{n}", x=x, y=y)
    zones = farm.layer("zones").key(1)
    for n, (x, y) in enumerate(PARCELS, start=1):
        zones.place("FarmTouchZone", f"t_{n}", x=x, y=y)
    tools = farm.layer("tools").key(1)
    for code, y in TOOLS:
        tools.place(f"FarmTool_{code}", f"{code}_button", x=80, y=y, button=True)
    farm.layer("seedBtn").place("FarmSeedsButton", "seedBtn", x=196, y=SEED_Y, button=True)
    seeds = farm.layer("seeds").key(1)
    seeds.place("FarmSeedShelf", "s_frame", x=SEED_X0 + 2.5 * SEED_DX, y=SEED_Y)
    for k in range(1, 7):
        seeds.place(f"FarmSeedButton{k}", f"s{k}_button", x=SEED_X0 + (k - 1) * SEED_DX, y=SEED_Y, button=True)
    locks = farm.layer("locks").key(1)
    for k in range(3, 7):
        locks.place("FarmSeedLock", f"lock_{k}", x=SEED_X0 + (k - 1) * SEED_DX, y=SEED_Y)
    farm.layer("barrel").place("FarmBarrel", "barrel", x=BARREL_AT[0], y=BARREL_AT[1], button=True)
    farm.layer("car").place("FarmCar", "car", x=CAR_AT[0], y=CAR_AT[1])
    farm.layer("bubble").place("FarmBubble", "bubble_mc", x=1040, y=220, through=True)
    farm.layer("task").place("FarmTaskBoard", "task_pannel", x=TASK_AT[0], y=TASK_AT[1], through=True)
    farm.layer("clock").place("FarmClock", "time_mc", x=CLOCK_AT[0], y=CLOCK_AT[1], through=True)
    farm.layer("good").place("FarmDayWon", "good_pannel", visible=False)
    farm.layer("end").place("FarmDayLost", "end_pannel", visible=False)
    farm.layer("back").place("BackButton", "back", x=1212, y=66, button=True)
    farm.layer("back_pannel").place("BackPanel", "back_pannel", x=640, y=400, visible=False)
    farm.layer("cursor").place("FarmCursor", "cursor", visible=False, through=True)


def build():
    doc = Document("farm")
    add_crop_clips(doc)
    add_tools(doc)
    add_sign(doc)
    add_job_animations(doc)
    add_parcels(doc)
    add_barrel_and_car(doc)
    add_task_panel(doc)
    add_clock(doc)
    add_bubble(doc)
    add_farmer(doc)
    add_panels(doc)
    # A touch zone covers its parcel; it is drawn invisible but takes the pointer.
    doc.graphic("FarmTouchZone", rect(-fa.PARCEL_W / 2 - 10, -fa.PARCEL_H / 2 - 10, fa.PARCEL_W + 20,
                                      fa.PARCEL_H + 20))
    doc.graphic("FarmSeedsButton", w.button_face(170, 92, w.GREEN), move(fa.seed_packet(1, 0.5), -54, -2),
                label(_("Seeds"), 24, 2, 120, 28, WHITE, shadow=w.GREEN[1]))
    doc.graphic("FarmSeedShelf", round_rect(-330, -64, 660, 128, 30, "#c98a4b", stroke(4, "#8a5a2b")),
                round_rect(-318, -52, 636, 104, 24, "#e0a86a"))
    add_farm(doc, "FarmDay", "FarmEngine", "FarmParcel")
    add_farm(doc, "FarmDay2", "FarmEngine2", "FarmParcel2")

    holder = doc.symbol("FarmHolder", cls="FarmHolder", frames=3, stops=[1, 2, 3])
    holder.label("Replay", 2).label("Replay2", 3)
    days = holder.layer("farm")
    days.place("FarmDay", "farm", frame=1)
    days.place("FarmDay2", "farm", frame=2)
    days.place("FarmDay", "farm", frame=3)
    return doc
