"""Level 10: a phone with a flat battery on a desk; plug the charger in and it fills up."""
from template_parts import comp, level, node, standard_walkthrough

PLUG_SPOT = (0.75, 0.3)  # the phone's port, on its right side

PIECES = [
    # No target is shown: the cable (the charger node) appears where the plug was let go.
    {"name": "plug", "size": (1.2, 0.56), "hit": (1.2, 0.8), "target": PLUG_SPOT, "target_sprite": None},
]


def sprite(name, path, pos, sorting, active=True):
    return node(name, id=name, pos=pos, active=active,
                comps=[comp("SpriteRenderer", sprite="sprites/lv10/%s.svg" % path, sortingOrder=sorting)])


def template():
    extra = [
        sprite("screen_empty", "screen_empty", (-0.5, 1.03), 3),
        sprite("screen_full", "screen_full", (-0.5, 1.03), 3, active=False),
        # Shown in the template; the script hides it on its first frame.
        sprite("charger", "charger", PLUG_SPOT, 6),
        # The desk's front stands before the cable, which runs down behind it.
        sprite("desk", "desk", (0, -1.35), 8),
    ]
    return level(10, "lv10", "lv10", PIECES, extra_nodes=extra,
                 script_fields={"Sprite_Charger": "@charger", "sprite_Obj_unfinished": "@screen_empty",
                                "Sprite_obj_finished": "@screen_full"})


def walkthrough():
    lines = standard_walkthrough(len(PIECES))
    return [{"expect": {"placements": 1, "win": "==========================WIN====================="}}] + lines
