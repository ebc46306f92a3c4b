"""Level 11: an empty aquarium waiting for a fish, a water plant and a treasure chest."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "fish", "size": (1.2, 0.84), "target": (-0.1, 1.75)},
    {"name": "plant", "size": (1.0, 1.4), "target": (-1.6, 0.3)},
    {"name": "chest", "size": (1.2, 0.9), "target": (1.2, -0.05)},
]


def template():
    return level(11, "level11", "lv11", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
