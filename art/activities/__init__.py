# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""One art module per room (an activity's folder in src/activities/): build() returns the
room's document; an optional SOUNDS table names the room's sound assets and their makers."""
