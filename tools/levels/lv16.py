"""Level 16: a thirsty girl at a picnic; a cup, the juice bottle and a straw."""
from art import lv16 as art
from template_parts import comp, level, node, standard_walkthrough

PIECES = [
    {"name": "cup", "size": (0.8, 0.9), "target": art.CUP_AT},
    # The bottle is dropped on the cup: it pours (`Wine`), and its target is the full cup.
    {"name": "bottle", "size": (0.6, 1.2), "target": art.CUP_AT, "target_sorting": 6},
    {"name": "straw", "size": (0.8, 1.16), "hit": (0.6, 1.1), "target": art.STRAW_AT, "target_sorting": 7},
]
GIRL_AT = (-1.05, -1.45)


def template():
    girl = node("girl", id="girl", pos=GIRL_AT, comps=[
        comp("SkeletonAnimation", skeletonData="skeletons/picnic_girl.json", animationName="idle", loop=True, sortingOrder=3),
        # A tap on her makes her sparkle.
        comp("BoxCollider2D", size=[1.5, 2.3], offset=[0, 1.15]),
        comp("Event_anim_lv16", shape="@sparkle"),
    ])
    extra = [
        girl,
        node("sparkle", id="sparkle", active=False, pos=(-0.3, 0.8),
             comps=[comp("SpriteRenderer", sprite="sprites/lv16/sparkle.svg", sortingOrder=30)]),
        node("cloudthink", id="cloudthink", pos=(-0.2, 1.9),
             comps=[comp("SpriteRenderer", sprite="sprites/lv16/cloudthink.svg", sortingOrder=2)]),
        node("wine", id="wine", active=False, pos=art.POUR_AT,
             comps=[comp("SpriteRenderer", sprite="sprites/lv16/pour.svg", sortingOrder=8)]),
    ]
    return level(16, "level16", "lv16", PIECES, extra_nodes=extra,
                 script_fields={"Wine": "@wine", "skeleton_Girl": "@girl#SkeletonAnimation",
                                "Cloudthink": "@cloudthink"})


def walkthrough():
    return standard_walkthrough(len(PIECES))
