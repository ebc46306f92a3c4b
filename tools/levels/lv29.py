"""Level 29: a rocket on its launch pad missing a fin, its window and its nose cone; at the
win a blast, and the rocket rises off the screen. The parts are drawn on the rocket (children
of its node), so they fly with it."""
from art.lv23_30 import LV29, LV29_BOOM, LV29_ROCKET
from template_parts import comp, level, node, standard_walkthrough

PIECES = [{"name": name, "size": size, "target": centre, "target_sorting": 6} for name, (centre, size) in LV29.items()]
PIECES[1]["rest_scale"] = 1.3  # the small window reads better larger in the row


def template():
    (rx, ry), _ = LV29_ROCKET
    rocket = node("rocket", id="rocket", pos=(rx, ry),
                  comps=[comp("SpriteRenderer", sprite="sprites/lv29/rocket.svg", sortingOrder=4),
                         comp("Move_Level29")])
    boom = node("Boom", id="Boom", active=False, pos=LV29_BOOM[0],
                comps=[comp("SpriteRenderer", sprite="sprites/lv29/boom.svg", sortingOrder=8),
                       comp("Pulse", amplitude=0.1, period=0.2)])
    made = level(29, "level29", "lv29", PIECES, extra_nodes=[rocket, boom], script_fields={"Boom": "@Boom"})
    children = made["root"]["children"]
    targets = [c for c in children if c["name"].startswith("target_")]
    for t in targets:  # onto the rocket, at the same place
        children.remove(t)
        x, y = t["position"]
        t["position"] = [round(x - rx, 4), round(y - ry, 4)]
    rocket.setdefault("children", []).extend(targets)
    return made


def walkthrough():
    return standard_walkthrough(len(PIECES))
