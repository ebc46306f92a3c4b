"""Level 5: a grumpy boy at the fair beside a cotton-candy machine. The party horn makes him
blow (and frees the hat, which starts locked as placed), the candy cone goes into the machine,
then the machine's handle, pulled down, grows the candy until it leaves the machine and he
cheers with it in his hand."""
from template_parts import comp, drag, level, move_under, node

PIECES = [
    {"name": "horn", "size": (0.9, 0.4), "hit": (1.0, 0.7), "target": (-0.83, 1.07), "target_sorting": 6},
    {"name": "hat", "size": (0.7, 0.8), "hit": (0.9, 0.9), "target": (-1.3, 1.95), "target_sorting": 6, "locked": True},
    {"name": "stick", "size": (0.44, 1.0), "hit": (0.8, 1.1), "target": (0.75, 0.15), "target_sorting": 4},
]
BODY, FACE = (-1.3, 0.15), (-1.3, 1.2)
HANDLE_X, HANDLE_TOP, HANDLE_BOTTOM = 1.8, 0.55, -0.35
# The candy hangs from an anchor so that its last growth step ends on the cone's tip: each
# step moves it up 0.09 and right 0.005 until its local position reaches (0.09, -0.84).
CANDY_ANCHOR = (0.66, 1.54)


def sprite(name, path, pos, sorting, *, id=None, active=True, scale=None, children=()):
    return node(name, id=id or name, pos=pos, active=active, scale=scale, children=children,
                comps=[comp("SpriteRenderer", sprite="sprites/lv5/%s.svg" % path, sortingOrder=sorting)])


def template():
    extra = [
        sprite("body", "body_grumpy", BODY, 3),
        sprite("body_happy", "body_happy", BODY, 3, active=False),
        sprite("face_angry", "face_angry", FACE, 4),
        sprite("face_blow", "face_blow", FACE, 4, active=False),
        sprite("candy_in_hand", "candy_in_hand", (-0.55, 1.95), 7, active=False),
        node("candy_anchor", id="candy_anchor", pos=CANDY_ANCHOR, children=[
            sprite("candy", "candy", (0.04, -1.74), 5, scale=(0.1, 0.1))]),
        sprite("bowl_front", "bowl_front", (0.75, -0.4), 7),
        sprite("puff", "puff", (0.75, 0.7), 8, active=False),
        node("handle", id="handle", pos=(HANDLE_X, HANDLE_TOP), comps=[
            comp("SpriteRenderer", sprite="sprites/lv5/handle.svg", sortingOrder=9),
            comp("BoxCollider2D", size=[0.9, 0.9]),
            comp("level5_Drag", minPos=HANDLE_BOTTOM, level5="@level", Candy="@candy", Trash="@puff")]),
    ]
    t = level(5, "level5", "lv5", PIECES, extra_nodes=extra, required=len(PIECES) + 1,  # the handle counts too
              script_fields={"Face_angry": "@face_angry", "Face_blow": "@face_blow", "trash": "@candy_in_hand",
                             "Sprite_Body": "@body", "Sprite_Body_Temp": "@body_happy"})
    # The horn goes with the blowing face, so that the cheering boy of the win drops it; the
    # candy spins on the cone, so it shows once the cone is in.
    move_under(t, "target_horn", "face_blow")
    move_under(t, "candy_anchor", "target_stick")
    return t


def walkthrough():
    lines = [{"expect": {"placements": len(PIECES)}}]  # the handle's count logs no placement line
    lines += drag(0, 40) + drag(1, 80) + drag(2, 120)
    f = 170
    lines.append({"frame": f, "pointer": "down", "world": [HANDLE_X + 0.1, HANDLE_TOP]})
    steps = 12
    for i in range(1, steps + 1):
        y = HANDLE_TOP - (HANDLE_TOP - HANDLE_BOTTOM + 0.2) * i / steps
        lines.append({"frame": f + 2 * i, "pointer": "move", "world": [HANDLE_X + 0.1, round(y, 3)]})
    lines.append({"frame": f + 2 * steps + 4, "pointer": "up"})
    lines.append({"frame": f + 2 * steps + 4 + 100, "click": "btn_next"})
    return lines
