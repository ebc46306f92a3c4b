#!/usr/bin/env python3
"""Level 22 art: a hungry rabbit, dog and cat in a kitchen, each by its empty dish."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv22"

CARROT_D = "M14 24 Q24 14 34 20 L80 84 Q84 92 76 90 L18 44 Q6 34 14 24 Z"
CARROT = Part("carrot", 96, 96, [("path", 'd="%s"' % CARROT_D), ("path", 'd="M20 22 Q2 6 10 2 Q22 4 26 18 Q28 0 38 4 Q40 16 30 24 Z"')],
              "\n".join([
                  path("M20 22 Q2 6 10 2 Q22 4 26 18 Q28 0 38 4 Q40 16 30 24 Z", GREEN),
                  path(CARROT_D, RED),
                  path(CARROT_D, YELLOW, 'stroke-width="0" fill-opacity="0.55"'),
                  stroke("M34 40 L42 36 M48 56 L56 52 M60 70 L66 68", OUTLINE, 2.5, 0.6),
                  shine("M20 32 L40 48", 4, 0.6),
              ]), "Level 22 carrot", 1.05)

BONE_D = ("M20 30 Q4 30 4 18 Q4 4 18 6 Q22 -2 32 4 Q36 12 32 20 H76 Q72 12 76 4 Q86 -2 90 6 Q104 4 104 18 Q104 30 88 30 "
          "Q104 32 104 44 Q104 56 90 54 Q86 62 76 56 Q72 48 76 40 H32 Q36 48 32 56 Q22 62 18 54 Q4 56 4 44 Q4 32 20 30 Z")
BONE = Part("bone", 108, 62, [("path", 'd="%s"' % BONE_D)], "\n".join([
    path(BONE_D, CREAM),
    shine("M34 26 H72", 4, 0.9),
    shade("M32 40 H76 Q74 44 76 48 H32 Z", 0.12),
]), "Level 22 bone", 1.05)

FISH_D = "M4 40 Q30 6 66 14 Q84 18 92 34 L112 14 Q116 40 112 66 L92 46 Q84 62 66 66 Q30 74 4 40 Z"
FISH = Part("fish", 116, 80, [("path", 'd="%s"' % FISH_D)], "\n".join([
    path(FISH_D, BLUE),
    path("M36 20 Q50 40 36 62", "none", 'stroke-opacity="0.5"'),
    path("M92 34 L112 14 Q116 40 112 66 L92 46 Z", SKY),
    circle(22, 36, 5, WHITE), circle(21, 36, 2.5, OUTLINE, 'stroke-width="0"'),
    shine("M44 24 Q60 18 74 22", 4, 0.6),
    *[circle(x, y, 3, SKY, 'stroke-width="0"') for x, y in ((56, 40), (68, 48), (70, 32))],
]), "Level 22 fish", 1.0)

ANIMALS_X = {"rabbit": -1.55, "dog": 0.0, "cat": 1.55}
FLOOR_Y = -0.55  # where the animals sit
DISH_Y = -1.25
CARROT_AT = (ANIMALS_X["rabbit"], DISH_Y + 0.22)
BONE_AT = (ANIMALS_X["dog"], DISH_Y + 0.16)
FISH_AT = (ANIMALS_X["cat"], DISH_Y + 0.2)


def face(happy, nose):
    if happy:
        return "\n".join([stroke("M30 50 Q36 42 42 50 M58 50 Q64 42 70 50", OUTLINE, 3.5),
                          path("M40 64 Q50 80 60 64 Z", RED), nose,
                          '<circle cx="26" cy="62" r="6" fill="%s" fill-opacity="0.7"/>' % PINK,
                          '<circle cx="74" cy="62" r="6" fill="%s" fill-opacity="0.7"/>' % PINK])
    return "\n".join([circle(36, 50, 6, OUTLINE, 'stroke-width="0"'), circle(64, 50, 6, OUTLINE, 'stroke-width="0"'),
                      circle(37.5, 48, 2, WHITE, 'stroke-width="0"'), circle(65.5, 48, 2, WHITE, 'stroke-width="0"'),
                      stroke("M26 40 L40 36 M74 40 L60 36", OUTLINE, 3, 0.8),
                      stroke("M42 72 Q50 66 58 72", OUTLINE, 3), nose])


def animal(name, fur, belly, ears, head_h, tail, what):
    folder = "%s/%s" % (F, name)
    nose = path("M45 58 H55 L50 64 Z", PINK if name != "dog" else OUTLINE, 'stroke-width="2"')
    head_top = head_h - 90
    for mood, happy in (("hungry", False), ("happy", True)):
        head = '<g transform="translate(0 %g)">\n%s\n%s\n%s\n</g>' % (
            head_top, ears, circle(50, 50, 38, fur), face(happy, nose))
        write(folder, "head_" + mood, document(100, head_h, head, "Level 22 %s: %s face." % (what, mood)))
    write(folder, "body", document(110, 110, "\n".join([
        path("M55 6 Q100 6 102 70 Q104 106 76 106 H34 Q6 106 8 70 Q10 6 55 6 Z", fur),
        ellipse(55, 70, 26, 30, belly, 'stroke-width="0"'),
        ellipse(36, 100, 16, 9, fur), ellipse(74, 100, 16, 9, fur),
        stroke("M32 98 V104 M40 98 V104 M70 98 V104 M78 98 V104", OUTLINE, 2, 0.5),
    ]), "Level 22 %s: sitting body." % what))
    write(folder, "tail", document(80, 80, tail, "Level 22 %s: tail." % what))


def animals():
    animal("rabbit", WHITE, PINK, "\n".join([
        ellipse(34, -10, 11, 36, WHITE), ellipse(34, -10, 5, 26, PINK, 'stroke-width="0"'),
        ellipse(66, -10, 11, 36, WHITE), ellipse(66, -10, 5, 26, PINK, 'stroke-width="0"'),
    ]), 140, circle(40, 40, 16, WHITE), "rabbit")
    animal("dog", BROWN, CREAM, "\n".join([
        path("M22 26 Q2 30 6 64 Q18 70 26 52 Z", "#3b2f2f", 'fill-opacity="0.85"'),
        path("M78 26 Q98 30 94 64 Q82 70 74 52 Z", "#3b2f2f", 'fill-opacity="0.85"'),
    ]), 100, path("M20 60 Q26 20 54 10 Q62 14 56 22 Q36 32 34 64 Z", BROWN), "dog")
    animal("cat", GREY, CREAM, "\n".join([
        path("M18 34 L22 4 L44 18 Z", GREY), path("M24 26 L26 12 L36 20 Z", PINK, 'stroke-width="0"'),
        path("M82 34 L78 4 L56 18 Z", GREY), path("M76 26 L74 12 L64 20 Z", PINK, 'stroke-width="0"'),
    ]) + "\n" + stroke("M20 56 L4 52 M20 62 L4 64 M80 56 L96 52 M80 62 L96 64", OUTLINE, 2, 0.7), 110,
        outlined_line("M14 66 Q48 66 52 40 Q56 14 70 16", GREY, 9), "cat")


def dish(cx, cy, colour):
    return "\n".join([
        path("M%g %g H%g L%g %g H%g Z" % (cx - 70, cy - 10, cx + 70, cx + 56 if False else cx + 56, cy + 24, cx - 56),
             colour),
        ellipse(cx, cy - 10, 70, 14, colour),
        ellipse(cx, cy - 10, 56, 9, OUTLINE, 'stroke-width="0" fill-opacity="0.2"'),
    ])


def scene():
    sx = lambda wx: (wx + 3) * 100
    sy = lambda wy: (5 - wy) * 100
    tiles = []
    for r in range(6):
        for c in range(8):
            if (r + c) % 2 == 0:
                tiles.append('<rect x="%d" y="%d" width="80" height="80" fill="%s" fill-opacity="0.35"/>' % (
                    c * 80 - 20, 560 + r * 80, YELLOW))
    body = [
        # An opaque base of the colour that showed through the translucent wall: the backdrop
        # is copied, not blended, every frame it is drawn.
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        rect(0, 0, 600, 1000, PURPLE, 0, 'stroke-width="0" fill-opacity="0.45"'),
        '<rect x="0" y="0" width="600" height="1000" fill="%s" fill-opacity="0.35"/>' % CREAM,
        *['<rect x="%d" y="0" width="24" height="560" fill="%s" fill-opacity="0.2"/>' % (x, WHITE) for x in range(10, 600, 48)],
        # A shelf with jars and a clock, above the animals' heads.
        '<g transform="translate(0 150)">',
        rect(40, 180, 240, 16, BROWN, 4),
        rect(60, 120, 50, 60, SKY, 8), rect(60, 112, 50, 14, RED, 4),
        rect(130, 100, 50, 80, SKY, 8), rect(130, 92, 50, 14, YELLOW, 4),
        rect(200, 130, 50, 50, SKY, 8), rect(200, 122, 50, 14, GREEN, 4),
        '</g>',
        circle(470, 300, 46, CREAM), stroke("M470 300 V270 M470 300 L492 311", OUTLINE, 4), circle(470, 300, 5, OUTLINE),
        # Kitchen floor.
        rect(-10, 560, 620, 460, CREAM, 0),
        *tiles,
        stroke("M-10 560 H610", OUTLINE, 3),
        rect(-10, 540, 620, 24, BROWN, 0, 'fill-opacity="0.8"'),
        dish(sx(ANIMALS_X["rabbit"]), sy(DISH_Y), GREEN),
        dish(sx(ANIMALS_X["dog"]), sy(DISH_Y), RED),
        dish(sx(ANIMALS_X["cat"]), sy(DISH_Y), BLUE),
        CARROT.gap(*CARROT_AT), BONE.gap(*BONE_AT), FISH.gap(*FISH_AT),
    ]
    return "\n".join(body)


def main():
    for p in (CARROT, BONE, FISH):
        p.write(F)
    animals()
    skeleton("rabbit", 140, (0.08, 0.0))
    skeleton("dog", 100, (0.12, 0.18))
    skeleton("cat", 110, (0.12, 0.2))
    background(F, scene(), "Level 22: a kitchen with a hungry rabbit, dog and cat. 100 units = 1 world unit.",
               note=False)


def skeleton(name, head_h, tail_at):
    """A sitting animal: body, head and tail bones; "hungry" to wait, "happy" once fed."""
    import json
    sprite = "sprites/%s/%s/%%s.svg" % (F, name)
    data = {
        "version": 1,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"},
                  {"name": "head", "parent": "body", "y": 0.95},
                  {"name": "tail", "parent": "body", "x": 0.42, "y": 0.22}],
        "slots": [{"name": "tail", "bone": "tail", "attachment": "tail"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head_hungry"}],
        "attachments": {
            "tail": {"tail": {"sprite": sprite % "tail", "x": tail_at[0], "y": tail_at[1]}},
            "body": {"body": {"sprite": sprite % "body", "y": 0.55}},
            "head": {m: {"sprite": sprite % m, "y": round(0.3 - (40 - head_h / 2) / 100, 3)}
                     for m in ("head_hungry", "head_happy")},
        },
        "animations": {
            "hungry": {"duration": 1.6, "bones": {
                "head": {"rotate": [[0, 0], [0.8, -6], [1.6, 0]]},
                "body": {"scale": [[0, 1, 1], [0.8, 1.02, 0.98], [1.6, 1, 1]]}}},
            "happy": {"duration": 0.5, "bones": {
                "body": {"translate": [[0, 0, 0], [0.125, 0, 0.16], [0.25, 0, 0], [0.375, 0, 0.16], [0.5, 0, 0]],
                         "scale": [[0, 1, 1]]},
                "head": {"rotate": [[0, -8], [0.25, 8], [0.5, -8]]},
                "tail": {"rotate": [[0, -25], [0.125, 25], [0.25, -25], [0.375, 25], [0.5, -25]]}},
                "slots": {"head": {"attachment": [[0, "head_happy"]]}}},
        },
    }
    (ROOT / "assets" / "skeletons" / (name + ".json")).write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
