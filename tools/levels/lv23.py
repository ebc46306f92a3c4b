"""Level 23: a wall clock missing its hour hand, minute hand and pendulum."""
from art.lv23_30 import LV23
from template_parts import level, standard_walkthrough

PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV23.items()]
# Thin hands: they rest a little larger in the row, and boxes wider than the drawing make them easy to grab.
PIECES[0].update(hit=(0.9, 0.6), rest_scale=1.3)
PIECES[1].update(hit=(0.6, 1.06), rest_scale=1.3)


def template():
    return level(23, "level23", "lv23", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
