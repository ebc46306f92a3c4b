"""Level 14: a pizza on its board, still missing a mushroom, an olive and a slice of cheese."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "mushroom", "size": (1.0, 0.9), "target": (-0.8, 1.55)},
    {"name": "olive", "size": (0.8, 0.8), "hit": (0.95, 0.95), "target": (0.9, 1.75)},
    {"name": "cheese", "size": (1.2, 0.9), "target": (0.15, 0.05)},
]


def template():
    return level(14, "level14", "lv14", PIECES)


def walkthrough():
    # Level 14 places without the "Dung VI TRI" line.
    return [{"expect": {"placements": 0}}] + standard_walkthrough(len(PIECES))
