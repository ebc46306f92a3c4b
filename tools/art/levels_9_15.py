#!/usr/bin/env python3
"""Draws the art of levels 9 to 15 into assets/sprites/lv9 ... lv15.

Run it after changing a drawing, then tools/check_svg.py. World centres of the parts are
the ones the level descriptions use (tools/levels/lvN.py); keep the two in step.
"""

import math
import sys
from functools import partial
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit  # noqa: E402
from artkit import (BLUE, BROWN, CREAM, GRASS, GREEN, GREY, LINE, OUTLINE, PINK, PURPLE, RED, SKIN, SKY,  # noqa: E402
                    SPRITES, WHITE, YELLOW, cloud, el, fmt, outlined, to_svg, write)

# These files print numbers to two decimals and write a part's groups on one line.
Part = partial(artkit.Part, layout="inline", number=fmt, rounded=True, target_comment="%s, drawn in place.")
doc = partial(artkit.document, number=fmt)
background = partial(artkit.background, number=fmt)


def star(x, y, r, colour=YELLOW, opacity=None):
    pts = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.38
        pts.append("%s,%s" % (fmt(x + rr * math.cos(a)), fmt(y + rr * math.sin(a))))
    op = ' fill-opacity="%s"' % fmt(opacity) if opacity else ""
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join(pts), colour, op)


def crescent(cx, cy, r, a1=-15, a2=125, k=1.25, colour=SKY, opacity=0.9):
    """A shadow along the lower right of a ball: the ball's own arc, closed by a flatter one."""
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    x2, y2 = cx + r * math.cos(math.radians(a2)), cy + r * math.sin(math.radians(a2))
    return '<path d="M%s %s A%s %s 0 0 1 %s %s A%s %s 0 0 0 %s %s Z" fill="%s" fill-opacity="%s"/>' % (
        fmt(x1), fmt(y1), fmt(r), fmt(r), fmt(x2), fmt(y2), fmt(r * k), fmt(r * k), fmt(x1), fmt(y1), colour, fmt(opacity))


def pine(x, base, h, snow=True):
    """A pine tree standing on (x, base), h tall, three tiers."""
    out = [el("rect", x=x - 7, y=base - 16, width=14, height=18, rx=3, fill=BROWN, edge=True)]
    for i, (top, bot, half) in enumerate(((0.0, 0.45, 0.26), (0.25, 0.72, 0.36), (0.5, 0.95, 0.46))):
        t, b, hw = base - h + top * h, base - 16 - (0.95 - bot) * h, half * h
        out.append('<path d="M%s %s L%s %s H%s Z" fill="%s" %s/>' % (fmt(x), fmt(t), fmt(x + hw), fmt(b), fmt(x - hw),
                                                                    GREEN, LINE))
        if snow:
            sw = hw * 0.45
            sy = t + (b - t) * 0.42
            out.append('<path d="M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#ffffff" %s/>' % (
                fmt(x), fmt(t), fmt(x + sw), fmt(sy), fmt(x + sw / 2), fmt(sy - 6), fmt(x), fmt(sy),
                fmt(x - sw / 2), fmt(sy - 6), fmt(x - sw), fmt(sy), LINE))
    return "".join(out)


# ---- Level 9: a snowman on a winter evening ------------------------------------------

