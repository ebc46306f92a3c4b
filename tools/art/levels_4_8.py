"""Draws the art of levels 4 to 8 (assets/sprites/lv4 ... lv8) in the house style
(assets/sprites/PALETTE.md): each part once, with its silhouette, giving its target, resting
and dragging looks and its dashed gap; then each background.

  python3 tools/art/levels_4_8.py        # rewrites every file of the five folders
  python3 tools/art/levels_4_8.py 5 7    # only those levels

Drawn with the art kit (artkit.py); a part's dragging look can be drawn larger for a level that
holds pieces at a smaller scale (level 4 holds them at half size: drag_scale=2.2)."""
import math
import random
import sys
from functools import partial
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit  # noqa: E402
from artkit import LINE, SPRITES, flat, geo, line, place, save, shape  # noqa: E402
from artkit import filled as f  # noqa: E402  f("red"): a fill with the house outline
from artkit import outlined as oline  # noqa: E402
from artkit import styled as path  # noqa: E402

# These files print attribute values as Python does (66.0).
el = partial(artkit.el, number=str)
geom = partial(artkit.geom, number=str)


class Part(artkit.Part):
    """A part of level `level`: its files' comments name the level, its groups are nested."""

    def __init__(self, level, name, w, h, sil, drawing, desc):
        super().__init__(name, w, h, sil, drawing, "Level %d %s piece" % (level, desc), layout="nested",
                         rounded=True, target_comment="Level %d %s as it sits in the picture." % (level, desc))
        self.level, self.desc = level, desc


