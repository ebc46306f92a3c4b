"""Level 21: a nest with three egg-shaped hollows; each egg fills its own (piece 0 the
right one, cicrle_3; piece 1 the left, cicrle_1; piece 2 the middle, cicrle_2)."""
from art import lv21 as art
from template_parts import comp, level, node, standard_walkthrough

H = art.HOLLOWS
EGG = (round(0.72 * art.EGG_SCALE, 3), round(0.9 * art.EGG_SCALE, 3))
PIECES = [
    {"name": "egg_blue", "size": EGG, "target": H["cicrle_3"]},
    {"name": "egg_spotted", "size": EGG, "target": H["cicrle_1"]},
    {"name": "egg_pink", "size": EGG, "target": H["cicrle_2"]},
]


def template():
    hollows = [node(name, id=name, pos=at, comps=[comp("SpriteRenderer", sprite="sprites/lv21/hollow.svg", sortingOrder=1)])
               for name, at in sorted(H.items())]
    return level(21, "level21", "lv21", PIECES, extra_nodes=hollows,
                 script_fields={name: "@" + name for name in ("cicrle_3", "cicrle_1", "cicrle_2")})


def walkthrough():
    return standard_walkthrough(len(PIECES))
