"""Simple skeletal characters for levels 23 to 30: a body (torso and legs), a head with a
sad and a happy face, two arms hanging from the shoulders. The skeleton file follows
docs/skeleton-format.md; sprites go in assets/sprites/<folder>/<who>/."""
import json

from artkit import *  # noqa: F401,F403
from artkit import geo

# These drawings are shapes made with S from bare geometry.
circle, ellipse, path, poly, rect = geo.circle, geo.ellipse, geo.path, geo.poly, geo.rect
stroke, svg = stroke_of, document


def face(w, h, skin, hair, happy, style, blush=True):
    cx, cy = w / 2, h / 2 + 4
    r = min(w, h) / 2 - 6
    items = []
    if style == "girl":  # pigtails behind the head
        items += [S(circle(cx - r - 4, cy + 4, 13), hair), S(circle(cx + r + 4, cy + 4, 13), hair)]
    items.append(S(ellipse(cx, cy, r, r * 1.02), skin))
    items.append(S(ellipse(cx - r + 1, cy + 4, 7, 10), skin))
    items.append(S(ellipse(cx + r - 1, cy + 4, 7, 10), skin))
    items.append(S(ellipse(cx, cy, r, r * 1.02), skin, line=False))
    if style == "grandpa":
        items += [S(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx - r + 2, cy + 2, cx - r - 6, cy - 14, cx - r + 12, cy - 20,
                                                             cx - r + 8, cy - 6, cx - r + 6, cy + 2)), hair),
                  S(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx + r - 2, cy + 2, cx + r + 6, cy - 14, cx + r - 12, cy - 20,
                                                             cx + r - 8, cy - 6, cx + r - 6, cy + 2)), hair)]
    elif style in ("man", "thin"):
        items.append(S(path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            cx - r, cy - 2, cx - r, cy - r - 8, cx, cy - r - 6, cx + r, cy - r - 8, cx + r, cy - 2,
            cx + 4, cy - r * 0.55, cx - r, cy - 2)), hair))
    elif style == "girl":
        items.append(S(path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            cx - r - 2, cy + 6, cx - r - 4, cy - r - 6, cx, cy - r - 4, cx + r + 4, cy - r - 6, cx + r + 2, cy + 6,
            cx + r - 6, cy - r * 0.4, cx, cy - r * 0.5, cx - r + 6, cy - r * 0.4, cx - r - 2, cy + 6)), hair))
    elif style == "gardener":  # a straw hat
        items += [S(ellipse(cx, cy - r * 0.55, r + 14, 9), YELLOW),
                  S(path("M%g %g Q%g %g %g %g Z" % (cx - r * 0.7, cy - r * 0.55, cx, cy - r * 1.6, cx + r * 0.7, cy - r * 0.55)), YELLOW),
                  S(path("M%g %g H%g" % (cx - r * 0.68, cy - r * 0.7, cx + r * 0.68)), None, width=5)]
    ey = cy - 1
    if happy:
        items += [stroke(path("M%g %g Q%g %g %g %g" % (cx - 17, ey + 2, cx - 11, ey - 6, cx - 5, ey + 2)), OUTLINE, 4),
                  stroke(path("M%g %g Q%g %g %g %g" % (cx + 5, ey + 2, cx + 11, ey - 6, cx + 17, ey + 2)), OUTLINE, 4),
                  S(path("M%g %g Q%g %g %g %g Z" % (cx - 13, cy + 12, cx, cy + 30, cx + 13, cy + 12)), RED)]
    else:
        items += [S(circle(cx - 11, ey, 4), OUTLINE, line=False), S(circle(cx + 11, ey, 4), OUTLINE, line=False),
                  stroke(path("M%g %g L%g %g M%g %g L%g %g" % (cx - 17, ey - 11, cx - 6, ey - 8, cx + 17, ey - 11, cx + 6, ey - 8)), OUTLINE, 3),
                  stroke(path("M%g %g Q%g %g %g %g" % (cx - 9, cy + 20, cx, cy + 13, cx + 9, cy + 20)), OUTLINE, 3.5)]
    if style == "grandpa":  # a white moustache over the mouth
        items.append(S(path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            cx - 18, cy + 14, cx - 10, cy + 4, cx, cy + 9, cx + 10, cy + 4, cx + 18, cy + 14, cx, cy + 12, cx - 18, cy + 14)), WHITE))
    if blush:
        items += [S(ellipse(cx - r * 0.6, cy + 10, 7, 4), PINK, line=False, opacity=0.7),
                  S(ellipse(cx + r * 0.6, cy + 10, 7, 4), PINK, line=False, opacity=0.7)]
    return items


