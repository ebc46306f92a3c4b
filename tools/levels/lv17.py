"""Level 17: a sad sun behind a rain cloud; slide the cloud away, then the rainbow, a bird,
a flower and a kite go into the picture."""
from art import lv17 as art
from template_parts import comp, drag, level, node

PIECES = [
    # The rainbow waits behind the cloud, out of the row, its collider off until the cloud goes.
    {"name": "rainbow", "size": (1.8, 1.04), "target": art.RAINBOW_AT},
    {"name": "bird", "size": (1.04, 0.8), "target": art.BIRD_AT},
    {"name": "flower", "size": (1.0, 1.3), "target": art.FLOWER_AT},
    {"name": "kite", "size": (1.0, 1.5), "target": art.KITE_AT},
]
CLOUD_PUFFS = (art.CLOUD_AT[0], round(art.CLOUD_AT[1] + 0.45, 3))  # the grey part, above the rain


def marker(name, at):
    return [node("hint_" + name, id="hint_" + name, active=False,
                 comps=[comp("SpriteRenderer", sprite="sprites/ui/hint_ring.svg", sortingOrder=40),
                        comp("Pulse", amplitude=0.12, period=0.9)]),
            node("hintpos_" + name, id="hintpos_" + name, pos=at)]


def template():
    cloud = node("cloud", id="cloud", pos=art.CLOUD_AT, comps=[
        comp("SpriteRenderer", sprite="sprites/lv17/cloud.svg", sortingOrder=30),
        comp("BoxCollider2D", size=[2.4, 1.1], offset=[0, 0.45]),
        comp("level17_Drag", speed=6, cycleLenght=1.2, RainBow="@rainbow#BoxCollider2D"),
    ])
    eye = node("eye", id="eye", pos=art.SUN_AT, comps=[comp("SpriteRenderer", sprite="sprites/lv17/eye.svg", sortingOrder=2)])
    t = level(17, "level17", "lv17", PIECES, extra_nodes=[eye, cloud, *marker("cloud", CLOUD_PUFFS)],
              script_fields={"eye": "@eye"})
    root = t["root"]
    for n in root["children"]:
        if n["name"] == "rainbow":
            n["position"] = list(art.RAINBOW_REST)
            for c in n["components"]:
                if c["type"] == "BoxCollider2D":
                    c["enabled"] = False
    # Hint 0 is the cloud (slide it), hint 1 the rainbow; only their colliders are switched by
    # a paid hint, so the row stays in reach.
    hints = next(c for c in root["components"] if c["type"] == "Hint_Level")
    hints["maxIndex_Hint"] = 2
    hints["obj_hints"] = [{"isOnclickHint": True, "Hint": "@hint_cloud", "PosHint": "@hintpos_cloud"},
                          {"isOnclickHint": False, "Hint": "@hint_rainbow", "PosHint": "@hintpos_rainbow"}]
    hints["obj_collider"] = [{"box": "@cloud#BoxCollider2D"}, {"box": "@rainbow#BoxCollider2D"}]
    return t


def walkthrough():
    lines = [{"frame": 40, "pointer": "down", "at": "node:cloud", "offset": [0, 0.45]},
             {"frame": 48, "pointer": "move", "at": "node:cloud", "offset": [0.6, 0.45]},
             {"frame": 56, "pointer": "move", "at": "node:cloud", "offset": [0.6, 0.45]},
             {"frame": 58, "pointer": "up"}]
    # The cloud has flown off (1.2 s) before the rainbow is picked up.
    f = 140
    for k in range(len(PIECES)):
        lines += drag(k, f)
        f += 40
    lines.append({"frame": f + 80, "click": "btn_next"})
    return lines
