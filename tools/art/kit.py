"""Small helpers for drawing level art as SVG in the house style (assets/sprites/PALETTE.md).

A part is drawn once: its silhouette (bare geometry) and its body (the full drawing). From
them come the three looks (resting piece, dragging piece with its glow, target) and the
dashed gap the background shows where the part belongs. Coordinates are SVG user units:
100 to the world unit."""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
SPRITES = ROOT / "assets" / "sprites"

OUTLINE = "#3b2f2f"
SKY, GRASS, SKIN, SKIN_DARK = "#bfe6ff", "#9ed98b", "#f6c9a3", "#c98e62"
RED, YELLOW, BLUE, GREEN = "#e85d5d", "#ffd166", "#4d9de0", "#57bb8a"
PURPLE, PINK, BROWN, GREY, CREAM, WHITE = "#9b6fd1", "#ff9ecd", "#a0693f", "#8d99ae", "#fff8f0", "#ffffff"

LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % OUTLINE
_ATTR = re.compile(r'([\w-]+)="([^"]*)"')


def paint(fill, extra=""):
    """Fill plus the house outline; attributes in `extra` replace the outline's own."""
    a = dict(_ATTR.findall('fill="%s" ' % fill + LINE))
    a.update(_ATTR.findall(extra))
    return " ".join('%s="%s"' % kv for kv in a.items())


def attrs(**kw):
    return " ".join('%s="%s"' % (k.rstrip("_").replace("_", "-"), v) for k, v in kw.items())


def el(tag, geo, paint):
    return "<%s %s %s/>" % (tag, geo, paint)


# Shapes with the house outline. `geo` strings are bare geometry, e.g. 'cx="5" cy="5" r="4"'.
def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, paint(fill, extra))


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, paint(fill, extra))


def rect(x, y, w, h, fill, rx=0, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx, paint(fill, extra))


def path(d, fill, extra=""):
    return '<path d="%s" %s/>' % (d, paint(fill, extra))


def stroke(d, colour=OUTLINE, width=3, opacity=None, extra=""):
    op = ' stroke-opacity="%g"' % opacity if opacity is not None else ""
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"%s %s/>' % (
        d, colour, width, op, extra)


def outlined_line(d, colour, width):
    """A line with an outline: the dark stroke a little wider, the colour on top."""
    return stroke(d, OUTLINE, width + 6) + stroke(d, colour, width)


def shade(d, opacity=0.15):
    return '<path d="%s" fill="%s" fill-opacity="%g"/>' % (d, OUTLINE, opacity)


def shine(d, width=4, opacity=0.6):
    return stroke(d, WHITE, width, opacity)


def svg(w, h, body, comment=""):
    c = "  <!-- %s -->\n" % comment if comment else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s%s\n</svg>\n'
            % (w, h, w, h, c, "\n".join("  " + line for line in body.splitlines() if line.strip())))


class Part:
    """One missing part: `sil` is a list of (tag, geometry) for its outer silhouette; `body`
    the full drawing, both in a w x h box."""

    def __init__(self, name, w, h, sil, body, what="", scale=1):
        self.name, self.what, self.scale = name, what, scale
        self.w, self.h, self.sil = w * scale, h * scale, sil
        self.body = body if scale == 1 else '<g transform="scale(%g)">\n%s\n</g>' % (scale, body)

    def silhouette(self, paint):
        shapes = "\n".join("<%s %s %s/>" % (tag, geo, paint) for tag, geo in self.sil)
        return shapes if self.scale == 1 else '<g transform="scale(%g)">\n%s\n</g>' % (self.scale, shapes)

    def piece(self):
        return svg(self.w, self.h, self.body, "%s, resting in the row." % self.what)

    def target(self):
        return svg(self.w, self.h, self.body, "%s, drawn in place; the same drawing as the piece." % self.what)

    def drag(self):
        w, h = self.w * 1.1, self.h * 1.1
        glow = (self.silhouette('fill="#ffffff" fill-opacity="0.5" stroke="#ffffff" stroke-opacity="0.5" '
                                'stroke-width="12" stroke-linejoin="round"') + "\n" +
                self.silhouette('fill="#ffffff" stroke="#ffffff" stroke-opacity="0.95" stroke-width="7" '
                                'stroke-linejoin="round"'))
        inner = '<g transform="translate(%g %g)">\n%s\n%s\n</g>' % (self.w * 0.05, self.h * 0.05, glow, self.body)
        return svg(w, h, inner, "%s while dragged: glowing and a little larger." % self.what)

    def gap(self, wx, wy):
        """The dashed hollow in a 600 x 1000 background for this part centred at world (wx, wy)."""
        x, y = (wx + 3) * 100 - self.w / 2, (5 - wy) * 100 - self.h / 2
        return '<g transform="translate(%g %g)">\n%s\n</g>' % (x, y, self.silhouette(
            'fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
            'stroke-dasharray="9 7" stroke-linejoin="round"'))

    def write(self, folder, target=True):
        d = SPRITES / folder
        d.mkdir(parents=True, exist_ok=True)
        (d / ("piece_%s.svg" % self.name)).write_text(self.piece())
        (d / ("piece_%s_drag.svg" % self.name)).write_text(self.drag())
        if target:
            (d / ("target_%s.svg" % self.name)).write_text(self.target())


def place(wx, wy, w, h, body):
    """A w x h drawing centred at world (wx, wy) inside a 600 x 1000 background."""
    return '<g transform="translate(%g %g)">\n%s\n</g>' % ((wx + 3) * 100 - w / 2, (5 - wy) * 100 - h / 2, body)


def write(folder, name, text):
    d = SPRITES / folder
    d.mkdir(parents=True, exist_ok=True)
    (d / (name + ".svg")).write_text(text)


def background(folder, body, comment):
    write(folder, "background", svg(600, 1000, body, comment))