def draw_lv4():
    D = str(SPRITES / "lv4")
    L = 4

    shirt_d = "M44 4 Q64 20 84 4 L110 12 L126 50 L106 58 L100 44 L100 106 L28 106 L28 44 L22 58 L2 50 L18 12 Z"
    shirt = Part(L, "shirt", 128, 110, [geo.path(shirt_d)], [
        path(shirt_d, f("green")),
        line("M44 4 Q64 20 84 4", "ol", 3),
        path("M48 6 Q64 17 80 6 L84 4 Q64 24 44 4 Z", flat("white", 0.5)),
        el("circle", f("yellow"), cx=64, cy=62, r=13),
        el("circle", flat("white", 0.7), cx=60, cy=58, r=4),
        line("M28 96 H100", "ol", 3, 0.3),
        line("M34 20 Q40 40 36 60", "white", 4, 0.4),
    ], "green T-shirt")

    coat_d = "M48 3 Q70 18 92 3 L118 10 Q134 16 136 34 L138 94 L116 96 L112 52 L122 146 L18 146 L28 52 L24 96 L2 94 L4 34 Q6 16 22 10 Z"
    def coat_body(collar_col):
        b = [path(coat_d, f("yellow")),
             line("M70 17 V146", "ol", 3, 0.6),
             path("M24 10 L48 3 Q58 12 70 17 L56 34 Z", f("yellow")),
             path("M116 10 L92 3 Q82 12 70 17 L84 34 Z", f("yellow")),
             el("circle", f("blue"), cx=80, cy=50, r=5),
             el("circle", f("blue"), cx=80, cy=78, r=5),
             el("circle", f("blue"), cx=80, cy=106, r=5),
             path("M34 104 H58 V124 Q46 130 34 124 Z", f("yellow")),
             line("M4 84 L24 86 M116 86 L136 84", "ol", 3, 0.5),
             line("M14 30 Q12 60 14 86", "white", 5, 0.45),
             line("M40 60 Q36 100 34 140", "white", 4, 0.3)]
        if collar_col:
            b.insert(2, path("M58 8 Q70 16 82 8 L70 26 Z", f(collar_col)))
        return b
    coat = Part(L, "coat", 140, 148, [geo.path(coat_d)], coat_body(None), "yellow raincoat")

    boots_l = "M18 2 H44 V66 H8 Q2 66 2 58 Q2 48 18 46 Z"
    boots_r = "M48 2 H74 V46 Q90 48 90 58 Q90 66 84 66 H48 Z"
    boots = Part(L, "boots", 92, 70, [geo.path(boots_l), geo.path(boots_r)], [
        path(boots_l, f("red")), path(boots_r, f("red")),
        path("M4 60 H44 V66 H8 Q4 66 4 60 Z", flat("ol", 0.35)), path("M48 60 H88 Q88 66 84 66 H48 Z", flat("ol", 0.35)),
        line("M18 12 H44 M48 12 H74", "white", 4, 0.8),
        line("M24 20 V40 M54 20 V40", "white", 4, 0.4),
    ], "red rubber boots")

    for p in (shirt, coat, boots):
        p.write(D, drag_scale=2.2)

    # The coat over the shirt, with the shirt's collar showing: what the child wears once both are on.
    save(D + "/shirt2.svg", 140, 148, "Level 4: the raincoat over the green shirt, its collar peeking out.", coat_body("green"))

    # The hood: an outlined arc that frames the face, with two toggles.
    hood_arc = "M22 92 A50 50 0 0 1 118 92"
    hood_body = [line(hood_arc, "ol", 30), line(hood_arc, "yellow", 24),
                 line("M30 56 A44 44 0 0 1 70 30", "white", 5, 0.5),
                 line("M22 100 V116 M118 100 V116", "ol", 3),
                 el("circle", f("blue"), cx=22, cy=118, r=6), el("circle", f("blue"), cx=118, cy=118, r=6)]
    save(D + "/hood.svg", 140, 130, "Level 4 hood of the raincoat: slid down by hand over the child's head.", hood_body)
    save(D + "/hood_gap.svg", 140, 130, "Level 4: the dashed outline on the child's head where the hood goes.",
          [path(hood_arc, 'fill="none" stroke="#3b2f2f" stroke-opacity="0.55" stroke-width="26" stroke-linecap="round" stroke-dasharray="2 0"'),
           path(hood_arc, 'fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="20" stroke-linecap="round"'),
           path(hood_arc, 'fill="none" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" stroke-dasharray="9 7" stroke-linecap="round"')])

    # Background: a grey rainy day, a child in her vest standing in the rain.
    bg = [el("rect", flat("sky"), x=0, y=0, width=600, height=1000),
          el("rect", flat("grey", 0.55), x=0, y=0, width=600, height=1000)]
    def cloud(x, y, s, col="grey"):
        d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            x, y, x - 10*s, y - 26*s, x + 22*s, y - 26*s, x + 30*s, y - 56*s, x + 62*s, y - 46*s,
            x + 86*s, y - 66*s, x + 110*s, y - 34*s, x + 140*s, y - 30*s, x + 130*s, y)
        return [path(d, f(col)), line("M%g %g Q%g %g %g %g" % (x + 36*s, y - 40*s, x + 50*s, y - 54*s, x + 66*s, y - 42*s), "white", 4, 0.5)]
    # rain first, so the clouds and the child stand in front
    random.seed(4)
    drops = []
    for i in range(70):
        x = random.uniform(10, 590); y = random.uniform(260, 660)
        if 220 < x < 380 and 320 < y < 680: continue
        drops.append("M%.0f %.0f l-6 16" % (x, y))
    bg.append(line(" ".join(drops), "blue", 4, 0.85))
    bg += cloud(20, 280, 1.5) + cloud(300, 250, 1.3) + cloud(400, 300, 1.2, "white")
    # wet ground, a tree and a puddle
    bg += [path("M0 610 Q150 596 300 604 Q450 612 600 598 V1000 H0 Z", flat("grass")),
           line("M-4 610 Q150 596 300 604 Q450 612 604 598", "ol", 3),
           path("M0 760 Q150 748 300 756 Q450 764 600 752 V1000 H0 Z", flat("green", 0.22)),
           el("rect", f("brown"), x=58, y=470, width=22, height=140, rx=5),
           el("circle", f("green"), cx=69, cy=440, r=52), el("circle", f("green"), cx=30, cy=480, r=30),
           el("circle", f("green"), cx=112, cy=476, r=30),
           line("M52 418 A26 26 0 0 1 72 402", "white", 4, 0.4),
           el("ellipse", f("blue"), cx=470, cy=630, rx=62, ry=12),
           el("ellipse", 'fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.7"', cx=462, cy=629, rx=30, ry=5),
           el("ellipse", f("blue"), cx=150, cy=640, rx=44, ry=9),
           el("ellipse", 'fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.7"', cx=154, cy=639, rx=20, ry=3.5),
           ]
    # the child: pigtails, pink vest, purple shorts, bare arms, legs and feet
    kid = [el("ellipse", flat("ol", 0.2), cx=300, cy=662, rx=70, ry=9),
           el("rect", f("skin"), x=276, y=552, width=18, height=92, rx=8),
           el("rect", f("skin"), x=306, y=552, width=18, height=92, rx=8),
           el("ellipse", f("skin"), cx=281, cy=646, rx=15, ry=8), el("ellipse", f("skin"), cx=319, cy=646, rx=15, ry=8),
           el("rect", f("purple"), x=264, y=512, width=72, height=48, rx=6),
           line("M300 530 V560", "ol", 3),
           el("rect", f("skin"), x=244, y=428, width=18, height=86, rx=9),
           el("rect", f("skin"), x=338, y=428, width=18, height=86, rx=9),
           el("circle", f("skin"), cx=253, cy=516, r=10), el("circle", f("skin"), cx=347, cy=516, r=10),
           path("M266 424 Q300 440 334 424 L338 520 H262 Z", f("pink")),
           line("M280 426 V440 M320 426 V440", "ol", 3, 0.5),
           el("rect", f("skin"), x=292, y=410, width=16, height=20, rx=4),
           el("circle", f("brown"), cx=250, cy=372, r=15), el("circle", f("brown"), cx=350, cy=372, r=15),
           el("circle", f("pink"), cx=259, cy=362, r=6), el("circle", f("pink"), cx=341, cy=362, r=6),
           el("circle", f("skin"), cx=300, cy=375, r=44),
           path("M258 366 Q262 326 300 328 Q338 326 342 366 Q324 346 300 350 Q276 346 258 366 Z", f("brown")),
           el("circle", flat("ol"), cx=286, cy=380, r=4.5), el("circle", flat("ol"), cx=314, cy=380, r=4.5),
           line("M278 368 L292 372 M322 368 L308 372", "ol", 3),
           line("M290 402 Q300 395 310 402", "ol", 3),
           el("circle", flat("pink", 0.7), cx=276, cy=395, r=6), el("circle", flat("pink", 0.7), cx=324, cy=395, r=6),
           # a raindrop on her nose: she is getting wet
           path("M300 384 Q305 392 300 396 Q295 392 300 384 Z", f("blue"))]
    bg += kid
    bg += [shirt.gap(0, 0.30), boots.gap(0, -1.33)]
    save(D + "/background.svg", 600, 1000,
          "Level 4: a child in her vest in the rain; her shirt, raincoat, boots and hood are missing. 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100.", bg)

    # Her face once she is dressed and dry: drawn over the worried one (head centre at (40, 12)).
    save(D + "/face_happy.svg", 80, 50, "Level 4: the child's face once she is dressed for the rain, drawn over her worried one.", [
        el("rect", flat("skin"), x=8, y=3, width=64, height=44, rx=18),
        el("circle", flat("ol"), cx=26, cy=17, r=4.5), el("circle", flat("ol"), cx=54, cy=17, r=4.5),
        line("M18 6 Q24 2 32 5 M48 5 Q56 2 62 6", "ol", 3),
        path("M28 32 Q40 46 52 32 Z", f("red")),
        el("circle", flat("pink", 0.7), cx=16, cy=32, r=6), el("circle", flat("pink", 0.7), cx=64, cy=32, r=6)])