def level9():
    f = SPRITES / "lv9"
    # Bottom ball: the biggest, with a blue shadow on its lower right.
    bottom = Part("ball_bottom", 130, 130, [("circle", 'cx="65" cy="65" r="63.5"')], [
        el("circle", cx=65, cy=65, r=63.5, fill=WHITE, edge=True),
        crescent(65, 65, 62),
        '<path d="M28 46 A42 42 0 0 1 52 20" fill="none" stroke="#bfe6ff" stroke-width="6" stroke-linecap="round"/>',
        el("circle", cx=66, cy=40, r=6, fill=OUTLINE), el("circle", cx=66, cy=68, r=6, fill=OUTLINE),
        el("circle", cx=64, cy=40, r=2, fill=WHITE, fill_opacity=0.6),
        el("circle", cx=64, cy=68, r=2, fill=WHITE, fill_opacity=0.6),
    ], "Level 9 bottom snowball (two coal buttons)")
    # Middle ball: a red and yellow scarf round its top and two twig arms.
    middle = Part("ball_middle", 150, 100, [("circle", 'cx="75" cy="52" r="46.5"')], [
        outlined("M33 52 L8 34 M16 40 L6 44", BROWN, 5, 5),
        outlined("M117 52 L142 30 M134 37 L145 41", BROWN, 5, 5),
        el("circle", cx=75, cy=52, r=46.5, fill=WHITE, edge=True),
        crescent(75, 52, 45),
        '<path d="M34 20 Q75 36 116 20 L118 32 Q75 50 32 32 Z" fill="#e85d5d" %s/>' % LINE,
        '<path d="M54 28 L52 40 M75 31 V45 M96 28 L98 40" fill="none" stroke="#ffd166" stroke-width="5" stroke-linecap="round"/>',
        '<path d="M92 36 L100 72 L88 74 L82 40 Z" fill="#e85d5d" %s/>' % LINE,
        '<path d="M86 62 L98 60 M85 68 L99 66" fill="none" stroke="#ffd166" stroke-width="3" stroke-linecap="round"/>',
        el("circle", cx=68, cy=62, r=5.5, fill=OUTLINE), el("circle", cx=68, cy=82, r=5.5, fill=OUTLINE),
    ], "Level 9 middle snowball (scarf and twig arms)")
    # Head: coal eyes and smile, a carrot nose and a blue woolly hat with a pink bobble.
    head = Part("ball_head", 100, 110, [("circle", 'cx="50" cy="70" r="38.5"'),
                                         ("path", 'd="M16 50 Q18 12 50 10 Q82 12 84 50 Z"')], [
        el("circle", cx=50, cy=70, r=38.5, fill=WHITE, edge=True),
        crescent(50, 70, 37, 0, 120),
        '<path d="M16 50 Q18 12 50 10 Q82 12 84 50 Z" fill="#4d9de0" %s/>' % LINE,
        el("rect", x=12, y=42, width=76, height=14, rx=7, fill=CREAM, edge=True),
        el("circle", cx=50, cy=9, r=9, fill=PINK, edge=True),
        '<path d="M30 18 Q24 30 24 40 M50 14 V40 M70 18 Q76 30 76 40" fill="none" stroke="#3b2f2f" stroke-width="2.5" stroke-opacity="0.35" stroke-linecap="round"/>',
        el("circle", cx=37, cy=68, r=5, fill=OUTLINE), el("circle", cx=63, cy=68, r=5, fill=OUTLINE),
        el("circle", cx=35.5, cy=66.5, r=1.6, fill=WHITE),
        el("circle", cx=61.5, cy=66.5, r=1.6, fill=WHITE),
        '<path d="M50 74 L84 82 L50 84 Z" fill="#ffd166" %s/>' % LINE,
        '<path d="M50 74 L84 82 L50 84 Z" fill="#e85d5d" fill-opacity="0.55"/>',
        '<path d="M60 78 L62 83 M70 80 L71 83" fill="none" stroke="#3b2f2f" stroke-width="2" stroke-linecap="round"/>',
        el("circle", cx=36, cy=92, r=3, fill=OUTLINE), el("circle", cx=44, cy=96, r=3, fill=OUTLINE),
        el("circle", cx=56, cy=96, r=3, fill=OUTLINE), el("circle", cx=64, cy=92, r=3, fill=OUTLINE),
        el("circle", cx=28, cy=82, r=5, fill=PINK, fill_opacity=0.6),
        el("circle", cx=72, cy=82, r=5, fill=PINK, fill_opacity=0.6),
    ], "Level 9 snowman head (woolly hat, carrot nose)")
    for p in (bottom, middle, head):
        p.write(f)

    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=BLUE),
          el("rect", x=0, y=0, width=600, height=1000, fill=OUTLINE, fill_opacity=0.28),
          '<path d="M0 330 Q300 300 600 330 V600 H0 Z" fill="#9b6fd1" fill-opacity="0.55"/>',
          '<path d="M0 420 Q300 390 600 420 V600 H0 Z" fill="#ff9ecd" fill-opacity="0.35"/>']
    for x, y, r in ((60, 140, 9), (150, 230, 6), (250, 120, 7), (330, 200, 5), (420, 150, 6), (90, 300, 5),
                    (520, 330, 6), (200, 330, 4), (560, 230, 5), (370, 290, 4)):
        bg.append(star(x, y, r, YELLOW))
    bg += [el("circle", cx=470, cy=235, r=46, fill=CREAM, edge=True),
           el("circle", cx=452, cy=222, r=9, fill=GREY, fill_opacity=0.35),
           el("circle", cx=485, cy=255, r=12, fill=GREY, fill_opacity=0.35),
           el("circle", cx=490, cy=215, r=6, fill=GREY, fill_opacity=0.35),
           '<path d="M0 520 Q120 455 250 495 Q380 450 480 480 Q550 462 600 470 V700 H0 Z" fill="#ffffff"/>',
           '<path d="M-4 520 Q120 455 250 495 Q380 450 480 480 Q550 462 604 470" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.5"/>',
           '<path d="M0 520 Q120 455 250 495 Q380 450 480 480 Q550 462 600 470 V700 H0 Z" fill="#4d9de0" fill-opacity="0.12"/>']
    # A cabin with a lit window far off, and pines.
    bg += [el("rect", x=70, y=430, width=90, height=62, fill=BROWN, edge=True),
           '<path d="M58 436 L115 392 L172 436 Z" fill="#ffffff" %s/>' % LINE,
           el("rect", x=96, y=448, width=28, height=24, rx=3, fill=YELLOW, edge=True),
           '<path d="M110 448 V472 M96 460 H124" stroke="#3b2f2f" stroke-width="3"/>',
           el("rect", x=138, y=398, width=14, height=26, fill=GREY, edge=True),
           el("circle", cx=150, cy=380, r=7, fill=WHITE, fill_opacity=0.6),
           el("circle", cx=160, cy=362, r=9, fill=WHITE, fill_opacity=0.45)]
    bg.append(pine(40, 540, 130))
    bg.append(pine(545, 520, 150))
    bg.append(pine(480, 500, 90))
    bg += ['<path d="M0 610 Q150 590 300 600 Q450 610 600 594 V1000 H0 Z" fill="#ffffff"/>',
           '<path d="M-4 610 Q150 590 300 600 Q450 610 604 594" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-linecap="round"/>',
           el("ellipse", cx=300, cy=640, rx=120, ry=14, fill=BLUE, fill_opacity=0.25),
           '<path d="M0 720 Q150 705 300 714 Q450 724 600 708 V1000 H0 Z" fill="#bfe6ff"/>',
           '<path d="M-4 720 Q150 705 300 714 Q450 724 604 708" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.35"/>']
    # A sledge waiting beside the snowman.
    bg += [outlined("M450 640 Q440 660 470 660 H560 Q575 660 578 648", BROWN, 6, 6),
           el("rect", x=462, y=618, width=100, height=20, rx=6, fill=RED, edge=True),
           '<path d="M480 638 V656 M545 638 V656" stroke="#3b2f2f" stroke-width="3"/>']
    # Footprints in the snow and falling flakes.
    for x, y in ((120, 650), (150, 668), (180, 652), (210, 670)):
        bg.append(el("ellipse", cx=x, cy=y, rx=7, ry=4, fill=BLUE, fill_opacity=0.3))
    for x, y, r in ((30, 380, 4), (200, 260, 3), (280, 420, 4), (400, 360, 3), (560, 420, 4), (350, 160, 3),
                    (120, 200, 3), (500, 120, 4), (230, 560, 3), (420, 540, 4), (80, 600, 3)):
        bg.append(el("circle", cx=x, cy=y, r=r, fill=WHITE, fill_opacity=0.9))
    bg += [bottom.gap(0, -0.75), middle.gap(0, 0.2), head.gap(0, 1.0)]
    background(f, bg, "Level 9: a snowman to build on a winter evening; its bottom ball at world (0, -0.75), "
               "middle ball at (0, 0.2), head at (0, 1.0).")


# ---- Level 10: a phone with a flat battery on a desk ---------------------------------

PLUG_W, PLUG_H = 120, 56


def plug_body(x=0, y=0, cable=True):
    """A charger plug lying sideways, its metal tip to the left, in a 120 x 56 box at (x, y)."""
    b = []
    if cable:
        b.append(outlined("M%s %s H%s" % (fmt(x + 92), fmt(y + 28), fmt(x + 118)), WHITE, 10, 6))
    b += [el("rect", x=x + 2, y=y + 17, width=30, height=22, rx=3, fill=GREY, edge=True),
          el("rect", x=x + 8, y=y + 24, width=16, height=8, rx=2, fill=OUTLINE, fill_opacity=0.5),
          el("rect", x=x + 28, y=y + 6, width=68, height=44, rx=14, fill=WHITE, edge=True),
          '<path d="M%s %s V%s M%s %s V%s" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.3" stroke-linecap="round"/>' % (
              fmt(x + 76), fmt(y + 16), fmt(y + 40), fmt(x + 84), fmt(y + 16), fmt(y + 40)),
          '<path d="M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" fill="#ffd166" stroke="#3b2f2f" stroke-width="2" stroke-linejoin="round"/>' % (
              fmt(x + 54), fmt(y + 13), fmt(x + 44), fmt(y + 30), fmt(x + 52), fmt(y + 30), fmt(x + 48), fmt(y + 43),
              fmt(x + 62), fmt(y + 24), fmt(x + 54), fmt(y + 24))]
    return b


