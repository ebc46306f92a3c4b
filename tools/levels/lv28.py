"""Level 28: a girl getting ready for Halloween: witch hat, broom and cape; a puff of smoke,
and she is a beautiful witch."""
from art.lv23_30 import LV28, LV28_BOOM, LV28_GIRL
from template_parts import comp, level, node, standard_walkthrough

PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV28.items()]
PIECES[0]["target_sorting"] = 6  # the hat over her hair


def template():
    origin, scale = LV28_GIRL
    extra = [
        node("girl", id="girl", pos=origin, scale=(scale, scale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/girl.json", animationName="wait", loop=True,
                         sortingOrder=3)]),
        node("Boom", id="Boom", active=False, pos=LV28_BOOM[0],
             comps=[comp("SpriteRenderer", sprite="sprites/lv28/boom.svg", sortingOrder=30),
                    comp("Pulse", amplitude=0.08, period=0.25)]),
    ]
    return level(28, "level28", "lv28", PIECES, extra_nodes=extra,
                 script_fields={"Skeleton_human": "@girl#SkeletonAnimation", "Boom": "@Boom"})


def walkthrough():
    return standard_walkthrough(len(PIECES))
