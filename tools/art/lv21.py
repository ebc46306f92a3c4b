#!/usr/bin/env python3
"""Level 21 art: a nest in a tree with three egg-shaped hollows, and the mother bird watching."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv21"

EGG_SCALE = 1.2
EGG_D = "M36 4 Q64 4 66 54 Q66 86 36 86 Q6 86 6 54 Q8 4 36 4 Z"


def egg(name, fill, spots, what):
    body = [path(EGG_D, fill)] + spots + [shine("M20 30 Q24 16 34 12", 5, 0.7),
                                          shade("M10 62 Q14 84 36 84 Q58 84 62 62 Q50 78 10 62 Z", 0.15)]
    return Part(name, 72, 90, [("path", 'd="%s"' % EGG_D)], "\n".join(body), what, EGG_SCALE)


EGG_BLUE = egg("egg_blue", SKY, [circle(46, 40, 5, BLUE, 'stroke-width="0"'), circle(26, 60, 4, BLUE, 'stroke-width="0"'),
                                 circle(48, 68, 3, BLUE, 'stroke-width="0"')], "Level 21 blue egg")
EGG_CREAM = egg("egg_spotted", CREAM, [circle(44, 36, 5, BROWN, 'stroke-width="0"'), circle(24, 56, 6, BROWN, 'stroke-width="0"'),
                                       circle(50, 64, 4, BROWN, 'stroke-width="0"'), circle(32, 26, 3, BROWN, 'stroke-width="0"')],
                "Level 21 spotted egg")
EGG_PINK = egg("egg_pink", PINK, [stroke("M8 50 Q22 40 36 50 Q50 60 64 50", WHITE, 5, 0.9)], "Level 21 striped pink egg")

# Hollows, left to right: cicrle_1, cicrle_2, cicrle_3. Piece 0 fills cicrle_3, 1 fills cicrle_1, 2 fills cicrle_2.
HOLLOWS = {"cicrle_1": (-0.8, 0.02), "cicrle_2": (0.0, 0.1), "cicrle_3": (0.8, 0.02)}


def hollow():
    return document(72 * EGG_SCALE, 90 * EGG_SCALE, EGG_PINK.silhouette(
        'fill="#3b2f2f" fill-opacity="0.3" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
        'stroke-dasharray="9 7" stroke-linejoin="round"'),
                    "Level 21 an egg-shaped hollow in the nest, hidden once its egg is in.")


def mother():
    return "\n".join([
        path("M60 70 Q70 110 40 120 L52 100 Z", RED),
        ellipse(90, 80, 44, 34, RED),
        path("M70 70 Q90 50 116 78 Q94 96 70 70 Z", PINK),
        circle(126, 52, 24, RED),
        circle(132, 48, 5, OUTLINE, 'stroke-width="0"'), circle(133.5, 46.5, 1.6, WHITE, 'stroke-width="0"'),
        path("M148 52 L164 58 L148 64 Z", YELLOW),
        stroke("M84 112 V126 M98 112 V126", OUTLINE, 3),
    ])


def scene():
    leaves = [circle(x, y, r, GREEN) for x, y, r in
              ((40, 160, 70), (140, 110, 60), (250, 70, 56), (540, 230, 64), (600, 150, 70), (470, 140, 50),
               (20, 300, 50))]
    light = ['<circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.35"/>' % (x, y, r, GRASS) for x, y, r in
             ((30, 140, 30), (150, 95, 24), (540, 210, 26), (590, 130, 28))]
    nest = "\n".join([
        path("M50 500 Q300 580 560 470 L610 450 V520 Q300 640 -10 560 Z", BROWN),
        shade("M60 540 Q300 610 600 500 V520 Q300 640 -10 560 Z", 0.18),
        # The nest: a woven bowl.
        path("M150 500 Q150 440 300 438 Q450 440 450 500 Q440 590 300 594 Q160 590 150 500 Z", BROWN),
        path("M158 482 Q300 430 442 482 Q440 520 300 524 Q160 520 158 482 Z", OUTLINE, 'stroke-width="0" fill-opacity="0.35"'),
        *[stroke("M%d %d Q%d %d %d %d" % (170 + i * 26, 520 + (i % 3) * 14, 200 + i * 26, 500 + (i % 2) * 30, 232 + i * 24,
                                          530 + (i % 3) * 12), YELLOW, 3, 0.8) for i in range(10)],
        path("M150 500 Q300 560 450 500 Q440 590 300 594 Q160 590 150 500 Z", BROWN),
        *[stroke("M%d %d Q%d %d %d %d" % (166 + i * 28, 548 + (i % 2) * 12, 190 + i * 28, 568, 214 + i * 28, 540 + (i % 3) * 10),
                 YELLOW, 3, 0.7) for i in range(10)],
        path("M150 500 Q150 440 300 438 Q450 440 450 500 Q440 590 300 594 Q160 590 150 500 Z", "none"),
        stroke("M150 500 Q300 556 450 500", OUTLINE, 3),
        stroke("M140 498 L120 480 M452 496 L476 476 M300 596 L296 618", BROWN, 4),
    ])
    body = [
        # An opaque base of the colour that showed through the translucent wall: the backdrop
        # is copied, not blended, every frame it is drawn.
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        rect(0, 0, 600, 1000, YELLOW, 0, 'stroke-width="0" fill-opacity="0.45"'),
        '<rect x="0" y="0" width="600" height="1000" fill="%s" fill-opacity="0.5"/>' % CREAM,
        circle(480, 390, 60, YELLOW, 'fill-opacity="0.9"'),
        path("M330 330 Q322 312 344 314 Q350 296 370 304 Q384 294 396 310 Q416 310 412 330 Z", WHITE),
        *leaves, *light,
        rect(-10, 660, 620, 360, GREEN, 0, 'fill-opacity="0.35"'),
        path("M-10 700 Q150 670 300 690 Q450 710 610 680 V1000 H-10 Z", GRASS),
        nest,
        # The mother bird on the branch's tip, watching.
        place(2.05, 0.9, 170, 130, mother()),
        stroke("M520 468 L560 455", BROWN, 6),
    ]
    return "\n".join(body)


def main():
    for p in (EGG_BLUE, EGG_CREAM, EGG_PINK):
        p.write(F)
    write(F, "hollow", hollow())
    background(F, scene(), "Level 21: a nest in a tree with three hollows for its eggs. 100 units = 1 world unit.",
               note=False)


if __name__ == "__main__":
    main()
