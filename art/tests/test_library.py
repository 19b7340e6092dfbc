# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The generated library: the names, frames and labels the shell and menus rely on, and
the sound assets."""

import json
import math
import os
import sys
import unittest
import wave
from array import array

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lib import catalogue  # noqa: E402
from tests.built_art import STALE, BuiltArtTest, built_sounds  # noqa: E402

LEVELS = range(1, len(catalogue.hub_levels()) + 1)  # the hub's cards

# symbol: (class or None, minimum frames, stops, children it must hold)
SYMBOLS = {
    "Root": ("MainClass", catalogue.LAYOUT.frame_count, [], []),
    "Logo": ("LogoClip", 88, [], []),
    "TitleScreen": ("Titlescreen", 1, [], ["play_button"]),
    "LoadingScreen": ("LoadingClip", 44, [], []),
    "PromoScreen": ("PromoScreen", 1, [], ["back", "buttons_mc", "rate_btn"]),
    "PromoStrip": (None, 1, [], ["download_btn"]),
    "Hub": ("LevelSelect", 1, [], ["buttons_mc", "girl", "settings_btn", "rate_btn", "crosspromo_btn"]),
    "LevelStrip": (None, 1, [], [f"play_{n}" for n in LEVELS] + [f"unlockAnim_{n}" for n in LEVELS]
                   + ["goPromo", "easter"]),
    "UnlockAnim": ("UnlockAnim", 42, [1, 42], []),
    "MusicClip": ("MusicHandler", 1, [], []),
    "RewardAnim": (None, 30, [1], []),
    "AdPanel": (None, 1, [], ["close", "inside"]),
    "AdPanel2": (None, 1, [], ["close", "left_arrow", "right_arrow", "dots", "buttons_mc"]),
    "CarouselRow": (None, 1, [], ["bg"] + [f"inside_{k}" for k in range(11)]),
    "PageDots": (None, 2, [1], []),
    "RatePrompt": (None, 1, [], ["rate", "later"]),
    "SettingsPanel": ("Settings", 1, [], ["musicSlider", "effectsSlider", "done_btn", "exit_btn"]
                      + [f"quality_{n}" for n in range(1, 4)] + [f"star_{n}" for n in range(1, 6)]),
    "VolumeSlider": (None, 1, [], ["slider"]),
    "RatingStar": (None, 2, [1], []),
    "SettingsDoneButton": ("SettingsDoneButton", 1, [], []),
    "ExitButton": ("ExitButton", 1, [], []),
    "SettingsOpenButton": ("SettingsOpenButton", 1, [], []),
    "ExitPanel": ("ExitSubPanel", 1, [], ["yes", "no"]),
    "PhoneClip": ("PhoneClip", 75, [1], []),
    "PointerTransparentOverlay": ("PointerTransparentOverlay", 1, [], []),
    "Girl": (None, 1, [], [f"holder_{n}" for n in range(1, 7)] + ["extra_2", "extra_4"]),
    "BackButton": (None, 1, [], []),
    "BackPanel": (None, 1, [], ["yes", "no"]),
    "GooglyEyes": (None, 1, [], ["black", "black2"]),
    "EggsHolder": ("EggsHolder", 4, [1, 2, 3, 4], ["start", "title_mc", "deco", "draw", "sweep_mc"]),
}

SHELL = catalogue.SHELL_FRAMES
ROOT_SCREENS = {SHELL["logo"]: ("logo", "Logo"), SHELL["title"]: ("titlescreen", "TitleScreen"),
                SHELL["loading"]: ("loading_mc", "LoadingScreen"), SHELL["promo"]: ("promo_mc", "PromoScreen"),
                catalogue.HUB_FRAME: ("levelSelect", "Hub")}
ROOT_SCREENS.update({a["frame"]: (a["instance"], a["symbol"]) for a in catalogue.ACTIVITIES if a["id"] == "eggs"})
# The activities still without their game show the placeholder card (the others are checked
# against the art contract by the C++ tests).
CARD_FRAMES = [a["frame"] for a in catalogue.ACTIVITIES if not a.get("classes") and a["frame"] not in ROOT_SCREENS]
# The redirect frames and the spare ones show nothing.
EMPTY_FRAMES = sorted(list(catalogue.LAYOUT.redirects) + catalogue.LAYOUT.spare_frames)
SHELL_CHILDREN = [("music_mc", "MusicClip"), ("rewardAnim", "RewardAnim"), ("ad_mc", "AdPanel"),
                  ("ad_mc2", "AdPanel2"), ("rate_mc", "RatePrompt"), ("settingsScreen", "SettingsPanel"),
                  ("mcExitAnim", "ExitPanel")]
BUTTONS = {"TitleScreen": ["play_button"], "LevelStrip": [f"play_{n}" for n in LEVELS] + ["goPromo", "easter"],
           "Hub": ["settings_btn", "rate_btn", "crosspromo_btn"], "PromoScreen": ["back", "rate_btn"],
           "PromoStrip": ["download_btn"], "AdPanel": ["close"], "AdPanel2": ["close", "left_arrow", "right_arrow"],
           "RatePrompt": ["rate", "later"], "ExitPanel": ["yes", "no"], "BackPanel": ["yes", "no"],
           "SettingsPanel": ["done_btn", "exit_btn"] + [f"quality_{n}" for n in range(1, 4)]
           + [f"star_{n}" for n in range(1, 6)], "VolumeSlider": ["slider"]}


class GeneratedLibraryTest(BuiltArtTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.sounds = built_sounds()

    def test_stale_documents_are_removed(self):
        # The fixture put a document from a removed source in the folder before the build.
        self.assertFalse(os.path.exists(os.path.join(self.out, STALE)))

    def test_symbols_have_their_class_frames_stops_and_children(self):
        for sid, (cls, min_frames, stops, children) in SYMBOLS.items():
            with self.subTest(sid):
                sym = self.lib.symbols[sid]
                self.assertEqual(sym.get("class"), cls)
                self.assertGreaterEqual(self.lib.frames(sid), min_frames)
                self.assertEqual(sym.get("stops", []), stops)
                self.assertFalse(set(children) - self.lib.names(sid), "missing children")

    def test_root_frames_and_labels(self):
        root = self.lib.symbols["Root"]
        self.assertEqual(self.lib.frames("Root"), catalogue.LAYOUT.frame_count)
        shell = catalogue.SHELL_FRAMES
        labels = {"loading": shell["loading"], "promo": shell["promo"], "LS": catalogue.HUB_FRAME}
        labels.update({a["label"]: a["frame"] for a in catalogue.ACTIVITIES if a.get("label")})
        self.assertEqual(root["labels"], labels)

    def test_root_screens_sit_on_their_frames(self):
        screens = [li for li, layer in enumerate(self.lib.symbols["Root"]["layers"]) if layer.get("name") == "screens"]
        self.assertEqual(len(screens), 1)
        layer = self.lib.symbols["Root"]["layers"][screens[0]]

        def on(frame):
            return [i for kf in layer["keyframes"] if kf["frame"] <= frame < kf["frame"] + kf.get("span", 1)
                    for i in kf.get("instances", [])]
        for frame, (name, sid) in ROOT_SCREENS.items():
            with self.subTest(frame=frame):
                self.assertEqual([(i.get("name"), i["symbol"]) for i in on(frame)], [(name, sid)])
        from lib import catalogue
        built = {a["frame"]: a["classes"] for a in catalogue.ACTIVITIES if a.get("classes")}
        for frame in CARD_FRAMES:
            with self.subTest(frame=frame):
                (card,) = on(frame)
                cls = self.lib.symbols[card["symbol"]].get("class")
                if frame in built:  # a built game: its own class (the C++ art contract checks the rest)
                    self.assertIn(cls, built[frame])
                    continue
                self.assertEqual(cls, "PlaceholderCard")
                self.assertIn("back", self.lib.names(card["symbol"]))
        for frame in EMPTY_FRAMES:
            with self.subTest(frame=frame):
                self.assertEqual(on(frame), [])

    def test_shell_children_are_one_instance_each_from_frame_2_on_their_own_layers(self):
        layers = []
        for name, sid in SHELL_CHILDREN:
            with self.subTest(name):
                found = [(li, kf) for li, kf, i in self.lib.placements("Root") if i.get("name") == name]
                self.assertEqual(len(found), 1, "one keyframe")
                li, kf = found[0]
                self.assertEqual((kf["frame"], kf["frame"] + kf.get("span", 1) - 1),
                                 (2, catalogue.LAYOUT.frame_count))
                self.assertEqual(len(kf["instances"]), 1)
                self.assertEqual(kf["instances"][0]["symbol"], sid)
                layers.append(li)
        screens = next(li for li, l in enumerate(self.lib.symbols["Root"]["layers"]) if l.get("name") == "screens")
        self.assertEqual(layers, sorted(layers))
        self.assertLess(layers[0], screens)
        self.assertGreater(layers[1], screens)
        self.assertIs(self.lib.child("Root", "settingsScreen")[2].get("visible"), False)

    def test_buttons_show_the_hand_cursor(self):
        for sid, names in BUTTONS.items():
            for name in names:
                with self.subTest(f"{sid}/{name}"):
                    self.assertTrue(self.lib.child(sid, name)[2].get("buttonMode"))

    def test_every_drawn_button_is_a_big_tap_target(self):
        for sid in self.lib.symbols:
            for _, _, inst in self.lib.placements(sid):
                if not inst.get("buttonMode"):
                    continue
                b = self.lib.bounds(inst["symbol"])
                if b is None:
                    continue  # an empty slot that receives a downloaded picture
                with self.subTest(f"{sid}/{inst.get('name')}"):
                    scale = inst.get("scaleX", 1), inst.get("scaleY", 1)
                    self.assertGreaterEqual((b[2] - b[0]) * scale[0], 80)
                    self.assertGreaterEqual((b[3] - b[1]) * scale[1], 80)

    def test_strips_and_slider_geometry(self):
        strip = self.lib.child("Hub", "buttons_mc")[2]
        self.assertEqual(strip.get("y"), 105)
        xs = [self.lib.child("LevelStrip", f"play_{n}")[2]["x"] for n in LEVELS]
        gaps = {round(b - a, 3) for a, b in zip(xs, xs[1:])}
        self.assertEqual(len(gaps), 1, "evenly spaced")
        for n in LEVELS:
            lock = self.lib.child("LevelStrip", f"unlockAnim_{n}")[2]
            self.assertEqual((lock["symbol"], lock["x"]), ("UnlockAnim", xs[n - 1]))
        self.assertEqual(self.lib.child("PromoScreen", "buttons_mc")[2].get("y"), 155)
        promo = [i for _, _, i in self.lib.placements("PromoStrip") if i.get("name")]
        self.assertGreaterEqual(len(promo), 7)
        self.assertEqual(self.lib.child("AdPanel2", "buttons_mc")[2].get("x"), -265)
        self.assertEqual(self.lib.child("VolumeSlider", "slider")[2].get("x"), 347)

    def test_card_pictures_stay_inside_their_picture_area(self):
        # w.card's picture area: (w - 28) x (h - 90), centred 30 above the card's centre. The
        # bounds hold curves by their control points: a unit or two over is still inside.
        slack = 2
        cards = {f"PromoCard{i}": (480, 420) for i in range(1, 8)}
        cards.update({f"LevelButton{n}": (320, 330) for n in LEVELS})
        for sid, (cw, ch) in cards.items():
            with self.subTest(sid):
                (inst,) = [i for li, kf, i in self.lib.placements(sid)
                           if self.lib.symbols[sid]["layers"][li].get("name") == "picture"]
                b = self.lib.bounds(inst["symbol"])
                s, x, y = inst.get("scaleX", 1), inst.get("x", 0), inst.get("y", 0)
                self.assertGreaterEqual(b[0] * s + x, -(cw - 28) / 2 - slack)
                self.assertLessEqual(b[2] * s + x, (cw - 28) / 2 + slack)
                self.assertGreaterEqual(b[1] * s + y, -30 - (ch - 90) / 2 - slack)
                self.assertLessEqual(b[3] * s + y, -30 + (ch - 90) / 2 + slack)

    def test_the_strip_ends_with_cards_on_the_shelf_that_fit_the_stage(self):
        def box(name):
            _, _, inst = self.lib.child("LevelStrip", name)
            b = self.lib.bounds(inst["symbol"])
            return inst["x"] + b[0], inst["y"] + b[1], inst["x"] + b[2], inst["y"] + b[3]
        last = f"play_{len(LEVELS)}"
        game = box(last)
        strip = self.lib.bounds("LevelStrip")
        # The strip's left spring limit: its end 350 past the stage (LevelSelect::LowerSnapInset).
        limit = 1280 - (strip[2] - strip[0]) + 350
        for name in ("goPromo", "easter"):
            with self.subTest(name):
                card = box(name)
                self.assertAlmostEqual(card[3], game[3], delta=1)  # standing on the shelf
                self.assertGreater(card[0], game[2])
                # At the strip's left spring limit the whole card is on the stage.
                self.assertLessEqual(card[2] + limit, 1280)
        self.assertLess(box("goPromo")[2], box("easter")[0])

    def test_look_alike_buttons_lead_to_one_place(self):
        # Two buttons to different screens never share a picture; leaving reads as a door.
        more = self.lib.child("LevelStrip", "goPromo")[2]["symbol"]
        grid = self.lib.child("Hub", "crosspromo_btn")[2]["symbol"]
        self.assertNotEqual(json.dumps(self.lib.symbols[more]), json.dumps(self.lib.symbols[grid]))
        self.assertNotIn("PicFarm", json.dumps(self.lib.symbols[more]))  # the farm card's picture
        yes = self.lib.child("ExitPanel", "yes")[2]["symbol"]
        no = self.lib.child("ExitPanel", "no")[2]["symbol"]
        self.assertNotIn(yes, ("YesButton", "NoButton"))
        self.assertNotIn(no, ("YesButton", "NoButton"))

    def test_carousel_arrows_point_the_way_they_lead(self):
        # "left_arrow" turns to page 2 (reading on: right side, pointing right); "right_arrow"
        # back to page 1 (left side, pointing left).
        for name, side in (("left_arrow", 1), ("right_arrow", -1)):
            with self.subTest(name):
                inst = self.lib.child("AdPanel2", name)[2]
                self.assertEqual(math.copysign(1, inst["x"]), side)
                triangles = [p for layer in self.lib.symbols[inst["symbol"]]["layers"]
                             for kf in layer["keyframes"] for p in kf.get("drawing", []) if p["type"] == "polygon"]
                self.assertEqual(len(triangles), 1)
                tip = max(triangles[0]["points"], key=lambda q: abs(q[0]))
                self.assertEqual(math.copysign(1, tip[0]), side)

    def test_outfit_parts_have_variants_and_matching_second_layers(self):
        frames = {}
        for n in range(1, 7):
            _, _, inst = self.lib.child("Girl", f"holder_{n}")
            frames[n] = self.lib.frames(inst["symbol"])
            self.assertGreaterEqual(frames[n], 3)
            self.assertEqual(self.lib.symbols[inst["symbol"]].get("stops"), [1])
        for n in (2, 4):
            _, _, inst = self.lib.child("Girl", f"extra_{n}")
            self.assertEqual(self.lib.frames(inst["symbol"]), frames[n])
        # The dress is worn by default, so the two-piece outfit starts hidden.
        for name in ("holder_4", "holder_5", "extra_4"):
            self.assertIs(self.lib.child("Girl", name)[2].get("visible"), False)

    def test_every_sound_asset_is_short_mono_16_bit_pcm(self):
        wanted = ("ButtonSound PanelSound Poc Bell Bell2 ScratchSound ShovelSound ShowerSound ShowerLongSound "
                  "DetergentSound ClothSound DoorOpenSound DoorCloseSound WashingSound TraySound PinsSound "
                  "SparkleSound WrongSound PouringSound TowelSound BroomSound ScissorSound SpraySound ShaveSound "
                  "HairdryerSound PhoneS DW TA GJ Music StickerPick StickerPoof EggSweep").split()
        self.assertEqual(sorted(self.sounds), sorted(wanted))
        for name in wanted:
            with self.subTest(name):
                samples, rate = self.read(name)
                self.assertIn(rate, (44100, 22050))
                seconds = len(samples) / rate
                if name == "Music":
                    self.assertTrue(20 <= seconds <= 40, seconds)
                else:
                    self.assertTrue(0.05 <= seconds <= 5, seconds)
                peak = max(abs(v) for v in samples) / 32767
                self.assertGreater(peak, 0.1, "audible")
                self.assertLessEqual(peak, 1.0)

    def test_poc_leaves_headroom_for_its_gain_of_5(self):
        samples, _ = self.read("Poc")
        self.assertLessEqual(5 * max(abs(v) for v in samples) / 32767, 1.0)

    def test_music_loops_without_a_click(self):
        samples, rate = self.read("Music")
        # The join is no bigger a step than the tune's usual sample-to-sample steps.
        steps = sorted(abs(b - a) for a, b in zip(samples[:rate], samples[1:rate + 1]))
        typical = steps[int(len(steps) * 0.99)]
        self.assertLessEqual(abs(samples[0] - samples[-1]), typical)

    def read(self, name):
        with wave.open(os.path.join(self.out, "sounds", name + ".wav"), "rb") as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getcomptype()), (1, 2, "NONE"))
            data = array("h", w.readframes(w.getnframes()))
            if sys.byteorder == "big":
                data.byteswap()
            return data, w.getframerate()


if __name__ == "__main__":
    unittest.main()
