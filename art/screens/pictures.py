# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Picture symbols of the games ("PicBath" ...), shared by the hub's level buttons, the
placeholder cards and the promotion strip."""

from lib import pictures
from lib.doc import Document

PICTURES = {
    "PicBath": pictures.bath, "PicHorse": pictures.horse, "PicPet": pictures.pet,
    "PicBubbles": pictures.bubbles, "PicLaundry": pictures.laundry, "PicDressup": pictures.dressup,
    "PicDogHouse": pictures.dog_house, "PicHiddenObject": pictures.hidden_object,
    "PicFlowerShop": pictures.flower_shop, "PicGarden": pictures.garden, "PicFarm": pictures.farm,
    "PicEaster": pictures.easter_egg, "PicGift": pictures.gift, "PicRocket": pictures.rocket,
    "PicFish": pictures.fish, "PicUnicorn": pictures.unicorn, "PicCar": pictures.car,
    "PicPhone": pictures.phone,
}


def build():
    doc = Document("pictures")
    for sid, draw in PICTURES.items():
        doc.graphic(sid, draw())
    return doc
