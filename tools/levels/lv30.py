"""Level 30: a thin, hungry man and a burger press. The top bun or the lettuce (either one)
fills the press; pulling its handle down grows the burger; the burger makes him the happy fat
man. No row: every piece keeps its place here."""
from art.lv23_30 import (LV30, LV30_BURGER_PARENT, LV30_MACHINE, LV30_MINPOS, LV30_PLATE, LV30_PRESS, LV30_RAIL,
                         LV30_THIN)
from template_parts import comp, drag, level, node

PIECES = [{"name": name, "size": p["size"], "target": p["target"], "target_sprite": None,
           **({"rest_scale": p["scale"]} if "scale" in p else {})} for name, p in LV30.items()]


def sub(a, b):
    return (round(a[0] - b[0], 4), round(a[1] - b[1], 4))


def template():
    origin, scale = LV30_THIN
    px, py = LV30_PRESS
    handle = node("handle", id="handle", comps=[
        comp("SpriteRenderer", sprite="sprites/lv30/handle.svg", sortingOrder=9),
        comp("BoxCollider2D", size=[0.8, 0.7]),
        comp("Drag_lv30", minPos=LV30_MINPOS, Hamburger="@Hamburger", Hamburger_Finished="@burger",
             level_30="@level")])
    hamburger = node("Hamburger", id="Hamburger", pos=(0.2, -3.7), scale=(0.26, 0.26),
                     comps=[comp("SpriteRenderer", sprite="sprites/lv30/hamburger.svg", sortingOrder=7)])
    press = node("Objtaget_Drag", id="Objtaget_Drag", active=False, pos=LV30_PRESS,
                 comps=[comp("SpriteRenderer", sprite="sprites/lv30/press_top.svg", sortingOrder=6)],
                 children=[node("handle_rail", pos=sub(LV30_RAIL, LV30_PRESS), children=[handle]),
                           node("burger_spot", pos=sub(LV30_BURGER_PARENT, LV30_PRESS), children=[hamburger])])
    extra = [
        node("machine", pos=LV30_MACHINE[0], comps=[comp("SpriteRenderer", sprite="sprites/lv30/machine.svg", sortingOrder=2)]),
        press,
        node("Skeleton_thin", id="Skeleton_thin", pos=origin, scale=(scale, scale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/thin.json", animationName="sad", loop=True,
                         sortingOrder=3)]),
        node("Skeleton_fat_finished", id="Skeleton_fat_finished", active=False, pos=origin, scale=(scale, scale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/fat.json", animationName="happy", loop=True,
                         sortingOrder=3)]),
        node("Object_finished", id="Object_finished", pos=LV30_PLATE,
             comps=[comp("SpriteRenderer", sprite="sprites/lv30/plate.svg", sortingOrder=5)]),
        node("hint_handle", id="hint_handle", active=False,
             comps=[comp("SpriteRenderer", sprite="sprites/ui/hint_ring.svg", sortingOrder=40),
                    comp("Pulse", amplitude=0.12, period=0.9)]),
        node("hintpos_handle", id="hintpos_handle", pos=(LV30_RAIL[0], LV30_RAIL[1] + LV30_MINPOS / 2)),
    ]
    made = level(30, "level30", "lv30", PIECES, extra_nodes=extra, required=3,
                 script_fields={"Objtaget_Drag": "@Objtaget_Drag", "Object_finished": "@Object_finished",
                                "Skeleton_fat_finished": "@Skeleton_fat_finished", "Skeleton_thin": "@Skeleton_thin"})
    root = made["root"]
    for child in root["children"]:
        name = child["name"]
        for piece, p in LV30.items():
            if name == piece:
                child["position"] = list(p["home"])
        if name == "burger":  # it comes out of the press once the handle is down (Hamburger_Finished)
            child["active"] = False
    hints = root["components"][1]
    # Record 1 is the handle's: its marker on the press, its collider the handle's.
    hints["obj_hints"][1] = {"isOnclickHint": False, "Hint": "@hint_handle", "PosHint": "@hintpos_handle"}
    hints["obj_collider"][1] = {"box": "@handle#BoxCollider2D"}
    return made


def walkthrough():
    lines = drag(0, 40)
    # Pull the handle down step by step, past its lowest point, and let go.
    f = 90
    lines.append({"frame": f, "pointer": "down", "at": "node:handle"})
    for i in range(1, 13):
        lines.append({"frame": f + 2 * i, "pointer": "move",
                      "world": [LV30_RAIL[0], round(LV30_RAIL[1] - 0.1 * i, 3)]})
    lines.append({"frame": f + 30, "pointer": "up"})
    lines += drag(2, 140)
    lines.append({"expect": {"placements": 2}})  # the handle is the third count
    lines.append({"frame": 260, "click": "btn_next"})
    return lines
