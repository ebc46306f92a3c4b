#!/usr/bin/env python3
"""Level 20 art: an open suitcase on a bed, waiting for the clothes and the camera."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv20"

SHIRT_D = "M30 6 L44 12 Q56 20 68 12 L82 6 L108 24 L96 44 L86 38 V88 H26 V38 L16 44 L4 24 Z"
SHIRT = Part("shirt", 112, 92, [("path", 'd="%s"' % SHIRT_D)], "\n".join([
    path(SHIRT_D, RED),
    path("M44 12 Q56 28 68 12", "none"),
    stroke("M26 60 H86", WHITE, 6, 0.8),
    stroke("M26 72 H86", WHITE, 6, 0.8),
    shine("M34 30 V50", 4, 0.5),
]), "Level 20 striped T-shirt", 1.15)

CAM_D = "M8 30 Q8 22 16 22 H30 L38 10 H62 L70 22 H84 Q92 22 92 30 V70 Q92 78 84 78 H16 Q8 78 8 70 Z"
CAMERA = Part("camera", 100, 84, [("path", 'd="%s"' % CAM_D)], "\n".join([
    path(CAM_D, GREY),
    rect(8, 38, 84, 24, OUTLINE, 0, 'stroke-width="0" fill-opacity="0.25"'),
    circle(50, 50, 20, OUTLINE),
    circle(50, 50, 13, BLUE),
    circle(45, 45, 4, WHITE, 'stroke-width="0"'),
    rect(70, 28, 14, 8, YELLOW, 2),
    rect(16, 26, 12, 6, RED, 2, 'stroke-width="2"'),
]), "Level 20 camera", 1.1)

SHIRT_AT = (-0.55, -0.42)
CAMERA_AT = (0.75, -0.42)
CASE_AT = (0.1, -0.5)  # the closed case and the collider the player drags


def case_closed():
    return document(280, 150, "\n".join([
        rect(4, 28, 272, 118, BLUE, 16),
        rect(4, 28, 272, 40, BLUE, 16),
        stroke("M8 68 H272", OUTLINE, 3),
        rect(60, 24, 22, 124, BROWN, 4), rect(198, 24, 22, 124, BROWN, 4),
        rect(62, 56, 18, 18, YELLOW, 3), rect(200, 56, 18, 18, YELLOW, 3),
        path("M112 28 V14 Q112 4 122 4 H158 Q168 4 168 14 V28 H156 V16 H124 V28 Z", BROWN),
        shine("M22 90 V130", 5, 0.4),
        '<circle cx="240" cy="110" r="12" fill="%s" fill-opacity="0.9"/>' % YELLOW,
        '<circle cx="110" cy="112" r="9" fill="%s" fill-opacity="0.9"/>' % PINK,
    ]), "Level 20 the suitcase closed: shown once it is dragged shut.")


def lid_open():
    return document(280, 140, "\n".join([
        path("M16 136 L4 14 Q4 4 16 4 H264 Q276 4 276 14 L264 136 Z", BLUE),
        path("M30 124 L20 22 H260 L250 124 Z", SKY),
        stroke("M36 110 L28 34 H252 L244 110", OUTLINE, 2.5, 0.3),
        rect(96, 40, 88, 36, CREAM, 8),
        rect(60, 2, 22, 134, BROWN, 4, 'fill-opacity="0.9"'), rect(198, 2, 22, 134, BROWN, 4, 'fill-opacity="0.9"'),
    ]), "Level 20 the open suitcase's lid, standing up behind it.")


def scene():
    sx = lambda wx: (wx + 3) * 100
    sy = lambda wy: (5 - wy) * 100
    bx, by = sx(CASE_AT[0]), sy(CASE_AT[1])
    base = "\n".join([
        rect(bx - 140, by - 46, 280, 104, BLUE, 14),
        rect(bx - 126, by - 40, 252, 78, SKY, 8),
        rect(bx - 126, by + 20, 252, 18, OUTLINE, 0, 'stroke-width="0" fill-opacity="0.15"'),
    ])
    body = [
        # An opaque base of the colour that showed through the translucent wall: the backdrop
        # is copied, not blended, every frame it is drawn.
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        rect(0, 0, 600, 1000, BLUE, 0, 'stroke-width="0" fill-opacity="0.55"'),
        '<rect x="0" y="0" width="600" height="1000" fill="%s" fill-opacity="0.3"/>' % CREAM,
        *['<circle cx="%d" cy="%d" r="4" fill="%s" fill-opacity="0.5"/>' % (x + (y % 120) // 2, y, WHITE)
          for x in range(20, 600, 60) for y in range(40, 560, 60)],
        # Window with the morning sky, and a picture of a mountain trip.
        '<g transform="translate(-20 110)">',
        rect(60, 120, 170, 190, SKY, 8), circle(180, 170, 20, YELLOW),
        path("M70 300 Q120 240 170 280 Q200 250 220 300 Z", GREEN, 'stroke-width="0"'),
        stroke("M145 120 V310 M60 215 H230", OUTLINE, 5), rect(60, 120, 170, 190, "none", 8),
        rect(44, 104, 50, 220, PINK, 10), rect(196, 104, 50, 220, PINK, 10),
        '</g>',
        '<g transform="translate(470 250) scale(0.75)">',
        rect(0, 0, 150, 110, CREAM, 6), rect(12, 12, 126, 86, SKY, 2),
        path("M12 98 L60 40 L90 70 L110 50 L138 98 Z", GREEN),
        path("M60 40 L72 54 L52 56 Z", WHITE, 'stroke-width="2"'),
        '</g>',
        # Floor and the bed.
        rect(-10, 640, 620, 380, BROWN, 0, 'fill-opacity="0.55"'),
        *[stroke("M-10 %d H610" % y, OUTLINE, 2, 0.15) for y in range(700, 1000, 70)],
        rect(-20, 380, 70, 330, BROWN, 10),
        rect(-20, 540, 640, 110, PURPLE, 18),
        path("M-20 560 Q300 600 620 560", "none", 'stroke-opacity="0.4"'),
        rect(-20, 640, 640, 40, BROWN, 6),
        rect(30, 500, 120, 56, WHITE, 24),
        path("M%g %g H%g V%g H%g Z" % (bx - 140, by + 40, bx + 140, by + 58, bx - 140), OUTLINE,
             'stroke-width="0" fill-opacity="0.2"'),
        base,
        SHIRT.gap(*SHIRT_AT), CAMERA.gap(*CAMERA_AT),
    ]
    return "\n".join(body)


def main():
    for p in (SHIRT, CAMERA):
        p.write(F)
    write(F, "case_closed", case_closed())
    write(F, "lid_open", lid_open())
    background(F, scene(), "Level 20: an open suitcase on a bed. 100 units = 1 world unit.", note=False)


if __name__ == "__main__":
    main()
