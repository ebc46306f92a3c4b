"""Level 15: an open battery box on a workbench; three cells in, then its see-through lid."""
from template_parts import comp, find_node, level, node, standard_walkthrough

BOX = (-1.0, 0.25)
LID_BESIDE = (1.05, 0.25)

PIECES = [
    {"name": "cell_red", "size": (0.42, 1.4), "hit": (0.7, 1.4), "target": (-1.5, 0.29), "target_sorting": 6},
    {"name": "cell_blue", "size": (0.42, 1.4), "hit": (0.7, 1.4), "target": (-1.0, 0.29), "target_sorting": 6},
    {"name": "cell_yellow", "size": (0.42, 1.4), "hit": (0.7, 1.4), "target": (-0.5, 0.29), "target_sorting": 6},
    # The lid leans beside the box, not in the row; its glass shows the cells under it.
    {"name": "lid", "size": (1.7, 1.6), "target": BOX, "target_sorting": 7},
]


def template():
    sign = node("full_sign", id="full_sign", pos=(-1.0, 2.05), active=False,
                comps=[comp("SpriteRenderer", sprite="sprites/lv15/full_sign.svg", sortingOrder=9)])
    t = level(15, "level15", "lv15", PIECES, extra_nodes=[sign], script_fields={"MaxPin": "@full_sign"})
    root = t["root"]
    find_node(t, "lid")["position"] = list(LID_BESIDE)
    # Hint 0 is the only one used: it points at the box, and it stays armed from the first cell
    # to the lid. Its collider flags are all set, so an open hint never leaves a piece that
    # cannot be picked up (hint 0 stays open after its own cell is in).
    find_node(t, "hintpos_cell_red")["position"] = list(BOX)
    hints = next(c for c in root["components"] if c["type"] == "Hint_Level")
    for c in hints["obj_collider"]:
        c["isBoxCollider"] = True
    return t


def walkthrough():
    # The cells from the row, then the lid from beside the box; no placement lines in this level.
    return [{"expect": {"placements": 0}}] + standard_walkthrough(len(PIECES))
