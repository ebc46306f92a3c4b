"""Level 22: a hungry rabbit, dog and cat in the kitchen; carrot, bone and fish, then all
three play "happy"."""
from art import lv22 as art
from template_parts import comp, level, node, standard_walkthrough

PIECES = [
    {"name": "carrot", "size": (1.01, 1.01), "hit": (0.9, 0.9), "target": art.CARROT_AT},
    {"name": "bone", "size": (1.13, 0.65), "hit": (1.1, 0.8), "target": art.BONE_AT},
    {"name": "fish", "size": (1.16, 0.8), "target": art.FISH_AT},
]


def animal(name):
    return node(name, id=name, pos=(art.ANIMALS_X[name], art.FLOOR_Y), scale=(1.1, 1.1), comps=[
        comp("SkeletonAnimation", skeletonData="skeletons/%s.json" % name, animationName="hungry", loop=True,
             sortingOrder=3)])


def template():
    return level(22, "level22", "lv22", PIECES, extra_nodes=[animal(n) for n in ("rabbit", "dog", "cat")],
                 script_fields={"Skeleton_Rabbit": "@rabbit#SkeletonAnimation", "Skeleton_Dog": "@dog#SkeletonAnimation",
                                "Skeleton_Cat": "@cat#SkeletonAnimation"})


def walkthrough():
    return standard_walkthrough(len(PIECES))