def battery_icon(cx, cy, level, colour):
    """A battery sign on a phone screen: level 0 is empty (one red sliver), 1 is full."""
    w, h = 70, 120
    x, y = cx - w / 2, cy - h / 2
    out = [el("rect", x=cx - 14, y=y - 12, width=28, height=14, rx=4, fill=CREAM, edge=True),
           el("rect", x=x, y=y, width=w, height=h, rx=12, fill=CREAM, edge=True)]
    if level <= 0:
        out.append(el("rect", x=x + 9, y=y + h - 26, width=w - 18, height=16, rx=4, fill=colour, edge=True))
    else:
        for i in range(4):
            out.append(el("rect", x=x + 9, y=y + 10 + i * 26, width=w - 18, height=20, rx=4, fill=colour, edge=True))
    return out


def level10():
    f = SPRITES / "lv10"
    plug = Part("plug", PLUG_W, PLUG_H, [("rect", 'x="2" y="17" width="30" height="22" rx="3"'),
                                         ("rect", 'x="28" y="6" width="68" height="44" rx="14"'),
                                         ("path", 'd="M92 28 H118"')],
                plug_body(), "Level 10 charger plug")
    plug.write(f, target=False)
    # The cable appears where the plug was let go: its pivot is the plug's centre, and the cable
    # runs down from it behind the desk, so a drop a little off still reads as plugged in.
    cw, ch = 220, 260
    cable = plug_body(0, 0, cable=False)
    cable.insert(0, outlined("M92 28 Q160 28 170 90 Q178 150 150 258", WHITE, 10, 6))
    write(f, "charger.svg", doc(cw, ch, cable, "Level 10 charger: the plug in the phone and its cable, pivot at the "
                                "plug's centre.", pivot=(60 / cw, 1 - 28 / ch)))
    # Phone screens: flat battery before, full after.
    sw, sh = 130, 230
    screen_off = [el("rect", x=1.5, y=1.5, width=sw - 3, height=sh - 3, rx=10, fill=OUTLINE, fill_opacity=0.85),
                  *battery_icon(sw / 2, sh / 2 + 4, 0, RED),
                  '<path d="M30 60 L100 180" stroke="#e85d5d" stroke-width="0" />']
    screen_off.pop()
    screen_on = [el("rect", x=1.5, y=1.5, width=sw - 3, height=sh - 3, rx=10, fill=SKY),
                 '<path d="M10 40 A60 60 0 0 1 60 10" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.7"/>',
                 *battery_icon(sw / 2, sh / 2 + 4, 1, GREEN)]
    for x, y in ((24, 30), (108, 48), (20, 200), (110, 196)):
        screen_on.append(star(x, y, 9, YELLOW))
    write(f, "screen_empty.svg", doc(sw, sh, screen_off, "Level 10 phone screen with a flat battery."))
    write(f, "screen_full.svg", doc(sw, sh, screen_on, "Level 10 phone screen, fully charged."))
    # The desk stands in front of the cable.
    desk = [el("rect", x=-10, y=2, width=620, height=30, rx=8, fill="#c98e62", edge=True),
            el("rect", x=10, y=32, width=580, height=134, fill=BROWN, edge=True),
            el("rect", x=60, y=56, width=200, height=84, rx=8, fill="#c98e62", fill_opacity=0.5, edge=True),
            el("rect", x=340, y=56, width=200, height=84, rx=8, fill="#c98e62", fill_opacity=0.5, edge=True),
            el("rect", x=135, y=90, width=50, height=14, rx=7, fill=YELLOW, edge=True),
            el("rect", x=415, y=90, width=50, height=14, rx=7, fill=YELLOW, edge=True),
            '<path d="M6 10 H594" stroke="#ffffff" stroke-width="4" stroke-opacity="0.35" stroke-linecap="round"/>']
    write(f, "desk.svg", doc(600, 170, desk, "Level 10 desk front, drawn over the charger's cable."))

    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=YELLOW)]
    for x in range(20, 600, 80):
        bg.append(el("rect", x=x, y=0, width=34, height=560, fill=CREAM, fill_opacity=0.45))
    bg += [el("rect", x=0, y=700, width=600, height=300, fill=BROWN, fill_opacity=0.35),
           '<path d="M0 700 H600" stroke="#3b2f2f" stroke-width="3"/>',
           # A wall clock and a picture.
           el("circle", cx=470, cy=170, r=52, fill=CREAM, edge=True),
           el("circle", cx=470, cy=170, r=44, fill="none", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.3),
           outlined("M470 170 V138 M470 170 L492 182", OUTLINE, 4, 0),
           el("circle", cx=470, cy=170, r=5, fill=RED, edge=True),
           el("rect", x=40, y=120, width=120, height=96, rx=6, fill=BROWN, edge=True),
           el("rect", x=52, y=132, width=96, height=72, rx=3, fill=SKY, edge=True),
           '<path d="M52 204 L86 160 L110 186 L124 170 L148 204 Z" fill="#57bb8a" stroke="#3b2f2f" stroke-width="2" stroke-linejoin="round"/>',
           el("circle", cx=126, cy=150, r=9, fill=YELLOW, edge=True),
           # A desk lamp and a pot plant on the desk.
           '<path d="M470 556 H540 L530 540 H480 Z" fill="#4d9de0" %s/>' % LINE,
           outlined("M505 540 L478 440 L540 400", GREY, 6, 6),
           '<path d="M520 376 L580 420 L548 448 Z" fill="#4d9de0" %s/>' % LINE,
           '<path d="M556 440 Q575 470 600 468" fill="none" stroke="#ffd166" stroke-width="8" stroke-opacity="0.5" stroke-linecap="round"/>',
           '<path d="M40 556 L48 500 H102 L110 556 Z" fill="#e85d5d" %s/>' % LINE,
           '<path d="M75 500 Q50 450 30 440 Q62 446 75 480 Q80 430 100 410 Q92 450 80 500" fill="#57bb8a" %s/>' % LINE,
           # The phone stand and the phone (its screen is a sprite of its own).
           '<path d="M150 556 L180 520 H240 L270 556 Z" fill="#8d99ae" %s/>' % LINE,
           el("rect", x=175, y=262, width=150, height=270, rx=22, fill=PURPLE, edge=True),
           el("rect", x=185, y=282, width=130, height=230, rx=10, fill=OUTLINE, edge=True),
           el("rect", x=235, y=270, width=30, height=5, rx=2.5, fill=OUTLINE, fill_opacity=0.6),
           el("rect", x=322, y=458, width=8, height=24, rx=3, fill=OUTLINE),
           '<path d="M176 300 V500" stroke="#ffffff" stroke-width="4" stroke-opacity="0.35" stroke-linecap="round"/>']
    bg.append(plug.gap(0.75, 0.3))
    background(f, bg, "Level 10: a phone with a flat battery on a desk; its charging port on its right side, "
               "the plug's spot centred at world (0.75, 0.3); the screen at (-0.5, 1.03).")


def gap_of(part, cx, cy):
    return part.gap(cx, cy)


def bubble(x, y, r):
    return el("circle", cx=x, cy=y, r=r, fill=WHITE, fill_opacity=0.35, stroke=WHITE, stroke_width=2.5)


# ---- Level 11: an empty aquarium ----------------------------------------------------

