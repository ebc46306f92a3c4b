"""Level 7: a blue bicycle leaning on a wooden fence at sunset, missing its front wheel, a
pedal and its saddle."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "wheel", "size": (1.1, 1.1), "target": (1.3, -0.85)},
    # a pedal is thin: a larger box makes it easy to grab
    {"name": "pedal", "size": (0.7, 0.6), "hit": (0.9, 0.8), "target": (0.2, -1.07), "target_sorting": 6},
    {"name": "saddle", "size": (0.9, 0.4), "hit": (0.9, 0.7), "target": (-0.59, 0.55)},
]


def template():
    return level(7, "level7", "lv7", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
