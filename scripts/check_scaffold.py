#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Checks that the scaffold makes games that need no further edit: in a scratch copy of the
source tree, scripts/new_activity.py adds two throw-away games, and the copy configures,
builds and passes the hub's and the house's tests with both games reachable from the hub.

    check_scaffold.py SOURCE_DIR WORK_DIR [--generator G] [--compiler CXX] [--launcher L]

Only what those tests need is built (the app, the menus' and the shell's test programs), with
POSY_SCAFFOLD_JOBS parallel jobs (default 4). With a compiler launcher (ccache), the copy's
build reuses the objects of the tree's own build where they are the same."""

import argparse
import json
import os
import shutil
import subprocess
import sys

# The two games' options; their names are the first two free ones of trial1, trial2, ...
GAME_OPTIONS = [[], ["--colours", "BLUE", "--picture", "PicFish", "--title", "Second trial"]]
TARGETS = ["posyvale", "menus_tests", "shell_tests"]
# The hub's and the house's tests, the art's, and every playthrough through the hub.
TESTS = (r"^(LevelSelect\.|ArtContract\.|ArtLookups\.|MainClass\.|house\.(rooms|links|check)$|art\.generators$|"
         r"engine\.floors|playthrough\.(hub_|promo_screen|shell_start|trial|bench_trial|bench_hub|"
         # the playthroughs that reach the last cards and Easter through flings
         r"eggs_|bench_eggs|flowershop_|decor_garden|farm_day_one|horse_garden))")


def free_names(tree, count):
    with open(os.path.join(tree, "src", "activities", "catalogue.json"), encoding="utf-8") as f:
        taken = {a[key] for a in json.load(f)["activities"] for key in ("id", "room")}
    names, n = [], 1
    while len(names) < count:
        name = f"trial{n}"
        if name not in taken and not os.path.exists(os.path.join(tree, "src", "activities", name)):
            names.append(name)
        n += 1
    return names


def run(cmd, **kw):
    print("+ " + " ".join(cmd), flush=True)
    result = subprocess.run(cmd, **kw)
    if result.returncode != 0:
        sys.exit(f"check_scaffold: failed ({result.returncode}): {' '.join(cmd)}")


def copy_tree(source, target):
    """The files git knows (tracked, or untracked and not ignored), else everything but builds."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True)
    if listed.returncode == 0:
        for rel in filter(None, listed.stdout.decode().split("\0")):
            src = os.path.join(source, rel)
            if not os.path.isfile(src):
                continue  # deleted in the working tree
            dst = os.path.join(target, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(src, dst)
    else:
        shutil.copytree(source, target, ignore=shutil.ignore_patterns("build", ".git", "__pycache__"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("work")
    parser.add_argument("--generator", default="Ninja")
    parser.add_argument("--compiler")
    parser.add_argument("--launcher")
    args = parser.parse_args()
    source, work = os.path.abspath(args.source), os.path.abspath(args.work)
    tree = os.path.join(work, "tree")
    if os.path.exists(tree):
        shutil.rmtree(tree)
    copy_tree(source, tree)
    for name, options in zip(free_names(tree, len(GAME_OPTIONS)), GAME_OPTIONS):
        run([sys.executable, "-B", os.path.join(tree, "scripts", "new_activity.py"), name, "--root", tree] + options)
    # The build directory sits where the tree's own does, so that a launcher's cache finds the
    # same relative paths.
    build = os.path.join(tree, "build", "release")
    configure = ["cmake", "-S", tree, "-B", build, "-G", args.generator, "-DCMAKE_BUILD_TYPE=Release",
                 "-DPOSY_BENCH=OFF"]
    if args.compiler:
        configure.append(f"-DCMAKE_CXX_COMPILER={args.compiler}")
    if args.launcher:
        configure.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={args.launcher}")
    env = dict(os.environ)
    if args.launcher:
        env.setdefault("CCACHE_BASEDIR", os.path.dirname(os.path.commonpath([source, work])))
        env.setdefault("CCACHE_NOHASHDIR", "true")
    run(configure, stdout=subprocess.DEVNULL, env=env)
    jobs = os.environ.get("POSY_SCAFFOLD_JOBS", "4")
    run(["cmake", "--build", build, "-j", jobs, "--target"] + TARGETS, stdout=subprocess.DEVNULL, env=env)
    run(["ctest", "--output-on-failure", "-j", jobs, "-R", TESTS], cwd=build, env=env)
    shutil.rmtree(tree)
    print("scaffold: two new games build, sit on the hub and pass the hub's and the house's tests")


if __name__ == "__main__":
    main()
