"""Level 12: a beach without its sun umbrella, its ball and its bucket."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "umbrella", "size": (1.6, 2.1), "hit": (1.4, 1.8), "target": (-1.5, 0.5)},
    {"name": "ball", "size": (0.9, 0.9), "hit": (1.0, 1.0), "target": (0.35, -0.55)},
    {"name": "bucket", "size": (1.0, 1.0), "target": (1.7, -0.35)},
]


def template():
    return level(12, "level12", "lv12", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
