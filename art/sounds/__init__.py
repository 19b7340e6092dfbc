"""The sound assets: one function per asset, each returning a signal (lib.synth)."""