def draw_lv5():
    D = str(SPRITES / "lv5")
    L = 5

    # party horn: a striped paper cone blown from its narrow end
    horn_d = "M4 16 L70 4 Q88 20 70 36 L4 24 Z"
    horn = Part(L, "horn", 90, 40, [geo.path(horn_d)], [
        path(horn_d, f("yellow")),
        path("M24 12.4 L36 10.2 L36 29.8 L24 27.6 Z", flat("red")), path("M48 8 L58 6.2 L58 33.8 L48 32 Z", flat("red")),
        path(horn_d, 'fill="none" ' + LINE),
        el("ellipse", f("red"), cx=76, cy=20, rx=8, ry=15),
        el("rect", f("blue"), x=1.5, y=14, width=8, height=12, rx=3),
        line("M14 16 L60 8", "white", 3, 0.6)], "party horn")
    hat_d = "M35 4 L64 74 Q35 84 6 74 Z"
    hat = Part(L, "hat", 70, 80, [geo.path(hat_d), geom("circle", cx=35, cy=8, r=7)], [
        path(hat_d, f("purple")),
        el("circle", flat("yellow"), cx=30, cy=36, r=5), el("circle", flat("yellow"), cx=44, cy=52, r=5),
        el("circle", flat("yellow"), cx=22, cy=62, r=5), el("circle", flat("yellow"), cx=48, cy=70, r=4),
        path(hat_d, 'fill="none" ' + LINE),
        path("M6 74 Q35 84 64 74 L62 68 Q35 78 8 68 Z", f("pink")),
        el("circle", f("pink"), cx=35, cy=8, r=7), line("M30 24 L22 56", "white", 3, 0.5)], "party hat")
    stick_d = "M4 4 H40 L28 96 H16 Z"
    stick = Part(L, "stick", 44, 100, [geo.path(stick_d)], [
        path(stick_d, f("cream")),
        path("M10 30 L36 16 L35 26 L11 40 Z", flat("pink")), path("M13 58 L33 47 L31 60 L15 70 Z", flat("pink")),
        path(stick_d, 'fill="none" ' + LINE),
        el("ellipse", f("cream"), cx=22, cy=5, rx=18, ry=4)], "candy cone")
    for p in (horn, hat, stick):
        p.write(D)

    # faces, drawn over the head of the body sprite (head centre at the sprite's (50, 40))
    save(D + "/face_angry.svg", 100, 70, "Level 5: the boy's grumpy face.", [
        line("M24 22 L42 30 M76 22 L58 30", "ol", 5),
        el("circle", flat("ol"), cx=37, cy=38, r=5), el("circle", flat("ol"), cx=63, cy=38, r=5),
        line("M38 60 Q50 50 62 60", "ol", 4),
        el("circle", flat("red", 0.35), cx=24, cy=50, r=7), el("circle", flat("red", 0.35), cx=76, cy=50, r=7)])
    save(D + "/face_blow.svg", 100, 70, "Level 5: the boy blowing, cheeks puffed.", [
        line("M30 36 Q37 30 44 36 M56 36 Q63 30 70 36", "ol", 4),
        el("circle", f("skin"), cx=32, cy=54, r=13), el("circle", f("skin"), cx=68, cy=54, r=13),
        el("circle", flat("pink", 0.8), cx=32, cy=54, r=8), el("circle", flat("pink", 0.8), cx=68, cy=54, r=8),
        el("ellipse", f("red"), cx=52, cy=58, rx=6, ry=5)])

    def boy(happy):
        b = [el("ellipse", flat("ol", 0.2), cx=80, cy=334, rx=62, ry=6),
             el("rect", f("skin"), x=56, y=232, width=18, height=90, rx=8), el("rect", f("skin"), x=86, y=232, width=18, height=90, rx=8),
             path("M48 326 Q48 314 64 316 H76 V334 H52 Q48 334 48 326 Z", f("red")),
             path("M112 326 Q112 314 96 316 H84 V334 H108 Q112 334 112 326 Z", f("red")),
             el("rect", f("brown"), x=48, y=196, width=64, height=46, rx=6), line("M80 214 V242", "ol", 3),
             path("M44 112 Q80 124 116 112 L118 204 H42 Z", f("blue")),
             path("M62 112 Q80 120 98 112 L96 118 Q80 126 64 118 Z", flat("white", 0.6)),
             el("rect", f("skin"), x=72, y=96, width=16, height=20, rx=4)]
        if happy:
            b += [path("M44 122 L14 72", 'fill="none" stroke="#3b2f2f" stroke-width="22" stroke-linecap="round"'),
                  path("M44 122 L14 72", 'fill="none" stroke="#4d9de0" stroke-width="16" stroke-linecap="round"'),
                  path("M116 122 L146 76", 'fill="none" stroke="#3b2f2f" stroke-width="22" stroke-linecap="round"'),
                  path("M116 122 L146 76", 'fill="none" stroke="#4d9de0" stroke-width="16" stroke-linecap="round"'),
                  el("circle", f("skin"), cx=12, cy=66, r=11), el("circle", f("skin"), cx=148, cy=70, r=11)]
        else:
            # arms crossed over the chest
            b += [el("rect", f("blue"), x=30, y=120, width=20, height=60, rx=10), el("rect", f("blue"), x=110, y=120, width=20, height=60, rx=10),
                  el("rect", f("blue"), x=36, y=150, width=88, height=24, rx=12),
                  el("circle", f("skin"), cx=44, cy=162, r=10), el("circle", f("skin"), cx=116, cy=162, r=10)]
        b += [el("circle", f("skin"), cx=36, cy=62, r=9), el("circle", f("skin"), cx=124, cy=62, r=9),
              el("circle", f("skin"), cx=80, cy=60, r=44),
              path("M38 56 Q36 16 80 16 Q124 16 122 56 Q112 36 92 40 Q86 30 76 38 Q58 30 38 56 Z", f("ol"))]
        if happy:
            b += [line("M62 58 Q68 50 74 58 M86 58 Q92 50 98 58", "ol", 4),
                  path("M62 74 Q80 96 98 74 Z", f("red")),
                  el("circle", flat("pink", 0.8), cx=54, cy=76, r=7), el("circle", flat("pink", 0.8), cx=106, cy=76, r=7)]
        return b
    save(D + "/body_grumpy.svg", 160, 340, "Level 5: the grumpy boy with his arms crossed (his face is drawn on top).", boy(False))
    save(D + "/body_happy.svg", 160, 340, "Level 5: the boy cheering with both arms up.", boy(True))

    candy_body = [path("M20 70 Q2 62 10 44 Q4 22 28 20 Q36 2 58 8 Q80 0 88 22 Q108 26 100 48 Q110 68 88 72 Q72 88 54 78 Q34 88 20 70 Z", f("pink")),
                  path("M30 34 Q40 22 54 26", 'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.7"'),
                  path("M62 50 Q70 44 80 48 M34 58 Q40 54 48 58", 'fill="none" stroke="#3b2f2f" stroke-width="3" stroke-linecap="round" stroke-opacity="0.25"')]
    save(D + "/candy.svg", 110, 90, "Level 5: the cotton candy that grows in the machine as the handle goes down.", candy_body)
    save(D + "/candy_in_hand.svg", 110, 180, "Level 5: a cotton candy on its cone, held up high.",
          [path("M40 80 H70 L60 176 H50 Z", f("cream")), path("M44 110 L68 100 L66 110 L45 120 Z", flat("pink"))] + candy_body)
    # the puff when the finished candy leaves the machine
    puff = []
    for x, y, r, c in ((30, 60, 18, "white"), (60, 40, 24, "pink"), (90, 62, 18, "white"), (58, 74, 16, "white")):
        puff.append(el("circle", f(c), cx=x, cy=y, r=r))
    puff.append(line("M10 20 l8 8 M110 18 l-8 8 M60 4 v10 M8 96 l10 -6 M112 96 l-10 -6", "yellow", 5))
    save(D + "/puff.svg", 120, 100, "Level 5: a puff of sugar as the finished candy leaves the machine.", puff)

    # handle knob that slides down its slot
    save(D + "/handle.svg", 70, 70, "Level 5: the candy machine's handle, pulled down by hand.", [
        el("rect", f("grey"), x=4, y=28, width=36, height=14, rx=6),
        el("circle", f("red"), cx=46, cy=35, r=21), line("M36 24 A14 14 0 0 1 48 18", "white", 4, 0.6)])
    # bowl front, drawn over the rising candy
    bowl_front = [path("M4 4 Q100 34 196 4 L172 54 H28 Z", f("pink")),
                  line("M20 24 Q100 46 182 24", "white", 4, 0.5)]
    save(D + "/bowl_front.svg", 200, 60, "Level 5: the front of the candy machine's bowl.", bowl_front)

    bg = [el("rect", flat("sky"), x=0, y=0, width=600, height=1000)]
    # a big striped tent behind
    bg += [path("M-10 640 V300 Q150 200 300 190 Q450 200 610 300 V640 Z", f("cream"))]
    for i, x in enumerate(range(-20, 620, 60)):
        bg.append(path("M%d 640 V%d L%d %d L%d 640 Z" % (x, 330 if x < 300 else 330, x + 30, 330, x + 30), flat("purple", 0.85)))
    bg += [path("M-10 300 Q150 200 300 190 Q450 200 610 300 L610 340 Q450 250 300 240 Q150 250 -10 340 Z", f("purple")),
           path("M-10 640 V300 Q150 200 300 190 Q450 200 610 300 V640", 'fill="none" ' + LINE)]
    # bunting
    bun = []
    for i, x in enumerate(range(0, 600, 50)):
        y = 270 + 20 * ((x - 300) / 300) ** 2
        col = ("red", "yellow", "blue", "green")[i % 4]
        bun.append(path("M%g %g L%g %g L%g %g Z" % (x + 4, y, x + 46, y, x + 25, y + 34), f(col)))
    bg += [line("M0 268 Q300 262 600 288", "ol", 3)] + bun
    bg += [path("M0 620 Q150 610 300 616 Q450 622 600 612 V1000 H0 Z", flat("grass")),
           line("M-4 620 Q150 610 300 616 Q450 622 604 612", "ol", 3),
           path("M0 760 Q150 748 300 756 Q450 764 600 752 V1000 H0 Z", flat("green", 0.22))]
    # the candy machine: cart, legs, the bowl's back and inside, the handle's slot
    m = [el("ellipse", flat("ol", 0.2), cx=410, cy=650, rx=110, ry=8),
         el("rect", f("red"), x=320, y=560, width=180, height=70, rx=8),
         el("rect", flat("white", 0.8), x=322, y=580, width=176, height=10), el("rect", flat("white", 0.8), x=322, y=604, width=176, height=10),
         el("circle", f("grey"), cx=350, cy=636, r=14), el("circle", f("grey"), cx=470, cy=636, r=14),
         el("ellipse", f("pink"), cx=410, cy=520, rx=96, ry=22), el("ellipse", f("cream"), cx=410, cy=522, rx=84, ry=16),
         el("ellipse", flat("ol", 0.15), cx=410, cy=526, rx=70, ry=10),
         el("rect", f("grey"), x=500, y=420, width=50, height=140, rx=14),
         el("rect", flat("ol", 0.6), x=519, y=436, width=12, height=108, rx=6),
         line("M505 470 l8 8 l8 -8 M505 500 l8 8 l8 -8", "white", 3, 0.8)]
    # the machine stands 0.35 left of where its parts are drawn, so that its handle stays on
    # the narrowest phones (a view 4.5 units wide)
    bg += ['<g transform="translate(-35 0)">'] + ["  " + x for x in m] + ["</g>"]
    bg += [stick.gap(0.75, 0.15)]
    # hat and horn gaps on the boy; the boy himself is a sprite of his own
    bg += [hat.gap(-1.3, 1.95), horn.gap(-0.83, 1.07)]
    save(D + "/background.svg", 600, 1000,
          "Level 5: a fair with a striped tent, bunting and a cotton-candy machine; the boy stands in front. 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100.", bg)


