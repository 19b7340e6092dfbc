#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Extracts every marked message into the template po/posyvale.pot with xgettext: the art
generators' _(), say(), pgettext(), psay() and psay_held() calls (art/lib/i18n.py), the C++
sources' NC_() marks, and the hub cards' titles from src/activities/catalogue.json.

  scripts/extract_messages.py            write po/posyvale.pot
  scripts/extract_messages.py --check    fail when po/posyvale.pot is not what the sources give,
                                         or a language lacks a message or has one untranslated
                                         or fuzzy
"""

import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POT = os.path.join(ROOT, "po", "posyvale.pot")
HUB_CARD_CONTEXT = "hub card"
LANGUAGES = ["de", "fr", "es", "it", "pt_BR", "nl", "pl"]  # as art/lib/catalogue.py gives its titles


def po_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def catalogue_pot(path):
    """The hub cards' titles as template entries (xgettext cannot read the JSON)."""
    with open(os.path.join(ROOT, "src", "activities", "catalogue.json"), encoding="utf-8") as f:
        titles = [a["title"] for a in json.load(f)["activities"]]
    with open(path, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for t in titles:
            out.write("#. The name of a game on its card in the games menu; said when the card is held.\n")
            out.write(f"#: src/activities/catalogue.json\nmsgctxt {po_string(HUB_CARD_CONTEXT)}\n"
                      f"msgid {po_string(t)}\nmsgstr \"\"\n\n")


def xgettext(args, files, out):
    subprocess.run(["xgettext", "--from-code=UTF-8", "--no-wrap", "--add-comments=Translators:", "--add-location=file",
                    "--package-name=posyvale", "-o", out, *args, *files], check=True, cwd=ROOT)


def build_template(out):
    rel = lambda paths: sorted(os.path.relpath(p, ROOT) for p in paths)
    art = rel(p for p in glob.glob(os.path.join(ROOT, "art", "**", "*.py"), recursive=True)
              if "/tests/" not in p and not p.endswith("i18n.py"))
    cpp = rel(glob.glob(os.path.join(ROOT, "src", "**", "*.cpp"), recursive=True))
    with tempfile.TemporaryDirectory() as tmp:
        py_pot, cpp_pot, cat_pot = (os.path.join(tmp, n) for n in ("py.pot", "cpp.pot", "cat.pot"))
        xgettext(["--language=Python", "--keyword=_", "--keyword=say", "--keyword=pgettext:1c,2",
                  "--keyword=psay:1c,2", "--keyword=psay_held:1c,2"], art, py_pot)
        xgettext(["--language=C++", "--keyword=", "--keyword=NC_:1c,2"], cpp, cpp_pot)
        catalogue_pot(cat_pot)
        parts = [p for p in (py_pot, cpp_pot, cat_pot) if os.path.exists(p)]
        subprocess.run(["msgcat", "--no-wrap", "--use-first", "-o", out, *parts], check=True)
    with open(out, encoding="utf-8") as f:
        text = f.read()
    # A stable header: no creation date, so the template changes only when a message does.
    text = re.sub(r'"POT-Creation-Date: [^"]*"\n', "", text)
    with open(out, "w", encoding="utf-8") as f:
        f.write("# Posyvale's messages. Made by scripts/extract_messages.py: do not edit.\n"
                + LICENCE_HEADER + text)


# Split so that a licence scanner reads only this script's own header, not the template's.
LICENCE_HEADER = ("# SPDX-" "FileCopyrightText: The Posyvale developers\n"
                  "# SPDX-" "License-Identifier: MIT\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    if not a.check:
        build_template(POT)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "posyvale.pot")
        build_template(fresh)
        with open(fresh, encoding="utf-8") as f1, open(POT, encoding="utf-8") as f2:
            if f1.read() != f2.read():
                print("po/posyvale.pot is out of date: run scripts/extract_messages.py", file=sys.stderr)
                return 1
    faults = [f for lang in LANGUAGES for f in translation_faults(lang)]
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


def translation_faults(lang):
    """What a language's catalogue lacks: messages of the template it does not hold, and
    untranslated or fuzzy ones (msgfmt --statistics)."""
    po = os.path.join(ROOT, "po", lang + ".po")
    if not os.path.isfile(po):
        return [f"po/{lang}.po: missing"]
    faults = []
    cmp = subprocess.run(["msgcmp", po, POT], capture_output=True, text=True)
    if cmp.returncode != 0:
        faults.append(f"po/{lang}.po does not hold every message of the template:\n{cmp.stderr.strip()}")
    stats = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, po], capture_output=True, text=True)
    summary = stats.stderr.strip().splitlines()[-1] if stats.stderr.strip() else ""
    if stats.returncode != 0 or "untranslated" in summary or "fuzzy" in summary:
        faults.append(f"po/{lang}.po: {summary or stats.stderr.strip()}")
    return faults


if __name__ == "__main__":
    sys.exit(main())
