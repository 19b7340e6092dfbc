#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Instructions per frame of screen_frame_bench's busy moments (or window_frame_bench's
phases), counted by callgrind.

Wall-clock figures on a shared machine wander with its load; instruction counts do not. This
runs `screen_frame_bench --callgrind` under valgrind (instrumenting only the measured frames,
one dump per frame) and prints, per section, the median, 99th percentile and largest count
of instructions per frame, and for each pop-up section ("popup" or "popup_WHAT") its largest
frame against the median frame of the screen's other sections (target: within 2x).

    bench/callgrind_frames.py BUILD/bench/screen_frame_bench [--benchmark_filter=REGEX]
    bench/on_virtual_display.py -- bench/callgrind_frames.py BUILD/bench/window_frame_bench \
        --benchmark_filter=HubSweeping/1920x1080 --seconds=2
"""
import glob
import os
import re
import subprocess
import sys
import tempfile


def percentile(values, p):
    values = sorted(values)
    rank = max(1, min(len(values), -(-int(p * len(values) * 1000) // 1000)))
    return values[rank - 1]


def is_popup(section):
    """A reward or end panel's section: "popup", or "popup_" and what it rewards."""
    return section == "popup" or section.startswith("popup_")


def read_dumps(folder):
    """Every frame's instruction count, by "script/section", in frame order."""
    frames = {}
    files = glob.glob(os.path.join(folder, "cg.out.*"))
    # Dump files are numbered in order: cg.out.<pid>.<n>
    def number(path):
        tail = path.rsplit(".", 1)[-1]
        return int(tail) if tail.isdigit() else 0
    for path in sorted(files, key=number):
        name, total = None, None
        with open(path, errors="replace") as f:
            for line in f:
                if line.startswith("desc: Trigger: Client Request: frame "):
                    name = line.split("frame ", 1)[1].strip()
                elif line.startswith("summary:") or line.startswith("totals:"):
                    total = int(line.split()[1])
        if name and total is not None:
            frames.setdefault(name, []).append(total)
    return frames


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    bench, extra = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="posy-callgrind-") as folder:
        cmd = ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--dump-instr=no", "--dump-line=no",
               "--callgrind-out-file=" + os.path.join(folder, "cg.out.%p"), bench, "--callgrind"] + extra
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr[-4000:])
            return run.returncode
        frames = read_dumps(folder)
    if not frames:
        print("callgrind_frames: no frame was counted", file=sys.stderr)
        return 1
    print("Instructions per frame (millions)%s:" % ("" if "window" in os.path.basename(bench)
                                                    else ", busy moments at 1280 x 800"))
    print("%-28s %6s %9s %9s %9s" % ("screen/section", "frames", "median", "p99", "max"))
    for name in sorted(frames):
        v = frames[name]
        print("%-28s %6d %9.2f %9.2f %9.2f" % (name, len(v), percentile(v, 0.5) / 1e6, percentile(v, 0.99) / 1e6,
                                                max(v) / 1e6))
    scripts = sorted({n.split("/")[0] for n in frames})
    for script in scripts:
        sections = {n.split("/", 1)[1]: v for n, v in frames.items() if n.split("/")[0] == script}
        rest = [x for section, v in sections.items() if not is_popup(section) for x in v]
        if not rest:
            continue
        median = percentile(rest, 0.5)
        for section in sorted(s for s in sections if is_popup(s)):
            ratio = max(sections[section]) / median
            print("%s/%s: the largest frame is %.1fx the screen's median frame (target <= 2x)%s"
                  % (script, section, ratio, " OVER" if ratio > 2 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
