"""Level 7: a blue bicycle leaning on a wooden fence at sunset, missing its front wheel, a
pedal and its saddle."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "wheel", "size": (1.32, 1.32), "target": (1.56, -0.85)},
    # a pedal is thin: a larger box makes it easy to grab
    {"name": "pedal", "size": (0.9, 0.76), "hit": (1.0, 0.9), "target": (0.27, -1.07), "target_sorting": 6},
    {"name": "saddle", "size": (1.08, 0.44), "hit": (1.08, 0.8), "target": (-0.71, 0.71)},
]


def template():
    return level(7, "level7", "lv7", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
