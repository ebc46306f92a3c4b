"""Level 27: a dry garden. The hose and the sprinkler go in, then the tap's lever is turned
half a circle (Drag_lv27): the water flows and the gardener and his sunflower cheer up."""
from art.lv23_30 import LV27, LV27_FLOWER, LV27_GARDENER, LV27_HANDLE, LV27_WATER
from template_parts import comp, drag, level, node

PIECES = [{"name": name, "size": size, "target": centre} for name, (centre, size) in LV27.items()]


def template():
    (hx, hy), hsize = LV27_HANDLE
    (gpos, gscale), (fpos, fscale) = LV27_GARDENER, LV27_FLOWER
    extra = [
        node("gardener", id="gardener", pos=gpos, scale=(gscale, gscale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/gardener.json", animationName="sigh", loop=True,
                         sortingOrder=3)]),
        node("sunflower", id="sunflower", pos=fpos, scale=(fscale, fscale),
             comps=[comp("SkeletonAnimation", skeletonData="skeletons/sunflower.json", sortingOrder=3)]),
        node("water", id="water", active=False, pos=LV27_WATER[0],
             comps=[comp("SpriteRenderer", sprite="sprites/lv27/water.svg", sortingOrder=7),
                    comp("Pulse", amplitude=0.06, period=0.5)]),
        # The lever turns about its hub; a box a little larger than it is easy to catch.
        node("tap_handle", id="tap_handle", pos=(hx, hy),
             comps=[comp("SpriteRenderer", sprite="sprites/lv27/tap_handle.svg", sortingOrder=8),
                    comp("BoxCollider2D", size=[1.0, 0.6]),
                    comp("Drag_lv27", lv27="@level", AnimWater="@water", rotationDuration=0.6, rotationEase="OutBack")]),
        node("hint_tap", id="hint_tap", active=False,
             comps=[comp("SpriteRenderer", sprite="sprites/ui/hint_ring.svg", sortingOrder=40),
                    comp("Pulse", amplitude=0.12, period=0.9)]),
        node("hintpos_tap", id="hintpos_tap", pos=(hx, hy)),
    ]
    made = level(27, "level27", "lv27", PIECES, extra_nodes=extra, required=3,
                 script_fields={"Skeleton_human": ["@gardener#SkeletonAnimation", "@sunflower#SkeletonAnimation"]})
    hints = made["root"]["components"][1]
    hints["obj_hints"].append({"isOnclickHint": False, "Hint": "@hint_tap", "PosHint": "@hintpos_tap"})
    hints["obj_collider"].append({"box": "@tap_handle#BoxCollider2D"})
    hints["maxIndex_Hint"] = 3
    return made


def walkthrough():
    lines = drag(0, 40) + drag(1, 80)
    # Turn the tap: press its lever and pull it round a little.
    lines += [{"frame": 130, "pointer": "down", "at": "node:tap_handle"},
              {"frame": 136, "pointer": "move", "at": "node:tap_handle", "offset": [0.1, -0.2]},
              {"frame": 142, "pointer": "move", "at": "node:tap_handle", "offset": [0.3, -0.4]},
              {"frame": 160, "pointer": "up"}]
    # Two placements log "Dung VI TRI"; the turn is the third count.
    lines.append({"expect": {"placements": 2}})
    lines.append({"frame": 260, "click": "btn_next"})
    return lines
