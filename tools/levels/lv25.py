"""Level 25: a bare Christmas tree; its star, a bauble and a present under it."""
from art.lv23_30 import LV25
from template_parts import level, standard_walkthrough

PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV25.items()]
PIECES[0]["target_sorting"] = 6  # the star sits over the tree's tip


def template():
    return level(25, "level25", "lv25", PIECES)


def walkthrough():
    return standard_walkthrough(len(PIECES))
