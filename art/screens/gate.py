# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The grown-ups' gate in front of every link out of the app: a keypad of 1 to 9 on a calm
panel, the four numbers to tap written as words in "question", four progress dots, the bar
"wait" that shrinks through the pause after a wrong answer, and a close button. The class
sets the words; the keys carry their digits."""

from lib import widgets as w
from lib.doc import Document
from lib.i18n import _
from lib.prims import circle, move, round_rect, stroke, text

KEY_STEP = 112
DIGITS = 4
WAIT_WIDTH = 420


def build():
    doc = Document("gate")
    for d in range(1, 10):
        doc.graphic(f"GateKey{d}", w.round_button_face(46, w.BLUE),
                    w.label(str(d), 0, -2, 80, 46, w.WHITE, shadow=w.BLUE[1]))
    doc.frames("GateDot", [[circle(0, 0, 14, "#ffffff", stroke(4, w.PURPLE[1]))],
                           [circle(0, 0, 14, w.PURPLE[0], stroke(4, w.PURPLE[1]))]])
    doc.graphic("GateClose", w.round_button_face(40, w.RED, w.icon_cross(54)))
    # Drawn from its left end, so that shrinking its width leaves it anchored there.
    doc.graphic("GateWait", round_rect(0, -9, WAIT_WIDTH, 18, 9, w.PURPLE[0]))

    gate = doc.symbol("ParentalGate", cls="ParentalGate")
    gate.layer("veil").draw(w.dim_backdrop(0.7))
    gate.layer("panel").draw(
        w.panel(720, 640, w.PURPLE, _("For grown-ups"), 38, cy=10),
        w.text_block(_("To open this link, tap the numbers:"), 0, -208, 620, 26, w.INK, bold=False),
        text(-320, -180, 640, 52, "", 38, w.darker(w.PURPLE[1], 0.2), "center", True, name="question"))
    dots = gate.layer("dots").key(1)
    for i in range(1, DIGITS + 1):
        dots.place("GateDot", f"slot_{i}", x=(i - (DIGITS + 1) / 2) * 44, y=-98)
    gate.layer("wait").place("GateWait", "wait", x=-WAIT_WIDTH / 2, y=284)
    keys = gate.layer("keys").key(1)
    for d in range(1, 10):
        row, col = divmod(d - 1, 3)
        keys.place(f"GateKey{d}", f"key_{d}", x=(col - 1) * KEY_STEP, y=-14 + row * KEY_STEP, button=True)
    gate.layer("close").place("GateClose", "close", x=314, y=-258, button=True)
    return doc