def draw_lv6():
    D = str(SPRITES / "lv6")
    L = 6
    # World layout: the cot's mattress top at world y -0.35 (svg 535); the baby lies on it, head on the left.
    # pacifier at the mouth, blanket over the body, teddy at the foot of the cot.
    pac = Part(L, "pacifier", 60, 60, [geom("circle", cx=30, cy=30, r=27)], [
        el("circle", f("blue"), cx=30, cy=30, r=27),
        el("circle", 'fill="none" stroke="#3b2f2f" stroke-width="9"', cx=30, cy=30, r=13),
        el("circle", 'fill="none" stroke="#ffffff" stroke-width="5"', cx=30, cy=30, r=13),
        line("M12 18 A20 20 0 0 1 22 8", "white", 4, 0.6)], "pacifier")
    blanket_d = "M6 14 Q90 2 174 14 Q182 46 172 80 Q90 90 8 80 Q0 46 6 14 Z"
    blanket = Part(L, "blanket", 180, 90, [geo.path(blanket_d)], [
        path(blanket_d, f("pink")),
        el("circle", flat("white", 0.8), cx=40, cy=40, r=7), el("circle", flat("white", 0.8), cx=90, cy=30, r=7),
        el("circle", flat("white", 0.8), cx=140, cy=44, r=7), el("circle", flat("white", 0.8), cx=64, cy=64, r=7),
        el("circle", flat("white", 0.8), cx=118, cy=66, r=7),
        path("M6 14 Q90 2 174 14 L174 26 Q90 14 6 26 Z", f("cream")),
        line("M30 78 Q90 86 150 78", "ol", 3, 0.3)], "blanket")
    teddy = Part(L, "teddy", 80, 90, [geom("circle", cx=40, cy=28, r=22), geom("ellipse", cx=40, cy=66, rx=28, ry=22),
                                   geom("circle", cx=22, cy=10, r=9), geom("circle", cx=58, cy=10, r=9)], [
        el("circle", f("brown"), cx=22, cy=10, r=9), el("circle", f("brown"), cx=58, cy=10, r=9),
        el("ellipse", f("brown"), cx=40, cy=66, rx=28, ry=22),
        el("ellipse", flat("cream", 0.8), cx=40, cy=70, rx=14, ry=12),
        el("circle", f("brown"), cx=40, cy=28, r=22),
        el("ellipse", f("cream"), cx=40, cy=35, rx=10, ry=7), el("ellipse", flat("ol"), cx=40, cy=32, rx=4, ry=3),
        el("circle", flat("ol"), cx=32, cy=24, r=3), el("circle", flat("ol"), cx=48, cy=24, r=3),
        path("M28 46 L40 54 L52 46 L52 58 L40 52 L28 58 Z", f("red"))], "teddy bear")
    for p in (pac, blanket, teddy):
        p.write(D)
    # the pacifier in the baby's mouth is drawn smaller, so that her face still shows
    small = Part(L, "pacifier", 48, 48, [lambda st: '<g transform="scale(0.8)">' + shape(pac.sil[0], st) + '</g>'],
                 ['<g transform="scale(0.8)">'] + ["  " + b for b in pac.body] + ['</g>'], "pacifier")
    save(D + "/target_pacifier.svg", 48, 48, "Level 6 pacifier as it sits in the baby's mouth.", small.body)

    def baby(asleep):
        # 220 x 110 sprite centred at world (-0.55, -0.05): head at local (60, 52)
        b = [el("ellipse", f("cream"), cx=58, cy=64, rx=56, ry=26),  # pillow
             path("M100 40 Q150 30 206 42 Q218 62 204 84 Q150 92 100 84 Z", f("yellow")),  # body in a sleepsuit
             el("circle", f("skin"), cx=60, cy=52, r=38),
             path("M34 28 Q46 12 62 18 Q58 8 74 12", 'fill="none" stroke="#3b2f2f" stroke-width="4" stroke-linecap="round"'),
             el("circle", flat("pink", 0.7), cx=36, cy=62, r=7), el("circle", flat("pink", 0.7), cx=84, cy=62, r=7)]
        if asleep:
            b += [line("M40 50 Q48 56 56 50 M66 50 Q74 56 82 50", "ol", 4)]
        else:
            b += [el("circle", flat("white"), cx=46, cy=48, r=8), el("circle", flat("white"), cx=74, cy=48, r=8),
                  el("circle", flat("ol"), cx=47, cy=49, r=4.5), el("circle", flat("ol"), cx=75, cy=49, r=4.5),
                  path("M52 70 Q60 62 68 70 Q60 78 52 70 Z", f("red")),
                  line("M40 38 L52 42 M80 38 L68 42", "ol", 3),
                  path("M34 56 Q30 66 34 70 Q38 66 34 56 Z", f("sky"))]  # a tear
        return b
    def big(b):
        return ['<g transform="scale(1.3)">'] + ["  " + x for x in b] + ['</g>']
    save(D + "/baby_awake.svg", 286, 143, "Level 6: the baby wide awake in the cot.", big(baby(False)))
    save(D + "/baby_asleep.svg", 286, 143, "Level 6: the baby fast asleep.", big(baby(True)))

    bg = [el("rect", flat("purple"), x=0, y=0, width=600, height=1000),
          el("rect", flat("ol", 0.45), x=0, y=0, width=600, height=1000)]
    # a window with the night sky, the moon and stars
    bg += [el("rect", f("brown"), x=330, y=200, width=200, height=170, rx=10),
           el("rect", f("blue"), x=344, y=214, width=172, height=142, rx=4),
           el("rect", flat("ol", 0.35), x=344, y=214, width=172, height=142),
           el("circle", f("yellow"), cx=478, cy=258, r=24), el("circle", flat("#4d9de0"), cx=492, cy=248, r=20),
           el("circle", flat("ol", 0.35), cx=492, cy=248, r=20),
           line("M430 214 V356 M344 285 H516", "brown", 8), line("M430 214 V356 M344 285 H516", "ol", 2, 0.5)]
    for x, y in ((370, 240), (402, 318), (460, 330), (370, 300), (410, 250)):
        bg.append(path("M%d %d l3 7 l7 3 l-7 3 l-3 7 l-3 -7 l-7 -3 l7 -3 Z" % (x, y - 10), f("yellow")))
    # a mobile of stars hanging over the cot
    bg += [line("M130 190 V230 M180 190 V250 M230 190 V224", "cream", 2), line("M110 190 H250", "brown", 6)]
    for x, y in ((130, 240), (180, 260), (230, 234)):
        bg.append(path("M%d %d l5 11 l12 2 l-9 8 l2 12 l-10 -6 l-10 6 l2 -12 l-9 -8 l12 -2 Z" % (x, y - 12), f("yellow")))
    # floor, rug and a night lamp
    bg += [path("M0 650 H600 V1000 H0 Z", flat("brown")), el("rect", flat("ol", 0.35), x=0, y=650, width=600, height=350),
           line("M-4 650 H604", "ol", 3),
           el("ellipse", flat("pink", 0.5), cx=300, cy=700, rx=240, ry=26),
           path("M0 760 H600 V1000 H0 Z", flat("ol", 0.15))]
    # the cot: headboard and footboard with bars, the mattress, a low front rail
    cot = [el("rect", f("cream"), x=40, y=420, width=16, height=240, rx=6), el("rect", f("cream"), x=544, y=420, width=16, height=240, rx=6),
           el("circle", f("cream"), cx=48, cy=416, r=12), el("circle", f("cream"), cx=552, cy=416, r=12)]
    for x in range(72, 540, 34):
        cot.append(el("rect", 'fill="#fff8f0" fill-opacity="0.55" stroke="#3b2f2f" stroke-width="3" stroke-opacity="0.6"', x=x, y=440, width=10, height=100, rx=5))
    cot += [el("rect", f("cream"), x=48, y=436, width=504, height=12, rx=6),
            el("rect", f("sky"), x=56, y=530, width=488, height=30, rx=10),
            el("rect", f("cream"), x=48, y=556, width=504, height=70, rx=10),
            line("M70 576 H530", "pink", 6),
            el("ellipse", flat("ol", 0.3), cx=300, cy=664, rx=260, ry=8)]
    bg += cot
    bg += [blanket.gap(0.1, -0.05), teddy.gap(1.75, 0.0), small.gap(-1.2, -0.15)]
    save(D + "/background.svg", 600, 1000,
          "Level 6: a baby's cot at night, a window with the moon and a mobile of stars. 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100.", bg)


