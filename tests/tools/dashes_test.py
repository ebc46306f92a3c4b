"""tools/art/dashes.py: dashed edges become plain strokes that lie where the dashes were."""
import math
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "art"))
import dashes  # noqa: E402


def lengths(found):
    return [sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(d, d[1:])) for d in found]


class Dashing(unittest.TestCase):
    def test_the_pattern_walks_each_outline_from_where_it_starts(self):
        cases = [
            # (what, tag, attributes, pattern, dash lengths, first dash's first point)
            ("open line", "path", {"d": "M0 0 H40"}, [9, 7], [9, 9, 8], (0, 0)),
            ("square of eight periods", "rect", {"x": "0", "y": "0", "width": "32", "height": "32"}, [9, 7],
             [9] * 8, (0, 0)),
            ("odd pattern repeats twice", "path", {"d": "M0 0 H20"}, [5], [5, 5], (0, 0)),
            ("relative moves start a subpath each", "path", {"d": "m0 0 h10 m5 0 h10"}, [6, 2], [6, 2, 6, 2], (0, 0)),
            ("circle from its rightmost point", "circle", {"cx": "50", "cy": "50", "r": "10"}, [9, 7], None, (60, 50)),
        ]
        for what, tag, attrs, pattern, want, start in cases:
            with self.subTest(what):
                found = dashes.dash(dashes.subpaths_of(tag, attrs), pattern)
                if want is not None:
                    for got, w in zip(lengths(found), want):
                        self.assertAlmostEqual(got, w, places=3)
                    self.assertEqual(len(found), len(want))
                self.assertAlmostEqual(found[0][0][0], start[0], places=3)
                self.assertAlmostEqual(found[0][0][1], start[1], places=3)

    def test_curves_and_arcs_keep_their_length_and_ends(self):
        cases = [
            ("circle", "circle", {"cx": "0", "cy": "0", "r": "20"}, 2 * math.pi * 20),
            ("rounded rect", "rect", {"x": "0", "y": "0", "width": "40", "height": "30", "rx": "5"},
             2 * (30 + 20) + 2 * math.pi * 5),
            ("half circle arc", "path", {"d": "M0 0 A10 10 0 0 1 20 0"}, math.pi * 10),
            ("quadratic", "path", {"d": "M0 0 Q10 0 20 0"}, 20),
            ("ellipse", "ellipse", {"cx": "0", "cy": "0", "rx": "10", "ry": "10"}, 2 * math.pi * 10),
        ]
        for what, tag, attrs, perimeter in cases:
            with self.subTest(what):
                (pts, closed), = dashes.subpaths_of(tag, attrs)
                ring = pts + [pts[0]] if closed else pts
                self.assertAlmostEqual(sum(lengths([ring])), perimeter, delta=perimeter * 0.002)
        (pts, _), = dashes.subpaths_of("path", {"d": "M0 0 A10 10 0 0 1 20 0"})
        self.assertEqual(pts[-1], (20, 0))
        self.assertAlmostEqual(min(p[1] for p in pts), -10, places=2)  # sweep 1 bulges up (y down)

    def test_a_dashed_shape_becomes_its_fill_and_its_dashes(self):
        svg = ('<svg>\n  <circle cx="50" cy="50" r="30" fill="#3b2f2f" fill-opacity="0.2" stroke="#3b2f2f" '
               'stroke-opacity="0.6" stroke-width="3" stroke-dasharray="9 7" stroke-linejoin="round"/>\n</svg>')
        out = dashes.solid(svg)
        self.assertNotIn("dasharray", out)
        fill, strokes = re.findall(r"<[^>]+/>", out)
        self.assertEqual(fill, '<circle cx="50" cy="50" r="30" fill="#3b2f2f" fill-opacity="0.2"/>')
        self.assertIn('fill="none" stroke="#3b2f2f" stroke-opacity="0.6" stroke-width="3" stroke-linejoin="round"',
                      strokes)
        self.assertIn("\n  <path", out, "the dashes stand on a line of their own at the shape's indent")
        self.assertEqual(strokes.count("M"), 12)  # 188.5 units of 16: 11 whole periods and a last dash

    def test_gapless_or_absent_patterns_are_plain_strokes(self):
        for pattern in ("2 0", "0 0"):
            with self.subTest(pattern):
                svg = '<path d="M0 0 H10" fill="none" stroke="#000" stroke-dasharray="%s"/>' % pattern
                self.assertEqual(dashes.solid(svg), '<path d="M0 0 H10" fill="none" stroke="#000"/>')
        for untouched in ('<path d="M0 0 H10" stroke="#000"/>', '<path d="M0 0 H10" stroke="#000" stroke-dasharray="none"/>'):
            self.assertEqual(dashes.solid(untouched), untouched)


if __name__ == "__main__":
    unittest.main()
