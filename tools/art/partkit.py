"""Small helpers for drawing level art as SVG in the house style (assets/sprites/PALETTE.md).

A part of a picture is drawn once, as markup in its own box, with a silhouette (its outer
shapes). From that one drawing come its three looks (target, resting piece, dragging piece
with the white glow) and its dashed gap in the background, so they always share one shape.

Used by levels_9_15.py. svgkit.py beside it does the same job with shapes as tuples (levels 23
to 30); either serves a new level, and folding the two together is a small tidy-up for later.
"""

from pathlib import Path

OUTLINE = "#3b2f2f"
SKY = "#bfe6ff"
GRASS = "#9ed98b"
SKIN = "#f6c9a3"
SKIN_DARK = "#c98e62"
RED = "#e85d5d"
YELLOW = "#ffd166"
BLUE = "#4d9de0"
GREEN = "#57bb8a"
PURPLE = "#9b6fd1"
PINK = "#ff9ecd"
BROWN = "#a0693f"
GREY = "#8d99ae"
CREAM = "#fff8f0"
WHITE = "#ffffff"

EDGE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % OUTLINE


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def el(tag, **attrs):
    """One element; attribute names use _ for -, and edge=True adds the standard outline."""
    edge = attrs.pop("edge", False)
    parts = []
    for k, v in attrs.items():
        parts.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)))
    if edge:
        parts.append(EDGE)
    return "<%s %s/>" % (tag, " ".join(parts))


def line2(d, colour, width=6, outline_extra=6, opacity=None):
    """An outlined line: the outline colour a little wider, then the colour on top."""
    op = ' stroke-opacity="%s"' % fmt(opacity) if opacity is not None else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>') % (
        d, OUTLINE, fmt(width + outline_extra), op, d, colour, fmt(width))


def doc(w, h, body, comment, pivot=None):
    piv = ' data-pivot="%s %s"' % (fmt(pivot[0]), fmt(pivot[1])) if pivot else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>\n'
            "  <!-- %s -->\n  %s\n</svg>\n") % (fmt(w), fmt(h), fmt(w), fmt(h), piv, comment, "\n  ".join(
                b for b in (body if isinstance(body, list) else [body])))


class Part:
    """A part drawn in a w x h box (SVG units, 100 per world unit).
    silhouette: list of (tag, geometry-attribute string) giving its outer shape."""

    def __init__(self, name, w, h, silhouette, body, what):
        self.name, self.w, self.h, self.silhouette, self.body, self.what = name, w, h, silhouette, body, what

    def _sil(self, style):
        return ["<%s %s %s/>" % (tag, geom, style) for tag, geom in self.silhouette]

    def glow(self):
        return self._sil('fill="#ffffff" fill-opacity="0.5" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" '
                         'stroke-linejoin="round"') + \
            self._sil('fill="#ffffff" stroke="#ffffff" stroke-opacity="0.95" stroke-width="7" stroke-linejoin="round"')

    def gap(self, cx, cy):
        """The dashed hollow at world centre (cx, cy), as background markup."""
        x, y = to_svg(cx, cy)
        return '<g transform="translate(%s %s)">%s</g>' % (
            fmt(x - self.w / 2), fmt(y - self.h / 2), "".join(self._sil(
                'fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
                'stroke-dasharray="9 7" stroke-linejoin="round"')))

    def write(self, folder, *, target=True):
        body = self.body if isinstance(self.body, list) else [self.body]
        if target:
            write(folder, "target_%s.svg" % self.name, doc(self.w, self.h, body, "%s, drawn in place." % self.what))
        write(folder, "piece_%s.svg" % self.name, doc(self.w, self.h, body, "%s, resting in the row." % self.what))
        W, H = round(self.w * 1.1, 2), round(self.h * 1.1, 2)
        inner = '<g transform="translate(%s %s)">%s</g>' % (fmt(self.w * 0.05), fmt(self.h * 0.05),
                                                            "".join(self.glow() + body))
        write(folder, "piece_%s_drag.svg" % self.name,
              doc(W, H, inner, "%s while dragged: glowing and a little larger." % self.what))


def to_svg(wx, wy):
    """World point to background SVG units (the background is 6 x 10 units at the origin)."""
    return (wx + 3) * 100, (5 - wy) * 100


def write(folder, name, text):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_text(text, encoding="utf-8")


def background(folder, body, comment):
    write(folder, "background.svg", doc(600, 1000, body, comment + " 100 units = 1 world unit; centred on the world "
                                        "origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100."))


def cloud(x, y, s=1.0):
    d = ("M{0} {1} Q{2} {3} {4} {5} Q{6} {7} {8} {9} Q{10} {11} {12} {13} Q{14} {15} {16} {1} Z").format(
        *[fmt(v) for v in (x, y, x - 8 * s, y - 22 * s, x + 18 * s, y - 20 * s, x + 24 * s, y - 44 * s, x + 48 * s,
                           y - 38 * s, x + 66 * s, y - 54 * s, x + 82 * s, y - 30 * s, x + 108 * s, y - 28 * s,
                           x + 102 * s)])
    return '<path d="%s" fill="#ffffff" %s/>' % (d, EDGE)
