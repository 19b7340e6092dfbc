# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The translations: po/<lang>.po compiled with msgfmt into the art library's
locale/<lang>/LC_MESSAGES/posyvale.mo, where the program looks its texts up through gettext."""

import gettext
import os
import subprocess
import sys

# The languages shipped besides English (the messages themselves), as the program lists them.
LANGUAGES = ["de", "fr", "es", "it", "pt_BR", "nl", "pl"]
DOMAIN = "posyvale"


def mo_path(out, lang):
    return os.path.join(out, "locale", lang, "LC_MESSAGES", DOMAIN + ".mo")


def compile_catalogues(po_dir, out):
    """Compiles every language's .po; a fault stops the build with msgfmt's own message, which
    names the file and the line."""
    for lang in LANGUAGES:
        po = os.path.join(po_dir, lang + ".po")
        if not os.path.isfile(po):
            raise SystemExit(f"art: no translation {po}")
        mo = mo_path(out, lang)
        os.makedirs(os.path.dirname(mo), exist_ok=True)
        done = subprocess.run(["msgfmt", "--check", "-o", mo + ".tmp", po], capture_output=True, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            raise SystemExit(f"art: {po} does not compile (msgfmt, above)")
        os.replace(mo + ".tmp", mo)
    return len(LANGUAGES)


def translations(out, lang):
    """A language's compiled catalogue, as Python's gettext reads it."""
    with open(mo_path(out, lang), "rb") as f:
        return gettext.GNUTranslations(f)
