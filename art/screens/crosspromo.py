# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The cross-promotion panels and the rate prompt, root children drawn around their
centre over a dim veil:
- "ad_mc" (AdPanel): one game's picture in "inside", a close button;
- "ad_mc2" (AdPanel2): an eleven-slot carousel in two pages. Its row "buttons_mc" rests
  at x -265 (page 1) and slides to -1692 (page 2), 1427 units further; the slots
  "inside_0" ... "inside_10" receive the pictures, "bg" is the row's background;
- "rate_mc" (RatePrompt): "rate" and "later"."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import centred_round_rect, circle, rect, stroke
from lib.i18n import _, pgettext

ROW_X = -265
PAGE = 1427
WINDOW_W, WINDOW_H = 880, 500
SLOT_W, SLOT_H = 260, 200
# Slot centres in the row's coordinates: six on page 1, five on page 2.
COLUMNS = [-293, 0, 293]
ROWS = [-110, 140]


def slot_positions():
    out = []
    for page in range(2):
        for row in ROWS:
            for col in COLUMNS:
                out.append((col - ROW_X + page * PAGE, row))
    return out[:11]


def add_close_button(doc):
    doc.graphic("CloseButton", w.round_button_face(42, w.RED, w.icon_cross(56)))


def add_single_panel(doc):
    doc.symbol("AdSlot")  # empty: the downloaded picture is added here
    panel = doc.symbol("AdPanel")
    panel.layer("veil").draw(w.dim_backdrop())
    panel.layer("panel").draw(w.panel(900, 640, w.PURPLE, _("A new game!"), 42),
                              centred_round_rect(800, 480, 24, "#ffffff", stroke(4, "#e6dcff"), cy=30))
    panel.layer("waiting").place("PicGift", y=30, scale=1.5, alpha=0.25)
    panel.layer("inside").place("AdSlot", "inside", y=30, button=True)
    panel.layer("close").place("CloseButton", "close", x=420, y=-290, button=True)


def add_carousel(doc):
    doc.symbol("CarouselSlot")  # empty: a feed picture is added here
    bg = doc.symbol("CarouselBackground")
    frames = []
    for x, y in slot_positions():
        frames += [centred_round_rect(SLOT_W, SLOT_H, 22, "#ffffff", stroke(4, "#e6dcff"), cx=x, cy=y),
                   circle(x, y, 18, "#e6dcff")]
    left = COLUMNS[0] - ROW_X - WINDOW_W / 2
    bg.layer("art").draw(rect(left - 200, ROWS[0] - 150, PAGE + WINDOW_W + 400, 520, "#fff8e8"), frames)
    row = doc.symbol("CarouselRow")
    row.layer("bg").place("CarouselBackground", "bg")
    slots = row.layer("slots").key(1)
    for k, (x, y) in enumerate(slot_positions()):
        slots.place("CarouselSlot", f"inside_{k}", x=x, y=y, button=True)

    doc.graphic("CarouselWindow", centred_round_rect(WINDOW_W + 40, WINDOW_H + 20, 24, "#ffffff", cy=15))
    dot_on, dot_off = "#7e55d6", "#d9ccf5"
    doc.frames("PageDots", [[circle(-20, 0, 11, dot_on), circle(20, 0, 11, dot_off)],
                            [circle(-20, 0, 11, dot_off), circle(20, 0, 11, dot_on)]])
    # Each arrow shows the way of reading it leads: "left_arrow" slides the row left, which
    # brings page 2 ("next", drawn as an arrow to the right, on the right); "right_arrow"
    # brings back page 1 (an arrow to the left, on the left).
    doc.graphic("ArrowBackButton", w.round_button_face(44, w.PURPLE, w.icon_arrow(56, "left")))
    doc.graphic("ArrowNextButton", w.round_button_face(44, w.PURPLE, w.icon_arrow(56, "right")))

    panel = doc.symbol("AdPanel2")
    panel.layer("veil").draw(w.dim_backdrop())
    panel.layer("panel").draw(w.panel(1160, 700, w.PURPLE, _("More games"), 42))
    panel.layer("row").key(1).place("CarouselWindow", "row_mask") \
        .place("CarouselRow", "buttons_mc", x=ROW_X, mask="row_mask")
    panel.layer("arrows").key(1).place("ArrowNextButton", "left_arrow", x=520, y=15, button=True) \
        .place("ArrowBackButton", "right_arrow", x=-520, y=15, button=True)
    panel.layer("dots").place("PageDots", "dots", y=305)
    # Shown instead of the row until the feed has delivered its first picture.
    note = doc.symbol("NoGamesNote")
    note.layer("art").draw(centred_round_rect(WINDOW_W + 40, WINDOW_H + 20, 24, "#ffffff", cy=15),
                           w.sun(60, -95, 50), w.cloud(-20, -40, 130, "#dfe8ff"),
                           w.text_block(_("No more games right now"), 0, 110, 800, 44, w.INK),
                           w.text_block(_("Come back soon!"), 0, 175, 600, 32, w.PURPLE[1], bold=False))
    panel.layer("empty_note").place("NoGamesNote", "empty_note", visible=False)
    panel.layer("close").place("CloseButton", "close", x=540, y=-320, button=True)


def add_rate_prompt(doc):
    doc.graphic("RateNowButton", w.button_face(260, 96, w.GREEN, pgettext("rate the app", "Rate"), size=40))
    doc.graphic("LaterButton", w.button_face(260, 96, w.BLUE, _("Later"), size=40))
    prompt = doc.symbol("RatePrompt")
    prompt.layer("veil").draw(w.dim_backdrop())
    prompt.layer("panel").draw(w.panel(720, 480, w.PINK, _("Do you like it?"), 40),
                               [w.star(-160 + i * 80, -40, 34) for i in range(5)],
                               w.text_block(_("Give us stars!"), 0, 40, 600, 34, w.INK))
    prompt.layer("buttons").key(1).place("LaterButton", "later", x=-150, y=150, button=True) \
        .place("RateNowButton", "rate", x=150, y=150, button=True)


def build():
    doc = Document("crosspromo")
    add_close_button(doc)
    add_single_panel(doc)
    add_carousel(doc)
    add_rate_prompt(doc)
    return doc
