#!/usr/bin/env python3
"""Draws the art of levels 23 to 30: python3 tools/art/lv23_30.py [23 24 ...] (default: all).

Each level lists where its parts sit in world units; the level's template description
(tools/levels/lvN.py) imports these same numbers, so a part moves in one place."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from artkit import *  # noqa: F401,F403
from artkit import geo

# These drawings are shapes made with S from bare geometry.
circle, ellipse, path, poly, rect = geo.circle, geo.ellipse, geo.path, geo.poly, geo.rect
stroke, svg = stroke_of, document
from people import person

# ---------------------------------------------------------------------------------------
# Level 23: a wall clock missing its hands and its pendulum.

LV23 = {
    "hour": ((-0.26, 2.1), (0.86, 0.34)),
    "minute": ((0.0, 2.46), (0.34, 1.06)),
    "pendulum": ((0.0, -0.5), (0.62, 1.5)),
}


def hour_hand():
    return [S(path("M78 17 L26 6 Q2 17 26 28 Z"), BROWN),
            S(circle(69, 17, 13), YELLOW),
            S(circle(69, 17, 4), OUTLINE, line=False)]


def minute_hand():
    return [S(path("M17 92 L7 28 L17 4 L27 28 Z"), BROWN),
            S(circle(17, 89, 13), YELLOW),
            S(circle(17, 89, 4), OUTLINE, line=False)]


def pendulum():
    return [S(rect(26, 2, 10, 100, 4), YELLOW),
            S(circle(31, 116, 29), YELLOW),
            S(circle(31, 116, 18), WHITE, line=False, opacity=0.35),
            stroke(path("M17 110 A16 16 0 0 1 28 99"), WHITE, 5, 0.8),
            ]


def level23():
    f = "lv23"
    hour = piece(f, "hour", 86, 34, hour_hand(), "Level 23 hour hand")
    minute = piece(f, "minute", 34, 106, minute_hand(), "Level 23 minute hand")
    pend = piece(f, "pendulum", 62, 150, pendulum(), "Level 23 pendulum")
    bg = [S(rect(0, 0, 600, 1000), PINK, line=False)]
    # Striped wallpaper, a dado rail and a wooden floor.
    for x in range(0, 600, 60):
        bg.append(S(rect(x + 15, 0, 24, 700), CREAM, line=False, opacity=0.45))
    bg += [S(rect(-4, 680, 608, 22), BROWN), S(rect(-4, 702, 608, 302), BROWN, line=True)]
    for y in (780, 860, 940):
        bg.append(stroke("path d=\"M0 %d H600\"" % y, OUTLINE, 3, 0.35))
    for x, y in ((120, 702), (380, 780), (220, 860), (470, 940)):
        bg.append(stroke("path d=\"M%d %d V%d\"" % (x, y, y + 80), OUTLINE, 3, 0.35))
    bg.append(S(rect(-4, 702, 608, 302), WHITE, line=False, opacity=0.12))
    # A framed picture and a small shelf plant keep the wall friendly but quiet.
    bg += [S(rect(440, 170, 110, 90, 6), BROWN), S(rect(452, 182, 86, 66, 3), SKY),
           S(path("M452 248 L485 208 L505 228 L520 214 L538 248 Z"), GREEN),
           S(circle(515, 198, 9), YELLOW)]
    bg += [S(rect(30, 330, 110, 14, 4), BROWN), S(path("M58 330 L64 290 H106 L112 330 Z"), RED),
           S(path("M85 292 Q70 260 76 240 Q88 262 85 292 Q96 258 112 250 Q104 276 85 292"), GREEN)]
    # The clock: a rounded head with the dial, a tall case with a glass door, a plinth.
    cx, cy, r = 300, 290, 132
    # It hangs on the wall from a brass hook above its dial.
    bg += [stroke('path d="M%d %d L%d %d L%d %d"' % (cx - 26, cy - r - 44, cx, cy - r - 64, cx + 26, cy - r - 44), OUTLINE, 4),
           S(circle(cx, cy - r - 66, 7), GREY),
           S(rect(cx - 82, 430, 164, 230, 10), BROWN),
           S(rect(cx - 100, 648, 200, 22, 8), BROWN),
           S(rect(cx - 58, 460, 116, 176, 50), SKY),
           S(rect(cx - 58, 460, 116, 176, 50), WHITE, line=False, opacity=0.3),
           stroke('path d="M%d 520 L%d 490"' % (cx - 38, cx - 20), WHITE, 5, 0.8),
           S(rect(cx - 100, 410, 200, 40, 12), BROWN),
           S(circle(cx, cy, r + 22), BROWN),
           S(circle(cx, cy, r), CREAM),
           S(circle(cx, cy, r), YELLOW, line=False, opacity=0.18)]
    import math
    for k in range(12):
        a = math.radians(k * 30)
        r1, r2 = (r - 24, r - 8) if k % 3 else (r - 34, r - 8)
        x1, y1 = cx + r1 * math.sin(a), cy - r1 * math.cos(a)
        x2, y2 = cx + r2 * math.sin(a), cy - r2 * math.cos(a)
        bg.append(stroke('path d="M%.1f %.1f L%.1f %.1f"' % (x1, y1, x2, y2), OUTLINE, 7 if k % 3 == 0 else 4))
    bg += [S(circle(cx, cy, 10), OUTLINE, line=False)]
    bg += [S(circle(cx, cy - r - 30, 10), YELLOW)]
    bg.append(gap(LV23["pendulum"][0], LV23["pendulum"][1], pend))
    bg.append(gap(LV23["minute"][0], LV23["minute"][1], minute))
    bg.append(gap(LV23["hour"][0], LV23["hour"][1], hour))
    background(f, bg, "Level 23: a wall clock missing its hands and pendulum.")

# ---------------------------------------------------------------------------------------
# Level 24: grandpa in his armchair in the evening, without his glasses, lamp and book.

LV24 = {
    "glasses": ((-0.3, 0.79), (0.92, 0.36)),
    "lamp": ((1.62, 2.05), (0.96, 0.84)),
    "book": ((-0.3, -0.4), (0.92, 0.66)),
}
LV24_GRANDPA = ((-0.3, -1.62), 1.3)  # skeleton origin and scale


def glasses():
    return [stroke(path("M5 16 Q12 8 26 14 M87 16 Q80 8 66 14"), OUTLINE, 6),
            S(circle(29, 19, 15), SKY, opacity=0.75), S(circle(63, 19, 15), SKY, opacity=0.75),
            stroke(path("M42 15 Q46 11 50 15"), OUTLINE, 5),
            stroke(path("M22 14 L28 10"), WHITE, 4, 0.9), stroke(path("M56 14 L62 10"), WHITE, 4, 0.9)]


def lamp():
    return [S(path("M18 60 L30 6 H66 L78 60 Z"), YELLOW),
            stroke(path("M26 44 H70"), OUTLINE, 3, 0.3),
            S(path("M40 60 H56 V68 Q48 80 40 68 Z"), CREAM),
            S(rect(44, 72, 8, 8, 2), GREY),
            stroke(path("M34 14 L28 40"), WHITE, 5, 0.6)]


def book():
    return [S(path("M4 10 Q25 2 46 10 V60 Q25 52 4 60 Z"), CREAM),
            S(path("M46 10 Q67 2 88 10 V60 Q67 52 46 60 Z"), CREAM),
            S(path("M2 14 V62 Q24 56 46 64 Q68 56 90 62 V14"), None, width=3),
            S(path("M46 10 V60"), None),
            stroke(path("M12 20 Q25 16 38 20 M12 30 Q25 26 38 30 M12 40 Q25 36 38 40"), OUTLINE, 2.5, 0.45),
            stroke(path("M54 20 Q67 16 80 20 M54 30 Q67 26 80 30 M54 40 Q67 36 80 40"), OUTLINE, 2.5, 0.45),
            S(path("M2 14 L2 62 Q24 56 46 64 L46 60 Q25 52 4 60 V14 Z"), RED)]


def level24():
    f = "lv24"
    sil = {}
    sil["glasses"] = piece(f, "glasses", 92, 36, glasses(), "Level 24 glasses",
                           silhouette=[path("M5 16 Q12 8 26 14 L48 12 L66 14 Q80 8 87 16 L78 30 Q63 38 48 28 Q29 40 14 30 Z")])
    sil["lamp"] = piece(f, "lamp", 96, 84, lamp(), "Level 24 lamp shade and bulb")
    sil["book"] = piece(f, "book", 92, 66, book(), "Level 24 open book",
                        silhouette=[path("M2 10 Q25 2 46 10 Q67 2 90 10 V62 Q68 56 46 64 Q24 56 2 62 Z")])
    person(f, "grandpa", hair=WHITE, shirt=GREEN, pants=BROWN, shoes=OUTLINE, style="grandpa", width=86, legs=70,
           torso=85, seated=True, idle="doze")
    dark = "#3b2f2f"
    bg = [S(rect(0, 0, 600, 1000), BLUE, line=False), S(rect(0, 0, 600, 1000), dark, line=False, opacity=0.35)]
    for x in range(30, 600, 80):
        for y in range(40, 660, 80):
            bg.append(S(circle(x + (y // 80 % 2) * 40, y, 5), WHITE, line=False, opacity=0.12))
    # Night window with the moon: it is too dark to read.
    bg += [S(rect(30, 110, 170, 200, 8), BROWN), S(rect(44, 124, 142, 172, 4), "#3b2f2f"),
           S(rect(44, 124, 142, 172, 4), BLUE, line=False, opacity=0.35),
           S(path("M140 160 A30 30 0 1 0 160 214 A24 24 0 1 1 140 160 Z"), YELLOW, line=True),
           S(circle(80, 160, 4), YELLOW, line=False), S(circle(100, 240, 3), YELLOW, line=False),
           S(circle(70, 260, 3), WHITE, line=False), S(rect(110, 124, 8, 172), BROWN),
           S(rect(20, 300, 190, 18, 5), BROWN)]
    # Floor and rug.
    bg += [S(rect(-4, 655, 608, 350), BROWN), S(rect(-4, 655, 608, 350), dark, line=False, opacity=0.2),
           S(ellipse(270, 700, 230, 40), RED, opacity=None), S(ellipse(270, 700, 190, 28), YELLOW, line=False, opacity=0.5)]
    # The armchair.
    bg += [S(path("M130 640 V380 Q130 300 270 300 Q410 300 410 380 V640 Z"), RED),
           S(path("M160 600 V390 Q160 330 270 330 Q380 330 380 390 V600 Z"), RED, line=False),
           S(path("M160 600 V390 Q160 330 270 330 Q380 330 380 390 V600 Z"), WHITE, line=False, opacity=0.12),
           S(rect(150, 560, 240, 60, 16), RED),
           S(rect(92, 470, 70, 170, 30), RED), S(rect(378, 470, 70, 170, 30), RED),
           S(rect(100, 640, 22, 26, 4), BROWN), S(rect(418, 640, 22, 26, 4), BROWN)]
    # A floor lamp's stand waits for its shade; a small table holds a cup.
    bg += [S(rect(453, 300, 12, 350, 4), GREY), S(ellipse(459, 652, 40, 10), GREY),
           S(path("M436 302 H482 L476 286 H442 Z"), GREY)]
    bg += [S(rect(495, 520, 90, 16, 5), BROWN), S(rect(533, 536, 14, 110, 4), BROWN),
           S(path("M515 500 H545 V520 H515 Z"), CREAM), S(path("M545 505 Q558 510 545 515"), None)]
    for k, (c, size) in LV24.items():
        bg.append(gap(c, size, sil[k]))
    background(f, bg, "Level 24: grandpa in his armchair at night, without his glasses, lamp and book.")

# ---------------------------------------------------------------------------------------
# Level 25: a bare Christmas tree: the star, a bauble and a present are missing.

LV25 = {
    "star": ((0.1, 3.05), (0.9, 0.88)),
    "bauble": ((0.75, 0.75), (0.62, 0.74)),
    "present": ((-1.0, -1.45), (1.0, 0.9)),
}


def star():
    import math
    pts = []
    for k in range(10):
        r = 42 if k % 2 == 0 else 18
        a = math.radians(-90 + k * 36)
        pts.append((45 + r * math.cos(a), 47 + r * math.sin(a)))
    return [S(poly([(round(x, 1), round(y, 1)) for x, y in pts]), YELLOW),
            stroke(path("M34 34 L40 26"), WHITE, 5, 0.8)]


def bauble():
    return [S(path("M31 4 Q25 4 26 12 M31 4 Q37 4 36 12"), None),
            S(rect(22, 10, 18, 12, 3), GREY),
            S(circle(31, 46, 25), RED),
            stroke(path("M8 40 Q31 52 54 40"), YELLOW, 5),
            S(path("M16 38 A18 18 0 0 1 26 27"), None, line=False),
            stroke(path("M17 37 A17 17 0 0 1 26 28"), WHITE, 5, 0.8)]


def present():
    return [S(rect(6, 34, 88, 52, 4), PURPLE),
            S(rect(2, 22, 96, 18, 4), PURPLE),
            S(rect(43, 22, 14, 64), YELLOW),
            S(path("M50 22 Q30 0 20 10 Q16 22 50 22 Q70 0 80 10 Q84 22 50 22 Z"), YELLOW),
            S(rect(6, 40, 88, 8), OUTLINE, line=False, opacity=0.15)]


def level25():
    f = "lv25"
    sil = {"star": piece(f, "star", 90, 88, star(), "Level 25 star"),
           "bauble": piece(f, "bauble", 62, 74, bauble(), "Level 25 bauble",
                           silhouette=[rect(22, 10, 18, 12, 3), circle(31, 46, 25)]),
           "present": piece(f, "present", 100, 90, present(), "Level 25 present",
                            silhouette=[rect(6, 34, 88, 52, 4), rect(2, 22, 96, 18, 4),
                                        path("M50 22 Q30 0 20 10 Q16 22 50 22 Q70 0 80 10 Q84 22 50 22 Z")])}
    # A deep red room with little golden stars on the wall, a warm wooden floor.
    bg = [S(rect(0, 0, 600, 1000), RED, line=False), S(rect(0, 0, 600, 1000), OUTLINE, line=False, opacity=0.3)]
    for row, y in enumerate(range(40, 660, 70)):
        for x in range(30 + (row % 2) * 35, 600, 70):
            bg.append(S(poly([(x, y - 9), (x + 3, y - 3), (x + 9, y), (x + 3, y + 3), (x, y + 9), (x - 3, y + 3),
                              (x - 9, y), (x - 3, y - 3)]), YELLOW, line=False, opacity=0.55))
    # Snowy night window on the right, a warm floor.
    bg += [S(rect(430, 140, 150, 190, 8), WHITE), S(rect(442, 152, 126, 166, 4), BLUE),
           S(rect(442, 152, 126, 166, 4), OUTLINE, line=False, opacity=0.3),
           S(path("M442 300 Q480 280 520 296 Q550 286 568 292 V318 H442 Z"), WHITE, line=False),
           S(rect(500, 152, 8, 166), WHITE, line=False), S(rect(442, 230, 126, 8), WHITE, line=False)]
    for x, y in ((460, 180), (540, 170), (480, 250), (555, 240), (520, 205)):
        bg.append(S(circle(x, y, 4), WHITE, line=False))
    bg += [S(rect(-4, 660, 608, 344), BROWN), S(rect(-4, 660, 608, 344), YELLOW, line=False, opacity=0.35),
           S(ellipse(300, 700, 250, 34), CREAM, opacity=None), S(ellipse(300, 700, 210, 24), GREEN, line=False, opacity=0.35)]
    for y in (740, 820, 900):
        bg.append(stroke('path d="M0 %d H600"' % y, OUTLINE, 3, 0.3))
    # The tree: three tiers on a red pot.
    cx = 310
    bg += [S(rect(cx - 22, 560, 44, 60), BROWN),
           S(path("M%d 630 H%d L%d 560 H%d Z" % (cx - 50, cx + 50, cx + 62, cx - 62)), YELLOW),
           S(rect(cx - 70, 548, 140, 20, 6), YELLOW)]
    tiers = [(560, 440, 220), (440, 330, 175), (330, 210, 125)]
    for bottom, top, half in tiers:
        bg.append(S(path("M%d %d Q%d %d %d %d L%d %d L%d %d Q%d %d %d %d Z" % (
            cx - half, bottom, cx, bottom + 24, cx + half, bottom, cx + half * 0.35, top, cx - half * 0.35, top,
            cx, top - 30, cx - half * 0.35, top)), GREEN))
        bg.append(S(path("M%d %d Q%d %d %d %d" % (cx - half * 0.8, bottom - 18, cx, bottom + 2, cx + half * 0.8, bottom - 18)),
                     None, line=False))
    bg.append(S(path("M%d 215 L%d 150 L%d 215 Z" % (cx - 45, cx, cx + 45)), GREEN))
    # Tinsel garlands and small lights already hung.
    bg += [stroke('path d="M%d 470 Q%d 520 %d 470"' % (cx - 150, cx, cx + 150), YELLOW, 6),
           stroke('path d="M%d 360 Q%d 400 %d 360"' % (cx - 110, cx, cx + 110), WHITE, 6)]
    for x, y, c in ((cx - 120, 520, BLUE), (cx + 60, 515, YELLOW), (cx - 40, 430, PINK), (cx + 95, 410, WHITE),
                    (cx - 70, 310, YELLOW), (cx + 35, 280, BLUE), (cx - 15, 550, PINK), (cx + 150, 540, BLUE)):
        bg.append(S(circle(x, y, 9), c))
    # Another present already there.
    bg += [S(rect(cx + 90, 590, 90, 60, 4), BLUE), S(rect(cx + 128, 590, 14, 60), WHITE),
           S(rect(cx + 84, 580, 102, 16, 4), BLUE)]
    for k, (c, size) in LV25.items():
        bg.append(gap(c, size, sil[k]))
    background(f, bg, "Level 25: a bare Christmas tree: its star, a bauble and a present are missing.")

# ---------------------------------------------------------------------------------------
# Level 26: a hungry man at an empty table, dreaming of a steak; the steak waits on the
# sideboard. Plate, fork and knife go on the table first, then the steak.

LV26 = {
    "knife": ((1.12, -1.0), (0.26, 1.0)),
    "plate": ((0.2, -1.0), (1.2, 0.5)),
    "fork": ((-0.74, -1.0), (0.3, 1.0)),
    "steak": ((0.2, -0.92), (0.86, 0.5)),
}
LV26_MEAT_HOME = (-1.6, 1.15)  # the steak's home on the sideboard (posMeat)
LV26_MAN = ((0.2, -1.45), 1.2)
LV26_CLOUD = ((1.25, 2.85), (1.6, 1.1))
LV26_TABLE = ((0.0, -1.45), (6.0, 2.0))


def knife():
    return [S(path("M13 4 Q23 10 21 54 H7 Q5 20 13 4 Z"), WHITE), S(rect(5, 54, 18, 42, 7), BROWN),
            stroke(path("M14 12 L14 46"), GREY, 3, 0.6)]


def fork():
    return [S(path("M3 4 V30 Q3 44 15 46 Q27 44 27 30 V4 H21 V28 H18 V4 H12 V28 H9 V4 Z"), WHITE),
            S(rect(10, 44, 10, 52, 5), GREY)]


def plate():
    return [S(ellipse(60, 25, 57, 22), WHITE), S(ellipse(60, 24, 38, 13), CREAM),
            S(ellipse(60, 24, 38, 13), GREY, line=False, opacity=0.15)]


def steak():
    return [S(path("M10 26 Q4 8 30 6 Q52 0 70 8 Q84 14 78 30 Q74 46 48 44 Q20 46 10 26 Z"), BROWN),
            S(path("M20 24 Q20 14 34 14 Q50 10 62 16 Q70 22 64 30 Q58 38 44 36 Q24 38 20 24 Z"), RED, line=False, opacity=0.55),
            stroke(path("M28 20 L36 30 M42 16 L50 28 M56 18 L62 26"), OUTLINE, 3, 0.45),
            S(ellipse(68, 20, 6, 4), CREAM)]


def cloud():
    return [S(circle(18, 98, 7), WHITE), S(circle(34, 84, 10), WHITE),
            S(path("M40 62 Q30 36 56 34 Q64 10 92 18 Q112 2 130 22 Q156 22 150 48 Q162 72 136 76 Q120 94 96 82 Q72 96 58 80 Q34 84 40 62 Z"), WHITE)]


def level26():
    f = "lv26"
    sil = {"knife": piece(f, "knife", 26, 100, knife(), "Level 26 knife"),
           "plate": piece(f, "plate", 120, 50, plate(), "Level 26 plate"),
           "fork": piece(f, "fork", 30, 100, fork(), "Level 26 fork"),
           "steak": piece(f, "steak", 86, 50, steak(), "Level 26 steak")}
    write(f, "cloud.svg", svg(160, 110, cloud() + [at((0.9, -0.5), (0.86, 0.5), steak()) if False else
                                                    '<g transform="translate(50 22) scale(0.9)">\n    %s\n  </g>' % body(steak())],
                              "Level 26 thought cloud: he dreams of a steak."))
    person(f, "man", skin=SKIN_DARK, hair=OUTLINE, shirt=YELLOW, pants=BLUE, style="man", width=84, legs=80, torso=92,
           idle="hungry")
    # The table stands in front of him, so it is a sprite of its own above his skeleton.
    tw, th = 600, 200
    table = [S(path("M-4 8 H%d V112 H-4 Z" % (tw + 4)), RED)]
    for x in range(0, tw, 40):
        table.append(S(rect(x, 8, 20, 104), WHITE, line=False, opacity=0.55))
    for y in range(8, 112, 26):
        table.append(S(rect(-4, y, tw + 8, 13), WHITE, line=False, opacity=0.35))
    table += [S(path("M-4 112 H%d V160 Q%d 176 %d 160 Q%d 180 %d 160 Q%d 176 %d 160 Q%d 180 -4 160 Z" % (
        tw + 4, tw - 60, tw - 150, 300, 150, 90, 60, 20)), RED)]
    for x in range(0, tw, 40):
        table.append(S(rect(x, 112, 20, 50), WHITE, line=False, opacity=0.6))
    table += [S(rect(60, 164, 24, 34, 4), BROWN), S(rect(tw - 84, 164, 24, 34, 4), BROWN)]
    tcx, tcy = LV26_TABLE[0]
    for k in ("plate", "fork", "knife"):
        (cx, cy), (w, h) = LV26[k]
        x = (cx - tcx) * 100 + tw / 2 - w * 50
        y = (tcy - cy) * 100 + th / 2 - h * 50
        table.append('<g transform="translate(%g %g)">\n    %s\n  </g>' % (round(x, 2), round(y, 2), "\n    ".join(
            '<%s fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
            'stroke-dasharray="9 7" stroke-linejoin="round"/>' % g for g in sil[k])))
    write(f, "table.svg", svg(tw, th, table, "Level 26 table with its checked cloth, drawn in front of the man."))
    bg = [S(rect(0, 0, 600, 1000), GREEN, line=False), S(rect(0, 0, 600, 1000), CREAM, line=False, opacity=0.45)]
    for y in range(20, 700, 60):
        for x in range(20, 600, 60):
            bg.append(S(circle(x + (y // 60 % 2) * 30, y, 6), GREEN, line=False, opacity=0.35))
    bg += [S(rect(-4, 700, 608, 304), BROWN), S(rect(-4, 700, 608, 304), OUTLINE, line=False, opacity=0.1)]
    # The sideboard with the steak's empty dish on it.
    mx, my = to_svg(*LV26_MEAT_HOME)
    bg += [S(rect(mx - 95, my + 28, 190, 16, 5), BROWN), S(rect(mx - 80, my + 44, 160, 90, 6), BROWN),
           S(rect(mx - 70, my + 56, 66, 66, 4), BROWN), S(rect(mx + 4, my + 56, 66, 66, 4), BROWN),
           S(circle(mx - 16, my + 89, 4), YELLOW), S(circle(mx + 16, my + 89, 4), YELLOW),
           S(ellipse(mx, my + 20, 58, 14), WHITE)]
    # A clock-free wall: a lamp hanging over the table.
    bg += [stroke('path d="M320 0 V120"', OUTLINE, 4), S(path("M270 160 Q320 90 370 160 Z"), PINK),
           S(circle(320, 166, 10), YELLOW)]
    background(f, bg, "Level 26: a hungry man at an empty table; the steak waits on the sideboard.")

# ---------------------------------------------------------------------------------------
# Level 27: a dry garden. Hang the hose on the tap, set the sprinkler on the lawn, then
# turn the tap's lever half a circle: the water flows and the garden cheers up.

LV27 = {
    "hose": ((1.55, 0.05), (1.0, 0.9)),
    "sprinkler": ((-0.45, -1.25), (0.9, 0.6)),
}
LV27_HANDLE = ((1.78, 1.02), (0.9, 0.34))  # the tap's lever (Drag_lv27), pivot at its centre
LV27_WATER = ((-0.45, -0.37), (2.2, 1.3))
LV27_GARDENER = ((-1.6, -1.75), 1.12)
LV27_FLOWER = ((0.6, -1.72), 1.0)


def hose():
    return [S(path("M18 8 Q10 8 10 18 V30"), None, width=None),
            stroke(path("M18 8 Q10 8 10 18 V30"), OUTLINE, 14), stroke(path("M18 8 Q10 8 10 18 V30"), GREEN, 8),
            S(ellipse(52, 52, 40, 30), GREEN), S(ellipse(52, 52, 28, 19), GREEN), S(ellipse(52, 52, 16, 9), GREEN),
            S(ellipse(52, 52, 6, 3), OUTLINE, line=False),
            stroke(path("M30 78 Q40 88 60 84"), OUTLINE, 14), stroke(path("M30 78 Q40 88 60 84"), GREEN, 8),
            S(rect(60, 76, 18, 14, 4), YELLOW),
            S(rect(8, 2, 20, 12, 4), YELLOW)]


def sprinkler():
    return [S(path("M8 54 H82 L70 40 H20 Z"), GREY), S(rect(40, 14, 10, 28, 3), GREY),
            S(rect(18, 8, 54, 12, 6), YELLOW), S(circle(45, 14, 7), RED)]


def level27():
    f = "lv27"
    sil = {"hose": piece(f, "hose", 100, 90, hose(), "Level 27 garden hose",
                         silhouette=[path("M18 2 H28 V14 Q18 14 16 20 V28 Q30 20 52 22 Q92 22 92 52 Q92 80 62 82 "
                                          "L78 76 V90 H60 Q36 92 24 80 Q12 66 12 52 L4 30 V14 Q6 2 18 2 Z")]),
           "sprinkler": piece(f, "sprinkler", 90, 60, sprinkler(), "Level 27 lawn sprinkler")}
    write(f, "tap_handle.svg", svg(90, 34, [S(path("M45 10 H8 Q2 17 8 24 H45 Z"), RED), S(circle(45, 17, 14), RED),
                                            S(circle(45, 17, 5), GREY)],
                                   "Level 27 tap lever: it points left while the tap is shut."))
    drops = []
    for k, (x, y) in enumerate(((40, 90), (70, 60), (100, 40), (140, 30), (180, 40), (210, 60), (240, 92),
                                (60, 100), (90, 78), (130, 64), (160, 70), (190, 84))):
        drops.append(S(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x, y - 10, x + 7, y, x, y + 6, x - 7, y, x, y - 10)), BLUE))
    water = [stroke(path("M110 120 Q60 20 20 118"), BLUE, 6), stroke(path("M110 120 Q160 20 200 118"), BLUE, 6),
             stroke(path("M110 120 Q100 10 70 116"), SKY, 5), stroke(path("M110 120 Q120 10 150 116"), SKY, 5)]
    write(f, "water.svg", svg(220, 130, water + drops, "Level 27 water spraying from the sprinkler."))
    person(f, "gardener", shirt=GREEN, pants=BLUE, shoes=BROWN, style="gardener", width=78, legs=92, torso=86, idle="sigh")
    # A droopy sunflower: the stem bends and the head hangs until the water comes.
    write(f + "/flower", "stem.svg", svg(60, 120, [S(rect(25, 2, 10, 116, 5), GREEN),
                                                    S(path("M30 70 Q4 54 6 40 Q24 46 30 70 Z"), GREEN),
                                                    S(path("M30 90 Q56 74 54 60 Q36 66 30 90 Z"), GREEN)], "Sunflower stem."))
    petals = []
    import math
    for k in range(10):
        a = math.radians(k * 36)
        petals.append(S(ellipse(45 + 28 * math.cos(a), 45 + 28 * math.sin(a), 12, 12), YELLOW))
    for happy in (False, True):
        faces = [S(circle(45, 45, 20), BROWN)]
        if happy:
            faces += [stroke(path("M36 42 Q39 37 42 42 M48 42 Q51 37 54 42"), OUTLINE, 3), stroke(path("M37 50 Q45 58 53 50"), OUTLINE, 3)]
        else:
            faces += [S(circle(39, 42, 2.5), OUTLINE, line=False), S(circle(51, 42, 2.5), OUTLINE, line=False),
                      stroke(path("M38 54 Q45 49 52 54"), OUTLINE, 3)]
        write(f + "/flower", "head_happy.svg" if happy else "head.svg", svg(90, 90, petals + faces, "Sunflower head."))
    import json
    flower = {"version": 1,
              "bones": [{"name": "root"}, {"name": "stem", "parent": "root", "rotation": -18},
                        {"name": "head", "parent": "stem", "y": 1.18, "rotation": -70}],
              "slots": [{"name": "stem", "bone": "stem", "attachment": "stem"},
                        {"name": "head", "bone": "head", "attachment": "sad"}],
              "attachments": {"stem": {"stem": {"sprite": "sprites/lv27/flower/stem.svg", "y": 0.6}},
                              "head": {"sad": {"sprite": "sprites/lv27/flower/head.svg", "y": 0.3},
                                       "happy": {"sprite": "sprites/lv27/flower/head_happy.svg", "y": 0.3}}},
              "animations": {"happy": {"duration": 1.2, "bones": {
                  "stem": {"rotate": [[0, 14], [0.6, 22], [1.2, 14]]},
                  "head": {"rotate": [[0, 64], [0.6, 76], [1.2, 64]]}},
                  "slots": {"head": {"attachment": [[0, "happy"]]}}}}}
    (ROOT / "assets/skeletons/sunflower.json").write_text(json.dumps(flower, indent=1) + "\n", encoding="utf-8")
    bg = [S(rect(0, 0, 600, 1000), SKY, line=False)]
    bg += [S(circle(90, 110, 52), YELLOW), S(circle(90, 110, 70), YELLOW, line=False, opacity=0.35)]
    # Dry, yellowed lawn with cracks.
    bg += [S(path("M-4 560 Q150 540 300 556 Q450 570 604 548 V1004 H-4 Z"), YELLOW),
           S(path("M-4 560 Q150 540 300 556 Q450 570 604 548 V1004 H-4 Z"), BROWN, line=False, opacity=0.3)]
    for d in ("M60 640 L90 660 L80 690", "M380 620 L350 650 L365 680", "M200 720 L240 730 L250 760", "M480 700 L450 730"):
        bg.append(stroke('path d="%s"' % d, OUTLINE, 3, 0.4))
    # A hedge far away and withered flowers.
    bg += [S(path("M-4 560 Q40 500 90 540 Q140 490 190 540 Q220 520 250 552 L-4 566 Z"), GREEN, opacity=None),
           S(path("M-4 560 Q40 500 90 540 Q140 490 190 540 Q220 520 250 552 L-4 566 Z"), BROWN, line=False, opacity=0.35)]
    for x in (250, 300, 360):
        bg += [stroke('path d="M%d 600 Q%d 570 %d 560"' % (x, x + 6, x + 18), OUTLINE, 7),
               stroke('path d="M%d 600 Q%d 570 %d 560"' % (x, x + 6, x + 18), BROWN, 3),
               S(circle(x + 20, 564, 8), BROWN)]
    # The brick wall with the tap.
    bg += [S(rect(420, 250, 190, 440), RED)]
    for row, y in enumerate(range(250, 690, 34)):
        bg.append(stroke('path d="M420 %d H604"' % y, CREAM, 3, 0.6))
        for x in range(420 + (row % 2) * 30, 604, 60):
            bg.append(stroke('path d="M%d %d V%d"' % (x, y, y + 34), CREAM, 3, 0.6))
    bg.append(S(rect(420, 250, 190, 440), None))
    hx, hy = to_svg(*LV27_HANDLE[0])
    bg += [S(rect(hx - 16, hy - 6, 32, 46, 6), GREY), S(path("M%g %g H%g V%g Q%g %g %g %g Z" % (
        hx - 16, hy + 30, hx - 50, hy + 60, hx - 16, hy + 48, hx - 16, hy + 30)), GREY),
           S(rect(hx - 58, hy + 54, 20, 14, 4), GREY), S(circle(hx, hy, 18), GREY)]
    for k, (c, size) in LV27.items():
        bg.append(gap(c, size, sil[k]))
    background(f, bg, "Level 27: a dry garden, a gardener and a tap on the brick wall.")

# ---------------------------------------------------------------------------------------
# Level 28: a girl getting ready for Halloween: witch hat, broom and cape; a puff of smoke
# and she is a beautiful witch.

LV28 = {
    "hat": ((0.0, 1.42), (1.2, 1.0)),
    "broom": ((1.05, -0.6), (0.7, 1.6)),
    "cape": ((0.0, -0.32), (1.3, 1.2)),
}
LV28_GIRL = ((0.0, -1.75), 1.15)
LV28_BOOM = ((0.0, 0.0), (3.0, 3.2))


def witch_hat():
    return [S(path("M30 70 Q44 40 50 8 Q58 4 62 14 Q70 40 90 70 Z"), PURPLE),
            S(path("M50 8 Q40 0 30 12 Q44 8 50 8"), PURPLE),
            S(ellipse(60, 78, 56, 14), PURPLE),
            S(path("M36 62 Q60 70 84 62 L86 68 Q60 76 34 68 Z"), YELLOW),
            S(poly([(60, 38), (63, 45), (71, 46), (65, 51), (67, 59), (60, 55), (53, 59), (55, 51), (49, 46), (57, 45)]), YELLOW)]


def broom():
    return [S(rect(30, 2, 10, 104, 4), BROWN),
            S(path("M22 100 H48 L66 156 Q35 166 4 156 Z"), YELLOW),
            S(rect(20, 98, 30, 12, 4), RED),
            stroke(path("M20 120 L14 150 M35 118 V156 M50 120 L56 150"), BROWN, 3, 0.6)]


def cape():
    return [S(path("M44 8 H86 L118 110 Q65 122 12 110 Z"), OUTLINE),
            S(path("M44 8 H86 L118 110 Q65 122 12 110 Z"), PURPLE, line=False, opacity=0.55),
            S(path("M44 8 Q65 22 86 8 L80 4 H50 Z"), RED),
            S(circle(65, 16, 7), YELLOW)]


def boom():
    puffs = [(150, 160, 90), (80, 120, 60), (220, 110, 62), (70, 220, 55), (230, 220, 58), (150, 60, 55),
             (150, 260, 55)]
    items = [S(circle(x, y, r), WHITE) for x, y, r in puffs]
    items += [S(circle(x, y, r), PURPLE, line=False, opacity=0.25) for x, y, r in puffs]
    import math
    for k in range(8):
        a = math.radians(k * 45 + 20)
        x, y = 150 + 125 * math.cos(a), 160 + 135 * math.sin(a)
        items.append(S(poly([(x, y - 14), (x + 4, y - 4), (x + 14, y), (x + 4, y + 4), (x, y + 14), (x - 4, y + 4),
                             (x - 14, y), (x - 4, y - 4)]), YELLOW))
    return items


def level28():
    f = "lv28"
    sil = {"hat": piece(f, "hat", 120, 100, witch_hat(), "Level 28 witch hat",
                        silhouette=[path("M30 70 Q44 40 50 8 Q40 0 30 12 Q44 8 50 8 Q58 4 62 14 Q70 40 90 70 Z"),
                                    ellipse(60, 78, 56, 14)]),
           "broom": piece(f, "broom", 70, 160, broom(), "Level 28 broom",
                          silhouette=[rect(30, 2, 10, 104, 4), path("M22 100 H48 L66 156 Q35 166 4 156 Z")]),
           "cape": piece(f, "cape", 130, 120, cape(), "Level 28 cape")}
    write(f, "boom.svg", svg(300, 320, boom(), "Level 28 puff of magic smoke."))
    # Her everyday dress, and the witch's dress the smoke leaves her in.
    person(f, "girl", skin=SKIN, hair=BROWN, shirt=PINK, pants=SKIN, shoes=RED, style="girl", width=76, legs=90,
           torso=86, dress=True, idle="wait", happy_name="cheer",
           extra_slots=[{"name": "sparkle", "bone": "head", "attachment": None,
                         "attachments": {"sparkle": {"sprite": "sprites/lv28/sparkle.svg", "x": 0.5, "y": 0.5}}}],
           extra_animations={"beauty witch": {"like_happy": True, "duration": 0.8, "slots": {
               "head": {"attachment": [[0, "happy"]]},
               "body": {"attachment": [[0, "witch"]]},
               "sparkle": {"attachment": [[0, "sparkle"], [0.4, None]]}},
               "bones": {"head": {"rotate": [[0, 0], [0.8, 0]]}}}})
    from people import body_sprite
    items, h = body_sprite(76, 90, 86, PURPLE, OUTLINE, OUTLINE, dress=True)
    items.append(S(poly([(38, 70), (41, 77), (49, 78), (43, 83), (45, 91), (38, 87), (31, 91), (33, 83), (27, 78), (35, 77)]), YELLOW))
    write(f + "/girl", "body_witch.svg", svg(76, h, items, "girl in the witch's dress."))
    write(f, "sparkle.svg", svg(40, 40, [S(poly([(20, 2), (25, 15), (38, 20), (25, 25), (20, 38), (15, 25), (2, 20), (15, 15)]), YELLOW)],
                                "A sparkle."))
    import json
    p = ROOT / "assets/skeletons/girl.json"
    d = json.loads(p.read_text())
    d["attachments"]["body"]["witch"] = {"sprite": "sprites/lv28/girl/body_witch.svg", "y": d["attachments"]["body"]["body"]["y"]}
    p.write_text(json.dumps(d, indent=1) + "\n", encoding="utf-8")
    night = "#3b2f2f"
    bg = [S(rect(0, 0, 600, 1000), PURPLE, line=False), S(rect(0, 0, 600, 1000), night, line=False, opacity=0.45)]
    bg += [S(circle(460, 150, 70), YELLOW), S(circle(440, 130, 12), OUTLINE, line=False, opacity=0.12),
           S(circle(485, 175, 18), OUTLINE, line=False, opacity=0.12)]
    for x, y in ((60, 80), (150, 200), (260, 90), (330, 230), (560, 300), (40, 330), (380, 60)):
        bg.append(S(circle(x, y, 4), WHITE, line=False, opacity=0.9))
    # Bats over the moon.
    for x, y in ((420, 250), (520, 90)):
        bg.append(S(path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            x - 30, y, x - 16, y - 14, x, y, x + 16, y - 14, x + 30, y, x + 14, y + 4, x, y + 10, x - 14, y + 4, x - 30, y)), OUTLINE, line=False))
    # A hill, a spooky tree and a fence.
    bg += [S(path("M-4 620 Q200 540 420 600 Q520 590 604 610 V1004 H-4 Z"), GREEN),
           S(path("M-4 620 Q200 540 420 600 Q520 590 604 610 V1004 H-4 Z"), night, line=False, opacity=0.45)]
    bg += [S(path("M60 600 L70 420 Q40 380 20 390 Q50 370 74 400 L80 340 Q100 320 120 330 Q96 340 92 380 Q120 360 140 370 "
                  "Q110 380 90 420 L100 600 Z"), OUTLINE, line=False)]
    for x in range(430, 600, 40):
        bg.append(S(path("M%d 640 V585 L%d 570 L%d 585 V640 Z" % (x, x + 12, x + 24)), CREAM, opacity=None))
    bg.append(S(rect(420, 598, 184, 10), CREAM))
    # Pumpkins.
    for x, y, r in ((110, 680, 44), (510, 690, 36)):
        bg += [S(ellipse(x, y, r + 8, r), YELLOW), S(ellipse(x, y, r + 8, r), RED, line=False, opacity=0.45),
               S(ellipse(x, y, r * 0.45, r), None), S(rect(x - 5, y - r - 14, 10, 16, 3), GREEN),
               S(poly([(x - 22, y - 8), (x - 10, y - 18), (x - 6, y - 4)]), OUTLINE, line=False),
               S(poly([(x + 22, y - 8), (x + 10, y - 18), (x + 6, y - 4)]), OUTLINE, line=False),
               S(path("M%d %d Q%d %d %d %d Z" % (x - 20, y + 8, x, y + 28, x + 20, y + 8)), OUTLINE, line=False)]
    for k, (c, size) in LV28.items():
        bg.append(gap(c, size, sil[k]))
    background(f, bg, "Level 28: a girl getting ready for Halloween on a moonlit hill.")

# ---------------------------------------------------------------------------------------
# Level 29: a rocket on its launch pad at dusk, missing a fin, its window and its nose cone.
# The parts are drawn on the rocket (its children in the template), so they fly with it.

LV29_ROCKET = ((0.35, 0.0), (2.3, 4.2))  # the rocket's sprite, centred on its node: room for every gap
LV29 = {  # world positions with the rocket on the pad
    "fin": ((1.13, -0.75), (0.62, 0.9)),
    "window": ((0.35, 0.45), (0.62, 0.62)),
    "nose": ((0.35, 1.55), (1.0, 0.9)),
}
LV29_BOOM = ((0.35, -1.55), (2.6, 1.3))


def fin():
    return [S(path("M4 4 Q56 30 58 86 H4 Z"), RED), stroke(path("M12 20 Q38 38 44 70"), WHITE, 4, 0.5)]


def window():
    return [S(circle(31, 31, 28), GREY), S(circle(31, 31, 19), SKY), stroke(path("M20 26 A12 12 0 0 1 30 16"), WHITE, 5, 0.9)]


def nose():
    return [S(path("M6 86 Q10 30 50 4 Q90 30 94 86 Z"), RED),
            S(path("M9 70 Q50 62 91 70 L93 84 Q50 76 7 84 Z"), YELLOW), S(circle(50, 12, 6), YELLOW),
            stroke(path("M30 60 Q36 34 50 20"), WHITE, 5, 0.5)]


def level29():
    f = "lv29"
    sil = {"fin": piece(f, "fin", 62, 90, fin(), "Level 29 rocket fin"),
           "window": piece(f, "window", 62, 62, window(), "Level 29 rocket window"),
           "nose": piece(f, "nose", 100, 90, nose(), "Level 29 nose cone")}
    # The rocket body; the parts' gaps are drawn on it, in its own coordinates.
    (rcx, rcy), (rw, rh) = LV29_ROCKET
    W, H = rw * 100, rh * 100
    # The body is drawn for a 170 x 340 box, centred in the larger sprite.
    body = ['<g transform="translate(%g %g)">' % ((W - 170) / 2, (H - 340) / 2),
            S(path("M37 200 Q2 226 4 288 H37 Z"), RED),
            S(rect(52, 284, 66, 40, 6), GREY),
            S(path("M37 290 V100 Q37 62 85 58 Q133 62 133 100 V290 Z"), CREAM),
            S(rect(37, 230, 96, 18), BLUE),
            stroke(path("M118 110 V220"), WHITE, 6, 0.9), stroke(path("M52 110 V280"), OUTLINE, 4, 0.1), "</g>"]
    for k, ((cx, cy), (w, h)) in LV29.items():
        x = (cx - rcx) * 100 + W / 2 - w * 50
        y = (rcy - cy) * 100 + H / 2 - h * 50
        body.append('<g transform="translate(%g %g)">\n    %s\n  </g>' % (round(x, 2), round(y, 2), "\n    ".join(
            '<%s fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
            'stroke-dasharray="9 7" stroke-linejoin="round"/>' % g for g in sil[k])))
    write(f, "rocket.svg", svg(W, H, body, "Level 29 rocket body, waiting for its parts."))
    puffs = [(60, 90, 42), (120, 70, 50), (200, 80, 52), (140, 100, 40), (230, 100, 30), (30, 105, 22)]
    blast = [S(path("M110 4 Q130 50 130 70 Q150 40 150 4 Q160 60 150 80 H110 Q100 60 110 4 Z"), YELLOW),
             S(path("M120 20 Q130 60 140 20 Q146 60 140 76 H120 Q114 60 120 20 Z"), RED, line=False, opacity=0.6)]
    blast += [S(circle(x, y, r), WHITE) for x, y, r in puffs] + [S(circle(x, y, r), GREY, line=False, opacity=0.25) for x, y, r in puffs]
    write(f, "boom.svg", svg(260, 130, blast, "Level 29 blast of fire and smoke under the rocket."))
    bg = [S(rect(0, 0, 600, 1000), BLUE, line=False), S(rect(0, 0, 600, 1000), OUTLINE, line=False, opacity=0.55),
          S(rect(0, 420, 600, 300), PINK, line=False, opacity=0.35), S(rect(0, 520, 600, 200), YELLOW, line=False, opacity=0.3)]
    for x, y in ((50, 60), (140, 150), (230, 40), (520, 80), (560, 210), (90, 280), (470, 320), (300, 120), (400, 200)):
        bg.append(S(poly([(x, y - 8), (x + 2, y - 2), (x + 8, y), (x + 2, y + 2), (x, y + 8), (x - 2, y + 2), (x - 8, y), (x - 2, y - 2)]), WHITE, line=False))
    bg += [S(circle(480, 140, 32), CREAM), S(circle(490, 132, 7), GREY, line=False, opacity=0.4)]
    # Desert hills, the concrete pad and the launch tower.
    bg += [S(path("M-4 640 Q100 580 220 620 Q360 570 480 615 Q550 600 604 620 V1004 H-4 Z"), YELLOW),
           S(path("M-4 640 Q100 580 220 620 Q360 570 480 615 Q550 600 604 620 V1004 H-4 Z"), BROWN, line=False, opacity=0.35),
           S(rect(100, 660, 400, 30, 6), GREY), S(rect(150, 690, 300, 20, 4), GREY)]
    tx = 90
    bg += [S(rect(tx, 180, 16, 480), GREY), S(rect(tx + 60, 180, 16, 480), GREY)]
    for y in range(200, 660, 60):
        bg.append(stroke('path d="M%d %d L%d %d M%d %d L%d %d"' % (tx + 8, y, tx + 68, y + 60, tx + 68, y, tx + 8, y + 60), OUTLINE, 3, 0.6))
    bg += [S(rect(tx - 6, 170, 90, 16, 4), RED), S(rect(tx + 76, 400, 70, 12, 3), GREY), S(circle(tx + 38, 160, 8), RED)]
    background(f, bg, "Level 29: a rocket's launch pad at dusk.")

# ---------------------------------------------------------------------------------------
# Level 30: a thin, hungry man and a burger press. Put the top bun or the lettuce in the
# press, pull its handle down (the burger grows), then hand him the burger.

LV30 = {  # pieces: where they wait, and where they go
    "bun": {"home": (-0.55, -3.25), "size": (1.0, 0.56), "target": (1.05, 2.05)},
    "lettuce": {"home": (1.15, -3.25), "size": (2.0, 1.0), "scale": 0.5, "target": (1.05, 2.05)},
    "burger": {"home": (0.85, -0.35), "size": (1.04, 0.8), "target": (-1.35, -0.3)},
}
LV30_MACHINE = ((1.05, 0.55), (1.9, 3.6))
LV30_PRESS = (1.05, 0.55)          # Objtaget_Drag: lid, hopper filling and handle, shown once filled
LV30_RAIL = (1.82, 1.15)           # the handle's parent; the handle starts at its origin
LV30_MINPOS = -1.1                 # the handle's lowest local y
LV30_BURGER_PARENT = (0.25, 2.55)  # Hamburger's parent: it grows from local (0.2, -3.7) to (0.6, -2.9)
LV30_THIN = ((-1.35, -1.75), 1.15)
LV30_PLATE = (-1.35, -0.5)


def burger(w, h):
    """A burger drawn to fill w x h (the finished one is 104 x 80)."""
    k = w / 104.0
    g = [S(path("M6 58 Q6 76 52 76 Q98 76 98 58 Z"), YELLOW),
         S(path("M4 50 Q20 44 30 52 Q42 44 52 52 Q64 44 74 52 Q86 44 100 50 L98 58 H6 Z"), GREEN),
         S(rect(8, 40, 88, 14, 7), BROWN),
         S(path("M6 42 Q6 4 52 4 Q98 4 98 42 Z"), YELLOW),
         S(path("M14 42 Q52 50 90 42 L96 46 H8 Z"), RED, line=False, opacity=0.9)]
    for x, y in ((36, 18), (52, 14), (66, 20), (44, 28), (60, 30)):
        g.append(S(ellipse(x, y, 3, 1.6), CREAM, line=False))
    return ['<g transform="scale(%g %g)">' % (k, h / 80.0), *g, "</g>"]


def bun():
    g = [S(path("M4 52 Q4 4 50 4 Q96 4 96 52 Z"), YELLOW), S(path("M10 44 Q50 52 90 44"), None, line=False)]
    for x, y in ((32, 20), (50, 14), (66, 22), (42, 32), (60, 34)):
        g.append(S(ellipse(x, y, 3.5, 1.8), CREAM, line=False))
    return g


def lettuce():
    return [S(path("M8 60 Q20 14 50 40 Q70 6 100 34 Q130 6 150 40 Q180 14 192 60 Q170 96 140 80 Q120 100 100 82 "
                   "Q80 100 60 80 Q30 96 8 60 Z"), GREEN),
            stroke(path("M40 60 Q70 50 100 62 Q130 50 160 60"), WHITE, 5, 0.5)]


def level30():
    f = "lv30"
    sil = {"bun": piece(f, "bun", 100, 56, bun(), "Level 30 top bun"),
           "lettuce": piece(f, "lettuce", 200, 100, lettuce(), "Level 30 lettuce (drawn large, shown at half scale)"),
           "burger": piece(f, "burger", 104, 80, burger(104, 80), "Level 30 finished burger",
                           silhouette=[path("M6 58 Q6 76 52 76 Q98 76 98 58 L100 50 L96 42 Q98 4 52 4 Q6 4 6 42 L4 50 Z")])}
    write(f, "hamburger.svg", svg(80, 62, burger(80, 62), "Level 30 burger in the press; it grows as the handle goes down."))
    (mx, my), (mw, mh) = LV30_MACHINE
    W, H = mw * 100, mh * 100

    def local(wx, wy):  # world point to machine-sprite coordinates
        return (wx - mx) * 100 + W / 2, (my - wy) * 100 + H / 2
    hx, hy = local(*LV30["bun"]["target"])
    rx, ry = local(*LV30_RAIL)
    machine = [S(rect(14, 90, W - 28, H - 104, 16), RED),
               S(rect(14, 90, W - 28, H - 104, 16), WHITE, line=False, opacity=0.12),
               S(path("M%g %g H%g L%g %g H%g Z" % (hx - 70, hy - 40, hx + 70, hx + 40, hy + 30, hx - 40)), GREY),
               S(rect(20, H - 40, W - 40, 30, 8), GREY),
               # The output window where the burger grows.
               S(rect(26, 190, 136, 160, 14), CREAM), S(rect(26, 190, 136, 160, 14), YELLOW, line=False, opacity=0.25),
               S(rect(26, 330, 136, 20, 6), GREY),
               # The handle's slot.
               S(rect(rx - 9, ry - 12, 18, -LV30_MINPOS * 100 + 24, 9), OUTLINE),
               S(circle(W - 30, 130, 8), YELLOW), S(circle(W - 56, 130, 8), GREEN)]
    machine.append('<g transform="translate(%g %g)">\n    %s\n  </g>' % (round(hx - 50, 2), round(hy - 28, 2), "\n    ".join(
        '<%s fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
        'stroke-dasharray="9 7" stroke-linejoin="round"/>' % g for g in sil["bun"])))
    write(f, "machine.svg", svg(W, H, machine, "Level 30 burger press, open and empty."))
    hx2, hy2 = hx, hy
    press = [S(path("M%g %g H%g L%g %g H%g Z" % (hx2 - 60, hy2 - 36, hx2 + 60, hx2 + 36, hy2 + 24, hx2 - 36)), YELLOW),
             S(path("M%g %g Q%g %g %g %g" % (hx2 - 50, hy2 - 30, hx2, hy2 - 60, hx2 + 50, hy2 - 30)), GREEN),
             S(rect(24, 30, W - 48, 40, 12), GREY)]
    write(f, "press_top.svg", svg(W, H, press, "Level 30 press, filled and closed: its lid over the hopper."))
    write(f, "handle.svg", svg(60, 60, [S(rect(22, 20, 42, 20, 8), GREY), S(circle(22, 30, 20), RED),
                                        S(circle(16, 24, 6), WHITE, line=False, opacity=0.6)], "Level 30 press handle."))
    write(f, "plate.svg", svg(100, 30, [S(ellipse(50, 15, 47, 12), WHITE), S(ellipse(50, 14, 30, 6), CREAM)], "Level 30 empty plate."))
    person(f, "thin", skin=SKIN, hair=BROWN, shirt=BLUE, pants=GREY, shoes=OUTLINE, style="thin", width=60, legs=100,
           torso=92, idle="sad")
    person(f, "fat", skin=SKIN, hair=BROWN, shirt=BLUE, pants=GREY, shoes=OUTLINE, style="thin", width=100, legs=90,
           torso=98, belly=True)
    bg = [S(rect(0, 0, 600, 1000), YELLOW, line=False), S(rect(0, 0, 600, 1000), CREAM, line=False, opacity=0.35),
          S(rect(0, 470, 600, 60), RED, line=False), S(rect(0, 520, 600, 12), WHITE, line=False, opacity=0.7)]
    # A diner: round menu lights, a window, a checked floor.
    bg += [S(rect(40, 110, 190, 140, 12), SKY), S(rect(40, 110, 190, 140, 12), WHITE, line=False, opacity=0.2),
           S(rect(128, 110, 10, 140), WHITE), stroke('path d="M60 150 L90 130"', WHITE, 5, 0.8)]
    for x in (40, 90, 140, 190):
        bg.append(S(circle(x + 25, 70, 14), PINK))
    bg += [S(rect(-4, 690, 608, 314), CREAM)]
    for row, y in enumerate(range(690, 1000, 50)):
        for x in range((row % 2) * 50, 600, 100):
            bg.append(S(rect(x, y, 50, 50), RED, line=False, opacity=0.22))
    bg.append(stroke('path d="M0 690 H600"', OUTLINE, 4))
    px, py = to_svg(*LV30_PLATE)
    background(f, bg, "Level 30: a diner with a thin, hungry man and a burger press.")


LEVELS = {23: level23, 24: level24, 25: level25, 26: level26, 27: level27, 28: level28, 29: level29, 30: level30}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()