def level11():
    f = SPRITES / "lv11"
    fish = Part("fish", 120, 84, [("path", 'd="M8 42 Q40 2 82 22 L112 6 L106 42 L112 78 L82 62 Q40 82 8 42 Z"')], [
        '<path d="M8 42 Q40 2 82 22 L112 6 L106 42 L112 78 L82 62 Q40 82 8 42 Z" fill="#e85d5d" %s/>' % LINE,
        '<path d="M8 42 Q40 2 82 22 L112 6 L106 42 L112 78 L82 62 Q40 82 8 42 Z" fill="#ffd166" fill-opacity="0.45"/>',
        '<path d="M40 18 Q34 42 40 66" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>',
        '<path d="M66 20 Q60 42 66 64" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>',
        '<path d="M40 18 Q34 42 40 66 M66 20 Q60 42 66 64" fill="none" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.4"/>',
        '<path d="M50 60 Q58 76 70 70" fill="#e85d5d" %s/>' % LINE,
        el("circle", cx=26, cy=36, r=7, fill=WHITE, edge=True), el("circle", cx=27, cy=36, r=3.5, fill=OUTLINE),
        '<path d="M14 50 Q20 54 26 52" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-linecap="round"/>',
    ], "Level 11 fish (red with white stripes)")
    plant = Part("plant", 100, 140, [("path", 'd="M50 138 Q20 100 18 60 Q16 26 30 6 Q44 40 46 70 Q54 30 72 10 Q80 50 62 90 Q78 70 92 62 Q88 108 58 138 Z"')], [
        '<path d="M50 138 Q20 100 18 60 Q16 26 30 6 Q44 40 46 70 Q54 30 72 10 Q80 50 62 90 Q78 70 92 62 Q88 108 58 138 Z" fill="#57bb8a" %s/>' % LINE,
        '<path d="M48 132 Q34 96 30 30 M54 132 Q60 80 70 24 M58 124 Q70 96 86 72" fill="none" stroke="#9ed98b" stroke-width="4" stroke-linecap="round"/>',
        el("circle", cx=30, cy=40, r=5, fill=PINK, edge=True), el("circle", cx=74, cy=30, r=5, fill=PINK, edge=True),
    ], "Level 11 water plant")
    chest = Part("chest", 120, 90, [("path", 'd="M6 40 Q6 6 60 6 Q114 6 114 40 V84 H6 Z"')], [
        '<path d="M6 40 Q6 6 60 6 Q114 6 114 40 Z" fill="#a0693f" %s/>' % LINE,
        el("rect", x=6, y=40, width=108, height=44, fill=BROWN, edge=True),
        '<path d="M20 34 Q60 22 100 34 L96 40 H24 Z" fill="#ffd166" %s/>' % LINE,
        '<path d="M26 12 V84 M94 12 V84" stroke="#ffd166" stroke-width="8"/>',
        '<path d="M26 12 V84 M94 12 V84" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.4"/>',
        el("rect", x=50, y=46, width=20, height=22, rx=4, fill=YELLOW, edge=True),
        el("circle", cx=60, cy=55, r=3, fill=OUTLINE),
        el("circle", cx=40, cy=28, r=4, fill=WHITE, fill_opacity=0.9), star(82, 26, 7, WHITE),
    ], "Level 11 treasure chest, gold peeping out")
    for p in (fish, plant, chest):
        p.write(f)
    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=CREAM),
          el("rect", x=0, y=0, width=600, height=1000, fill=PURPLE, fill_opacity=0.35)]
    for x in range(0, 600, 60):
        bg.append('<path d="M%d 0 V620" stroke="#ffffff" stroke-width="10" stroke-opacity="0.18"/>' % (x + 30))
    bg += [el("rect", x=0, y=640, width=600, height=360, fill=BROWN, fill_opacity=0.45),
           '<path d="M0 640 H600" stroke="#3b2f2f" stroke-width="3"/>',
           # The cabinet under the tank.
           el("rect", x=40, y=600, width=520, height=100, rx=6, fill=BROWN, edge=True),
           el("rect", x=60, y=618, width=230, height=66, rx=6, fill="#c98e62", fill_opacity=0.5, edge=True),
           el("rect", x=310, y=618, width=230, height=66, rx=6, fill="#c98e62", fill_opacity=0.5, edge=True),
           el("circle", cx=270, cy=651, r=6, fill=YELLOW, edge=True), el("circle", cx=330, cy=651, r=6, fill=YELLOW, edge=True),
           # The tank: glass, water, sand, a stone and bubbles.
           el("rect", x=40, y=190, width=520, height=410, rx=10, fill=SKY, edge=True),
           el("rect", x=44, y=236, width=512, height=360, fill=BLUE, fill_opacity=0.55),
           '<path d="M44 236 Q100 226 160 236 Q220 246 280 236 Q340 226 400 236 Q460 246 556 232" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.7"/>',
           '<path d="M44 560 Q150 530 300 548 Q450 530 556 552 V596 H44 Z" fill="#ffd166" %s/>' % LINE,
           el("ellipse", cx=430, cy=552, rx=34, ry=16, fill=GREY, edge=True),
           el("ellipse", cx=200, cy=560, rx=18, ry=9, fill=GREY, edge=True),
           el("circle", cx=120, cy=575, r=4, fill=PINK), el("circle", cx=350, cy=578, r=4, fill=WHITE),
           el("circle", cx=500, cy=580, r=4, fill=PINK),
           el("rect", x=30, y=180, width=540, height=22, rx=8, fill=GREY, edge=True),
           '<path d="M70 260 L110 220 M70 300 L150 220" stroke="#ffffff" stroke-width="8" stroke-opacity="0.3" stroke-linecap="round"/>']
    for x, y, r in ((480, 500, 8), (490, 450, 6), (476, 400, 9), (488, 340, 5), (482, 290, 7), (150, 420, 5),
                    (160, 380, 7), (300, 320, 5)):
        bg.append(bubble(x, y, r))
    bg += [el("rect", x=470, y=520, width=24, height=40, rx=4, fill=GREY, edge=True)]
    # A cat watches from the cabinet's corner.
    bg += ['<path d="M520 600 Q520 540 560 540 Q600 540 600 600 Z" fill="#8d99ae" %s/>' % LINE,
           '<path d="M532 556 L536 526 L552 546 Z M566 546 L584 528 L586 560 Z" fill="#8d99ae" %s/>' % LINE,
           el("circle", cx=550, cy=566, r=4, fill=OUTLINE), el("circle", cx=574, cy=566, r=4, fill=OUTLINE)]
    bg += [plant.gap(-1.6, 0.3), fish.gap(-0.1, 1.75), chest.gap(1.2, -0.05)]
    background(f, bg, "Level 11: an empty aquarium on a cabinet; the plant's spot at world (-1.6, 0.3), the fish's "
               "at (-0.1, 1.75), the chest's at (1.2, -0.05).")


# ---- Level 12: a day at the beach ---------------------------------------------------

