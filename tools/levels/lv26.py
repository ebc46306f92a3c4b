"""Level 26: a hungry man at an empty table, dreaming of the steak on the sideboard. The plate
goes first, then the fork, the knife and last the steak, which he eats."""
from art.lv23_30 import LV26, LV26_CLOUD, LV26_MAN, LV26_MEAT_HOME, LV26_TABLE
from template_parts import comp, drag, level, node

# Row order: knife (0), plate (1), fork (2), steak (3). The locks of pieces 2, 0 and 3 make the
# order of placement 1, 2, 0, 3.
PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV26.items()]
for k in (0, 2, 3):
    PIECES[k]["locked"] = True
# A thin knife and fork: a little larger in the row, with boxes wide enough to grab.
PIECES[0].update(hit=(0.6, 1.0), rest_scale=1.2)
PIECES[2].update(hit=(0.6, 1.0), rest_scale=1.2)
PIECES[3]["target_sorting"] = 6  # the steak lies on the plate
ORDER = [1, 2, 0, 3]  # hint record j belongs to the j-th step


def template():
    origin, scale = LV26_MAN
    extra = [
        node("man", id="man", pos=origin, scale=(scale, scale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/man.json", animationName="hungry", loop=True,
                         sortingOrder=3)]),
        node("table", pos=LV26_TABLE[0], comps=[comp("SpriteRenderer", sprite="sprites/lv26/table.svg", sortingOrder=4)]),
        node("Cloud", id="Cloud", pos=LV26_CLOUD[0],
             comps=[comp("SpriteRenderer", sprite="sprites/lv26/cloud.svg", sortingOrder=6)]),
        node("posMeat", id="posMeat", pos=LV26_MEAT_HOME),
    ]
    made = level(26, "level26", "lv26", PIECES, extra_nodes=extra,
                 script_fields={"Skeleton_human": "@man#SkeletonAnimation", "Cloud": "@Cloud", "meat": "@steak",
                                "posMeat": "@posMeat"})
    root = made["root"]
    for child in root["children"]:
        if child["name"] == "steak":  # outside the row: at home on the sideboard
            child["position"] = list(LV26_MEAT_HOME)
    hints = root["components"][1]
    hints["obj_hints"] = [dict(hints["obj_hints"][k], isOnclickHint=(j == 0)) for j, k in enumerate(ORDER)]
    hints["obj_collider"] = [hints["obj_collider"][k] for k in ORDER]
    return made


def walkthrough():
    lines = []
    for step, k in enumerate(ORDER):
        lines += drag(k, 40 + 40 * step)
    lines.append({"frame": 40 + 40 * len(ORDER) + 80, "click": "btn_next"})
    return lines
