"""The kit every level's art program draws with: SVG in the house style (assets/sprites/PALETTE.md).

A part is drawn once, as markup in its own w x h box, with a silhouette (its outer shapes, bare
geometry). From those two come its three looks (target, resting piece, dragging piece with the
white glow) and the dashed gap the background shows where it belongs, so all four share one
shape. Coordinates are SVG user units, 100 to the world unit; a 600 x 1000 background is centred
on the world origin.

Pieces of markup are strings; a drawing (a document's body) is a list of them, one item a line,
or shapes made with `S` (geometry plus fill), which are rendered as they are written. The level
programs were first written with kits of their own, and the files they made differ in small
ways (how a group is laid out in the text, how numbers are printed); where that is so, the
function takes a parameter naming the way, so every committed file is still exactly what its
program draws (python3 tools/art/draw.py --check). A new level needs none of those parameters."""
import re
from pathlib import Path

try:
    from .dashes import solid
except ImportError:
    from dashes import solid

ROOT = Path(__file__).resolve().parents[2]
SPRITES = ROOT / "assets" / "sprites"
SKELETONS = ROOT / "assets" / "skeletons"

# --- the palette (PALETTE.md) -----------------------------------------------------------------
OUTLINE = "#3b2f2f"
SKY, GRASS, SKIN, SKIN_DARK = "#bfe6ff", "#9ed98b", "#f6c9a3", "#c98e62"
RED, YELLOW, BLUE, GREEN, PURPLE = "#e85d5d", "#ffd166", "#4d9de0", "#57bb8a", "#9b6fd1"
PINK, BROWN, GREY, CREAM, WHITE = "#ff9ecd", "#a0693f", "#8d99ae", "#fff8f0", "#ffffff"
# The same colours by short name, for drawings that name them ("ol", "skind" = SKIN_DARK).
PALETTE = dict(ol=OUTLINE, sky=SKY, grass=GRASS, skin=SKIN, skind=SKIN_DARK, red=RED, yellow=YELLOW, blue=BLUE,
               green=GREEN, purple=PURPLE, pink=PINK, brown=BROWN, grey=GREY, cream=CREAM, white=WHITE)


def colour(c):
    """A palette short name or any colour as it is."""
    return PALETTE.get(c, c)


# --- styles -------------------------------------------------------------------------------------
LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % OUTLINE  # the house outline
GLOW_SOFT = ('fill="#ffffff" fill-opacity="0.5" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" '
             'stroke-linejoin="round"')
GLOW_RIM = 'fill="#ffffff" stroke="#ffffff" stroke-opacity="0.95" stroke-width="7" stroke-linejoin="round"'
GAP = ('fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
       'stroke-dasharray="9 7" stroke-linejoin="round"')
WORLD_NOTE = (" 100 units = 1 world unit; centred on the world origin, so x = (wx + 3) * 100 and "
              "y = (5 - wy) * 100.")


# --- numbers ------------------------------------------------------------------------------------
def num(v):
    """A number as SVG text: up to six significant digits."""
    return "%g" % v


def fmt(v):
    """A number as SVG text: floats to two decimals at most; anything else as it is."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


# --- coordinates --------------------------------------------------------------------------------
def to_svg(wx, wy):
    """World point to background units."""
    return (wx + 3) * 100, (5 - wy) * 100


def corner(wx, wy, w, h):
    """Top left, in background units, of a w x h box centred on world (wx, wy)."""
    x, y = to_svg(wx, wy)
    return round(x - w / 2, 2), round(y - h / 2, 2)


# --- markup -------------------------------------------------------------------------------------
def attr_text(number=fmt, **attrs):
    """Keyword attributes as SVG text: a trailing _ is dropped (class_), other _ become -."""
    return " ".join('%s="%s"' % (k.rstrip("_").replace("_", "-"), number(v)) for k, v in attrs.items())


def geom(tag, *, number=fmt, **attrs):
    """Bare geometry ('circle cx="5" cy="5" r="4"'): a silhouette shape, styled later."""
    return "%s %s" % (tag, attr_text(number, **attrs))


def el(tag, style="", *, edge=False, number=fmt, **attrs):
    """One element from keyword attributes, then `style`; edge=True adds the house outline."""
    return "<%s/>" % " ".join(p for p in (geom(tag, number=number, **attrs), style, LINE if edge else "") if p)


def styled(d, style):
    """A path with its style written out."""
    return '<path d="%s" %s/>' % (d, style)


def filled(c, extra=""):
    """Style: a fill with the house outline."""
    return 'fill="%s" %s%s' % (colour(c), LINE, (" " + extra) if extra else "")


def flat(c, opacity=None):
    """Style: a fill with no outline."""
    return 'fill="%s"%s' % (colour(c), (' fill-opacity="%g"' % opacity) if opacity is not None else "")


_ATTR = re.compile(r'([\w-]+)="([^"]*)"')


def paint(fill, extra=""):
    """Style: a fill and the house outline; attributes in `extra` replace the outline's own."""
    a = dict(_ATTR.findall('fill="%s" ' % fill + LINE))
    a.update(_ATTR.findall(extra))
    return " ".join('%s="%s"' % kv for kv in a.items())


