"""Picture symbols of the games ("PicBath" ...), shared by the hub's level buttons, the
placeholder cards and the promotion strip."""

from lib import pictures
from lib import widgets as w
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

# Level N of the hub (1 to 11): picture symbol, name shown, colour pair, card symbol.
LEVELS = [
    ("PicBath", "Bath time", w.BLUE, "CardBath"),
    ("PicHorse", "Pony care", w.ORANGE, "CardHorse"),
    ("PicPet", "Puppy wash", w.TEAL, "CardPet"),
    ("PicBubbles", "Bubbles", w.PURPLE, "CardBubbles"),
    ("PicLaundry", "Laundry", w.BLUE, "CardLaundry"),
    ("PicDressup", "Dress up", w.PINK, "CardDressup"),
    ("PicDogHouse", "Dog house", w.ORANGE, "CardDogHouse"),
    ("PicHiddenObject", "Find it!", w.YELLOW, "CardHiddenObject"),
    ("PicFlowerShop", "Flower shop", w.PINK, "CardFlowerShop"),
    ("PicGarden", "Garden", w.GREEN, "CardGarden"),
    ("PicFarm", "Farm", w.RED, "CardFarm"),
]


def build():
    doc = Document("pictures")
    for sid, draw in PICTURES.items():
        doc.graphic(sid, draw())
    return doc
