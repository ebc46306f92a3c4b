"""Level 2: a house missing its door, a window and the chimney."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "door", "size": (0.9, 1.5), "target": (-0.7, -0.65)},
    {"name": "window", "size": (1.0, 1.0), "target": (0.8, 0.35)},
    {"name": "chimney", "size": (0.6, 1.0), "target": (1.05, 2.75), "target_sorting": 1},
]


def template():
    return level(2, "level2", "lv2", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
