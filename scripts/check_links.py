#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Checks the house's walls where the linker sees them: no static library refers to a symbol
that only a library it may not use defines.

    check_links.py NM LAYER=LIBRARY...

LAYER is engine, kit, shell (the shell and the menus), host, or room:<name>. A library may use
its own symbols and those of the layers beneath it:
- engine: the engine only;
- kit: the engine and the kit;
- room:<name>: the engine, the kit and that room (no other room, the shell or the host);
- shell: the engine, the kit and the shell (no room: it reaches them through the catalogue's
  data; no host);
- host: everything.
Only a symbol's strong definition counts (text, data, read-only data, bss): inline functions
and templates are defined weakly in every library that uses them. Prints one line per
offending reference and exits 1 when there is any."""

import subprocess
import sys

STRONG = set("TDBRG")


def may_use(layer, other):
    if other == layer or other in ("engine",):
        return True
    if layer == "engine":
        return False
    if other == "kit":
        return True
    return layer == "host"


def parse_nm(text):
    """(defined, undefined) symbol sets from `nm` output of one static library."""
    defined, undefined = set(), set()
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
        elif len(parts) == 3 and parts[1] in STRONG:
            defined.add(parts[2])
    return defined, undefined


def faults(tables):
    """tables: layer -> (defined, undefined). One message per forbidden reference."""
    owner = {}
    for layer, (defined, _) in tables.items():
        for symbol in defined:
            owner.setdefault(symbol, layer)
    out = []
    for layer, (defined, undefined) in sorted(tables.items()):
        for symbol in sorted(undefined - defined):
            other = owner.get(symbol)
            if other is not None and not may_use(layer, other):
                out.append(f"{layer} refers to {symbol}, which only {other} defines")
    return out


def symbols(nm, library):
    result = subprocess.run([nm, library], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"check_links: {nm} {library}: {result.stderr.strip()}")
    return result.stdout


def readable(lines):
    """The messages with their C++ names demangled, where c++filt is at hand."""
    try:
        result = subprocess.run(["c++filt"], input="\n".join(lines), capture_output=True, text=True)
    except OSError:
        return lines
    return result.stdout.splitlines() if result.returncode == 0 else lines


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    nm = sys.argv[1]
    tables = {}
    for arg in sys.argv[2:]:
        layer, sep, library = arg.partition("=")
        if not sep:
            sys.exit(f"check_links: {arg}: expected LAYER=LIBRARY")
        tables[layer] = parse_nm(symbols(nm, library))
    found = faults(tables)
    for fault in readable(found):
        print(fault)
    if found:
        sys.exit(1)
    print(f"links: {len(tables)} libraries refer only to what lies beneath them")


if __name__ == "__main__":
    main()
