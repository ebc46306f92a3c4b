"""Level 1: a cold boy; his sweater, boots and hat."""
from template_parts import comp, level, node, standard_walkthrough

BOY_SLOTS = [("torso", "sweater"), ("arm_l", "arm_sleeve"), ("arm_r", "arm_sleeve"), ("collar", "collar"),
             ("foot_l", "boot"), ("foot_r", "boot"), ("leg_l", "leg_sock"), ("leg_r", "leg_sock")]

PIECES = [
    # The sweater and the boots are worn by the boy's skeleton: their targets only mark the spot.
    {"name": "sweater", "size": (1.2, 1.1), "target": (0, 0.87), "target_sprite": None},
    {"name": "boots", "size": (1.2, 0.8), "target": (0, -1.06), "target_sprite": None},
    {"name": "hat", "size": (1.0, 0.8), "target": (0, 2.24), "target_sorting": 6},
]


def template():
    boy = node("boy", id="boy", pos=(0, -1.2),
               comps=[comp("SkeletonAnimation", skeletonData="skeletons/boy.json", animationName="shiver", loop=True,
                           sortingOrder=3)])
    # The dresser guards a single instance: on its own object, a duplicate removes only itself.
    dresser = node("boy_dresser", comps=[comp("lv1_Anim", SkeletonAnim="@boy#SkeletonAnimation",
                                              skeleton=[{"SLot": s, "region": r} for s, r in BOY_SLOTS])])
    return level(1, "level1", "lv1", PIECES, extra_nodes=[boy, dresser])


def walkthrough():
    return standard_walkthrough(len(PIECES))
