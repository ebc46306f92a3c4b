#!/usr/bin/env python3
"""Level 19 art: a robot in a workshop, missing an arm, its antenna and a leg."""
if __package__:
    from .artkit import *
else:
    from artkit import *

F = "lv19"
# The robot is drawn at 1 and shown 1.35 times larger about C, so the parts read on a phone.
S = 1.35
C = (0.0, 0.3)


def big(x, y):
    return (round(C[0] + (x - C[0]) * S, 3), round(C[1] + (y - C[1]) * S, 3))


ARM_D = "M10 8 Q10 2 24 2 Q38 2 38 8 V80 H10 Z"
ARM_BODY = "\n".join([
    path(ARM_D, GREY),
    stroke("M10 30 H38 M10 56 H38", OUTLINE, 2.5, 0.5),
    circle(24, 16, 5, YELLOW),
    path("M8 84 Q8 78 14 78 H34 Q40 78 40 84 V100 L32 108 L28 96 H20 L16 108 L8 100 Z", YELLOW),
    shine("M16 12 V72", 4, 0.5),
])
ARM = Part("arm", 48, 112, [("path", 'd="%s"' % ARM_D), ("circle", 'cx="24" cy="92" r="16"')], ARM_BODY,
           "Level 19 robot arm with a gripper", S)

ANT_D = "M14 62 V44 H26 V62 Z"
ANTENNA = Part("antenna", 40, 66, [("path", 'd="%s"' % ANT_D), ("circle", 'cx="20" cy="18" r="14"'),
                                   ("rect", 'x="16" y="26" width="8" height="22"')], "\n".join([
    rect(16, 26, 8, 22, GREY, 2),
    path(ANT_D, BLUE),
    circle(20, 18, 14, RED),
    shine("M13 13 Q15 8 20 7", 3.5, 0.8),
]), "Level 19 antenna with a red light", S)

LEG_D = "M10 4 H40 V64 H10 Z"
LEG_BODY = "\n".join([
    path(LEG_D, GREY),
    stroke("M10 24 H40 M10 44 H40", OUTLINE, 2.5, 0.5),
    path("M2 88 Q2 64 26 64 Q52 64 52 88 Z", BLUE),
    shine("M16 8 V58", 4, 0.5),
])
LEG = Part("leg", 54, 94, [("path", 'd="%s"' % LEG_D), ("path", 'd="M2 88 Q2 64 26 64 Q52 64 52 88 Z"')], LEG_BODY,
           "Level 19 robot leg with a big foot", S)

ARM_AT = big(0.95, 0.12)
ANTENNA_AT = big(0.0, 2.02)
LEG_AT = big(0.36, -0.9)


def robot():
    """The robot as it stands, in background units."""
    def sx(wx):
        return (wx + 3) * 100

    def sy(wy):
        return (5 - wy) * 100
    left_arm = '<g transform="translate(%g %g) scale(-1 1)">\n%s\n</g>' % (sx(-0.95) + 24, sy(0.12) - 56, ARM_BODY)
    left_leg = '<g transform="translate(%g %g) scale(-1 1)">\n%s\n</g>' % (sx(-0.36) + 27, sy(-0.9) - 47, LEG_BODY)
    cx, cy = sx(C[0]), sy(C[1])
    return '<g transform="translate(%g %g) scale(%g) translate(%g %g)">' % (cx, cy, S, -cx, -cy) + "\n".join([
        ellipse(300, sy(-1.35), 150, 18, OUTLINE, 'stroke-width="0" fill-opacity="0.18"'),
        left_leg,
        left_arm,
        # Body.
        rect(sx(-0.72), sy(0.82), 144, 128, BLUE, 18),
        rect(sx(-0.48), sy(0.6), 96, 70, CREAM, 10),
        circle(sx(-0.24), sy(0.35), 10, RED), circle(sx(0), sy(0.35), 10, YELLOW), circle(sx(0.24), sy(0.35), 10, GREEN),
        stroke("M%g %g H%g" % (sx(-0.36), sy(0.12), sx(0.36)), OUTLINE, 3, 0.5),
        shine("M%g %g V%g" % (sx(-0.6), sy(0.7), sy(0.0)), 5, 0.4),
        # Neck and head.
        rect(sx(-0.15), sy(0.98), 30, 20, GREY, 4),
        rect(sx(-0.58), sy(1.72), 116, 76, BLUE, 20),
        rect(sx(-0.46), sy(1.6), 92, 52, SKY, 12),
        circle(sx(-0.2), sy(1.35), 10, WHITE), circle(sx(0.2), sy(1.35), 10, WHITE),
        circle(sx(-0.2), sy(1.33), 5, OUTLINE, 'stroke-width="0"'), circle(sx(0.2), sy(1.33), 5, OUTLINE, 'stroke-width="0"'),
        stroke("M%g %g Q%g %g %g %g" % (sx(-0.1), sy(1.18), sx(0), sy(1.22), sx(0.1), sy(1.18)), OUTLINE, 3),
        rect(sx(-0.7), sy(1.48), 14, 30, GREY, 4), rect(sx(0.56), sy(1.48), 14, 30, GREY, 4),
    ]) + "</g>"


