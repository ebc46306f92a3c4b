#!/usr/bin/env python3
"""Level 16 art: a girl at a picnic on a checked blanket, thinking of a drink."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv16"

CUP = Part("cup", 80, 90, [("path", 'd="M6 8 H74 L64 84 Q63 88 58 88 H22 Q17 88 16 84 Z"')], "\n".join([
    path("M6 8 H74 L64 84 Q63 88 58 88 H22 Q17 88 16 84 Z", WHITE),
    path("M10 30 H70 L67 50 H13 Z", BLUE, 'stroke-width="0"'),
    stroke("M10 30 H70 M13 50 H67", OUTLINE, 2.5, 0.5),
    circle(30, 40, 3, WHITE, 'stroke-width="0"'), circle(50, 40, 3, WHITE, 'stroke-width="0"'),
    shine("M20 60 L23 78", 5, 0.8),
    ellipse(40, 8, 34, 5, CREAM),
]), "Level 16 cup")

# The full cup: the same cup, filled with orange-red juice (red and yellow, the palette has no orange).
FULL = "\n".join([
    path("M6 8 H74 L64 84 Q63 88 58 88 H22 Q17 88 16 84 Z", WHITE),
    path("M9 18 H71 L64 84 Q63 88 58 88 H22 Q17 88 16 84 Z", RED, 'stroke-width="0"'),
    path("M9 18 H71 L69 34 H11 Z", YELLOW, 'stroke-width="0" fill-opacity="0.7"'),
    path("M6 8 H74 L64 84 Q63 88 58 88 H22 Q17 88 16 84 Z", "none"),
    ellipse(40, 14, 32, 5, YELLOW),
    circle(30, 55, 3, WHITE, 'stroke-width="0" fill-opacity="0.7"'), circle(48, 66, 2.5, WHITE, 'stroke-width="0" fill-opacity="0.7"'),
    circle(55, 45, 2, WHITE, 'stroke-width="0" fill-opacity="0.7"'),
    shine("M20 40 L24 76", 5, 0.6),
])

BOTTLE_D = "M22 4 H38 V22 Q38 30 46 38 Q54 46 54 58 V110 Q54 116 48 116 H12 Q6 116 6 110 V58 Q6 46 14 38 Q22 30 22 22 Z"


def bottle_body(dx=0):
    return "\n".join([
        path(BOTTLE_D, SKY, 'fill-opacity="0.9"'),
        path("M8 66 Q8 62 12 62 H48 Q52 62 52 66 V110 Q52 114 48 114 H12 Q8 114 8 110 Z", RED, 'stroke-width="0"'),
        rect(6, 70, 48, 28, YELLOW, 3),
        circle(30, 84, 8, RED),
        path("M30 78 Q36 74 36 80", GREEN, 'stroke-width="2"'),
        rect(19, 2, 22, 12, RED, 3),
        shine("M14 48 Q10 56 12 66", 5, 0.8),
    ])


BOTTLE = Part("bottle", 60, 120, [("path", 'd="%s"' % BOTTLE_D)], bottle_body(), "Level 16 juice bottle")

STRAW_D = "M62 4 L72 10 L44 40 L32 108 Q31 112 27 112 Q23 112 24 107 L36 36 Z"
STRAW = Part("straw", 80, 116, [("path", 'd="%s"' % STRAW_D)], "\n".join([
    path(STRAW_D, PINK),
    stroke("M40 50 L37 66 M35 78 L32 94", WHITE, 4, 0.9),
    stroke("M57 16 L48 26", WHITE, 4, 0.9),
]), "Level 16 bendy straw")

# Positions in the picture (world units).
CUP_AT = (0.45, -1.0)
STRAW_AT = (0.58, -0.3)
# The stream leaves the pour drawing at (50, 178): it lands just inside the cup's rim.
POUR_AT = (round(CUP_AT[0] + 0.5, 3), round(CUP_AT[1] + 0.45 + 0.83, 3))


def pour():
    """The juice bottle tipped over the cup, juice running down into it."""
    stream = "\n".join([
        outlined_line("M71 88 Q50 110 50 176", RED, 9),
        stroke("M70 92 Q54 110 53 150", YELLOW, 3, 0.7),
        circle(40, 150, 3.5, RED, 'stroke-width="2"'), circle(62, 162, 3, RED, 'stroke-width="2"'),
    ])
    bottle = '<g transform="translate(90 0) rotate(-120 30 60)">\n%s\n</g>' % bottle_body()
    return document(200, 180, stream + "\n" + bottle, "Level 16 pour: the bottle tipped over the cup, for two seconds.")


def cloud_think():
    """The thought cloud: a cup of juice, with two small puffs leading down to her head."""
    puffs = "M30 26 Q28 6 50 8 Q62 -2 78 8 Q100 0 110 18 Q134 16 132 40 Q146 56 128 70 Q130 92 106 90 Q96 106 74 98 Q56 108 44 94 Q20 96 22 74 Q4 62 16 46 Q10 30 30 26 Z"
    cup = '<g transform="translate(56 24) scale(0.62)">\n%s\n</g>' % FULL
    straw = '<g transform="translate(60 4) scale(0.62)">\n%s\n</g>' % path(STRAW_D, PINK)
    return document(150, 150, "\n".join([
        '<g transform="translate(1.5 1.5)">', path(puffs, WHITE), straw, cup, "</g>",
        circle(24, 120, 10, WHITE), circle(10, 140, 6, WHITE),
    ]), "Level 16 thought cloud: she is thinking of a drink.")


def sparkle():
    star = "M30 2 L36 24 L58 30 L36 36 L30 58 L24 36 L2 30 L24 24 Z"
    return document(60, 60, path(star, YELLOW) + "\n" + shine("M30 14 L30 22", 3, 0.9),
                    "Level 16 sparkle over the girl when she is tapped.")


def blanket():
    """A red and white checked picnic blanket seen in perspective."""
    out = [path("M70 700 L130 560 H470 L530 700 Z", WHITE)]
    # Checks: 6 columns, 4 rows in the trapezoid.
    rows = [560, 595, 630, 665, 700]
    def xl(y):
        return 130 - (y - 560) * 60 / 140
    def xr(y):
        return 470 + (y - 560) * 60 / 140
    for r in range(4):
        y0, y1 = rows[r], rows[r + 1]
        for c in range(6):
            if (r + c) % 2:
                continue
            a0, a1 = xl(y0) + (xr(y0) - xl(y0)) * c / 6, xl(y0) + (xr(y0) - xl(y0)) * (c + 1) / 6
            b0, b1 = xl(y1) + (xr(y1) - xl(y1)) * c / 6, xl(y1) + (xr(y1) - xl(y1)) * (c + 1) / 6
            out.append('<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="%s" fill-opacity="0.85"/>' % (
                a0, y0, a1, y0, b1, y1, b0, y1, RED))
    out.append(path("M70 700 L130 560 H470 L530 700 Z", "none"))
    out.append(stroke("M72 708 H528", OUTLINE, 3, 0.25))
    return "\n".join(out)


def scene():
    trees = "\n".join([
        rect(56, 300, 26, 200, BROWN, 6),
        circle(70, 270, 70, GREEN), circle(20, 320, 46, GREEN), circle(120, 320, 46, GREEN),
        shine("M40 230 Q56 212 80 214", 6, 0.35),
        circle(40, 300, 7, RED), circle(96, 262, 7, RED), circle(110, 318, 7, RED),
    ])
    body = [
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        circle(505, 335, 40, YELLOW),
        path("M150 150 Q140 126 168 128 Q176 104 200 112 Q220 98 236 120 Q262 120 258 146 Z", WHITE),
        # Far hills and the park lawn.
        '<path d="M0 470 Q120 420 250 450 Q400 410 600 455 V560 H0 Z" fill="%s" fill-opacity="0.6"/>' % GREEN,
        path("M0 500 Q150 470 300 488 Q450 505 600 480 V1000 H0 Z", GRASS),
        '<path d="M0 740 Q150 728 300 736 Q450 744 600 730 V1000 H0 Z" fill="%s" fill-opacity="0.22"/>' % GREEN,
        trees,
        # Flowers in the grass.
        *[circle(x, y, 6, c) for x, y, c in ((40, 560, PINK), (560, 540, YELLOW), (520, 600, PINK), (30, 640, YELLOW))],
        blanket(),
        # A picnic basket behind the girl and a plate of sandwiches.
        path("M440 600 H530 L521 548 H449 Z", BROWN),
        stroke("M452 566 H518 M448 584 H524", OUTLINE, 2.5, 0.4),
        outlined_line("M452 548 Q485 500 518 548", BROWN, 5),
        ellipse(230, 660, 44, 12, WHITE),
        path("M204 652 L226 632 L248 652 Z", YELLOW),
        path("M224 654 L246 636 L262 656 Z", YELLOW),
        stroke("M208 650 H246", GREEN, 3),
        CUP.gap(*CUP_AT),
    ]
    return "\n".join(body)


def girl():
    """The girl's skeleton pieces, sitting cross-legged."""
    write(F + "/girl", "legs", document(150, 70, "\n".join([
        path("M10 40 Q10 14 40 16 H110 Q140 14 140 40 Q140 62 116 62 H34 Q10 62 10 40 Z", BLUE),
        ellipse(26, 52, 16, 10, SKIN), ellipse(124, 52, 16, 10, SKIN),
        ellipse(18, 54, 10, 8, RED), ellipse(132, 54, 10, 8, RED),
        path("M30 16 Q75 0 120 16 L126 36 Q75 50 24 36 Z", PINK),
        stroke("M48 30 Q75 38 102 30", OUTLINE, 2.5, 0.4),
    ]), "Level 16 girl: her crossed legs and skirt."))
    write(F + "/girl", "torso", document(80, 84, "\n".join([
        path("M20 4 H60 Q66 4 68 12 L76 76 Q76 82 70 82 H10 Q4 82 4 76 L12 12 Q14 4 20 4 Z", PINK),
        path("M28 4 Q40 18 52 4", WHITE),
        circle(40, 36, 4, WHITE), circle(40, 54, 4, WHITE),
        shine("M16 24 L12 60", 4, 0.5),
    ]), "Level 16 girl: her dress."))
    write(F + "/girl", "arm", document(28, 70, "\n".join([
        rect(4, 14, 20, 50, SKIN, 10),
        path("M2 16 Q2 2 14 2 Q26 2 26 16 V26 H2 Z", PINK),
        circle(14, 62, 8, SKIN),
    ]), "Level 16 girl: an arm with a puffed sleeve."))
    hair_back = path("M8 60 Q0 4 50 4 Q100 4 92 60 L96 94 Q80 100 72 86 H28 Q20 100 4 94 Z", BROWN)
    face = circle(50, 58, 36, SKIN)
    fringe = path("M14 50 Q16 16 50 14 Q84 16 86 50 Q74 34 58 32 Q52 42 40 36 Q26 40 14 50 Z", BROWN)
    bows = circle(10, 30, 9, RED) + "\n" + circle(90, 30, 9, RED)
    cheeks = ('<circle cx="28" cy="70" r="7" fill="%s" fill-opacity="0.7"/>\n<circle cx="72" cy="70" r="7" fill="%s" fill-opacity="0.7"/>'
              % (PINK, PINK))
    sad = "\n".join([
        circle(37, 60, 4.5, OUTLINE, 'stroke-width="0"'), circle(63, 60, 4.5, OUTLINE, 'stroke-width="0"'),
        stroke("M27 51 L41 45 M73 51 L59 45", OUTLINE, 3, 0.8),
        stroke("M40 80 Q50 74 60 80", OUTLINE, 3),
        path("M58 80 Q62 86 58 90 Q54 86 58 80 Z", BLUE, 'stroke-width="0"'),
    ])
    happy = "\n".join([
        stroke("M31 61 Q37 54 43 61 M57 61 Q63 54 69 61", OUTLINE, 3.5),
        path("M36 74 Q50 92 64 74 Z", RED),
    ])
    for name, mood, what in (("head_thirsty", sad, "thirsty, licking dry lips"), ("head_happy", happy, "happy")):
        write(F + "/girl", name, document(100, 100, "\n".join([hair_back, face, fringe, bows, cheeks, mood]),
                                          "Level 16 girl: her face, %s." % what))


def main():
    for p in (CUP, BOTTLE, STRAW):
        p.write(F, target=p is not BOTTLE)
    # The bottle's target is the full cup, shown a second after the pour starts.
    write(F, "target_bottle", document(80, 90, FULL, "Level 16 full cup: piece 1's target, shown after the pour."))
    write(F, "pour", pour())
    write(F, "cloudthink", cloud_think())
    write(F, "sparkle", sparkle())
    background(F, scene(), "Level 16: a picnic on a checked blanket. 100 units = 1 world unit, centred on the world origin.",
               note=False)
    girl()


if __name__ == "__main__":
    main()
