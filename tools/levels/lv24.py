"""Level 24: grandpa in his armchair at night, without his glasses, his lamp and his book;
once he has them he plays "happy"."""
from art.lv23_30 import LV24, LV24_GRANDPA
from template_parts import comp, level, node, standard_walkthrough

PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV24.items()]
PIECES[0].update(hit=(0.92, 0.6), rest_scale=1.3)  # thin glasses: larger in the row, a taller box to grab


def template():
    origin, scale = LV24_GRANDPA
    grandpa = node("grandpa", id="grandpa", pos=origin, scale=(scale, scale),
                   comps=[comp("SkeletonAnimation", skeletonData="skeletons/grandpa.json", animationName="doze",
                               loop=True, sortingOrder=3)])
    return level(24, "level24", "lv24", PIECES, extra_nodes=[grandpa],
                 script_fields={"Skeleton_human": "@grandpa#SkeletonAnimation"})


def walkthrough():
    return standard_walkthrough(len(PIECES))
