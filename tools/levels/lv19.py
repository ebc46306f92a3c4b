"""Level 19: a robot in a workshop, missing an arm, its antenna and a leg."""
from art import lv19 as art
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "arm", "size": (0.65, 1.51), "hit": (0.8, 1.5), "target": art.ARM_AT},
    {"name": "antenna", "size": (0.54, 0.89), "hit": (0.8, 0.9), "target": art.ANTENNA_AT},
    {"name": "leg", "size": (0.73, 1.27), "target": art.LEG_AT},
]


def template():
    return level(19, "level19", "lv19", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
