"""Level 8: a clown's face in a circus tent, missing his red nose, his bow tie and his hat."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "nose", "size": (0.6, 0.6), "hit": (0.9, 0.9), "target": (0, 0.6), "target_sorting": 6},
    {"name": "bowtie", "size": (1.3, 0.6), "target": (0, -1.02), "target_sorting": 6},
    {"name": "hat", "size": (1.3, 1.04), "target": (0.05, 2.62)},
]


def template():
    return level(8, "level8", "lv8", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