def draw_lv7():
    D = str(SPRITES / "lv7")
    L = 7
    K = 1.2  # the bicycle drawn 1.2 times larger about its bottom bracket (0, -0.85)
    def wheel_body(r=53 * K, c=55 * K):
        spokes = " ".join("M%g %g L%g %g" % (c, c, c + (r - 8) * math.cos(a), c + (r - 8) * math.sin(a))
                          for a in [i * math.pi / 6 for i in range(12)])
        return [el("circle", 'fill="none" stroke="#3b2f2f" stroke-width="14"', cx=c, cy=c, r=r - 4),
                el("circle", 'fill="none" stroke="#8d99ae" stroke-width="3" stroke-opacity="0.8"', cx=c, cy=c, r=r - 4),
                el("circle", 'fill="none" ' + LINE, cx=c, cy=c, r=r - 11),
                line(spokes, "grey", 2.5), el("circle", f("yellow"), cx=c, cy=c, r=8)]
    wheel = Part(L, "wheel", 132, 132, [geom("circle", cx=66, cy=66, r=63.6)], wheel_body(), "front wheel")
    pedal = Part(L, "pedal", 90, 76, [geo.path("M18 13 L52 44 L52 49 L18 18 Z"), geom("circle", cx=18, cy=16, r=14), geom("rect", x=28, y=44, width=58, height=22, rx=7)], [
        oline("M18 16 L56 50", "grey", 8),
        el("circle", f("grey"), cx=18, cy=16, r=14), el("circle", flat("ol"), cx=18, cy=16, r=4),
        el("rect", f("ol"), x=28, y=44, width=58, height=22, rx=7),
        line("M38 55 H76", "yellow", 5)], "pedal")
    saddle_d = "M6 16 Q6 4 28 4 H72 Q100 6 102 18 Q86 36 48 38 Q14 38 6 16 Z"
    saddle = Part(L, "saddle", 108, 44, [geo.path(saddle_d)], [
        path(saddle_d, f("brown")), line("M20 13 Q48 8 84 13", "white", 4, 0.45),
        line("M24 35 Q56 44 92 23", "ol", 3, 0.3)], "saddle")
    for p in (wheel, pedal, saddle):
        p.write(D)

    bg = [el("rect", flat("pink"), x=0, y=0, width=600, height=1000),
          el("rect", flat("yellow", 0.55), x=0, y=300, width=600, height=700),
          el("rect", flat("yellow", 0.5), x=0, y=420, width=600, height=580)]
    # the setting sun and two birds
    bg += [el("circle", f("yellow"), cx=470, cy=330, r=60),
           line("M90 270 q12 -10 24 0 q12 -10 24 0 M180 230 q9 -8 18 0 q9 -8 18 0", "ol", 3)]
    # far hills, lawn
    bg += [path("M0 470 Q120 400 260 450 Q400 390 600 440 V700 H0 Z", flat("green", 0.7)),
           path("M0 470 Q120 400 260 450 Q400 390 600 440", 'fill="none" ' + LINE),
           path("M0 610 H600 V1000 H0 Z", flat("grass")), line("M-4 610 H604", "ol", 3),
           path("M0 760 Q150 748 300 756 Q450 764 600 752 V1000 H0 Z", flat("green", 0.22))]
    # the wooden fence
    fence = [el("rect", f("brown"), x=-4, y=470, width=608, height=18), el("rect", f("brown"), x=-4, y=560, width=608, height=18)]
    for x in range(6, 600, 56):
        fence.append(path("M%d 618 V446 L%d 426 L%d 446 V618 Z" % (x, x + 20, x + 40), f("brown")))
        fence.append(line("M%d 452 V606" % (x + 12), "white", 3, 0.3))
    bg += fence
    # the bicycle leaning on the fence: back wheel, frame, handlebar, seat post, chain ring
    bike = wheel_body()
    def W(x, y):
        return (K * x + 3) * 100, (5 - (-0.85 + K * (y + 0.85))) * 100
    bg.append(place(-1.3 * K, -0.85, 132, 132, bike, "nested"))
    bx, by = W(0, -0.85); rx, ry = W(-1.3, -0.85); fx, fy = W(1.3, -0.85)
    sx, sy = W(-0.55, 0.15); hx, hy = W(0.95, 0.25)
    bg += [oline("M%g %g L%g %g L%g %g Z" % (rx, ry, bx, by, sx, sy), "blue", 8),
           oline("M%g %g L%g %g L%g %g" % (sx, sy, hx, hy, bx, by), "blue", 8),
           oline("M%g %g L%g %g" % (hx, hy, fx, fy), "blue", 7),
           oline("M%g %g L%g %g" % (sx, sy, sx - 4, sy - 26), "grey", 5),
           oline("M%g %g L%g %g L%g %g" % (hx, hy, hx - 8, hy - 34, hx - 36, hy - 40), "grey", 6),
           el("rect", f("ol"), x=hx - 56, y=hy - 48, width=28, height=14, rx=6),
           el("circle", f("grey"), cx=bx, cy=by, r=16), el("circle", flat("ol"), cx=bx, cy=by, r=4),
           line("M%g %g L%g %g" % (bx, by + 16, rx, ry + 4), "ol", 2.5, 0.7)]
    bg += [wheel.gap(1.56, -0.85), pedal.gap(0.27, -1.07), saddle.gap(-0.71, 0.71)]
    save(D + "/background.svg", 600, 1000,
          "Level 7: a blue bicycle leaning on a wooden fence at sunset. 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100.", bg)


