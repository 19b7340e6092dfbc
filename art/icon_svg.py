#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the scalable app icon: icon_svg.py OUT.svg (from lib/icon.py, as the art's "AppIcon")."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import icon  # noqa: E402
from lib.svg import to_svg  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(to_svg(icon.icon_prims(), icon.SIZE, icon.SIZE))


if __name__ == "__main__":
    main()
