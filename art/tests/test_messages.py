# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The art's words and the message catalogue: every text with words in it is a marked message
of po/posyvale.pot, and the keys written for messages are the ones the loader reads."""

import ast
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import build  # noqa: E402
from lib.i18n import _, pgettext, psay_held, say, voice_key  # noqa: E402
from lib.prims import text  # noqa: E402

POT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", "posyvale.pot")


def template_messages():
    """(context, msgid) of every entry of the template."""
    out = set()
    for block in open(POT, encoding="utf-8").read().split("\n\n"):
        entry, key = {}, None
        for line in block.split("\n"):
            m = re.match(r'(msgctxt|msgid|msgstr) (".*")$', line)
            if m:
                key = m.group(1)
                entry[key] = ast.literal_eval(m.group(2))
            elif line.startswith('"') and key:
                entry[key] += ast.literal_eval(line)
        if entry.get("msgid"):
            out.add((entry.get("msgctxt", ""), entry["msgid"]))
    return out


def text_items(node):
    if isinstance(node, dict):
        if node.get("type") == "text":
            yield node
        for v in node.values():
            yield from text_items(v)
    elif isinstance(node, list):
        for v in node:
            yield from text_items(v)


class MessageKeysTest(unittest.TestCase):
    def test_keys_of_marked_texts(self):
        cases = [
            ("plain", _("Done!"), {}),
            ("context", pgettext("clothes", "Top"), {"context": "clothes"}),
            ("spoken", say("Fill the tub!"), {"voice": voice_key("Fill the tub!")}),
            ("held", psay_held("hub card", "Farm"), {"context": "hub card", "voice": voice_key("Farm", "hub card"),
                                                     "speak": "hold"}),
            ("fields", _("Day {n}").format(n=3), {"message": "Day {n}", "args": {"n": "3"}}),
            ("padded", _("Next").padded(0, 3), {}),
            ("unmarked", "42%", {}),
        ]
        for name, msg, keys in cases:
            with self.subTest(name):
                item = text(0, 0, 100, 30, msg)
                extra = {k: v for k, v in item.items() if k in ("context", "message", "args", "voice", "speak")}
                self.assertEqual(extra, keys)
        self.assertEqual(text(0, 0, 10, 10, _("Day {n}").format(n=3))["text"], "Day 3")
        self.assertEqual(text(0, 0, 10, 10, _("Next").padded(0, 3))["text"], "Next   ")

    def test_voice_keys_are_file_names_that_differ_by_context(self):
        self.assertRegex(voice_key("Hello, flower shop!\nA bouquet, please!"), r"^[a-z0-9][a-z0-9-]*$")
        self.assertNotEqual(voice_key("Bubbles"), voice_key("Bubbles", "hub card"))
        self.assertEqual(voice_key("Bubbles"), voice_key("Bubbles"))


class EveryTextIsAMessageTest(unittest.TestCase):
    def test_texts_with_words_are_in_the_template(self):
        known = template_messages()
        missing = set()
        for doc in build.screen_documents():
            for item in text_items(doc.to_json()):
                core = item["text"].strip()
                if len(re.findall(r"[A-Za-z]", core)) < 2:  # numbers, counters, single letters
                    continue
                key = (item.get("context", ""), item.get("message", core))
                if key not in known:
                    missing.add(key)
        self.assertEqual(missing, set(), "texts not marked with _() / say() or a stale po/posyvale.pot")


if __name__ == "__main__":
    unittest.main()