# Drawn shapes: each with a fill and the house outline (`extra` changes it: 'stroke-width="0"').
def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, paint(fill, extra))


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, paint(fill, extra))


def rect(x, y, w, h, fill, rx=0, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx, paint(fill, extra))


def path(d, fill, extra=""):
    return '<path d="%s" %s/>' % (d, paint(fill, extra))


def stroke(d, c=OUTLINE, width=3, opacity=None, extra=""):
    """A stroke along path data `d`, `extra` attributes last (even when empty)."""
    return stroke_of(geo.path(d), c, width, opacity, extra=extra)


def outlined_line(d, c, width):
    """A line with an outline: the dark stroke a little wider, the colour on top."""
    return stroke(d, OUTLINE, width + 6) + stroke(d, c, width)


def shade(d, opacity=0.15):
    return '<path d="%s" fill="%s" fill-opacity="%g"/>' % (d, OUTLINE, opacity)


def shine(d, width=4, opacity=0.6):
    return stroke(d, WHITE, width, opacity)


class geo:
    """Bare geometry of the common shapes, for `S` and for silhouettes."""

    @staticmethod
    def rect(x, y, w, h, rx=0):
        return 'rect x="%g" y="%g" width="%g" height="%g"%s' % (x, y, w, h, ' rx="%g"' % rx if rx else "")

    @staticmethod
    def circle(cx, cy, r):
        return 'circle cx="%g" cy="%g" r="%g"' % (cx, cy, r)

    @staticmethod
    def ellipse(cx, cy, rx, ry):
        return 'ellipse cx="%g" cy="%g" rx="%g" ry="%g"' % (cx, cy, rx, ry)

    @staticmethod
    def path(d):
        return 'path d="%s"' % d

    @staticmethod
    def poly(points):
        return 'polygon points="%s"' % " ".join("%g,%g" % p for p in points)


def S(g, fill, *, line=True, opacity=None, width=None):
    """One shape: geometry, a fill (None: none) and the house outline unless line=False; `width`
    is its line's width. Its outlined geometry is its part of a silhouette (silhouette_of)."""
    return (g, fill, line, opacity, width)


