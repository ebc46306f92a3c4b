"""Dashed edges drawn as dashes.

The sprite rasteriser strokes the last dash of a dashed outline from whatever stroke state an
earlier shape left behind: that dash can come out as a spike, a stray line right across the
sprite or a dark box over part of it, and which one depends on the size the sprite is drawn at
and on memory the rasteriser happens to reuse (level 29's rocket showed all three). So no drawn
file asks it for a `stroke-dasharray`: `solid` rewrites each dashed shape as the shape with its
fill and no stroke, then one path of short plain strokes, the dashes, with the shape's stroke.

The dashes follow the shape from the point SVG starts it at (a circle at its rightmost point, a
rect at the end of its top-left corner, both clockwise on screen), the pattern restarting at each
subpath, so the picture is what a renderer that honours the dash array draws."""
import math
import re

TOLERANCE = 0.05  # user units a flattened curve may stray from the true one (100 to a world unit)

_SHAPE = re.compile(r"<(path|circle|ellipse|rect|polygon|polyline|line)\b((?:\s+[\w:-]+=\"[^\"]*\")*)\s*/>")
_ATTR = re.compile(r'([\w:-]+)="([^"]*)"')
_NUMBER = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")

GEOMETRY = {"path": ("d",), "circle": ("cx", "cy", "r"), "ellipse": ("cx", "cy", "rx", "ry"),
            "rect": ("x", "y", "width", "height", "rx", "ry"), "polygon": ("points",),
            "polyline": ("points",), "line": ("x1", "y1", "x2", "y2")}
FILL = ("fill", "fill-opacity", "fill-rule")
STROKE = ("stroke", "stroke-width", "stroke-opacity", "stroke-linejoin", "stroke-linecap",
          "stroke-miterlimit")
DASH = ("stroke-dasharray", "stroke-dashoffset")


def num(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# --- flattening: each shape as subpaths, a subpath being (points, closed) -----------------------
def _arc_points(cx, cy, rx, ry, phi, t0, dt):
    """Points along an ellipse arc from angle t0 through dt (radians), the start left out."""
    r = max(rx, ry, 1e-9)
    step = 2 * math.acos(max(-1.0, 1 - TOLERANCE / r)) if r > TOLERANCE else math.pi / 2
    n = max(1, int(math.ceil(abs(dt) / max(step, 1e-3))))
    c, s = math.cos(phi), math.sin(phi)
    out = []
    for i in range(1, n + 1):
        t = t0 + dt * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + c * x - s * y, cy + s * x + c * y))
    return out


def _svg_arc(p0, rx, ry, phi_deg, large, sweep, p1):
    """Points of an SVG arc command from p0 to p1 (endpoint form to centre form, SVG F.6.5)."""
    if p0 == p1:
        return []
    rx, ry = abs(rx), abs(ry)
    if rx < 1e-9 or ry < 1e-9:
        return [p1]
    phi = math.radians(phi_deg)
    c, s = math.cos(phi), math.sin(phi)
    dx, dy = (p0[0] - p1[0]) / 2, (p0[1] - p1[1]) / 2
    x1, y1 = c * dx + s * dy, -s * dx + c * dy
    lam = (x1 / rx) ** 2 + (y1 / ry) ** 2
    if lam > 1:
        rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
    num_ = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    den = rx * rx * y1 * y1 + ry * ry * x1 * x1
    k = math.sqrt(max(0.0, num_ / den)) if den > 0 else 0.0
    if large == sweep:
        k = -k
    cx1, cy1 = k * rx * y1 / ry, -k * ry * x1 / rx
    cx = c * cx1 - s * cy1 + (p0[0] + p1[0]) / 2
    cy = s * cx1 + c * cy1 + (p0[1] + p1[1]) / 2

    def angle(ux, uy, vx, vy):
        return math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)

    t0 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry)
    dt = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry)
    if not sweep and dt > 0:
        dt -= 2 * math.pi
    elif sweep and dt < 0:
        dt += 2 * math.pi
    pts = _arc_points(cx, cy, rx, ry, phi, t0, dt)
    pts[-1] = p1
    return pts


def _cubic(p0, p1, p2, p3):
    """Points of a cubic curve from p0 (left out), split until each piece is flat enough."""
    out = []

    def split(a, b, c, d, depth):
        flat = max(_dist_to_line(b, a, d), _dist_to_line(c, a, d))
        if depth >= 12 or flat <= TOLERANCE:
            out.append(d)
            return
        ab, bc, cd = _mid(a, b), _mid(b, c), _mid(c, d)
        abc, bcd = _mid(ab, bc), _mid(bc, cd)
        m = _mid(abc, bcd)
        split(a, ab, abc, m, depth + 1)
        split(m, bcd, cd, d, depth + 1)

    split(p0, p1, p2, p3, 0)
    return out


