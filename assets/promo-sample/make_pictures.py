# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Friendly sample pictures for the promotion feeds, written as PNG files with the Python
standard library only (nothing binary is kept in git).

    python3 make_pictures.py OUT_DIR

writes OUT_DIR/pictures/game1.png ... game11.png (the carousel, 240 x 180) and
OUT_DIR/pictures/landscape.png (the single-game panel, 560 x 320)."""

import math
import os
import struct
import sys
import zlib

COLOURS = [(255, 126, 182), (79, 179, 255), (255, 165, 58), (142, 224, 122), (185, 140, 255),
           (255, 216, 74), (88, 214, 200), (255, 107, 107), (126, 200, 255), (255, 170, 210), (160, 220, 90)]


def png(width, height, pixel):
    """PNG bytes of an RGB image; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + \
        chunk(b"IEND", b"")


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def game_picture(n, width=240, height=180):
    """A sky-to-colour card with a sun-like disc and n dots: each game's picture differs."""
    base = COLOURS[(n - 1) % len(COLOURS)]
    sky = (236, 248, 255)
    cx, cy, r = width * 0.5, height * 0.45, min(width, height) * 0.28
    dots = [(width * (i + 1) / (n + 1), height * 0.86) for i in range(n)]

    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < r:
            return mix(base, (255, 255, 255), max(0.0, 0.35 - d / r * 0.35))
        for dx, dy in dots:
            if math.hypot(x - dx, y - dy) < 7:
                return (255, 255, 255)
        if y > height * 0.75:
            return mix(base, (60, 60, 90), 0.25)
        return mix(sky, base, y / height * 0.5)

    return png(width, height, pixel)


def write_pictures(out_dir):
    folder = os.path.join(out_dir, "pictures")
    os.makedirs(folder, exist_ok=True)
    for n in range(1, 12):
        with open(os.path.join(folder, f"game{n}.png"), "wb") as f:
            f.write(game_picture(n))
    with open(os.path.join(folder, "landscape.png"), "wb") as f:
        f.write(game_picture(5, 560, 320))
    return folder


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print(write_pictures(sys.argv[1]))