def render(item):
    """A drawing item as markup: strings as they are, shapes made with S drawn."""
    if isinstance(item, str):
        return item
    g, fill, line, opacity, width = item
    attrs = ['fill="%s"' % fill if fill else 'fill="none"']
    if opacity is not None:
        attrs.append('fill-opacity="%s"' % opacity if fill else 'stroke-opacity="%s"' % opacity)
    if line:
        attrs.append(LINE if width is None else LINE.replace('stroke-width="3"', 'stroke-width="%s"' % width))
    elif width is not None:
        attrs.append('stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % width)
    return "<%s %s/>" % (g, " ".join(attrs))


def silhouette_of(items):
    """The outlined shapes of a drawing made with S."""
    return [i[0] for i in items if not isinstance(i, str) and i[2]]


def body(items, indent="  "):
    """A drawing's items as text, one a line, for nesting at `indent`."""
    return ("\n" + indent).join(render(i) for i in items)


def stroke_of(g, c=OUTLINE, width=3, opacity=None, *, cap="round", number=num, extra=None):
    """A stroke with no fill (rays, seams, strings) along any geometry; `extra` attributes last."""
    op = ' stroke-opacity="%s"' % number(opacity) if opacity is not None else ""
    ex = " " + extra if extra is not None else ""
    return '<%s fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"%s%s/>' % (
        g, colour(c), number(width), cap, op, ex)


def line(d, c=OUTLINE, width=4, opacity=None, cap="round"):
    """A stroke along path data `d`."""
    return stroke_of(geo.path(d), c, width, opacity, cap=cap)


def outlined(d, c, width=6, outline_extra=6, opacity=None):
    """A line with an outline: the outline colour a little wider (with `opacity`), the colour on top."""
    return (stroke_of(geo.path(d), OUTLINE, width + outline_extra, opacity, number=fmt) +
            stroke_of(geo.path(d), c, width, number=fmt))


def shape(s, style):
    """A silhouette shape with a style: `s` is geometry, a (tag, geometry) pair, or a function of the style."""
    if callable(s):
        return s(style)
    return "<%s %s/>" % (s if isinstance(s, str) else "%s %s" % s, style)


# Groups. A group's markup is one item of a drawing, laid out in the text one of four ways:
# "lines" its children one a line, for a drawing that is text (the file indents each line);
# "inline" all on one line; "flat" its children one a line at its own indent; "nested" its
# children one a line indented a step further. The pictures are the same.
def group(transform, items, layout="lines"):
    head = '<g transform="%s">' % transform
    items = [render(i) for i in ([items] if isinstance(items, str) else items)]
    if layout == "lines":
        return "\n".join([head] + items + ["</g>"])
    if layout == "inline":
        return head + "".join(items) + "</g>"
    if layout == "flat":
        return "\n  ".join([head] + items + ["</g>"])
    if layout == "nested":
        return "\n    ".join([head] + items) + "\n  </g>"
    raise ValueError("unknown group layout %r" % layout)


def translate(x, y, number=num):
    return "translate(%s %s)" % (number(x), number(y))


def place(wx, wy, w, h, items, layout="lines"):
    """A w x h drawing placed in a background with its box centred on world (wx, wy)."""
    return group(translate(*corner(wx, wy, w, h)), items, layout)


def document(w, h, items, comment="", *, pivot=None, number=num):
    """A whole SVG file: the drawing's items one a line, after the comment (if any). A drawing
    given as text is laid out a line an element, each indented, blank lines dropped."""
    if isinstance(items, str):
        items = [ln for ln in items.splitlines() if ln.strip()]
    piv = ' data-pivot="%s %s"' % (number(pivot[0]), number(pivot[1])) if pivot else ""
    c = "  <!-- %s -->\n" % comment if comment else ""
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>\n%s  %s\n</svg>\n' % (
        number(w), number(h), number(w), number(h), piv, c, body(items if isinstance(items, list) else [items]))


def write(folder, name, text):
    """Writes assets/sprites/<folder>/<name> (folder may also be an absolute path); a name with
    no extension is an .svg."""
    p = SPRITES / folder / name
    if not p.suffix:
        p = p.with_suffix(".svg")
    p.parent.mkdir(parents=True, exist_ok=True)
    # Dashed edges go out as their dashes: the rasteriser's own dashing can draw stray lines.
    p.write_text(solid(text) if p.suffix == ".svg" else text, encoding="utf-8")


def save(file, w, h, comment, items):
    """Writes one w x h drawing to `file` (under assets/sprites/, or an absolute path)."""
    write("", file, document(w, h, items, comment))


def background(folder, items, comment, *, note=True, number=num):
    """The level's 600 x 1000 background.svg; its comment ends with how world points map to it
    unless note=False."""
    write(folder, "background.svg", document(600, 1000, items, comment + (WORLD_NOTE if note else ""), number=number))


def cloud(x, y, s=1.0):
    """A white cloud, its flat bottom from (x, y) to the right, `s` times the usual size."""
    d = ("M{0} {1} Q{2} {3} {4} {5} Q{6} {7} {8} {9} Q{10} {11} {12} {13} Q{14} {15} {16} {1} Z").format(
        *[fmt(v) for v in (x, y, x - 8 * s, y - 22 * s, x + 18 * s, y - 20 * s, x + 24 * s, y - 44 * s, x + 48 * s,
                           y - 38 * s, x + 66 * s, y - 54 * s, x + 82 * s, y - 30 * s, x + 108 * s, y - 28 * s,
                           x + 102 * s)])
    return '<path d="%s" fill="#ffffff" %s/>' % (d, LINE)


