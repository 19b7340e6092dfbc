# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The settings panel (root child "settingsScreen"): music and effects sliders, three
drawing-quality buttons, five rating stars, Done and Exit. Drawn around its centre over a
dim veil that covers the stage, so the panel catches every press while it is open."""

from lib import widgets as w
from lib.doc import Document
from lib.prims import circle, line, move, recolour_strokes, stroke
from lib.i18n import _, pgettext

SLIDER_LENGTH = 347
QUALITY = [pgettext("picture quality", "Low"), pgettext("picture quality", "Medium"), pgettext("picture quality", "High")]


def add_slider(doc):
    doc.graphic("SliderKnob", circle(0, 4, 40, "#2b7fd4"), circle(0, 0, 40, "#ffffff", stroke(6, "#4fb3ff")),
                circle(0, 0, 16, "#4fb3ff"))
    slider = doc.symbol("VolumeSlider")
    slider.layer("track").draw(
        line(0, 0, SLIDER_LENGTH, 0, 30, "#2b7fd4"),
        line(0, 0, SLIDER_LENGTH, 0, 22, "#dff4ff"),
        [circle(x, 0, 4, "#9fd8ff") for x in range(40, SLIDER_LENGTH, 60)])
    slider.layer("knob").place("SliderKnob", "slider", x=SLIDER_LENGTH, button=True)


def add_quality(doc):
    for n, name in enumerate(QUALITY, start=1):
        normal = w.button_face(190, 84, ("#e4ecf6", "#9fb0c8"), name, size=30, text_colour="#5a6a85")
        selected = w.button_face(190, 84, w.GREEN, name, size=30) + [
            circle(80, -36, 20, "#ffffff", stroke(3, "#2f9e3f"))] + \
            move(recolour_strokes(w.icon_check(28), "#2f9e3f"), 80, -36)
        doc.frames(f"QualityButton{n}", [normal, selected])


def add_star(doc):
    # An invisible disc under each star makes the whole round area a tap target.
    lit = [circle(0, 0, 48)] + w.star(0, 0, 44)
    unlit = [circle(0, 0, 48)] + w.star(0, 0, 44, fill="#e2e6ee", edge="#aab3c2")
    doc.frames("RatingStar", [lit, unlit])


def build():
    doc = Document("settings")
    add_slider(doc)
    add_quality(doc)
    add_star(doc)
    doc.graphic("SettingsDoneButton", w.button_face(250, 96, w.GREEN, _("Done"), size=38), cls="SettingsDoneButton")
    doc.graphic("ExitButton",
                w.button_face(250, 96, w.RED, _("Exit").padded(3), size=38),
                move(w.icon_door(52), -72, 0),
                cls="ExitButton")

    panel = doc.symbol("SettingsPanel", cls="Settings")
    panel.layer("veil").draw(w.dim_backdrop())
    panel.layer("panel").draw(w.panel(960, 700, w.BLUE, _("Settings"), 44))
    panel.layer("rows").draw(
        circle(-340, -215, 46, "#4fb3ff", stroke(4, "#ffffff")), move(w.icon_note(58), -340, -215),
        circle(-340, -105, 46, "#ffa53a", stroke(4, "#ffffff")), move(w.icon_speaker(58), -340, -105),
        w.text_block(pgettext("picture quality", "Picture"), -350, 0, 180, 30, w.INK),
        w.text_block(_("Rate us"), -350, 112, 180, 30, w.INK))
    controls = panel.layer("controls").key(1)
    controls.place("VolumeSlider", "musicSlider", x=-150, y=-215)
    controls.place("VolumeSlider", "effectsSlider", x=-150, y=-105)
    for n in range(1, 4):
        controls.place(f"QualityButton{n}", f"quality_{n}", x=-90 + (n - 1) * 205, y=0, button=True)
    for n in range(1, 6):
        controls.place("RatingStar", f"star_{n}", x=-110 + (n - 1) * 105, y=112, button=True)
    controls.place("ExitButton", "exit_btn", x=-170, y=245, button=True)
    controls.place("SettingsDoneButton", "done_btn", x=170, y=245, button=True)
    return doc