def level12():
    f = SPRITES / "lv12"
    stripes = []
    for i in range(5):
        a0, a1 = math.pi + i * math.pi / 5, math.pi + (i + 1) * math.pi / 5
        col = RED if i % 2 == 0 else CREAM
        stripes.append('<path d="M80 70 L%s %s A70 58 0 0 1 %s %s Z" fill="%s"/>' % (
            fmt(80 + 70 * math.cos(a0)), fmt(70 + 58 * math.sin(a0)), fmt(80 + 70 * math.cos(a1)),
            fmt(70 + 58 * math.sin(a1)), col))
    umbrella = Part("umbrella", 160, 210, [("path", 'd="M10 70 A70 58 0 0 1 150 70 Z"'),
                                           ("rect", 'x="75" y="60" width="10" height="146" rx="4"')], [
        el("rect", x=75, y=60, width=10, height=146, rx=4, fill=CREAM, edge=True),
        '<path d="M10 70 A70 58 0 0 1 150 70 Z" fill="#e85d5d" %s/>' % LINE, *stripes,
        '<path d="M10 70 A70 58 0 0 1 150 70 Z" fill="none" %s/>' % LINE,
        '<path d="M10 70 Q24 80 38 70 Q52 80 66 70 Q80 80 94 70 Q108 80 122 70 Q136 80 150 70" fill="#e85d5d" %s/>' % LINE,
        el("circle", cx=80, cy=12, r=6, fill=YELLOW, edge=True),
    ], "Level 12 sun umbrella (red and cream)")
    segs = []
    for i, col in enumerate((RED, YELLOW, BLUE, CREAM, GREEN, WHITE)):
        a0, a1 = i * math.pi / 3, (i + 1) * math.pi / 3
        segs.append('<path d="M45 45 L%s %s A42 42 0 0 1 %s %s Z" fill="%s"/>' % (
            fmt(45 + 42 * math.cos(a0)), fmt(45 + 42 * math.sin(a0)), fmt(45 + 42 * math.cos(a1)),
            fmt(45 + 42 * math.sin(a1)), col))
    ball = Part("ball", 90, 90, [("circle", 'cx="45" cy="45" r="43"')], [
        el("circle", cx=45, cy=45, r=43, fill=WHITE), *segs,
        el("circle", cx=45, cy=45, r=43, fill="none", edge=True),
        el("circle", cx=45, cy=45, r=9, fill=WHITE, edge=True),
        '<path d="M20 30 A28 28 0 0 1 34 16" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>',
    ], "Level 12 beach ball")
    bucket = Part("bucket", 100, 100, [("path", 'd="M14 36 H86 L76 96 H24 Z"'), ("path", 'd="M18 38 Q50 -8 82 38"')], [
        '<path d="M18 38 Q50 -8 82 38" fill="none" stroke="#3b2f2f" stroke-width="8" stroke-linecap="round"/>',
        '<path d="M18 38 Q50 -8 82 38" fill="none" stroke="#8d99ae" stroke-width="3" stroke-linecap="round"/>',
        '<path d="M14 36 H86 L76 96 H24 Z" fill="#4d9de0" %s/>' % LINE,
        el("rect", x=10, y=30, width=80, height=14, rx=5, fill=YELLOW, edge=True),
        star(50, 70, 14, YELLOW), '<path d="M28 50 L32 86" stroke="#ffffff" stroke-width="5" stroke-opacity="0.4" stroke-linecap="round"/>',
        '<path d="M16 36 Q30 26 42 36 Q58 24 70 36 Q80 28 86 36" fill="#ffd166" %s/>' % LINE,
    ], "Level 12 sand bucket full of sand")
    for p in (umbrella, ball, bucket):
        p.write(f)
    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=SKY),
          el("circle", cx=110, cy=190, r=50, fill=YELLOW, edge=True),
          '<path d="M84 172 A30 30 0 0 1 100 160" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.7"/>',
          cloud(300, 170, 1.0), cloud(200, 280, 0.6),
          '<path d="M390 150 q12 -10 24 0 q12 -10 24 0 M250 250 q9 -8 18 0 q9 -8 18 0" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-linecap="round"/>',
          el("rect", x=0, y=330, width=600, height=200, fill=BLUE),
          '<path d="M-4 330 H604" stroke="#3b2f2f" stroke-width="3"/>',
          # A sailing boat on the horizon.
          '<path d="M440 318 H520 L508 334 H452 Z" fill="#e85d5d" %s/>' % LINE,
          '<path d="M480 316 V256 L512 310 Z" fill="#ffffff" %s/>' % LINE]
    for y in (370, 410, 450):
        for x in range(20 + (y % 40), 600, 110):
            bg.append('<path d="M%d %d q12 -8 24 0 q12 8 24 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>' % (x, y))
    bg += ['<path d="M0 500 Q150 470 300 490 Q450 510 600 480 V1000 H0 Z" fill="#ffffff" fill-opacity="0.9"/>',
           '<path d="M0 512 Q150 484 300 504 Q450 524 600 494 V1000 H0 Z" fill="#ffd166"/>',
           '<path d="M-4 512 Q150 484 300 504 Q450 524 604 494" fill="none" stroke="#3b2f2f" stroke-width="3"/>',
           el("rect", x=0, y=720, width=600, height=280, fill=CREAM, fill_opacity=0.35),
           # A towel, a starfish and shells in the sand.
           '<path d="M150 610 L330 590 L350 660 L170 680 Z" fill="#ff9ecd" %s/>' % LINE,
           '<path d="M190 606 L208 676 M250 600 L268 670 M310 593 L328 663" stroke="#ffffff" stroke-width="8" stroke-opacity="0.7"/>',
           '<polygon points="80,614 86,632 106,632 90,644 96,664 80,652 64,664 70,644 54,632 74,632" fill="#ff9ecd" %s/>' % LINE,
           '<path d="M470 660 q14 -24 28 0 Z" fill="#fff8f0" %s/>' % LINE,
           '<path d="M520 560 q10 -18 20 0 Z" fill="#fff8f0" %s/>' % LINE,
           el("circle", cx=420, cy=560, r=4, fill=BROWN, fill_opacity=0.5), el("circle", cx=240, cy=560, r=4, fill=BROWN, fill_opacity=0.5),
           el("circle", cx=380, cy=700, r=4, fill=BROWN, fill_opacity=0.5)]
    bg += [umbrella.gap(-1.5, 0.5), ball.gap(0.35, -0.55), bucket.gap(1.7, -0.35)]
    background(f, bg, "Level 12: a beach; the umbrella's spot at world (-1.5, 0.5), the ball's at (0.35, -0.55), "
               "the bucket's at (1.7, -0.35).")


# ---- Level 13: a tablet to charge, on the sofa -----------------------------------------

def brick_body(x=0, y=0):
    """The charger brick plugged into the wall socket, 70 x 80, its cable leaving at the bottom."""
    return [el("rect", x=x + 6, y=y + 6, width=58, height=60, rx=12, fill=WHITE, edge=True),
            '<path d="M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" fill="#ffd166" stroke="#3b2f2f" stroke-width="2" stroke-linejoin="round"/>' % (
                fmt(x + 38), fmt(y + 16), fmt(x + 25), fmt(y + 38), fmt(x + 34), fmt(y + 38), fmt(x + 30), fmt(y + 56),
                fmt(x + 46), fmt(y + 32), fmt(x + 37), fmt(y + 32)),
            el("rect", x=x + 27, y=y + 64, width=16, height=14, rx=4, fill=GREY, edge=True)]


