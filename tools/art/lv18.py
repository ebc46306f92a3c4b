#!/usr/bin/env python3
"""Level 18 art: a party table with an empty cake stand; the cake is built layer by layer."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv18"


def layer(w, h, sponge, icing, drips, what):
    d = "M6 %g Q6 8 20 8 H%g Q%g 8 %g %g V%g Q%g %g %g %g H20 Q6 %g 6 %g Z" % (
        h * 0.3, w - 20, w - 6, w - 6, h * 0.3, h - 14, w - 6, h - 4, w - 20, h - 4, h - 4, h - 14)
    # Icing on top with drips running down the side.
    n = drips
    top = "M6 %g Q6 8 20 8 H%g Q%g 8 %g %g" % (h * 0.3, w - 20, w - 6, w - 6, h * 0.3)
    drip = ""
    for i in range(n, -1, -1):
        x = 6 + (w - 12) * i / n
        y = h * 0.3 + (h * 0.22 if i % 2 else h * 0.08)
        drip += " Q%g %g %g %g" % (x + (w - 12) / (2 * n), y + 10, x, y)
    icing_d = top + drip + " Z"
    body = "\n".join([
        path(d, sponge),
        '<path d="M6 %g H%g V%g Q%g %g %g %g H20 Q6 %g 6 %g Z" fill="%s" fill-opacity="0.18"/>' % (
            h * 0.72, w - 6, h - 14, w - 6, h - 4, w - 20, h - 4, h - 4, h - 14, OUTLINE),
        path(icing_d, icing),
        shine("M20 %g H%g" % (h * 0.17, w * 0.45), 4, 0.7),
        *[circle(24 + (w - 48) * i / 5, h * 0.6, 3.5, c, 'stroke-width="0"')
          for i, c in enumerate([PINK, YELLOW, BLUE, GREEN, YELLOW, PINK])],
    ])
    return Part(what[0], w, h, [("path", 'd="%s"' % d)], body, what[1])


BOTTOM = layer(180, 80, BROWN, CREAM, 8, ("bottom", "Level 18 bottom cake layer"))
TOP = layer(136, 66, PINK, WHITE, 6, ("top", "Level 18 top cake layer"))
CHERRY_D = "M8 62 A22 22 0 1 0 52 62 A22 22 0 1 0 8 62 Z"
CHERRY = Part("cherry", 60, 88, [("path", 'd="%s"' % CHERRY_D), ("path", 'd="M30 42 Q32 16 48 6"')], "\n".join([
    outlined_line("M30 44 Q32 18 48 6", GREEN, 3),
    path("M46 8 Q58 2 56 16 Q44 18 46 8 Z", GREEN),
    path(CHERRY_D, RED),
    shine("M18 56 Q20 48 28 46", 4, 0.8),
]), "Level 18 cherry")

STAND_Y = -1.2  # world y of the stand's plate top
BOTTOM_AT = (0, round(STAND_Y + 0.4, 3))
TOP_AT = (0, round(BOTTOM_AT[1] + 0.4 + 0.27, 3))
CHERRY_AT = (0.02, round(TOP_AT[1] + 0.33 + 0.34, 3))


def scene():
    sy = (5 - STAND_Y) * 100
    bunting = []
    for i in range(8):
        x = 20 + i * 75
        y = 250 + (i - 3.5) ** 2 * 3
        bunting.append(path("M%g %g L%g %g L%g %g Z" % (x, y, x + 56, y + 4, x + 28, y + 50), [RED, YELLOW, BLUE, GREEN][i % 4]))
    balloons = []
    for x, y, c in ((70, 420, BLUE), (125, 390, YELLOW), (525, 410, PURPLE)):
        balloons.append(stroke("M%g %g Q%g %g %g %g" % (x, y + 44, x - 10, y + 110, x + 6, y + 170), OUTLINE, 2.5))
        balloons.append(ellipse(x, y, 34, 42, c))
        balloons.append(path("M%g %g L%g %g L%g %g Z" % (x - 6, y + 48, x + 6, y + 48, x, y + 40), c))
        balloons.append(shine("M%g %g Q%g %g %g %g" % (x - 18, y - 14, x - 14, y - 30, x - 2, y - 34), 5, 0.6))
    body = [
        # An opaque base of the colour that showed through the translucent wall: the backdrop
        # is copied, not blended, every frame it is drawn.
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        rect(0, 0, 600, 1000, PINK, 0, 'stroke-width="0" fill-opacity="0.55"'),
        '<rect x="0" y="0" width="600" height="1000" fill="%s" fill-opacity="0.25"/>' % CREAM,
        *['<rect x="%d" y="0" width="30" height="700" fill="%s" fill-opacity="0.25"/>' % (x, WHITE) for x in range(15, 600, 60)],
        stroke("M-4 240 Q300 300 604 240", OUTLINE, 3),
        *bunting,
        *balloons,
        # The table with its cloth.
        rect(-10, sy + 10, 620, 400, CREAM, 0),
        '<rect x="-10" y="%g" width="620" height="400" fill="%s" fill-opacity="0.18"/>' % (sy + 150, PINK),
        path("M-10 %g H610 V%g Q540 %g 470 %g Q400 %g 330 %g Q260 %g 190 %g Q120 %g 50 %g Q20 %g -10 %g Z" % (
            sy - 2, sy + 80, sy + 104, sy + 80, sy + 104, sy + 80, sy + 104, sy + 80, sy + 104, sy + 80, sy + 96, sy + 80), WHITE),
        *['<circle cx="%d" cy="%g" r="7" fill="%s" fill-opacity="0.8"/>' % (x, sy + 40, PINK) for x in range(30, 600, 70)],
        # The cake stand: a plate on a stem.
        path("M-6 %g H6" % sy, "none"),
        path("M70 %g Q300 %g 530 %g" % (sy - 4, sy + 14, sy - 4), "none"),
        path("M260 %g H340 L330 %g H270 Z" % (sy + 8, sy + 60), SKY),
        ellipse(300, sy + 64, 64, 12, SKY),
        ellipse(300, sy, 150, 18, SKY),
        shine("M200 %g H260" % (sy - 4), 4, 0.8),
        # Plates and a gift at the sides.
        ellipse(90, sy + 6, 56, 12, WHITE),
        rect(450, sy - 96, 92, 86, BLUE, 6),
        rect(486, sy - 96, 20, 86, YELLOW, 0),
        path("M496 %g Q470 %g 476 %g Q490 %g 496 %g Q502 %g 516 %g Q522 %g 496 %g Z" % (
            sy - 96, sy - 130, sy - 110, sy - 104, sy - 96, sy - 104, sy - 110, sy - 130, sy - 96), YELLOW),
        BOTTOM.gap(*BOTTOM_AT),
        TOP.gap(*TOP_AT),
        CHERRY.gap(*CHERRY_AT),
    ]
    return "\n".join(body)


def main():
    for p in (BOTTOM, TOP, CHERRY):
        p.write(F)
    background(F, scene(), "Level 18: a party table with an empty cake stand. 100 units = 1 world unit.", note=False)


if __name__ == "__main__":
    main()
