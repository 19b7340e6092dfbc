#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Runs a command on a virtual display of its own, then stops the display.

    on_virtual_display.py [--screen=WxHxD] -- COMMAND [ARGS...]

Xvfb picks a free display number itself and writes it back (-displayfd), so runs started in
parallel, or beside a display left over from an earlier run, never try to share one. The
command's exit status is passed on; a command ended by a signal is named as such.
"""
import os
import select
import signal
import subprocess
import sys


def start_display(screen):
    """Starts Xvfb; returns (process, display) once it accepts connections."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb", buffering=0) as pipe:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([pipe], [], [], 20)
            chunk = pipe.read(1) if ready else b""
            if not chunk:
                server.kill()
                server.wait()
                sys.exit("on_virtual_display: Xvfb did not start (no display number within 20 s)")
            number += chunk
    return server, ":" + number.decode().strip()


def main():
    args = sys.argv[1:]
    screen = "1920x1200x24"
    if args and args[0].startswith("--screen="):
        screen = args.pop(0).split("=", 1)[1]
    if args and args[0] == "--":
        args.pop(0)
    if not args:
        sys.exit(__doc__)
    server, display = start_display(screen)
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        status = subprocess.call(args, env=env)
    finally:
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
    if status < 0:
        print(f"on_virtual_display: {args[0]} was ended by {signal.Signals(-status).name}", file=sys.stderr)
        sys.exit(128 - status)
    sys.exit(status)


if __name__ == "__main__":
    main()
