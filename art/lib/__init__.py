"""Helpers for writing the placeholder art: documents, primitives, widgets, sounds."""