def body_sprite(w, legs, torso, shirt, pants, shoes, seated=False, dress=False, belly=False):
    h = legs + torso
    items = []
    lw = 20 if w < 90 else 26
    if seated:  # knees towards us: a wide lap, short shins
        items += [S(rect(w / 2 - 34, torso - 6, 30, legs - 6, 10), pants), S(rect(w / 2 + 4, torso - 6, 30, legs - 6, 10), pants),
                  S(ellipse(w / 2 - 22, h - 8, 20, 8), shoes), S(ellipse(w / 2 + 22, h - 8, 20, 8), shoes),
                  S(rect(w / 2 - 40, torso - 16, 80, 26, 12), pants)]
    else:
        items += [S(rect(w / 2 - lw - 3, torso - 8, lw, legs - 4, 6), pants), S(rect(w / 2 + 3, torso - 8, lw, legs - 4, 6), pants),
                  S(ellipse(w / 2 - lw / 2 - 6, h - 8, lw / 2 + 8, 7), shoes), S(ellipse(w / 2 + lw / 2 + 6, h - 8, lw / 2 + 8, 7), shoes)]
    if dress:
        items.append(S(path("M%g 4 H%g L%g %g Q%g %g %g %g Z" % (w / 2 - 22, w / 2 + 22, w - 3, torso + 28, w / 2, torso + 36, 3, torso + 28)), shirt))
    elif belly:
        items.append(S(ellipse(w / 2, torso * 0.55 + 4, w / 2 + 16, torso * 0.55 + 2), shirt))
        items.append(stroke(path("M%g %g Q%g %g %g %g" % (w / 2 - 14, torso * 0.6, w / 2, torso * 0.72, w / 2 + 14, torso * 0.6)), OUTLINE, 3, 0.5))
    else:
        items.append(S(rect(3, 4, w - 6, torso, 16), shirt))
    # Collar.
    items.append(S(path("M%g 4 L%g 18 L%g 4 Z" % (w / 2 - 12, w / 2, w / 2 + 12)), WHITE))
    return items, h


def arm_sprite(length, sleeve, skin, width=22):
    return [S(rect(2, 2, width - 4, length - 14, 9), sleeve), S(circle(width / 2, length - 11, 9), skin)]


def person(folder, who, *, skin=SKIN, hair=BROWN, shirt=BLUE, pants=GREY, shoes=OUTLINE, style="man", width=80,
           legs=95, torso=90, seated=False, dress=False, belly=False, extra_slots=(), extra_animations=None,
           happy_name="happy", idle=None, sprite_scale=1.0):
    """Writes the character's sprites and assets/skeletons/<who>.json; returns the skeleton dict."""
    sub = "%s/%s" % (folder, who)
    head_w, head_h = 84, 84
    write(sub, "head.svg", svg(head_w, head_h, face(head_w, head_h, skin, hair, False, style), "%s, sad face." % who))
    write(sub, "head_happy.svg", svg(head_w, head_h, face(head_w, head_h, skin, hair, True, style), "%s, happy face." % who))
    b, h = body_sprite(width, legs, torso, shirt, pants, shoes, seated=seated, dress=dress, belly=belly)
    bw = width + (40 if belly else 0)
    if belly:
        b = ['<g transform="translate(20 0)">', *b, "</g>"]
    write(sub, "body.svg", svg(bw, h, b, "%s, body and legs." % who))
    arm_len = 72
    write(sub, "arm.svg", svg(22, arm_len, arm_sprite(arm_len, shirt, skin), "%s, an arm." % who))
    neck = h / 100
    sh = (width / 2 - 6 + (12 if belly else 0)) / 100
    bones = [{"name": "root"},
             {"name": "body", "parent": "root"},
             {"name": "head", "parent": "body", "y": round(neck - 0.04, 3)},
             {"name": "arm_l", "parent": "body", "x": -round(sh, 3), "y": round(neck - 0.14, 3), "rotation": -8},
             {"name": "arm_r", "parent": "body", "x": round(sh, 3), "y": round(neck - 0.14, 3), "rotation": 8}]
    slots = [{"name": "arm_l", "bone": "arm_l", "attachment": "arm"},
             {"name": "arm_r", "bone": "arm_r", "attachment": "arm"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "sad"}]
    base = "sprites/%s/" % sub
    atts = {"arm_l": {"arm": {"sprite": base + "arm.svg", "y": -0.3}},
            "arm_r": {"arm": {"sprite": base + "arm.svg", "y": -0.3, "scaleX": -1}},
            "body": {"body": {"sprite": base + "body.svg", "y": round(h / 200, 3)}},
            "head": {"sad": {"sprite": base + "head.svg", "y": 0.38},
                     "happy": {"sprite": base + "head_happy.svg", "y": 0.38}}}
    for slot in extra_slots:
        slots.append({k: v for k, v in slot.items() if k != "attachments"})
        atts[slot["name"]] = slot["attachments"]
    happy = {"duration": 0.8,
             "bones": {"arm_l": {"rotate": [[0, -140], [0.2, -165], [0.4, -140], [0.6, -165], [0.8, -140]]},
                       "arm_r": {"rotate": [[0, 140], [0.2, 165], [0.4, 140], [0.6, 165], [0.8, 140]]},
                       "head": {"rotate": [[0, -3], [0.4, 3], [0.8, -3]]},
                       "body": {"scale": [[0, 1, 1], [0.2, 1.02, 0.98], [0.4, 1, 1], [0.6, 1.02, 0.98], [0.8, 1, 1]]}},
             "slots": {"head": {"attachment": [[0, "happy"]]}}}
    anims = {happy_name: happy}
    if idle:
        anims[idle] = {"duration": 1.6,
                       "bones": {"head": {"rotate": [[0, 0], [0.8, -3], [1.6, 0]]},
                                 "body": {"scale": [[0, 1, 1], [0.8, 1.01, 0.99], [1.6, 1, 1]]}}}
    if extra_animations:
        for name, anim in extra_animations.items():
            merged = json.loads(json.dumps(happy if anim.get("like_happy") else {"bones": {}, "slots": {}}))
            merged.pop("like_happy", None)
            for key in ("bones", "slots"):
                merged.setdefault(key, {}).update(anim.get(key, {}))
            if "duration" in anim:
                merged["duration"] = anim["duration"]
            anims[name] = merged
    data = {"version": 1, "bones": bones, "slots": slots, "attachments": atts, "animations": anims}
    SKELETONS.mkdir(parents=True, exist_ok=True)
    (SKELETONS / ("%s.json" % who)).write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")
    return data, h / 100
