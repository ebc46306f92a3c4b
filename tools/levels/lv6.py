"""Level 6: a baby wide awake in her cot at night. The pacifier, the blanket and the teddy
bear put her to sleep."""
from template_parts import comp, level, node, standard_walkthrough

PIECES = [
    # the pacifier sits small in her mouth; in the row it is drawn larger, with a larger box
    {"name": "pacifier", "size": (0.6, 0.6), "hit": (0.9, 0.9), "target": (-1.2, -0.15), "target_sorting": 7},
    {"name": "blanket", "size": (1.8, 0.9), "target": (0.1, -0.05), "target_sorting": 6},
    {"name": "teddy", "size": (0.8, 0.9), "target": (1.75, 0.0)},
]
BABY = (-0.55, 0.05)


def template():
    baby = [node(name, id=name, pos=BABY, active=active,
                 comps=[comp("SpriteRenderer", sprite="sprites/lv6/%s.svg" % name, sortingOrder=3)])
            for name, active in (("baby_awake", True), ("baby_asleep", False))]
    t = level(6, "level6", "lv6", PIECES, extra_nodes=baby,
              script_fields={"Sprite_Body": "@baby_awake", "Sprite_Body_temp": "@baby_asleep"})
    # Placements here arm no next hint, so every hint is armed from the start: a paid hint
    # shows all three spots.
    for h in t["root"]["components"][1]["obj_hints"]:
        h["isOnclickHint"] = True
    return t


def walkthrough():
    return standard_walkthrough(len(PIECES))