def draw_lv8():
    D = str(SPRITES / "lv8")
    L = 8
    nose = Part(L, "nose", 60, 60, [geom("circle", cx=30, cy=30, r=27)], [
        el("circle", f("red"), cx=30, cy=30, r=27), el("circle", flat("white", 0.7), cx=21, cy=20, r=7)], "red nose")
    bow_l = "M60 30 L8 6 Q2 30 8 54 Z"
    bow_r = "M70 30 L122 6 Q128 30 122 54 Z"
    bow = Part(L, "bowtie", 130, 60, [geo.path(bow_l), geo.path(bow_r), geom("rect", x=54, y=18, width=22, height=24, rx=6)], [
        path(bow_l, f("blue")), path(bow_r, f("blue")),
        el("circle", flat("yellow"), cx=28, cy=22, r=6), el("circle", flat("yellow"), cx=30, cy=42, r=5),
        el("circle", flat("yellow"), cx=102, cy=22, r=6), el("circle", flat("yellow"), cx=100, cy=42, r=5),
        path(bow_l, 'fill="none" ' + LINE), path(bow_r, 'fill="none" ' + LINE),
        el("rect", f("blue"), x=54, y=18, width=22, height=24, rx=6)], "bow tie")
    hat_d = "M24 62 V14 Q24 6 32 6 H68 Q76 6 76 14 V62 Z"
    def scaled(part, k):
        g = lambda b: '<g transform="scale(%g)">' % k + b + '</g>'
        return Part(part.level, part.name, round(part.w * k, 2), round(part.h * k, 2), [lambda st, sh=sh: g(shape(sh, st)) for sh in part.sil],
                    ['<g transform="scale(%g)">' % k] + ["  " + b for b in part.body] + ['</g>'], part.desc)
    hat = Part(L, "hat", 100, 80, [geo.path(hat_d), geom("rect", x=4, y=60, width=92, height=16, rx=8)], [
        path(hat_d, f("green")), el("rect", f("red"), x=24, y=44, width=52, height=12),
        path("M66 44 Q78 22 86 10 Q84 24 74 44 Z", f("yellow")),
        el("rect", f("green"), x=4, y=60, width=92, height=16, rx=8), line("M32 14 V40", "white", 4, 0.4)], "top hat")
    hat = scaled(hat, 1.3)
    for p in (nose, bow, hat):
        p.write(D)

    bg = [el("rect", flat("cream"), x=0, y=0, width=600, height=1000)]
    for x in range(-30, 630, 80):
        bg.append(path("M%d 0 H%d L%d 1000 H%d Z" % (x, x + 40, x + 40, x), flat("red", 0.85)))
    bg += [path("M0 0 H600 V120 Q540 170 480 120 Q420 170 360 120 Q300 170 240 120 Q180 170 120 120 Q60 170 0 120 Z", flat("yellow")),
           path("M0 0 H600 V700 H0 Z", flat("ol", 0.08))]
    # the ring floor
    bg += [path("M0 700 Q300 660 600 700 V1000 H0 Z", flat("yellow")), path("M0 700 Q300 660 600 700", 'fill="none" ' + LINE),
           path("M0 780 Q300 750 600 780 V1000 H0 Z", flat("brown", 0.18))]
    # the clown: ruffled collar, blue hair tufts, white face, eyes, a big smile
    cx, cy = 300, 420
    clown = [path("M130 640 Q300 560 470 640 L470 700 H130 Z", f("purple")),
             el("circle", flat("yellow"), cx=240, cy=660, r=10), el("circle", flat("yellow"), cx=360, cy=660, r=10),
             el("circle", flat("yellow"), cx=300, cy=680, r=10)]
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        x = 300 - 150 * math.cos(a); y = 585 + 20 * math.sin(a)
        clown.append(el("circle", f("white" if i % 2 else "pink"), cx=round(x, 1), cy=round(y, 1), r=30))
    for s in (-1, 1):
        for dx, dy, r in ((150, -30, 46), (170, 30, 40), (130, 70, 34)):
            clown.append(el("circle", f("blue"), cx=cx + s * dx, cy=cy + dy, r=r))
    clown += [el("circle", f("white"), cx=cx, cy=cy, r=140),
              el("ellipse", f("sky"), cx=250, cy=375, rx=26, ry=34), el("ellipse", f("sky"), cx=350, cy=375, rx=26, ry=34),
              el("circle", flat("ol"), cx=254, cy=382, r=11), el("circle", flat("ol"), cx=346, cy=382, r=11),
              el("circle", flat("white"), cx=258, cy=377, r=4), el("circle", flat("white"), cx=350, cy=377, r=4),
              line("M226 326 Q250 312 274 326 M326 326 Q350 312 374 326", "ol", 4),
              path("M200 470 Q300 560 400 470 Q300 500 200 470 Z", f("red")),
              path("M236 490 Q300 530 364 490 Q300 512 236 490 Z", flat("white", 0.6)),
              el("circle", flat("pink", 0.8), cx=206, cy=448, r=18), el("circle", flat("pink", 0.8), cx=394, cy=448, r=18)]
    bg += clown
    bg += [nose.gap(0, 0.6), bow.gap(0, -1.02), hat.gap(0.05, 2.62)]
    save(D + "/background.svg", 600, 1000,
          "Level 8: a clown's face in a circus tent, missing his nose, his bow tie and his hat. 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100.", bg)


DRAW = {4: draw_lv4, 5: draw_lv5, 6: draw_lv6, 7: draw_lv7, 8: draw_lv8}

if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or sorted(DRAW):
        DRAW[n]()
