"""Level 13: a tablet lies on the sofa with a flat battery; stand it on the desk and charge it."""
from template_parts import comp, find_node, level, node, standard_walkthrough

TABLET_ON_SOFA = (-1.5, -0.35)
TABLET_SPOT = (0.6, 0.04)
CHARGER_AT = (1.69, 0.92)  # the centre of charger.svg: brick in the socket, cable, end in the tablet

PIECES = [
    # The plug and the cable show the whole charger instead of a target of their own.
    {"name": "plug", "size": (0.7, 0.8), "hit": (0.9, 0.9), "target": (1.55, 1.7), "target_sprite": None},
    {"name": "tablet", "size": (1.2, 0.84), "target": TABLET_SPOT},
    {"name": "cable", "size": (0.8, 0.44), "hit": (0.9, 0.7), "target": (1.58, 0.04), "target_sprite": None},
]


def template():
    extra = [
        node("charger", id="charger", pos=CHARGER_AT, active=False,
             comps=[comp("SpriteRenderer", sprite="sprites/lv13/charger.svg", sortingOrder=6)]),
        node("tablet_on", id="tablet_on", pos=TABLET_SPOT, active=False,
             comps=[comp("SpriteRenderer", sprite="sprites/lv13/tablet_on.svg", sortingOrder=7)]),
    ]
    t = level(13, "level13", "lv13", PIECES, extra_nodes=extra,
              script_fields={"Sprite_Charger": "@charger", "Sprite_finished": "@tablet_on"})
    # The tablet is not in the row: it lies on the sofa, and flies back there.
    find_node(t, "tablet")["position"] = list(TABLET_ON_SOFA)
    return t


def walkthrough():
    return standard_walkthrough(len(PIECES))