def scene():
    pegs = [circle(x, y, 3, OUTLINE, 'stroke-width="0" fill-opacity="0.35"')
            for x in range(40, 580, 40) for y in range(70, 340, 40)]
    tools = "\n".join([
        # Wrench.
        outlined_line("M110 130 L170 250", GREY, 14),
        path("M96 110 Q96 90 114 94 L112 112 L124 118 L132 104 Q146 118 128 134 Q112 142 96 110 Z", GREY),
        # Hammer.
        outlined_line("M440 120 V250", BROWN, 12),
        rect(400, 98, 80, 34, GREY, 6),
        # Saw.
        path("M230 110 H350 L340 170 H240 Z", GREY),
        rect(200, 110, 40, 30, BROWN, 8),
        stroke("M244 170 L250 178 L256 170 L262 178 L268 170 L274 178 L280 170 L286 178 L292 170 L298 178 "
               "L304 170 L310 178 L316 170 L322 178 L328 170 L334 178 L340 170", OUTLINE, 2.5),
    ])
    bench = "\n".join([
        rect(-10, 560, 140, 26, BROWN, 4), rect(10, 586, 18, 90, BROWN, 2), rect(96, 586, 18, 90, BROWN, 2),
        rect(20, 520, 60, 40, RED, 6), rect(36, 500, 26, 20, GREY, 4),
        rect(480, 580, 130, 22, BROWN, 4), rect(500, 602, 16, 80, BROWN, 2),
        circle(520, 556, 22, YELLOW), rect(560, 540, 40, 40, GREEN, 6),
    ])
    body = [
        # An opaque base of the colour that showed through the translucent wall: the backdrop
        # is copied, not blended, every frame it is drawn.
        rect(0, 0, 600, 1000, SKY, 0, 'stroke-width="0"'),
        rect(0, 0, 600, 1000, GREY, 0, 'stroke-width="0" fill-opacity="0.45"'),
        '<rect x="0" y="0" width="600" height="1000" fill="%s" fill-opacity="0.35"/>' % CREAM,
        '<g transform="translate(0 150)">',
        rect(20, 50, 560, 300, BROWN, 12, 'fill-opacity="0.55"'),
        *pegs, tools,
        '</g>',
        # Floor.
        rect(-10, 640, 620, 380, "#8d99ae", 0),
        '<rect x="-10" y="640" width="620" height="380" fill="%s" fill-opacity="0.4"/>' % CREAM,
        *[stroke("M%d 640 L%d 1000" % (x, x * 1.6 - 180), OUTLINE, 2, 0.12) for x in range(-100, 760, 120)],
        bench,
        robot(),
        ARM.gap(*ARM_AT), ANTENNA.gap(*ANTENNA_AT), LEG.gap(*LEG_AT),
    ]
    return "\n".join(body)


def main():
    for p in (ARM, ANTENNA, LEG):
        p.write(F)
    background(F, scene(), "Level 19: a robot in a workshop. 100 units = 1 world unit.", note=False)


if __name__ == "__main__":
    main()
