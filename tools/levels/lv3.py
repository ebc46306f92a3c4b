"""Level 3: a toy car missing both wheels and its headlight."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "wheel_front", "size": (0.9, 0.9), "target": (1.15, -0.95)},
    {"name": "wheel_back", "size": (0.9, 0.9), "target": (-1.15, -0.95)},
    # A headlight is small: its resting look is drawn larger, and a larger box makes it easy to grab.
    {"name": "headlight", "size": (0.7, 0.7), "hit": (0.8, 0.8), "target": (1.95, 0.05)},
]


def template():
    return level(3, "level3", "lv3", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
