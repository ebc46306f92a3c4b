#!/usr/bin/env python3
"""Level 17 art: a sad sun behind a rain cloud; slide the cloud away to find the rainbow."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv17"

ARC_OUT = "M4 96 A86 86 0 0 1 176 96 H140 A50 50 0 0 0 40 96 Z"


def rainbow_body():
    bands = []
    colours = [RED, YELLOW, GREEN, BLUE, PURPLE]
    for i, c in enumerate(colours):
        r0, r1 = 86 - i * 7.2, 86 - (i + 1) * 7.2
        bands.append('<path d="M%g 96 A%g %g 0 0 1 %g 96 H%g A%g %g 0 0 0 %g 96 Z" fill="%s"/>' % (
            90 - r0, r0, r0, 90 + r0, 90 + r1, r1, r1, 90 - r1, c))
    ends = [ellipse(22, 92, 22, 9, WHITE), ellipse(158, 92, 22, 9, WHITE)]
    return "\n".join(bands + [path(ARC_OUT, "none"), shine("M22 70 Q40 30 90 16", 4, 0.5)] + ends)


RAINBOW = Part("rainbow", 180, 104, [("path", 'd="%s"' % ARC_OUT), ("ellipse", 'cx="22" cy="92" rx="22" ry="9"'),
                                     ("ellipse", 'cx="158" cy="92" rx="22" ry="9"')], rainbow_body(), "Level 17 rainbow")

BIRD_D = "M10 50 Q20 30 40 40 Q50 20 70 24 Q84 26 90 36 L100 34 L92 44 Q88 64 60 66 Q34 68 22 58 Z"
BIRD = Part("bird", 104, 80, [("path", 'd="%s"' % BIRD_D)], "\n".join([
    path(BIRD_D, BLUE),
    path("M36 46 Q50 20 66 40 Q52 50 36 46 Z", SKY),
    circle(76, 36, 4, OUTLINE, 'stroke-width="0"'), circle(77, 35, 1.3, WHITE, 'stroke-width="0"'),
    path("M90 36 L100 34 L92 44 Z", YELLOW),
    shade("M24 58 Q40 66 60 64 Q80 62 88 50 Q70 60 24 58 Z", 0.18),
]), "Level 17 little bird")

FLOWER_D = ("M46 40 Q40 22 50 10 Q60 22 54 40 Q70 30 84 36 Q76 52 58 50 Q72 62 70 76 Q54 72 50 58 Q46 72 30 76 "
            "Q28 62 42 50 Q24 52 16 36 Q30 30 46 40 Z")
FLOWER = Part("flower", 100, 130, [("path", 'd="%s"' % FLOWER_D), ("rect", 'x="46" y="56" width="8" height="70" rx="4"'),
                                   ("path", 'd="M50 100 Q30 84 18 96 Q32 112 50 106 Z"')], "\n".join([
    rect(46, 56, 8, 70, GREEN, 4),
    path("M50 100 Q30 84 18 96 Q32 112 50 106 Z", GREEN),
    path(FLOWER_D, PINK),
    circle(50, 45, 10, YELLOW),
    shine("M40 22 Q44 16 48 14", 3, 0.8),
]), "Level 17 flower")

KITE_D = "M50 4 L88 50 L50 100 L12 50 Z"
KITE = Part("kite", 100, 150, [("path", 'd="%s"' % KITE_D), ("path", 'd="M50 100 Q40 118 54 128 Q64 134 52 140"')],
            "\n".join([
                outlined_line("M50 100 Q40 118 54 128 Q64 134 52 140", WHITE, 2),
                path(KITE_D, RED),
                path("M50 4 L88 50 L50 50 Z", YELLOW, 'stroke-width="0"'),
                path("M50 50 L50 100 L12 50 Z", YELLOW, 'stroke-width="0"'),
                path(KITE_D, "none"),
                stroke("M50 4 V100 M12 50 H88", OUTLINE, 2.5, 0.6),
                path("M44 116 L52 110 L56 120 Z", BLUE, 'stroke-width="2"'),
                path("M50 134 L60 130 L60 140 Z", GREEN, 'stroke-width="2"'),
            ]), "Level 17 kite")

SUN_AT = (-1.0, 2.55)
CLOUD_AT = (0.15, 1.85)  # the cloud drawing's centre; its puffs sit 0.45 above it
RAINBOW_REST = (0.15, 2.25)  # piece 0, hidden behind the cloud
RAINBOW_AT = (0.25, 0.15)
BIRD_AT = (-1.55, 0.9)
FLOWER_AT = (-1.0, -1.15)
KITE_AT = (1.7, 0.35)


def sun_face(happy):
    if happy:
        face = [stroke("M40 60 Q48 50 56 60 M84 60 Q92 50 100 60", OUTLINE, 4),
                path("M48 80 Q70 106 92 80 Z", RED),
                '<circle cx="36" cy="80" r="8" fill="%s" fill-opacity="0.8"/>' % PINK,
                '<circle cx="104" cy="80" r="8" fill="%s" fill-opacity="0.8"/>' % PINK]
    else:
        face = [circle(50, 62, 6, OUTLINE, 'stroke-width="0"'), circle(90, 62, 6, OUTLINE, 'stroke-width="0"'),
                stroke("M38 50 L56 44 M102 50 L84 44", OUTLINE, 3.5),
                stroke("M54 94 Q70 82 86 94", OUTLINE, 4),
                path("M44 70 Q48 80 44 86 Q40 80 44 70 Z", BLUE, 'stroke-width="2"')]
    return "\n".join(face)


def sun():
    rays = []
    import math
    for i in range(12):
        a = i * math.pi / 6
        x0, y0 = 70 + math.cos(a) * 62, 70 + math.sin(a) * 62
        x1, y1 = 70 + math.cos(a) * 80, 70 + math.sin(a) * 80
        rays.append(outlined_line("M%.1f %.1f L%.1f %.1f" % (x0, y0, x1, y1), YELLOW, 8))
    return "\n".join(rays + [circle(70, 70, 54, YELLOW), shine("M38 42 Q50 28 66 26", 5, 0.6), sun_face(True)])


def cloud():
    d = ("M30 110 Q6 110 8 86 Q10 64 34 64 Q36 30 72 28 Q92 4 124 18 Q148 0 174 22 Q208 20 212 54 "
         "Q238 62 234 88 Q232 112 206 110 Z")
    rain = [outlined_line("M%d %d L%d %d" % (x, y, x - 8, y + 22), BLUE, 4) for x, y in
            ((52, 124), (92, 136), (132, 122), (172, 134), (210, 122), (72, 160), (152, 160), (112, 172))]
    return document(244, 200, "\n".join(rain + [path(d, GREY), path("M34 64 Q60 52 72 28", "none", 'stroke-opacity="0.35"'),
                                           shine("M50 60 Q60 40 84 38", 6, 0.35),
                                           shade("M14 96 Q20 110 40 110 H206 Q226 110 232 96 Q200 106 14 96 Z", 0.2)]),
                    "Level 17 rain cloud, slid aside by the player.")


def scene():
    body = [
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        '<rect x="0" y="0" width="600" height="420" fill="%s" fill-opacity="0.12"/>' % BLUE,
        path("M470 160 Q462 140 486 142 Q492 122 514 130 Q530 118 544 136 Q566 136 562 160 Z", WHITE),
        path("M60 420 Q50 404 70 404 Q74 388 92 394 Q104 384 116 398 Q134 398 130 420 Z", WHITE),
        # Rolling hills.
        path("M-4 560 Q120 480 260 540 Q400 470 604 530 V1000 H-4 Z", GREEN),
        path("M-4 610 Q150 560 300 600 Q450 640 604 590 V1000 H-4 Z", GRASS),
        '<path d="M0 740 Q150 728 300 736 Q450 744 600 730 V1000 H0 Z" fill="%s" fill-opacity="0.22"/>' % GREEN,
        *[circle(x, y, 5, c) for x, y, c in ((420, 650, YELLOW), (470, 680, WHITE), (120, 690, YELLOW), (520, 620, PINK))],
        # A little tree on the far hill.
        rect(95, 480, 14, 50, BROWN, 4), circle(102, 465, 30, GREEN),
        place(*SUN_AT, 140, 140, sun()),
        RAINBOW.gap(*RAINBOW_AT),
        BIRD.gap(*BIRD_AT),
        FLOWER.gap(*FLOWER_AT),
        KITE.gap(*KITE_AT),
    ]
    return "\n".join(body)


def main():
    for p in (RAINBOW, BIRD, FLOWER, KITE):
        p.write(F)
    write(F, "cloud", cloud())
    # The sad face over the sun's happy one: hidden by the first placement.
    write(F, "eye", document(140, 140, "\n".join([circle(70, 70, 54, YELLOW, 'stroke-width="0"'), sun_face(False)]),
                             "Level 17 the sun's sad face, laid over its happy one."))
    background(F, scene(), "Level 17: a sad sun behind a rain cloud over green hills. 100 units = 1 world unit.",
               note=False)


if __name__ == "__main__":
    main()
