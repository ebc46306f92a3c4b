"""Level 4: a child in the rain. Shirt, then raincoat, then boots (the order is forced: the
boots and the coat start locked as placed), then the hood slid down onto her head."""
from template_parts import comp, drag, find_node, level, node

PIECES = [
    {"name": "boots", "size": (0.92, 0.7), "target": (0, -1.33), "locked": True},
    {"name": "shirt", "size": (1.28, 1.1), "target": (0, 0.30)},
    {"name": "coat", "size": (1.4, 1.48), "target": (0, 0.14), "target_sorting": 6, "locked": True},
]
HOOD_TOP, HOOD_ON_HEAD = 2.32, 1.32  # the hood's start and lowest height (world = local: its rig sits at the origin)


def template():
    shirt2 = node("SpriteShirt2", id="shirt2", active=False, pos=(0, 0.14),
                  comps=[comp("SpriteRenderer", sprite="sprites/lv4/shirt2.svg", sortingOrder=6)])
    t = level(4, "lv4", "lv4", PIECES, extra_nodes=[shirt2], required=len(PIECES) + 1,
              script_fields={"SpriteShirt2": "@shirt2"})
    hints = t["root"]["components"][1]
    # The shirt is the first piece that can go on, so its hint is the one offered. This level
    # never re-enables colliders after a hint, so every collider stays on whatever hint opens.
    for k, h in enumerate(hints["obj_hints"]):
        h["isOnclickHint"] = k == 1
    for c in hints["obj_collider"]:
        c["isBoxCollider"] = True
    # The hood shows with the boots, the last piece: sliding it on is the last step.
    boots = find_node(t, "target_boots")
    boots["children"] = [node("hood_rig", pos=(0, 1.33), children=[
        # dressed and dry at last, she smiles
        node("face_happy", pos=(0, 1.12), comps=[comp("SpriteRenderer", sprite="sprites/lv4/face_happy.svg", sortingOrder=3)]),
        node("hood_gap", pos=(0, HOOD_ON_HEAD), comps=[comp("SpriteRenderer", sprite="sprites/lv4/hood_gap.svg", sortingOrder=4)]),
        node("hood", id="hood", pos=(0, HOOD_TOP), comps=[
            comp("SpriteRenderer", sprite="sprites/lv4/hood.svg", sortingOrder=8),
            comp("BoxCollider2D", size=[1.4, 1.3]),
            comp("SpriteTop_lv4", minPos=HOOD_ON_HEAD, lv4="@level")]),
    ])]
    return t


def walkthrough():
    lines = [{"expect": {"placements": 0}}]  # this level logs no placement line
    lines += drag(1, 40) + drag(2, 80) + drag(0, 120)
    f = 170
    lines.append({"frame": f, "pointer": "down", "world": [0, HOOD_TOP]})
    for i in range(1, 7):
        lines.append({"frame": f + 3 * i, "pointer": "move", "world": [0, round(HOOD_TOP - 0.2 * i, 3)]})
    lines.append({"frame": f + 24, "pointer": "up"})
    lines.append({"frame": f + 24 + 80, "click": "btn_next"})
    return lines
