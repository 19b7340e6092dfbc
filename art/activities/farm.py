"""The farm room's art: its placeholder card until the game is built."""

from lib.placeholder import card_document


def build():
    return card_document("farm")
