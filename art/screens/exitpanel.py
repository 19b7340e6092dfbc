"""The quit panel (root child "mcExitAnim"): "Do you want to quit?" with big yes / no."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, move


def build():
    doc = Document("exitpanel")
    panel = doc.symbol("ExitPanel", cls="ExitSubPanel")
    panel.layer("veil").draw(w.dim_backdrop())
    panel.layer("panel").draw(w.panel(640, 440, w.RED, "Do you want to quit?", 36),
                              circle(0, -45, 66, "#ffd6d6"), move(w.icon_door(100, w.RED[1]), 0, -45))
    panel.layer("buttons").key(1).place("YesButton", "yes", x=-140, y=110, button=True) \
        .place("NoButton", "no", x=140, y=110, button=True)
    return doc
