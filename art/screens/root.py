# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The document symbol: the root clip whose frames are the app's screens.

Its frames come from the catalogue (art/lib/catalogue.py lays them out): the logo, the title,
"loading", "promo" and the hub "LS" on the shell's frames, each activity on its own frame
(with its label), a redirect frame left empty for each hub level whose screen sits elsewhere,
and spare frames. The shell's long-lived children (music, fanfare, panels, settings, quit
panel) each sit on a layer of their own from frame 2 to the end, so each is one object for
the whole run.
"""

from lib import catalogue
from lib.doc import Document
from lib.prims import circle, ellipse, path
from lib.widgets import cloud, flower, sky, sun

FRAMES = catalogue.LAYOUT.frame_count
HUB_FRAME = catalogue.HUB_FRAME
SHELL = catalogue.SHELL_FRAMES
CENTRE = {"x": 640, "y": 400}

# Root frame -> (symbol, instance name) of the screen placed there: the shell's, then the
# activities'.
SCREENS = {
    SHELL["logo"]: ("Logo", "logo"),
    SHELL["title"]: ("TitleScreen", "titlescreen"),
    SHELL["loading"]: ("LoadingScreen", "loading_mc"),
    SHELL["promo"]: ("PromoScreen", "promo_mc"),
    HUB_FRAME: ("Hub", "levelSelect"),
}
SCREENS.update({a["frame"]: (a["symbol"], a["instance"]) for a in catalogue.ACTIVITIES})
# Screens drawn around their own centre; the others are drawn in stage coordinates.
CENTRED = {"Logo", "LoadingScreen"} | {a["symbol"] for a in catalogue.ACTIVITIES if a.get("centred")}

LABELS = {"loading": SHELL["loading"], "promo": SHELL["promo"], "LS": HUB_FRAME}
LABELS.update({a["label"]: a["frame"] for a in catalogue.ACTIVITIES if "label" in a})
LABELS = dict(sorted(LABELS.items(), key=lambda item: item[1]))


def meadow():
    """A friendly sky and meadow behind every screen (stage coordinates)."""
    out = sky()
    out += sun(1130, 120, 55)
    out += cloud(220, 110, 90) + cloud(760, 70, 70) + cloud(520, 200, 50)
    out += [path("M 0 620 Q 260 520 560 610 Q 860 700 1280 580 L 1280 800 L 0 800 Z", "#8ee07a"),
            path("M 0 690 Q 380 620 760 700 Q 1040 760 1280 690 L 1280 800 L 0 800 Z", "#6fcf5e")]
    for i, (x, y) in enumerate(((90, 700), (300, 740), (480, 690), (700, 760), (900, 720), (1110, 750),
                                (1220, 680), (40, 770))):
        out += flower(x, y, 13, ["#ff7eb6", "#ffd84a", "#b98cff", "#ffffff"][i % 4],
                      "#ffa53a" if i % 4 != 1 else "#ffffff", 5)
    out += [ellipse(640, 800, 900, 40, "#5cbf4c")]
    out += [circle(x, y, 3, "#ffffff", fill_alpha=0.7) for x, y in ((160, 600), (1000, 640), (620, 650))]
    return out


def build():
    doc = Document("root")
    root = doc.symbol("Root", cls="MainClass", frames=FRAMES)
    for name, frame in LABELS.items():
        root.label(name, frame)

    root.layer("background").draw(meadow(), span=FRAMES)

    doc.symbol("MusicClip", cls="MusicHandler")
    root.layer("music").place("MusicClip", "music_mc", frame=2, span=FRAMES - 1)

    screens = root.layer("screens")
    for frame, (sym, name) in sorted(SCREENS.items()):
        pos = CENTRE if sym in CENTRED else {}
        screens.place(sym, name, frame=frame, **pos)

    # The shell's children, bottom first; they live from frame 2 to the end.
    span = FRAMES - 1
    root.layer("rewardAnim").place("RewardAnim", "rewardAnim", frame=2, span=span, **CENTRE, through=True)
    root.layer("ad_mc").place("AdPanel", "ad_mc", frame=2, span=span, **CENTRE, visible=False)
    root.layer("ad_mc2").place("AdPanel2", "ad_mc2", frame=2, span=span, **CENTRE, visible=False)
    root.layer("rate_mc").place("RatePrompt", "rate_mc", frame=2, span=span, **CENTRE, visible=False)
    root.layer("settingsScreen").place("SettingsPanel", "settingsScreen", frame=2, span=span, **CENTRE,
                                       visible=False)
    root.layer("mcExitAnim").place("ExitPanel", "mcExitAnim", frame=2, span=span, **CENTRE, visible=False)
    return doc
