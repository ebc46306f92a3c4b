"""Level 9: a snowman to build on a winter evening, ball by ball from the bottom up."""
from template_parts import level, standard_walkthrough

PIECES = [
    {"name": "ball_bottom", "size": (1.3, 1.3), "target": (0, -0.75)},
    # The middle ball and the head start as placed: they fly back until the ball below is in.
    {"name": "ball_middle", "size": (1.5, 1.0), "hit": (1.0, 1.0), "target": (0, 0.2), "target_sorting": 6,
     "locked": True},
    {"name": "ball_head", "size": (1.0, 1.1), "target": (0, 1.0), "target_sorting": 7, "locked": True},
]


def template():
    return level(9, "level9", "lv9", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
