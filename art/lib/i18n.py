# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Marking the art's words for the message catalogue.

`_("Fill the tub!")` marks a text that is translated; `say("Fill the tub!")` marks a prompt a
child must follow, translated and spoken aloud when it appears; `pgettext` and `psay` take a
context first where an English word has several meanings ("Top" of clothing). xgettext finds
these calls (scripts/extract_messages.py), so their message arguments must be literals.

Each returns a `Msg`, a str that remembers its context, whether it is spoken and the values
of its `{name}` fields. `prims.text` writes those into the text item; the loader looks the
text up in the chosen language. Spaces around a text make room for an icon: they are layout,
not part of the message, and the loader keeps them around the translation."""

import hashlib
import re


class Msg(str):
    """A marked message: the English text, its context ("" for none), whether it is spoken
    (False, True: when it appears, "hold": when pressed and held), and the values of its
    `{name}` fields (filled in for the English text)."""

    def __new__(cls, msgid, context="", spoken=False, args=None):
        shown = msgid.format(**args) if args else msgid
        m = super().__new__(cls, shown)
        m.msgid, m.context, m.spoken, m.args = msgid, context, spoken, dict(args or {})
        return m

    def format(self, **values):
        return Msg(self.msgid, self.context, self.spoken, {**self.args, **values})

    def padded(self, left=0, right=0):
        """The same message with spaces around it (room for an icon beside it)."""
        m = Msg(self.msgid, self.context, self.spoken, self.args)
        return _Padded(m, left, right)


class _Padded(Msg):
    def __new__(cls, msg, left, right):
        m = str.__new__(cls, " " * left + str(msg) + " " * right)
        m.msgid, m.context, m.spoken, m.args = msg.msgid, msg.context, msg.spoken, msg.args
        return m


def _(msgid):
    return Msg(msgid)


def pgettext(context, msgid):
    return Msg(msgid, context)


def say(msgid):
    return Msg(msgid, spoken=True)


def psay(context, msgid):
    return Msg(msgid, context, spoken=True)


def voice_key(msgid, context=""):
    """The stable name of a message's voice file: a readable start of the English text and a
    short hash of the whole message, so a recorded voice replaces the generated one by name."""
    slug = re.sub(r"[^a-z0-9]+", "-", msgid.lower()).strip("-")[:40].strip("-") or "x"
    digest = hashlib.sha1((context + "\x04" + msgid).encode("utf-8")).hexdigest()[:6]
    return f"{slug}-{digest}"


def psay_held(context, msgid):
    """A name said when its picture is pressed and held (a hub card)."""
    return Msg(msgid, context, spoken="hold")
