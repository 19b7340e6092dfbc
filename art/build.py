#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Builds the placeholder art library and the sounds.

    python3 art/build.py --out build/release/art

Writes one JSON document per screen source (art/screens/*.py) and room (art/activities/*.py), checks them all against
the art format first (a fault stops the build with a message naming the file, symbol,
layer and frame), and synthesises every sound asset into sounds/ as 16-bit mono WAV.
"""

import argparse
import importlib
import os
import pkgutil
import sys
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from lib import catalogues, synth, voices  # noqa: E402
from lib.check import check_documents  # noqa: E402
from lib.doc import write_document  # noqa: E402


def art_modules():
    """The shell's screen sources (art/screens/) and the rooms' (art/activities/)."""
    import activities
    import screens
    modules = []
    for package in (screens, activities):
        for info in sorted(pkgutil.iter_modules(package.__path__), key=lambda m: m.name):
            modules.append(importlib.import_module(f"{package.__name__}.{info.name}"))
    return modules


def sound_table():
    from sounds.effects import EFFECTS
    from sounds.jingles import JINGLES
    from sounds.music import MUSIC
    table = {}
    for part in [EFFECTS, JINGLES, MUSIC] + [getattr(m, "SOUNDS", {}) for m in art_modules()]:
        clash = set(table) & set(part)
        if clash:
            raise SystemExit(f"art: sound asset(s) {sorted(clash)} made by two sources")
        table.update(part)
    return table


def screen_documents():
    return [module.build() for module in art_modules() if hasattr(module, "build")]


def write_sound(args):
    name, out_dir = args
    signal = sound_table()[name]()
    synth.write_wav(os.path.join(out_dir, name + ".wav"), signal)
    return name, len(signal) / synth.RATE


def build_art(out):
    docs = screen_documents()
    names = [d.name for d in docs]
    if len(set(names)) != len(names):
        raise SystemExit("art: two screen sources write the same document name")
    rendered = [(d.name + ".json", d.to_json()) for d in docs]
    errors = check_documents(rendered, out)
    if errors:
        for e in errors:
            print(f"art error: {e}", file=sys.stderr)
        raise SystemExit(f"art: {len(errors)} fault(s) in the generated documents; nothing written")
    # What is written is what was checked.
    for file, data in rendered:
        write_document(os.path.join(out, file), data)
    wanted = {file for file, _ in rendered}
    # A document left over from a removed source would still be merged by the loader.
    for f in os.listdir(out):
        if f.endswith(".json") and f not in wanted:
            os.remove(os.path.join(out, f))
    return len(docs), sum(len(d.symbols) for d in docs)


def build_sounds(out, jobs):
    sound_dir = os.path.join(out, "sounds")
    os.makedirs(sound_dir, exist_ok=True)
    names = sorted(sound_table())
    # Longest first, so the pool finishes evenly.
    order = sorted(names, key=lambda n: n != "Music")
    if jobs > 1:
        with ProcessPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(write_sound, [(n, sound_dir) for n in order]))
    else:
        results = [write_sound((n, sound_dir)) for n in order]
    for f in os.listdir(sound_dir):
        if f.endswith(".wav") and f[:-4] not in names:
            os.remove(os.path.join(sound_dir, f))
    return results


MANIFEST = "manifest.txt"


def write_manifest(out):
    """Lists every file of the library, one relative path a line, so that the app can check at
    start that each is there and readable instead of finding one missing mid-game."""
    files = sorted(f for f in os.listdir(out) if f.endswith(".json"))
    sound_dir = os.path.join(out, "sounds")
    if os.path.isdir(sound_dir):
        files += sorted("sounds/" + f for f in os.listdir(sound_dir) if f.endswith(".wav"))
    image_dir = os.path.join(out, "images")
    if os.path.isdir(image_dir):
        files += sorted("images/" + f for f in os.listdir(image_dir) if f.endswith(".png"))
    with open(os.path.join(out, MANIFEST), "w", encoding="utf-8") as f:
        f.write("".join(name + "\n" for name in files))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="output directory (the art library)")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1),
                        help="processes for the sound synthesis")
    parser.add_argument("--no-sounds", action="store_true", help="only the JSON documents")
    parser.add_argument("--po", default=os.path.join(HERE, "..", "po"), help="the translations (<lang>.po)")
    parser.add_argument("--voice-cache", default=None,
                        help="where made voice files are kept between builds (default: no voices)")
    args = parser.parse_args()
    os.makedirs(os.path.join(args.out, "images"), exist_ok=True)
    t0 = time.time()
    ndocs, nsyms = build_art(args.out)
    nlangs = catalogues.compile_catalogues(args.po, args.out)
    t1 = time.time()
    nsounds = 0
    if not args.no_sounds:
        nsounds = len(build_sounds(args.out, args.jobs))
    t2 = time.time()
    nvoices = 0
    if args.voice_cache:
        nvoices = voices.build_voices(args.out, args.voice_cache, args.jobs)
    t3 = time.time()
    write_manifest(args.out)
    print(f"art: {ndocs} documents, {nsyms} symbols, {nlangs} translations ({t1 - t0:.1f} s); "
          f"{nsounds} sounds ({t2 - t1:.1f} s); {nvoices} voices ({t3 - t2:.1f} s)")


if __name__ == "__main__":
    main()
