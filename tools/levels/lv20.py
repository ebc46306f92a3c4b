"""Level 20: an open suitcase on a bed; pack the T-shirt and the camera, then drag the case
shut (lv20 with Lv20_DragCase)."""
from art import lv20 as art
from template_parts import comp, drag, level, node

PIECES = [
    {"name": "shirt", "size": (1.29, 1.06), "target": art.SHIRT_AT},
    {"name": "camera", "size": (1.1, 0.92), "target": art.CAMERA_AT},
]
CASE_CLOSED_AT = (art.CASE_AT[0], round(art.CASE_AT[1] + 0.06, 3))


def template():
    extra = [
        node("lid_open", id="lid_open", pos=(art.CASE_AT[0], 0.65),
             comps=[comp("SpriteRenderer", sprite="sprites/lv20/lid_open.svg", sortingOrder=1)]),
        node("case_closed", id="case_closed", active=False, pos=CASE_CLOSED_AT,
             comps=[comp("SpriteRenderer", sprite="sprites/lv20/case_closed.svg", sortingOrder=8)]),
        # The case the player drags shut: its box covers the open case, lid and all.
        node("suitcase", id="suitcase", pos=art.CASE_AT, comps=[
            comp("BoxCollider2D", size=[2.8, 2.1], offset=[0, 0.5]),
            comp("Lv20_DragCase", lv20="@level", CaseOpen="@lid_open", CaseClosed="@case_closed"),
        ]),
        node("hint_case", id="hint_case", active=False,
             comps=[comp("SpriteRenderer", sprite="sprites/ui/hint_ring.svg", sortingOrder=40),
                    comp("Pulse", amplitude=0.12, period=0.9)]),
        node("hintpos_case", id="hintpos_case", pos=(art.CASE_AT[0], -0.3)),
    ]
    # Two placements and the case make three steps.
    t = level(20, "lv20", "lv20", PIECES, extra_nodes=extra, required=3)
    # The script has no hint hand-off, so one hint points at the case for the whole level, and
    # every collider keeps its flag: a paid hint never leaves a piece out of reach.
    hints = next(c for c in t["root"]["components"] if c["type"] == "Hint_Level")
    hints["maxIndex_Hint"] = 1
    hints["obj_hints"] = [{"isOnclickHint": True, "Hint": "@hint_case", "PosHint": "@hintpos_case"}]
    hints["obj_collider"] = [{"box": "@shirt#BoxCollider2D", "isBoxCollider": True},
                             {"box": "@camera#BoxCollider2D", "isBoxCollider": True},
                             {"box": "@suitcase#BoxCollider2D", "isBoxCollider": True}]
    return t


def walkthrough():
    lines = [{"expect": {"placements": 2, "win": "==========================WIN====================="}}]
    lines += drag(0, 40) + drag(1, 80)
    lines.append({"frame": 130, "pointer": "down", "at": "node:suitcase"})
    for i in range(1, 9):
        lines.append({"frame": 130 + i * 2, "pointer": "move", "at": "node:suitcase", "offset": [0, round(-0.05 * i, 2)]})
    lines.append({"frame": 160, "pointer": "up"})
    lines.append({"frame": 260, "click": "btn_next"})
    return lines