def connector_body(x=0, y=0):
    """The cable's small end, 80 x 44, its tip to the left, the cable leaving to the right."""
    return [outlined("M%s %s H%s" % (fmt(x + 56), fmt(y + 22), fmt(x + 78)), WHITE, 8, 6),
            el("rect", x=x + 2, y=y + 15, width=20, height=14, rx=3, fill=GREY, edge=True),
            el("rect", x=x + 18, y=y + 8, width=42, height=28, rx=9, fill=WHITE, edge=True),
            '<path d="M%s %s V%s" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.3" stroke-linecap="round"/>' % (
                fmt(x + 50), fmt(y + 14), fmt(y + 30))]


def tablet_body(lit=False):
    b = [el("rect", x=2, y=2, width=116, height=80, rx=12, fill=GREEN, edge=True),
         el("rect", x=11, y=9, width=98, height=66, rx=5, fill=SKY if lit else OUTLINE, edge=True),
         el("circle", cx=113.5, cy=42, r=2.5, fill=OUTLINE, fill_opacity=0.6)]
    if lit:
        b += ['<path d="M11 66 L36 42 L55 58 L74 36 L109 66 V75 H11 Z" fill="#9ed98b" stroke="#3b2f2f" stroke-width="2" stroke-linejoin="round"/>',
              el("circle", cx=88, cy=25, r=9, fill=YELLOW, edge=True),
              el("rect", x=18, y=15, width=28, height=10, rx=5, fill=GREEN, edge=True)]
    else:
        b += ['<path d="M18 20 L40 15" stroke="#ffffff" stroke-width="4" stroke-opacity="0.3" stroke-linecap="round"/>',
              el("rect", x=47, y=34, width=26, height=16, rx=3, fill="none", stroke=RED, stroke_width=3),
              el("rect", x=50, y=38, width=5, height=8, rx=1, fill=RED)]
    return b


TABLET_AT = (0.6, 0.04)      # on the desk's stand
SOCKET_AT = (1.55, 1.7)      # the charger brick in the wall socket
PORT_AT = (1.58, 0.04)       # the cable's end in the tablet


def level13():
    f = SPRITES / "lv13"
    brick = Part("plug", 70, 80, [("rect", 'x="6" y="6" width="58" height="60" rx="12"'),
                                  ("rect", 'x="27" y="64" width="16" height="14" rx="4"')],
                 brick_body(), "Level 13 charger brick")
    conn = Part("cable", 80, 44, [("rect", 'x="2" y="15" width="20" height="14" rx="3"'),
                                  ("rect", 'x="18" y="8" width="42" height="28" rx="9"'), ("path", 'd="M56 22 H78"')],
                connector_body(), "Level 13 cable end")
    tablet = Part("tablet", 120, 84, [("rect", 'x="2" y="2" width="116" height="80" rx="12"')], tablet_body(),
                  "Level 13 tablet, dark")
    brick.write(f, target=False)
    conn.write(f, target=False)
    tablet.write(f)
    write(f, "tablet_on.svg", doc(120, 84, tablet_body(True), "Level 13 tablet lit up and charging."))
    # The whole charger: brick in the socket, cable down the wall, end in the tablet. Its box spans
    # from the port's left to the brick's right; placed at its centre it meets both spots.
    bx, by = to_svg(*SOCKET_AT)
    px, py = to_svg(*PORT_AT)
    left, top = px - 40, by - 40
    right, bottom = bx + 35 + 30, py + 30
    w, h = right - left, bottom - top
    cable = [outlined("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
        fmt(bx - left), fmt(by + 38 - top), fmt(bx - left + 50), fmt((by + py) / 2 - top),
        fmt(bx - left + 20), fmt(py - 40 - top), fmt(bx - left - 10), fmt(py - top), fmt(px + 38 - left), fmt(py - top)),
        WHITE, 8, 6)]
    cable += brick_body(bx - 35 - left, by - 40 - top) + connector_body(px - 40 - left, py - 22 - top)
    write(f, "charger.svg", doc(w, h, cable, "Level 13 charger: brick in the socket, cable, end in the tablet."))
    charger_centre = ((left + right) / 2 / 100 - 3, 5 - (top + bottom) / 2 / 100)

    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=CREAM),
          el("rect", x=0, y=0, width=600, height=1000, fill=PINK, fill_opacity=0.45)]
    for y in range(40, 600, 70):
        for x in range(30 + (y % 140 == 40) * 35, 600, 70):
            bg.append(el("circle", cx=x, cy=y, r=6, fill=WHITE, fill_opacity=0.45))
    bg += [el("rect", x=0, y=640, width=600, height=360, fill=BROWN, fill_opacity=0.55),
           '<path d="M0 640 H600" stroke="#3b2f2f" stroke-width="3"/>',
           el("ellipse", cx=140, cy=700, rx=140, ry=26, fill=BLUE, fill_opacity=0.35, edge=True),
           # A window with curtains.
           el("rect", x=60, y=120, width=160, height=150, rx=6, fill=SKY, edge=True),
           '<path d="M140 120 V270 M60 195 H220" stroke="#3b2f2f" stroke-width="3"/>',
           cloud(84, 170, 0.45),
           '<path d="M50 110 H110 Q96 190 110 280 H50 Z M230 110 H170 Q184 190 170 280 H230 Z" fill="#9b6fd1" %s/>' % LINE,
           # The sofa the tablet lies on.
           el("rect", x=10, y=420, width=250, height=130, rx=30, fill=PURPLE, edge=True),
           el("rect", x=-10, y=480, width=60, height=150, rx=24, fill=PURPLE, edge=True),
           el("rect", x=220, y=480, width=56, height=150, rx=24, fill=PURPLE, edge=True),
           el("rect", x=36, y=530, width=198, height=80, rx=16, fill=PURPLE, edge=True),
           '<path d="M135 534 V606" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.4"/>',
           el("rect", x=30, y=600, width=24, height=30, rx=4, fill=BROWN, edge=True),
           el("rect", x=230, y=600, width=24, height=30, rx=4, fill=BROWN, edge=True),
           '<path d="M60 440 Q90 420 120 440 Q100 480 60 470 Z" fill="#ffd166" %s/>' % LINE,
           # The desk, its stand waiting for the tablet, a cup of pencils; the socket on the wall.
           el("rect", x=290, y=540, width=300, height=22, rx=6, fill="#c98e62", edge=True),
           el("rect", x=306, y=562, width=20, height=100, fill=BROWN, edge=True),
           el("rect", x=556, y=562, width=20, height=100, fill=BROWN, edge=True),
           el("rect", x=326, y=562, width=230, height=44, fill=BROWN, edge=True),
           el("rect", x=420, y=576, width=40, height=10, rx=5, fill=YELLOW, edge=True),
           '<path d="M330 540 L350 500 H400 L420 540 Z" fill="#8d99ae" %s/>' % LINE,
           el("rect", x=536, y=490, width=34, height=50, rx=5, fill=BLUE, edge=True),
           outlined("M543 490 L537 462 M553 490 V456 M563 490 L571 466", RED, 4, 4),
           el("rect", x=bx - 32, y=by - 38, width=64, height=76, rx=10, fill=CREAM, edge=True),
           el("circle", cx=bx - 10, cy=by, r=5, fill=OUTLINE), el("circle", cx=bx + 10, cy=by, r=5, fill=OUTLINE)]
    bg += [tablet.gap(*TABLET_AT)]
    background(f, bg, "Level 13: a tablet lies on the sofa; it belongs on the desk's stand at world (0.6, 0.04), "
                      "charged from the socket at (1.55, 1.7).")
    return charger_centre


