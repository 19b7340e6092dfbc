# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Helpers for writing the placeholder art: documents, primitives, widgets, sounds."""
