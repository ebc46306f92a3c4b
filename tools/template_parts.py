"""Building blocks of the game's template descriptions, shared by tools/build_templates.py
and by each level's own file in tools/levels/lv<N>.py.

A level file provides two functions:

    def template():      # the level template, written to assets/resources/level/lv<N>.json
        return level(N, "levelN", "lvN", pieces)
    def walkthrough():   # the input that wins it, written to assets/walkthroughs/lv<N>.jsonl
        return standard_walkthrough(len(PIECES))

docs/adding-a-level.md explains every argument."""

ROW_Y = -3.25


def node(name, *, id=None, pos=None, scale=None, rot=None, active=True, tag=None, comps=(), children=()):
    n = {"name": name}
    if id:
        n["id"] = id
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    if pos is not None:
        n["position"] = list(pos)
    if rot is not None:
        n["rotation"] = rot
    if scale is not None:
        n["scale"] = list(scale)
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def piece_nodes(folder, pieces, *, sorting=20):
    """The shared shape of a level: for each piece its row object, its target, its resting
    and dragging looks, its hint marker and where the marker goes."""
    nodes, puzzles, hints, colliders = [], [], [], []
    for k, p in enumerate(pieces):
        name = p["name"]
        size = p["size"]
        target_sprite = p.get("target_sprite", "sprites/%s/target_%s.svg" % (folder, name))
        target_comps = [comp("SpriteRenderer", sprite=target_sprite, sortingOrder=p.get("target_sorting", 5))] \
            if target_sprite else []
        nodes.append(node("target_" + name, id="target_" + name, active=False, pos=p["target"], comps=target_comps))
        # A thin or small part may rest larger in the row than it is drawn in the picture.
        rest_scale = p.get("rest_scale")
        rest_scale = (rest_scale, rest_scale) if rest_scale is not None else None
        nodes.append(node("rest_" + name, id="rest_" + name, active=False, scale=rest_scale,
                          comps=[comp("SpriteRenderer", sprite="sprites/%s/piece_%s.svg" % (folder, name))]))
        nodes.append(node("drag_" + name, id="drag_" + name, active=False,
                          comps=[comp("SpriteRenderer", sprite="sprites/%s/piece_%s_drag.svg" % (folder, name))]))
        nodes.append(node(name, id=name, pos=(0, p.get("row_y", ROW_Y)), scale=rest_scale,
                          comps=[comp("SpriteRenderer", sprite="sprites/%s/piece_%s.svg" % (folder, name),
                                      sortingOrder=sorting + k),
                                 comp("BoxCollider2D", size=list(p.get("hit", size)))]))
        nodes.append(node("hint_" + name, id="hint_" + name, active=False,
                          comps=[comp("SpriteRenderer", sprite="sprites/ui/hint_ring.svg", sortingOrder=40),
                                 comp("Pulse", amplitude=0.12, period=0.9)]))
        nodes.append(node("hintpos_" + name, id="hintpos_" + name, pos=p["target"]))
        puzzles.append({"obj": "@" + name, "objTarget": "@target_" + name, "spriteObj": "@rest_" + name,
                        "spriteTemp": "@drag_" + name, **({"istrue": True} if p.get("locked") else {})})
        hints.append({"isOnclickHint": k == 0, "Hint": "@hint_" + name, "PosHint": "@hintpos_" + name})
        colliders.append({"box": "@%s#BoxCollider2D" % name})
    return nodes, puzzles, hints, colliders


def level(n, script, folder, pieces, *, extra_nodes=(), extra_comps=(), script_fields=None, required=None):
    """A level template: root node "lv<n>" (id "level") with the level script `script`, its
    hint list, the background sprites/<folder>/background.svg, `extra_nodes` and the pieces."""
    nodes, puzzles, hints, colliders = piece_nodes(folder, pieces)
    fields = {"Puzzles": puzzles, "curValueCorrect": required or len(pieces), "ScaleX": 1, "ScaleY": 1}
    fields.update(script_fields or {})
    return {"version": 1, "root": node("lv%d" % n, id="level", comps=[
        comp(script, **fields),
        comp("Hint_Level", index_Hint=0, maxIndex_Hint=len(pieces), obj_hints=hints, obj_collider=colliders),
        *extra_comps,
    ], children=[node("background", comps=[comp("SpriteRenderer", sprite="sprites/%s/background.svg" % folder,
                                                 sortingOrder=0)]),
                 *extra_nodes, *nodes])}


def drag(k, frame, *, approach=(0, -1), steps=8):
    """Drags piece k from its slot to the point the level says puts it on its spot ("drop:k"),
    coming from `approach` world units away, and lets go: four lines starting at `frame`."""
    return [
        {"frame": frame, "pointer": "down", "at": "piece:%d" % k},
        {"frame": frame + steps, "pointer": "move", "at": "drop:%d" % k, "offset": list(approach)},
        {"frame": frame + 2 * steps, "pointer": "move", "at": "drop:%d" % k},
        {"frame": frame + 2 * steps + 2, "pointer": "up"},
    ]


def standard_walkthrough(count, start=40, gap=40, next_after=80):
    """Drags pieces 0 to count-1 in order, each onto its spot as a player sees it fit, then
    presses next once the win shows."""
    lines = []
    f = start
    for k in range(count):
        lines += drag(k, f)
        f += gap
    lines.append({"frame": f + next_after, "click": "btn_next"})
    return lines


def find_node(template, node_id):
    """The node with `"id": node_id` anywhere in a template (to hang children on a piece's
    target, or to move a target under another node); KeyError when there is none."""
    todo = [template["root"]]
    while todo:
        n = todo.pop()
        if n.get("id") == node_id:
            return n
        todo.extend(n.get("children", []))
    raise KeyError(node_id)


def move_under(template, node_id, parent_id):
    """Moves node `node_id` from the root's children under node `parent_id`, keeping where it
    stands in the world (the parent must be unrotated and unscaled)."""
    root = template["root"]
    moved = find_node(template, node_id)
    root["children"].remove(moved)
    parent = find_node(template, parent_id)
    px, py = parent.get("position", [0, 0])[:2]
    x, y = moved.get("position", [0, 0])[:2]
    moved["position"] = [round(x - px, 4), round(y - py, 4)]
    parent.setdefault("children", []).append(moved)
    return moved
