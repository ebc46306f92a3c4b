#!/usr/bin/env python3
"""Draws docs/win-and-next.svg: who calls whom, in order, when a level is won and when next is
pressed. A small sequence diagram: one column a component, one arrow a call, numbered down the page.

  python3 tools/draw_flow.py          # rewrite the picture
  python3 tools/draw_flow.py --check  # exit 1 if the committed picture differs

The calls are listed below in FLOWS; docs/win-and-next.md tells the same story in words, step by
step with the same numbers. Change both together."""
import sys
from pathlib import Path
from xml.sax.saxutils import escape

OUT = Path(__file__).resolve().parent.parent / "docs" / "win-and-next.svg"

LANES = [
    ("input", "finger / button"),
    ("level", "level script\n(DragBase pass)"),
    ("standard", "StandardLevel\nwin steps"),
    ("uictr", "GameUICtr"),
    ("game", "GameCtr"),
    ("play", "PlayUI"),
    ("sound", "Sound_Win /\nVibration"),
    ("ads", "InterstitialPacer /\nMav_Interface"),
    ("rate", "Popup_Rate"),
]

FLOWS = [
    ("A win: the release that places the last piece", [
        ("input", "level", "release: CheckMouseUp"),
        ("level", "level", "within tolerance: Place(p, k)"),
        ("level", "standard", "AfterPass: LevelComplete"),
        ("standard", "uictr", "DisarmHint: isRewardHint = false"),
        ("standard", "uictr", "Particles: OnParticleEffect"),
        ("standard", "game", "RaiseLevel: _index += 1"),
        ("standard", "game", "UpdateQuestion: UpdateTextLocalize"),
        ("standard", "standard", "ResetCount: ValueCorrect = 0"),
        ("standard", "play", "ShowWinImage (ImageWinUI pops it)"),
        ("standard", "play", "ShowNext"),
        ("standard", "sound", "Vibrate: vibration()"),
        ("standard", "sound", "WinSound: PlaySoundWin"),
        ("standard", "level", "HidePieces"),
        ("standard", "ads", "Interstitial: ShowInterAds"),
    ]),
    ("A press of next", [
        ("input", "rate", "onClick 1: CheckShowRate"),
        ("input", "uictr", "onClick 2: _OnClickBtnNext"),
        ("uictr", "play", "NextLevel"),
        ("play", "play", "past the last level: coming soon, stop"),
        ("play", "play", "GoToLevel(_index)"),
        ("play", "uictr", "isRewardHint = true"),
        ("play", "game", "UpdateTextLocalize"),
        ("play", "game", "GenerateObject(n): the new level"),
        ("play", "play", "store ReachedLevel, hide win, label"),
        ("play", "sound", "randomClipClap"),
        ("uictr", "sound", "click sound"),
    ]),
]

LANE_W, LEFT, TOP, HEAD_H, ROW_H, TITLE_H, GAP = 150, 20, 20, 54, 30, 34, 26
INK, FAINT, ACCENT, PAPER = "#3b2f2f", "#c9bfb5", "#4d9de0", "#fff8f0"


def text(x, y, s, size=12, anchor="middle", weight="normal", fill=INK):
    lines = s.split("\n")
    out = []
    for i, line in enumerate(lines):
        dy = (i - (len(lines) - 1) / 2) * (size + 2)
        out.append('<text x="%g" y="%g" font-family="sans-serif" font-size="%d" text-anchor="%s" '
                   'font-weight="%s" fill="%s">%s</text>' % (x, y + dy, size, anchor, weight, fill, escape(line)))
    return "\n".join(out)


def lane_x(name):
    return LEFT + LANE_W * [n for n, _ in LANES].index(name) + LANE_W / 2


def draw():
    width = LEFT * 2 + LANE_W * len(LANES)
    parts, y, step = [], TOP, 0
    for title, calls in FLOWS:
        parts.append(text(LEFT, y + 16, title, 16, "start", "bold"))
        y += TITLE_H
        for name, label in LANES:
            x = lane_x(name)
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" stroke="%s"/>'
                         % (x - LANE_W / 2 + 6, y, LANE_W - 12, HEAD_H - 10, PAPER, INK))
            parts.append(text(x, y + (HEAD_H - 10) / 2 + 4, label, 12, weight="bold"))
        top = y + HEAD_H - 10
        bottom = top + ROW_H * len(calls) + 14
        for name, _ in LANES:
            parts.append('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-dasharray="4 4"/>'
                         % (lane_x(name), top, lane_x(name), bottom, FAINT))
        y = top + 6
        for src, dst, label in calls:
            step += 1
            y += ROW_H
            x1, x2 = lane_x(src), lane_x(dst)
            tag = "%d. %s" % (step, label)
            if src == dst:  # a step inside one component: a short loop to its right
                parts.append('<path d="M %g %g h 24 v 12 h -20" fill="none" stroke="%s" stroke-width="1.5" '
                             'marker-end="url(#arrow)"/>' % (x1, y - 12, ACCENT))
                parts.append(text(x1 + 30, y - 2, tag, 11, "start"))
            else:
                parts.append('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1.5" '
                             'marker-end="url(#arrow)"/>' % (x1, y, x2 + (-4 if x2 > x1 else 4), y, ACCENT))
                mid_anchor = "start" if x2 > x1 else "end"
                parts.append(text(x1 + (6 if x2 > x1 else -6), y - 5, tag, 11, mid_anchor))
        y = bottom + GAP
    height = y
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs><marker id="arrow" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" '
            'orient="auto-start-reverse"><path d="M 0 0 L 10 5 L 0 10 z" fill="%s"/></marker></defs>\n'
            '<rect width="100%%" height="100%%" fill="#ffffff"/>\n' % (width, height, width, height, ACCENT))
    return head + "\n".join(parts) + "\n</svg>\n"


def main():
    svg = draw()
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != svg:
            print("docs/win-and-next.svg is out of date (run tools/draw_flow.py)")
            return 1
        return 0
    OUT.write_text(svg, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