def _mid(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def _dist_to_line(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    if length < 1e-12:
        return math.hypot(p[0] - a[0], p[1] - a[1])
    return abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / length


def path_subpaths(d):
    """Path data as subpaths of points."""
    tokens = _TOKEN.findall(d)
    subpaths, pts, closed = [], [], False
    cur = start = (0.0, 0.0)
    last_ctrl, last_cmd = None, ""
    i, cmd = 0, None

    def take(n):
        nonlocal i
        vals = [float(t) for t in tokens[i:i + n]]
        if len(vals) < n or any(t.isalpha() for t in tokens[i:i + n]):
            raise ValueError("path data ends inside a command: %r" % d[:60])
        i += n
        return vals

    def flush():
        nonlocal pts, closed
        if len(pts) > 1:
            subpaths.append((pts, closed))
        pts, closed = [], False

    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
        elif cmd is None:
            raise ValueError("path data does not start with a command: %r" % d[:60])
        rel = cmd.islower()
        C = cmd.upper()
        ox, oy = cur if rel else (0.0, 0.0)
        if C == "Z":
            if pts:
                closed = True
            flush()
            cur = start
            last_cmd, last_ctrl = "Z", None
            continue
        if C == "M":
            x, y = take(2)
            flush()
            cur = start = (ox + x, oy + y)
            pts = [cur]
            cmd = "l" if rel else "L"  # further pairs are lines
            last_cmd, last_ctrl = "M", None
            continue
        if not pts:
            pts = [cur]
            start = cur
        if C == "L":
            x, y = take(2)
            cur = (ox + x, oy + y)
            pts.append(cur)
            ctrl = None
        elif C == "H":
            (x,) = take(1)
            cur = ((ox if rel else 0.0) + x, cur[1])
            pts.append(cur)
            ctrl = None
        elif C == "V":
            (y,) = take(1)
            cur = (cur[0], (oy if rel else 0.0) + y)
            pts.append(cur)
            ctrl = None
        elif C in "CS":
            if C == "C":
                x1, y1, x2, y2, x, y = take(6)
                c1 = (ox + x1, oy + y1)
            else:
                x2, y2, x, y = take(4)
                c1 = (2 * cur[0] - last_ctrl[0], 2 * cur[1] - last_ctrl[1]) if last_cmd in "CS" and last_ctrl else cur
            c2, end = (ox + x2, oy + y2), (ox + x, oy + y)
            pts.extend(_cubic(cur, c1, c2, end))
            cur, ctrl = end, c2
        elif C in "QT":
            if C == "Q":
                x1, y1, x, y = take(4)
                q = (ox + x1, oy + y1)
            else:
                x, y = take(2)
                q = (2 * cur[0] - last_ctrl[0], 2 * cur[1] - last_ctrl[1]) if last_cmd in "QT" and last_ctrl else cur
            end = (ox + x, oy + y)
            c1 = (cur[0] + 2 / 3 * (q[0] - cur[0]), cur[1] + 2 / 3 * (q[1] - cur[1]))
            c2 = (end[0] + 2 / 3 * (q[0] - end[0]), end[1] + 2 / 3 * (q[1] - end[1]))
            pts.extend(_cubic(cur, c1, c2, end))
            cur, ctrl = end, q
        elif C == "A":
            rx, ry, rot, large, sweep, x, y = take(7)
            end = (ox + x, oy + y)
            pts.extend(_svg_arc(cur, rx, ry, rot, int(large) != 0, int(sweep) != 0, end))
            cur, ctrl = end, None
        else:
            raise ValueError("unknown path command %r" % cmd)
        last_cmd, last_ctrl = C, ctrl
    flush()
    return subpaths


def _f(a, k, default=0.0):
    v = a.get(k)
    return float(_NUMBER.match(v.strip()).group(0)) if v and _NUMBER.match(v.strip()) else default


def subpaths_of(tag, a):
    """A shape's outline as subpaths, in the order and from the point SVG strokes it."""
    if tag == "path":
        return path_subpaths(a.get("d", ""))
    if tag in ("circle", "ellipse"):
        cx, cy = _f(a, "cx"), _f(a, "cy")
        rx = _f(a, "r") if tag == "circle" else _f(a, "rx")
        ry = _f(a, "r") if tag == "circle" else _f(a, "ry")
        if rx <= 0 or ry <= 0:
            return []
        return [([(cx + rx, cy)] + _arc_points(cx, cy, rx, ry, 0.0, 0.0, 2 * math.pi)[:-1], True)]
    if tag == "rect":
        x, y, w, h = _f(a, "x"), _f(a, "y"), _f(a, "width"), _f(a, "height")
        if w <= 0 or h <= 0:
            return []
        rx, ry = a.get("rx"), a.get("ry")
        rx = _f(a, "rx") if rx is not None else (_f(a, "ry") if ry is not None else 0.0)
        ry = _f(a, "ry") if ry is not None else rx
        rx, ry = min(max(rx, 0.0), w / 2), min(max(ry, 0.0), h / 2)
        if rx <= 0 or ry <= 0:
            return [([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], True)]
        q = math.pi / 2
        pts = [(x + rx, y), (x + w - rx, y)]
        pts += _arc_points(x + w - rx, y + ry, rx, ry, 0.0, -q, q)
        pts.append((x + w, y + h - ry))
        pts += _arc_points(x + w - rx, y + h - ry, rx, ry, 0.0, 0.0, q)
        pts.append((x + rx, y + h))
        pts += _arc_points(x + rx, y + h - ry, rx, ry, 0.0, q, q)
        pts.append((x, y + ry))
        pts += _arc_points(x + rx, y + ry, rx, ry, 0.0, math.pi, q)
        return [(pts[:-1], True)]
    if tag in ("polygon", "polyline"):
        v = [float(t) for t in _NUMBER.findall(a.get("points", ""))]
        pts = list(zip(v[0::2], v[1::2]))
        return [(pts, tag == "polygon")] if len(pts) > 1 else []
    if tag == "line":
        return [([(_f(a, "x1"), _f(a, "y1")), (_f(a, "x2"), _f(a, "y2"))], False)]
    raise ValueError("no outline for <%s>" % tag)


# --- dashing ------------------------------------------------------------------------------------
def dash(subpaths, pattern, offset=0.0):
    """The dashes (point lists) of subpaths under a dash pattern, restarting at each subpath."""
    if len(pattern) % 2:
        pattern = pattern * 2
    period = sum(pattern)
    out = []
    for pts, closed in subpaths:
        if closed:
            pts = pts + [pts[0]]
        k, left, on = 0, pattern[0], True
        skip = offset % period if period > 0 else 0.0
        while skip > 0:  # the offset walks the pattern before the first point
            if skip >= left:
                skip -= left
                k = (k + 1) % len(pattern)
                left, on = pattern[k], not on
            else:
                left -= skip
                skip = 0
        cur = [pts[0]] if on else []
        for a, b in zip(pts, pts[1:]):
            seg = math.hypot(b[0] - a[0], b[1] - a[1])
            pos = 0.0
            while seg - pos > left:
                pos += left
                p = (a[0] + (b[0] - a[0]) * pos / seg, a[1] + (b[1] - a[1]) * pos / seg)
                if on:
                    cur.append(p)
                    out.append(cur)
                    cur = []
                else:
                    cur = [p]
                k = (k + 1) % len(pattern)
                left, on = pattern[k], not on
            left -= seg - pos
            if on:
                cur.append(b)
        if on and len(cur) > 1:
            out.append(cur)
    return [d for d in out if sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(d, d[1:])) > 1e-6]


def dashes_d(dashes):
    parts = []
    for d in dashes:
        pts = []
        for x, y in d:
            p = (num(x), num(y))
            if not pts or pts[-1] != p:  # points that print alike are one point
                pts.append(p)
        if len(pts) > 1:
            parts.append("M%s %s" % pts[0] + "".join(" L%s %s" % p for p in pts[1:]))
    return " ".join(parts)


def _element(tag, attrs):
    return "<%s %s/>" % (tag, " ".join('%s="%s"' % kv for kv in attrs))


def _rewrite(m):
    tag, attrs = m.group(1), _ATTR.findall(m.group(2))
    a = dict(attrs)
    pattern = [float(v) for v in _NUMBER.findall(a.get("stroke-dasharray", ""))]
    if not pattern or any(v < 0 for v in pattern):
        return m.group(0)
    plain = [(k, v) for k, v in attrs if k not in DASH]
    if sum(pattern) <= 0 or (len(pattern) % 2 == 0 and all(v == 0 for v in pattern[1::2])):
        return _element(tag, plain)  # no gaps: a plain stroke
    # The shapes that replace it stand a line each at its indent, as the file's own lines do.
    line_start = m.string.rfind("\n", 0, m.start()) + 1
    indent = m.string[line_start:m.start()]
    out = []
    if a.get("fill", "#000") != "none":
        out.append(_element(tag, [(k, v) for k, v in plain if k not in STROKE]))
    if a.get("stroke", "none") != "none":
        d = dashes_d(dash(subpaths_of(tag, a), pattern, _f(a, "stroke-dashoffset")))
        if d:
            rest = [(k, v) for k, v in plain if k not in GEOMETRY[tag] and k not in FILL]
            out.append(_element("path", [("d", d), ("fill", "none")] + rest))
    return ("\n" + indent if not indent.strip() else "").join(out)


def solid(svg):
    """SVG text with every dashed stroke drawn as its dashes (see the module's note)."""
    return _SHAPE.sub(_rewrite, svg)
