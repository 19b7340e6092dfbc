# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The sound assets: one function per asset, each returning a signal (lib.synth)."""