# --- parts --------------------------------------------------------------------------------------
class Part:
    """One missing part: its silhouette (a list of shapes, see `shape`) and its drawing (a list
    of items, or text), both in a w x h box; `scale` draws both that much larger. `what` names it
    in the files' comments; `target_comment` is the target's ("%s": `what`). `layout` is how its
    groups are written (see `group`; "lines" for a drawing that is text), `number` how its
    numbers are; `rounded` rounds the drag box and the offsets of the drag look and gap to
    hundredths."""

    def __init__(self, name, w, h, silhouette, drawing, what="", scale=1, *, layout="lines", number=num,
                 rounded=False, target_comment="%s, drawn in place; the same drawing as the piece."):
        self.name, self.what, self.scale = name, what, scale
        self.w, self.h = w * scale, h * scale
        self.sil = list(silhouette)
        self.body = drawing if isinstance(drawing, list) else [drawing]
        if scale != 1:
            self.body = [group("scale(%g)" % scale, self.body, "lines")]
        self.layout, self.number, self.target_comment = layout, number, target_comment
        self.rounded = rounded

    def _r(self, v):
        return round(v, 2) if self.rounded else v

    def outline(self, style):
        """The silhouette drawn in `style`, as items."""
        shapes = [shape(s, style) for s in self.sil]
        return shapes if self.scale == 1 else [group("scale(%g)" % self.scale, shapes, "lines")]

    def silhouette(self, style):
        return "\n".join(self.outline(style))

    def _doc(self, w, h, items, comment):
        return document(w, h, "\n".join(items) if self.layout == "lines" else items, comment, number=self.number)

    def piece(self):
        return self._doc(self.w, self.h, self.body, "%s, resting in the row." % self.what)

    def target(self):
        c = self.target_comment
        return self._doc(self.w, self.h, self.body, c % self.what if "%s" in c else c)

    def drag(self, scale=1.1):
        """The dragging look: the glow, then the drawing, in a box `scale` times the part's.
        A part held at a smaller scale is drawn larger by as much (scale 2.2 for half size)."""
        dw, dh = self._r(self.w * scale), self._r(self.h * scale)
        k = scale / 1.1
        t = translate(self._r((dw - self.w * k) / 2), self._r((dh - self.h * k) / 2), self.number)
        if abs(k - 1) > 1e-9:
            t += " scale(%g)" % round(k, 4)
            note = ("while dragged, drawn at %s the size because the hand holds it at %s scale: glowing and a "
                    "little larger." % (("twice", "half") if abs(k - 2) < 1e-9 else ("%g times" % k, "1/%g" % k)))
        else:
            note = "while dragged: glowing and a little larger."
        glow = self.outline(GLOW_SOFT) + self.outline(GLOW_RIM)
        return self._doc(dw, dh, [group(t, glow + self.body, self.layout)], "%s %s" % (self.what, note))

    def write(self, folder, *, target=True, drag_scale=1.1):
        """Writes piece_<name>.svg, piece_<name>_drag.svg and (unless target=False) target_<name>.svg."""
        if target:
            write(folder, "target_%s.svg" % self.name, self.target())
        write(folder, "piece_%s.svg" % self.name, self.piece())
        write(folder, "piece_%s_drag.svg" % self.name, self.drag(drag_scale))

    def gap(self, wx, wy, layout=None):
        """The dashed hollow in the background where the part goes, centred on world (wx, wy)."""
        x, y = to_svg(wx, wy)
        x, y = self._r(x - self.w / 2), self._r(y - self.h / 2)
        return group(translate(x, y, self.number), self.outline(GAP), layout or self.layout)


# The same for drawings made with S, whose silhouette is their outlined shapes; sizes in world units.
def piece(folder, name, w, h, items, what, *, silhouette=None, target=True):
    """Writes the part's three looks; returns its silhouette, for `gap`."""
    sil = silhouette or silhouette_of(items)
    Part(name, w, h, sil, items, what, layout="flat", rounded=True,
         target_comment="%s, drawn in place.").write(folder, target=target)
    return sil


def gap(centre, size, sil):
    x, y = corner(centre[0], centre[1], size[0] * 100, size[1] * 100)
    return group(translate(x, y), [shape(s, GAP) for s in sil], "nested")


def at(centre, size, items):
    """A drawing placed in the background with its box (world units) centred on a world point."""
    return place(centre[0], centre[1], size[0] * 100, size[1] * 100, items, "nested")
