#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Checks the house's walls: which folder of src/ may include which.

    check_house.py SRC_DIR

- engine/ includes only engine/ (it knows no game);
- kit/ includes only engine/ and kit/ (it knows the app through kit/AppLink.h alone);
- each room activities/<room>/ includes only engine/, kit/ and its own folder, so no game
  reaches another game, the shell or the menus;
- shell/ and menus/ include no room and no host (they reach the activities through the
  generated activities/Catalogue.h; the host's room table activities/Rooms.h is the host's).
Both include forms count: "engine/..." and <engine/...>; an angle include outside these
folders (<vector>, <gtest/gtest.h>) is a system header and is not checked.
- the kit, the rooms, the shell and the menus never ask for the current runtime
  (Runtime::current, Runtime::currentOrNull): they use the one their clip or scope was made
  with, so that nothing depends on which runtime happens to be the latest.
- every constant (a name declared constexpr, anywhere in src/) is PascalCase, as
  docs/architecture.md ("Names") says.
Prints one line per fault (file:line) and exits 1 when there is any."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
CURRENT_RUNTIME = re.compile(r"\bRuntime::current(?:OrNull)?\s*\(")
# A constexpr object's name: what stands before its = { or [ (a constexpr function has a
# parenthesis first, and `if constexpr (` too, so neither matches).
CONSTANT = re.compile(r"\bconstexpr\b[^=;(){}]*?\b([A-Za-z_][A-Za-z0-9_]*)\s*(?:=|\{|\[)")
PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*")
SHOUTED = re.compile(r"[A-Z0-9]{3,}")  # FEW, BOM: upper case, not PascalCase
# The folders that reach the runtime only through what they were given.
GIVEN_RUNTIME = ("kit", "activities", "shell", "menus")
# The top folders of src/: an include below one of them is the house's own.
OWN = ("engine", "kit", "activities", "shell", "menus", "host")


def allowed(folder, header):
    top = folder.split("/")[0]
    if top == "engine":
        return header.startswith("engine/")
    if top == "kit":
        return header.startswith(("engine/", "kit/"))
    if top == "activities":
        room = folder.split("/")[1] if "/" in folder else ""
        return header.startswith(("engine/", "kit/", f"activities/{room}/"))
    if top in ("shell", "menus"):
        if header.startswith("host/"):
            return False
        return not (header.startswith("activities/") and header != "activities/Catalogue.h")
    return True


def included(line):
    """The header a line includes, when it is the house's to check (else None)."""
    m = INCLUDE.match(line)
    if not m:
        return None
    if m.group(1) is not None:
        return m.group(1)
    header = m.group(2)
    return header if header.split("/")[0] in OWN else None


def check(src):
    faults = []
    for dirpath, _dirs, files in os.walk(src):
        folder = os.path.relpath(dirpath, src).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            given = folder.split("/")[0] in GIVEN_RUNTIME
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, start=1):
                    where = f"{os.path.relpath(path, src)}:{number}"
                    header = included(line)
                    if header is not None and not allowed(folder, header):
                        faults.append(f"{where}: {folder}/ may not include \"{header}\"")
                    code = line.split("//")[0]
                    if given and CURRENT_RUNTIME.search(code):
                        faults.append(f"{where}: {folder}/ asks for the current runtime; use the clip's runtime()")
                    for name in CONSTANT.findall(code):
                        if not PASCAL.fullmatch(name) or SHOUTED.fullmatch(name):
                            faults.append(f"{where}: the constant {name} is not PascalCase")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("house: every include stays within its walls, no game, kit or shell file asks for the current runtime, "
          "and every constant is PascalCase")


if __name__ == "__main__":
    main()
