# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Reading the display list the headless host dumps (a `dump FILE` script line): one tree of
objects, each with its name, placement, frame and children."""


def find_named(node, name):
    """The first object named `name` in the tree, depth first, or None."""
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find_named(child, name)
        if found:
            return found
    return None
