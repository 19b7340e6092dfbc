# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The avatar "girl": a friendly figure about 300 units tall standing on her origin, whose
outfit parts are clips of variants (one frame per choice, frame 1 the default).

Stacking, bottom first: extra_2 (back of the head piece), legs, holder_3 (shoes),
holder_5 (skirt or trousers), holder_4 (top), holder_6 (one-piece dress), arms, extra_4
(sleeves of the top, over the arms), head, holder_1 (hair), holder_2 (head piece).
"""

from lib.prims import circle, ellipse, line, path, polygon, rect, stroke
from lib.widgets import INK, flower, star

SKIN = "#ffd9b8"
SKIN_EDGE = "#e8a880"
OUT = stroke(3, INK)

HEAD_Y = -235
HEAD_R = 44


def legs():
    return [line(-14, -72, -16, -14, 15, SKIN_EDGE), line(14, -72, 16, -14, 15, SKIN_EDGE),
            line(-14, -72, -16, -14, 11, SKIN), line(14, -72, 16, -14, 11, SKIN),
            rect(-9, -198, 18, 20, SKIN)]


def arms():
    out = []
    for k in (-1, 1):
        out += [line(k * 30, -172, k * 47, -106, 15, SKIN_EDGE), line(k * 30, -172, k * 47, -106, 11, SKIN),
                circle(k * 48, -102, 10, SKIN, stroke(2, SKIN_EDGE))]
    return out


def head():
    return [circle(0, HEAD_Y, HEAD_R, SKIN, stroke(3, SKIN_EDGE)),
            ellipse(-15, -234, 7, 9, INK), ellipse(15, -234, 7, 9, INK),
            circle(-17, -237, 2.8, "#fff"), circle(13, -237, 2.8, "#fff"),
            ellipse(-27, -218, 8, 5, "#ff9cb5"), ellipse(27, -218, 8, 5, "#ff9cb5"),
            path("M -12 -210 Q 0 -200 12 -210", stroke=stroke(3.5, "#c0395a")),
            path("M -2 -222 Q 0 -219 2 -222", stroke=stroke(2.5, SKIN_EDGE))]


# ---- outfit parts: each a list of variants (one list of primitives per frame) ----------

def _cap(colour, side_bottom):
    return path(f"M -50 {side_bottom} Q -60 -286 0 -287 Q 60 -286 50 {side_bottom} L 40 {side_bottom} "
                f"Q 43 -250 22 -259 Q 0 -247 -22 -259 Q -43 -250 -40 {side_bottom} Z", colour, OUT)


def hair():
    brown, blonde, red, black = "#8a5a32", "#f2c14e", "#e0632a", "#3b2a2a"
    bob = [_cap(brown, -200)]
    pigtails = [circle(-58, -222, 20, blonde, OUT), circle(58, -222, 20, blonde, OUT),
                circle(-46, -232, 6, "#ff7eb6"), circle(46, -232, 6, "#ff7eb6"), _cap(blonde, -226)]
    curls = [circle(x, y, 16, red, OUT) for x, y in
             ((-48, -212), (48, -212), (-52, -240), (52, -240), (-40, -266), (40, -266), (-18, -282),
              (18, -282))] + [_cap(red, -222)]
    long = [path("M -48 -240 L -58 -150 Q -48 -140 -38 -150 L -38 -220 Z", black, OUT),
            path("M 48 -240 L 58 -150 Q 48 -140 38 -150 L 38 -220 Z", black, OUT), _cap(black, -215)]
    lilac = "#b07ad6"
    bun = [circle(0, -290, 24, lilac, OUT), circle(-14, -300, 6, "#ffd84a"), _cap(lilac, -212)]
    return [bob, pigtails, curls, long, bun]


def head_piece():
    bow = [polygon([(28, -280), (8, -298), (8, -262)], "#ff5c8a", OUT),
           polygon([(28, -280), (48, -298), (48, -262)], "#ff5c8a", OUT), circle(28, -280, 7, "#ff9cc7", OUT)]
    crown = []
    for i, x in enumerate((-36, -18, 0, 18, 36)):
        y = -272 - (12 - abs(x) * 0.3)
        crown += flower(x, y, 11, ["#ff7eb6", "#ffd84a", "#b98cff", "#ffd84a", "#ff7eb6"][i], "#ffffff", 5)
    tiara = [polygon([(-30, -278), (-22, -302), (-10, -284), (0, -312), (10, -284), (22, -302), (30, -278)],
                     "#ffcc33", stroke(3, "#c98a00")), circle(0, -296, 5, "#ff5c8a"),
             circle(-20, -288, 3, "#4fb3ff"), circle(20, -288, 3, "#4fb3ff")]
    hat = [ellipse(0, -268, 78, 14, "#ffe08a", OUT), path("M -40 -268 Q -38 -320 0 -320 Q 38 -320 40 -268 Z",
                                                          "#ffe08a", OUT),
           rect(-39, -284, 78, 12, "#ff7eb6")] + flower(30, -280, 10, "#ffffff", "#ffd84a", 5)
    ears = [path("M -40 -270 Q 0 -292 40 -270", stroke=stroke(7, "#ff7eb6")),
            polygon([(-42, -266), (-34, -304), (-16, -280)], "#ff7eb6", OUT),
            polygon([(42, -266), (34, -304), (16, -280)], "#ff7eb6", OUT),
            polygon([(-36, -273), (-32, -292), (-24, -280)], "#ffd6e8"),
            polygon([(36, -273), (32, -292), (24, -280)], "#ffd6e8")]
    return [bow, crown, tiara, hat, ears]


def head_piece_back():
    """The parts of the head pieces that lie behind the head (same frames as head_piece)."""
    ribbons = [line(30, -276, 52, -215, 8, "#ff5c8a"), line(26, -276, 38, -205, 8, "#ff5c8a")]
    leaves = [ellipse(-52, -262, 14, 7, "#5ccf5c"), ellipse(52, -262, 14, 7, "#5ccf5c")]
    tiara_back = []
    brim = [ellipse(0, -262, 86, 22, "#f2c95c", OUT)]
    return [ribbons, leaves, tiara_back, brim, []]


def shoes():
    def pair(colour, extra=None):
        out = [ellipse(-19, -8, 17, 9, colour, OUT), ellipse(19, -8, 17, 9, colour, OUT)]
        return out + (extra or [])
    red = pair("#ff5c5c", [circle(-19, -12, 3, "#fff"), circle(19, -12, 3, "#fff")])
    sneakers = pair("#4fb3ff", [line(-34, -3, -4, -3, 4, "#fff"), line(4, -3, 34, -3, 4, "#fff")])
    boots = [rect(-27, -46, 20, 40, "#ffd84a", OUT), rect(7, -46, 20, 40, "#ffd84a", OUT)] + pair("#ffd84a")
    sandals = pair("#ffb3d1", [line(-28, -14, -10, -14, 3, "#ff5c8a"), line(10, -14, 28, -14, 3, "#ff5c8a")])
    wellies = [rect(-29, -40, 22, 34, "#5ccf5c", OUT), rect(7, -40, 22, 34, "#5ccf5c", OUT)] + pair("#5ccf5c") + \
        [circle(-18, -26, 4, "#ffd84a"), circle(18, -26, 4, "#ffd84a")]
    return [red, sneakers, boots, sandals, wellies]


TORSO = "M -32 -182 Q 0 -170 32 -182 L 37 -116 L -37 -116 Z"
TOP_COLOURS = ["#ffd84a", "#4fb3ff", "#5ccf5c", "#b98cff", "#ff7eb6"]


def top():
    yellow = [path(TORSO, TOP_COLOURS[0], OUT), circle(0, -150, 8, "#ff7eb6"), circle(0, -150, 3, "#fff")]
    stripes = [path(TORSO, TOP_COLOURS[1], OUT)] + [line(-34, y, 34, y, 5, "#ffffff") for y in (-160, -145, -130)]
    starry = [path(TORSO, TOP_COLOURS[2], OUT)] + star(0, -148, 15, "#ffffff", "#ffffff")
    dotted = [path(TORSO, TOP_COLOURS[3], OUT)] + [circle(x, y, 4, "#fff") for x, y in
                                                   ((-18, -162), (12, -160), (-4, -142), (20, -136), (-22, -132))]
    heart = [path(TORSO, TOP_COLOURS[4], OUT),
             path("M 0 -132 C -22 -146 -14 -166 0 -156 C 14 -166 22 -146 0 -132 Z", "#ffffff")]
    return [yellow, stripes, starry, dotted, heart]


def sleeves():
    out = []
    for colour in TOP_COLOURS:
        out.append([line(-31, -176, -38, -148, 21, INK), line(31, -176, 38, -148, 21, INK),
                    line(-31, -176, -38, -148, 16, colour), line(31, -176, 38, -148, 16, colour)])
    return out


def bottom():
    skirt = [polygon([(-35, -122), (35, -122), (52, -62), (-52, -62)], "#ff7eb6", OUT),
             line(-48, -72, 48, -72, 4, "#ffffff")]
    jeans = [polygon([(-36, -122), (36, -122), (34, -16), (4, -16), (0, -90), (-4, -16), (-34, -16)],
                     "#4f7fd4", OUT), line(0, -122, 0, -92, 2, "#2b4f9e")]
    shorts = [polygon([(-36, -122), (36, -122), (40, -80), (4, -80), (0, -96), (-4, -80), (-40, -80)],
                      "#5ccf5c", OUT)]
    tutu = [polygon([(-36, -122), (36, -122), (62, -82), (44, -90), (30, -74), (14, -88), (0, -72), (-14, -88),
                     (-30, -74), (-44, -90), (-62, -82)], "#c9a6ff", OUT)]
    dungarees = [polygon([(-36, -122), (36, -122), (36, -22), (6, -22), (0, -80), (-6, -22), (-36, -22)],
                         "#ffa53a", OUT), circle(-20, -112, 4, "#ffffff"), circle(20, -112, 4, "#ffffff")]
    return [skirt, jeans, shorts, tutu, dungarees]


DRESS = "M -31 -182 Q 0 -170 31 -182 L 35 -122 L 60 -60 L -60 -60 L -35 -122 Z"


def dress():
    sundress = [path(DRESS, "#ffd84a", OUT)] + flower(-25, -80, 9, "#ffffff", "#ff7eb6", 5) + \
        flower(22, -92, 9, "#ffffff", "#ff7eb6", 5) + flower(0, -140, 9, "#ffffff", "#ff7eb6", 5)
    dots = [path(DRESS, "#4fb3ff", OUT)] + [circle(x, y, 5, "#ffffff") for x, y in
                                            ((-15, -160), (15, -150), (0, -130), (-30, -90), (30, -85), (-8, -75),
                                             (14, -105))]
    princess = [path(DRESS, "#ff7eb6", OUT), rect(-35, -128, 70, 10, "#ffcc33")] + star(0, -150, 12) + \
        [path("M -55 -70 Q 0 -55 55 -70", stroke=stroke(4, "#ffffff"))]
    green = [path(DRESS, "#5ccf5c", OUT), path("M -20 -178 Q 0 -160 20 -178", "#ffffff", OUT),
             line(-56, -70, 56, -70, 6, "#2f9e3f")]
    rainbow = [path(DRESS, "#ffffff", OUT)] + \
        [path(f"M {-40 - i * 3} {-110 + i * 12} Q 0 {-96 + i * 12} {40 + i * 3} {-110 + i * 12}",
              stroke=stroke(9, c)) for i, c in enumerate(("#ff6b6b", "#ffa53a", "#ffd84a", "#5ccf5c"))]
    return [sundress, dots, princess, green, rainbow]


# ---- symbols and placement ------------------------------------------------------------

PARTS = {"GirlHair": hair, "GirlHeadPiece": head_piece, "GirlHeadPieceBack": head_piece_back, "GirlShoes": shoes,
         "GirlTop": top, "GirlSleeves": sleeves, "GirlBottom": bottom, "GirlDress": dress}
BODY = {"GirlShadow": lambda: [ellipse(0, -4, 58, 10, "#00000026")], "GirlLegs": legs, "GirlArms": arms,
        "GirlHead": head}
# Bottom first: (layer and instance name or None for the body, symbol, shown at first).
STACK = [(None, "GirlShadow", True), ("extra_2", "GirlHeadPieceBack", True), (None, "GirlLegs", True),
         ("holder_3", "GirlShoes", True), ("holder_5", "GirlBottom", False), ("holder_4", "GirlTop", False),
         ("holder_6", "GirlDress", True), (None, "GirlArms", True), ("extra_4", "GirlSleeves", False),
         (None, "GirlHead", True), ("holder_1", "GirlHair", True), ("holder_2", "GirlHeadPiece", True)]
# The two-piece outfit is hidden while the dress (the default) is worn.


def add_symbols(doc):
    """Defines the outfit part clips and the body drawings (once in the whole library)."""
    for sid, variants in PARTS.items():
        doc.frames(sid, variants())
    for sid, drawing in BODY.items():
        doc.graphic(sid, drawing())


def place(symbol, x=0, y=0, scale=1.0):
    """Places the avatar's parts on layers of `symbol`, her feet at (x, y): the body and
    "holder_1" ... "holder_6", "extra_2", "extra_4" as direct children of `symbol`."""
    for name, sid, shown in STACK:
        layer = symbol.layer(name or sid)
        layer.place(sid, name or "", x=x, y=y, scale=scale, visible=shown)