# ---- Level 14: a pizza on its board --------------------------------------------------

def level14():
    f = SPRITES / "lv14"
    mushroom = Part("mushroom", 100, 90, [("path", 'd="M6 48 Q8 6 50 6 Q92 6 94 48 Z"'),
                                          ("path", 'd="M34 46 H66 L62 84 H38 Z"')], [
        '<path d="M34 46 H66 L62 84 H38 Z" fill="#fff8f0" %s/>' % LINE,
        '<path d="M6 48 Q8 6 50 6 Q92 6 94 48 Z" fill="#c98e62" %s/>' % LINE,
        '<path d="M16 46 Q50 56 84 46" fill="none" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.35" stroke-linecap="round"/>',
        el("circle", cx=34, cy=28, r=6, fill=CREAM, fill_opacity=0.8), el("circle", cx=62, cy=20, r=5, fill=CREAM, fill_opacity=0.8),
        el("circle", cx=72, cy=36, r=4, fill=CREAM, fill_opacity=0.8),
    ], "Level 14 mushroom")
    olive = Part("olive", 80, 80, [("circle", 'cx="40" cy="40" r="38"')], [
        el("circle", cx=40, cy=40, r=38, fill=GREEN, edge=True),
        el("circle", cx=40, cy=40, r=15, fill=RED, edge=True),
        '<path d="M16 30 A26 26 0 0 1 30 14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>',
        el("circle", cx=40, cy=40, r=30, fill="none", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.25),
    ], "Level 14 stuffed olive")
    cheese = Part("cheese", 120, 90, [("path", 'd="M6 80 L100 8 Q116 30 114 80 Z"')], [
        '<path d="M6 80 L100 8 Q116 30 114 80 Z" fill="#ffd166" %s/>' % LINE,
        '<path d="M6 80 L100 8 L104 16 L22 80 Z" fill="#ffffff" fill-opacity="0.4"/>',
        el("circle", cx=78, cy=58, r=9, fill=BROWN, fill_opacity=0.3, edge=True),
        el("circle", cx=98, cy=36, r=6, fill=BROWN, fill_opacity=0.3, edge=True),
        el("circle", cx=50, cy=70, r=5, fill=BROWN, fill_opacity=0.3, edge=True),
    ], "Level 14 cheese slice")
    for p in (mushroom, olive, cheese):
        p.write(f)
    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=CREAM)]
    for y in range(0, 1000, 75):
        for x in range(0, 600, 75):
            if (x // 75 + y // 75) % 2 == 0:
                bg.append(el("rect", x=x, y=y, width=75, height=75, fill=RED, fill_opacity=0.85))
    bg += [el("rect", x=0, y=700, width=600, height=300, fill=OUTLINE, fill_opacity=0.12),
           # The wooden board with its handle, and the pizza.
           el("rect", x=270, y=70, width=60, height=110, rx=20, fill=BROWN, edge=True),
           el("circle", cx=300, cy=92, r=10, fill=CREAM, edge=True),
           el("circle", cx=300, cy=400, r=225, fill=BROWN, edge=True),
           el("circle", cx=300, cy=400, r=212, fill="none", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.3),
           el("circle", cx=300, cy=400, r=200, fill=YELLOW, edge=True),
           el("circle", cx=300, cy=400, r=200, fill=BROWN, fill_opacity=0.35),
           el("circle", cx=300, cy=400, r=172, fill=RED, edge=True),
           '<path d="M170 380 Q200 300 290 290 Q380 270 430 360 Q460 450 380 500 Q300 560 210 500 Q150 450 170 380 Z" fill="#fff8f0" fill-opacity="0.85" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.4"/>',
           '<path d="M300 228 V572 M128 400 H472 M178 278 L422 522 M422 278 L178 522" fill="none" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.35" stroke-dasharray="6 6"/>']
    for x, y in ((200, 440), (410, 450), (300, 385), (250, 262)):
        bg += [el("circle", cx=x, cy=y, r=24, fill="#e85d5d", edge=True), el("circle", cx=x, cy=y, r=24, fill=OUTLINE, fill_opacity=0.15),
               el("circle", cx=x - 7, cy=y - 6, r=4, fill=CREAM, fill_opacity=0.8), el("circle", cx=x + 8, cy=y + 6, r=3, fill=CREAM, fill_opacity=0.8)]
    for x, y, a in ((160, 420, 20), (450, 400, -30), (230, 510, 60)):
        bg.append('<g transform="translate(%d %d) rotate(%d)"><path d="M-16 0 Q0 -12 16 0 Q0 12 -16 0 Z" fill="#57bb8a" %s/>'
                  '<path d="M-12 0 H12" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.5"/></g>' % (x, y, a, LINE))
    # A pepper mill and a glass of juice beside the board.
    bg += [el("rect", x=30, y=560, width=40, height=110, rx=14, fill=BROWN, edge=True),
           el("circle", cx=50, cy=552, r=14, fill=GREY, edge=True),
           '<path d="M520 560 H570 L564 670 H526 Z" fill="#ffd166" %s/>' % LINE,
           '<path d="M520 560 H570 L568 590 H522 Z" fill="#ffffff" fill-opacity="0.6"/>',
           outlined("M552 560 L566 520", PINK, 5, 5)]
    bg += [mushroom.gap(-0.8, 1.55), olive.gap(0.9, 1.75), cheese.gap(0.15, 0.05)]
    background(f, bg, "Level 14: a pizza on its board, on a chequered cloth; the mushroom's spot at world (-0.8, 1.55), "
               "the olive's at (0.9, 1.75), the cheese slice's at (0.15, 0.05).")


# ---- Level 15: an open battery box and its lid ---------------------------------------

CELL_X = (-1.5, -1.0, -0.5)
BOX_AT = (-1.0, 0.25)        # standing on the bench
LID_AT = (1.05, 0.25)        # leaning beside it
SIGN_AT = (-1.0, 2.05)


def cell_body(colour):
    return [el("rect", x=13, y=2, width=16, height=12, rx=3, fill=GREY, edge=True),
            el("rect", x=2, y=12, width=38, height=124, rx=8, fill=colour, edge=True),
            el("rect", x=2, y=100, width=38, height=36, rx=8, fill=OUTLINE, fill_opacity=0.75),
            '<path d="M14 32 H28 M21 25 V39" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>',
            '<path d="M9 50 V92" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.5"/>',
            '<path d="M14 118 H28" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>']


def lid_body():
    # A frame round a clear pane: the cells under it stay in sight.
    return [el("rect", x=10.5, y=10.5, width=149, height=139, rx=12, fill=SKY, fill_opacity=0.3,
               stroke=GREY, stroke_width=15),
            el("rect", x=3, y=3, width=164, height=154, rx=16, fill="none", edge=True),
            el("rect", x=18, y=18, width=134, height=124, rx=8, fill="none", edge=True),
            '<path d="M30 60 L70 24 M30 92 L100 26" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.6"/>',
            el("circle", cx=12, cy=12, r=3, fill=OUTLINE), el("circle", cx=158, cy=12, r=3, fill=OUTLINE),
            el("circle", cx=12, cy=148, r=3, fill=OUTLINE), el("circle", cx=158, cy=148, r=3, fill=OUTLINE)]


def level15():
    f = SPRITES / "lv15"
    cells = []
    for name, colour, what in (("cell_red", RED, "red"), ("cell_blue", BLUE, "blue"), ("cell_yellow", YELLOW, "yellow")):
        c = Part(name, 42, 140, [("rect", 'x="13" y="2" width="16" height="12" rx="3"'),
                                 ("rect", 'x="2" y="12" width="38" height="124" rx="8"')], cell_body(colour),
                 "Level 15 %s battery cell" % what)
        c.write(f)
        cells.append(c)
    lid = Part("lid", 170, 160, [("rect", 'x="3" y="3" width="164" height="154" rx="16"')], lid_body(),
               "Level 15 see-through lid of the battery box")
    lid.write(f)
    # The full-charge sign: a glowing battery with a bolt.
    sign = [el("circle", cx=110, cy=80, r=76, fill=YELLOW, fill_opacity=0.35),
            el("circle", cx=110, cy=80, r=60, fill=YELLOW, fill_opacity=0.5)]
    for i in range(12):
        a = i * math.pi / 6
        sign.append(outlined("M%s %s L%s %s" % (fmt(110 + 66 * math.cos(a)), fmt(80 + 66 * math.sin(a)),
                                             fmt(110 + 84 * math.cos(a)), fmt(80 + 84 * math.sin(a))), YELLOW, 5, 5))
    sign += [el("rect", x=60, y=50, width=92, height=60, rx=10, fill=CREAM, edge=True),
             el("rect", x=152, y=68, width=10, height=24, rx=3, fill=CREAM, edge=True)]
    for i in range(4):
        sign.append(el("rect", x=68 + i * 21, y=58, width=16, height=44, rx=3, fill=GREEN, edge=True))
    sign.append('<path d="M112 40 L92 84 H108 L100 122 L130 72 H114 Z" fill="#ffd166" %s/>' % LINE)
    write(f, "full_sign.svg", doc(220, 160, sign, "Level 15 full-charge sign, lit at the win."))

    bg = [el("rect", x=0, y=0, width=600, height=1000, fill=CREAM),
          el("rect", x=0, y=0, width=600, height=1000, fill=GREEN, fill_opacity=0.55)]
    for y in range(30, 560, 44):
        for x in range(30, 600, 44):
            bg.append(el("circle", cx=x, cy=y, r=5, fill=OUTLINE, fill_opacity=0.25))
    # Tools on the pegboard.
    bg += [outlined("M60 130 L150 220", GREY, 14, 6),
           el("circle", cx=56, cy=126, r=20, fill=GREY, edge=True), el("circle", cx=56, cy=126, r=8, fill=GREEN),
           el("rect", x=200, y=100, width=24, height=70, rx=8, fill=RED, edge=True),
           outlined("M212 170 V250", GREY, 6, 6),
           el("rect", x=260, y=110, width=50, height=34, rx=6, fill=YELLOW, edge=True),
           outlined("M285 144 V230", BROWN, 8, 6)]
    bg += [el("rect", x=-10, y=560, width=620, height=40, rx=8, fill="#c98e62", edge=True),
           el("rect", x=0, y=600, width=600, height=400, fill=BROWN, fill_opacity=0.8),
           '<path d="M0 600 H600" stroke="#3b2f2f" stroke-width="3"/>',
           '<path d="M0 690 H600 M0 780 H600 M0 870 H600" stroke="#3b2f2f" stroke-width="2" stroke-opacity="0.2"/>']
    # The box: a dark tray with three springs and cell hollows.
    bx, by = to_svg(*BOX_AT)
    bg += [el("rect", x=bx - 85, y=by - 80, width=170, height=160, rx=16, fill=BLUE, edge=True),
           el("rect", x=bx - 72, y=by - 68, width=144, height=136, rx=8, fill=CREAM, edge=True),
           el("rect", x=bx - 72, y=by - 68, width=144, height=136, rx=8, fill=GREY, fill_opacity=0.45)]
    for c, x in zip(cells, CELL_X):
        sx, sy = to_svg(x, BOX_AT[1])
        bg.append('<path d="M%s %s l-8 4 l16 4 l-16 4 l16 4 l-8 4" fill="none" stroke="#8d99ae" stroke-width="3" stroke-linecap="round"/>' % (
            fmt(sx), fmt(sy + 56)))
        bg.append(c.gap(x, BOX_AT[1] + 0.04))
    # A toy robot on a shelf waits for the power, wired to the box.
    bg += [outlined("M%s %s Q%s %s 440 330" % (fmt(bx + 85), fmt(by - 40), fmt(bx + 170), fmt(by - 60)), RED, 4, 4),
           el("rect", x=370, y=310, width=200, height=16, rx=4, fill=BROWN, edge=True),
           el("rect", x=410, y=200, width=100, height=110, rx=14, fill=GREY, edge=True),
           el("rect", x=425, y=100, width=70, height=80, rx=14, fill=GREY, edge=True),
           el("rect", x=448, y=178, width=24, height=24, fill=GREY, edge=True),
           el("circle", cx=446, cy=136, r=10, fill=CREAM, edge=True), el("circle", cx=474, cy=136, r=10, fill=CREAM, edge=True),
           el("circle", cx=446, cy=136, r=4, fill=OUTLINE), el("circle", cx=474, cy=136, r=4, fill=OUTLINE),
           '<path d="M448 162 H472" stroke="#3b2f2f" stroke-width="3" stroke-linecap="round"/>',
           outlined("M460 100 V80", GREY, 4, 4), el("circle", cx=460, cy=74, r=8, fill=RED, edge=True),
           el("rect", x=428, y=220, width=64, height=44, rx=6, fill=OUTLINE, fill_opacity=0.3, edge=True)]
    background(f, bg, "Level 15: an open battery box on a workbench, its see-through lid lying beside it; the box "
               "at world (-1.0, 0.25), cells at x -1.5, -1.0 and -0.5, the lid leaning at (1.05, 0.25).")


if __name__ == "__main__":
    for fn in (level9, level10, level11, level12):
        fn()
    print("level 13 charger centre: (%.3f, %.3f)" % level13())
    for fn in (level14, level15):
        fn()
