"""Level 18: an empty cake stand at a party; the bottom layer, the top layer and the cherry,
only in that order (the top layer and the cherry start locked)."""
from art import lv18 as art
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "bottom", "size": (1.8, 0.8), "target": art.BOTTOM_AT},
    {"name": "top", "size": (1.36, 0.66), "target": art.TOP_AT, "locked": True, "target_sorting": 6},
    {"name": "cherry", "size": (0.6, 0.88), "hit": (0.8, 0.9), "target": art.CHERRY_AT, "locked": True,
     "target_sorting": 7},
]


def template():
    return level(18, "level18", "lv18", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
