"""Small helpers for drawing level art as SVG in the house style (assets/sprites/PALETTE.md).

A drawing is a list of shapes; each shape is its geometry ('circle cx="5" cy="5" r="4"') plus
a fill. The same geometry gives the outline, the dragging glow and the dashed gap in the
background, so the three looks of a piece always share one silhouette."""
from pathlib import Path

OUT = "#3b2f2f"
SKY, GRASS, SKIN, SKIN_DARK = "#bfe6ff", "#9ed98b", "#f6c9a3", "#c98e62"
RED, YELLOW, BLUE, GREEN, PURPLE = "#e85d5d", "#ffd166", "#4d9de0", "#57bb8a", "#9b6fd1"
PINK, BROWN, GREY, CREAM, WHITE = "#ff9ecd", "#a0693f", "#8d99ae", "#fff8f0", "#ffffff"

ROOT = Path(__file__).resolve().parents[2]
SPRITES = ROOT / "assets" / "sprites"

LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % OUT


def S(geom, fill, *, line=True, opacity=None, width=None):
    """One shape: geometry, fill, the house outline unless line=False."""
    return (geom, fill, line, opacity, width)


def render(shape):
    geom, fill, line, opacity, width = shape
    attrs = ['fill="%s"' % fill if fill else 'fill="none"']
    if opacity is not None:
        attrs.append('fill-opacity="%s"' % opacity if fill else 'stroke-opacity="%s"' % opacity)
    if line:
        attrs.append(LINE if width is None else LINE.replace('stroke-width="3"', 'stroke-width="%s"' % width))
    elif width is not None:
        attrs.append('stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % width)
    return "<%s %s/>" % (geom, " ".join(attrs))


def stroke(geom, colour, width, opacity=None):
    """A plain stroke (rays, seams, strings): no fill."""
    op = ' stroke-opacity="%s"' % opacity if opacity is not None else ""
    return '<%s fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s/>' % (
        geom, colour, width, op)


def line2(geom, colour, width):
    """An outlined line: the outline colour wider, then the colour on top."""
    return stroke(geom, OUT, width + 6) + "\n  " + stroke(geom, colour, width)


def body(items):
    return "\n  ".join(i if isinstance(i, str) else render(i) for i in items)


def svg(w, h, items, comment):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n'
            '  <!-- %s -->\n  %s\n</svg>\n') % (w, h, w, h, comment, body(items))


def write(folder, name, text):
    path = SPRITES / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def glow(silhouette):
    out = []
    for geom in silhouette:
        out.append('<%s fill="#ffffff" fill-opacity="0.5" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" '
                   'stroke-linejoin="round"/>' % geom)
    for geom in silhouette:
        out.append('<%s fill="#ffffff" stroke="#ffffff" stroke-opacity="0.95" stroke-width="7" '
                   'stroke-linejoin="round"/>' % geom)
    return out


def silhouette_of(items):
    return [i[0] for i in items if not isinstance(i, str) and i[2]]


def piece(folder, name, w, h, items, what, *, silhouette=None, target=True):
    """Writes piece_<name>.svg, piece_<name>_drag.svg and (unless target=False) target_<name>.svg."""
    sil = silhouette or silhouette_of(items)
    write(folder, "piece_%s.svg" % name, svg(w, h, items, "%s, resting in the row." % what))
    dw, dh = round(w * 1.1, 2), round(h * 1.1, 2)
    drag = ['<g transform="translate(%g %g)">' % (round(w * 0.05, 2), round(h * 0.05, 2)), *glow(sil), *items, "</g>"]
    write(folder, "piece_%s_drag.svg" % name, svg(dw, dh, drag, "%s while dragged: glowing and a little larger." % what))
    if target:
        write(folder, "target_%s.svg" % name, svg(w, h, items, "%s, drawn in place." % what))
    return sil


def to_svg(wx, wy):
    """World point to background coordinates (the background is 6 x 10 units on the origin)."""
    return (wx + 3) * 100, (5 - wy) * 100


def gap(centre, size, sil):
    """The dashed hollow in the background where a piece goes."""
    x, y = to_svg(*centre)
    x -= size[0] * 100 / 2
    y -= size[1] * 100 / 2
    shapes = ['<%s fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" '
              'stroke-dasharray="9 7" stroke-linejoin="round"/>' % g for g in sil]
    return '<g transform="translate(%g %g)">\n    %s\n  </g>' % (round(x, 2), round(y, 2), "\n    ".join(shapes))


def at(centre, size, items):
    """A drawing placed in the background with its box centred on a world point."""
    x, y = to_svg(*centre)
    x -= size[0] * 100 / 2
    y -= size[1] * 100 / 2
    return '<g transform="translate(%g %g)">\n    %s\n  </g>' % (round(x, 2), round(y, 2), body(items))


def background(folder, items, what):
    write(folder, "background.svg", svg(600, 1000, items, what + " 100 units = 1 world unit; centred on the world "
                                         "origin, so x = (wx + 3) * 100 and y = (5 - wy) * 100."))


def rect(x, y, w, h, rx=0):
    return 'rect x="%g" y="%g" width="%g" height="%g"%s' % (x, y, w, h, ' rx="%g"' % rx if rx else "")


def circle(cx, cy, r):
    return 'circle cx="%g" cy="%g" r="%g"' % (cx, cy, r)


def ellipse(cx, cy, rx, ry):
    return 'ellipse cx="%g" cy="%g" rx="%g" ry="%g"' % (cx, cy, rx, ry)


def path(d):
    return 'path d="%s"' % d


def poly(points):
    return 'polygon points="%s"' % " ".join("%g,%g" % p for p in points)
