#!/usr/bin/env python3
"""Rejects SVG features that the game's SVG rasteriser cannot draw.

The rasteriser behind our sprite loader draws flat shapes, paths, strokes, transforms,
hex colours and simple gradients. Everything else is silently dropped or drawn wrong
(named colours turn grey, group opacity lands on each shape), so we refuse it here
rather than discover it on a phone.

Usage:
  check_svg.py [PATH ...]            check every .svg under the paths (default: assets/)
  check_svg.py --expect-fail PATH    every file must fail with exactly the finding codes
                                     named in its "<!-- expect: code ... -->" comment

Findings print as "file: line: reason [code]"; the exit status is 1 on any finding.
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.parsers import expat

# Elements the rasteriser ignores or cannot honour, by finding code.
FORBIDDEN_ELEMENTS = {
    "text": "text", "tspan": "text", "textPath": "text",
    "filter": "filter",
    "use": "use",
    "clipPath": "clip",
    "mask": "mask",
    "image": "image", "foreignObject": "image",
    "pattern": "element", "symbol": "element", "marker": "element", "style": "element",
    "script": "element", "switch": "element", "animate": "element",
    "animateTransform": "element", "animateMotion": "element", "set": "element",
}
GRADIENTS = {"linearGradient", "radialGradient"}
# What may live inside <defs>: gradients and their stops, nothing drawn by reference.
DEFS_ALLOWED = GRADIENTS | {"stop", "title", "desc"}
GROUPS = {"g", "svg", "a"}
COLOUR_PROPS = ("fill", "stroke", "stop-color", "color", "flood-color", "lighting-color")
PAINT_PROPS = ("fill", "stroke")  # the only places a gradient reference is honoured
OPACITY_PROPS = ("opacity", "fill-opacity", "stroke-opacity")
HEX_COLOUR = re.compile(r"#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})")
URL_REF = re.compile(r"url\(\s*#([^)\s]+)\s*\)")
NUMBER = r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?"
LENGTH = re.compile(r"(" + NUMBER + r")(?:px)?")
PERCENT = re.compile(NUMBER + r"%")


def local(name):
    """Tag or attribute name without its namespace prefix (svg:rect -> rect)."""
    return name.rsplit(":", 1)[-1]


class Parsed:
    """An element tree built by expat so that every element knows its line."""

    def __init__(self):
        self.root = None
        self.lines = {}
        self.parents = {}


def parse(data):
    parsed = Parsed()
    stack = []
    parser = expat.ParserCreate()

    def start(tag, attrs):
        element = ET.Element(local(tag), {local(k): v for k, v in attrs.items()})
        parsed.lines[element] = parser.CurrentLineNumber
        if stack:
            stack[-1].append(element)
            parsed.parents[element] = stack[-1]
        elif parsed.root is None:
            parsed.root = element
        stack.append(element)

    def end(_tag):
        stack.pop()

    def external_entity(*_args):
        return 0  # an SVG sprite has no business reaching outside its own file

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.ExternalEntityRefHandler = external_entity
    parser.Parse(data, True)
    return parsed


def style_props(element):
    """Presentation attributes merged with the style attribute (style wins, as in CSS)."""
    props = {k: v.strip() for k, v in element.attrib.items()}
    for declaration in element.get("style", "").split(";"):
        if ":" in declaration:
            key, value = declaration.split(":", 1)
            props[key.strip()] = value.strip()
    return props


def parse_length(text):
    if text is None:
        return None
    match = LENGTH.fullmatch(text.strip())
    return float(match.group(1)) if match else None


def check_root(root, line, report):
    if root.tag != "svg":
        report(line, f"root element is <{root.tag}>, not <svg>", "root")
        return
    view_box = root.get("viewBox")
    if view_box is None:
        report(line, "missing viewBox (100 user units are one world unit)", "viewbox")
        return
    try:
        numbers = [float(v) for v in view_box.replace(",", " ").split()]
    except ValueError:
        numbers = []
    if len(numbers) != 4 or not all(math.isfinite(v) for v in numbers) \
            or numbers[2] <= 0 or numbers[3] <= 0:
        report(line, f"viewBox '{view_box}' is not four numbers with a positive size", "viewbox")
        return
    for attr, expected in (("width", numbers[2]), ("height", numbers[3])):
        raw = root.get(attr)
        value = parse_length(raw)
        if raw is None:
            report(line, f"missing {attr} (must equal the viewBox's {expected:g})", "size")
        elif value is None:
            report(line, f"{attr} '{raw}' is not a plain length (must equal the viewBox's "
                         f"{expected:g})", "size")
        elif abs(value - expected) > 1e-6:
            report(line, f"{attr} {raw} does not match the viewBox's {expected:g}", "size")


def check_element(element, parsed, ids, report):
    tag = element.tag
    line = parsed.lines[element]
    code = FORBIDDEN_ELEMENTS.get(tag) or ("filter" if tag.startswith("fe") else None)
    if code:
        report(line, f"<{tag}> is not drawn by the rasteriser", code)

    parent = parsed.parents.get(element)
    if not code and parent is not None and parent.tag == "defs" and tag not in DEFS_ALLOWED:
        report(line, f"<{tag}> inside <defs> is only drawn through a reference, "
                     "which the rasteriser does not follow", "defs")

    props = style_props(element)
    for attr, code in (("filter", "filter"), ("clip-path", "clip"), ("mask", "mask")):
        value = props.get(attr)
        if value and value != "none":
            report(line, f"{attr}='{value}' is not supported", code)

    dashes = props.get("stroke-dasharray")
    if dashes and dashes != "none":
        report(line, f"stroke-dasharray='{dashes}': the rasteriser strokes the last dash from stale "
                     "state (a stray line or a dark box over the sprite); draw the dashes as short "
                     "strokes (tools/art/dashes.py)", "dash")

    href = element.get("href")
    if href is not None:
        target = ids.get(href[1:]) if href.startswith("#") else None
        if not (tag in GRADIENTS and target is not None and target.tag in GRADIENTS):
            report(line, f"reference href='{href[:40]}' is not followed "
                         "(only a gradient may inherit from another gradient)", "reference")

    for prop in COLOUR_PROPS:
        value = props.get(prop)
        if value is None or value == "none" or HEX_COLOUR.fullmatch(value):
            continue
        url = URL_REF.fullmatch(value)
        if url and prop in PAINT_PROPS:
            target = ids.get(url.group(1))
            if target is None or target.tag not in GRADIENTS:
                report(line, f"{prop}='{value}' does not name a gradient in this file",
                       "reference")
            continue
        report(line, f"{prop}='{value}' is not a hex colour (#rgb or #rrggbb)", "colour")

    if tag in GROUPS:
        for prop in OPACITY_PROPS:
            value = props.get(prop)
            if value is not None and parse_length(value) != 1.0:
                report(line, f"{prop}='{value}' on <{tag}> is applied to each shape "
                             "separately; put it on the shapes", "group-opacity")

    if tag == "linearGradient":
        for attr in ("x1", "y1", "x2", "y2"):
            value = element.get(attr)
            if value is not None and not PERCENT.fullmatch(value.strip()):
                report(line, f"linear gradient {attr}='{value}' must be a percentage",
                       "gradient")


def check_file(path):
    """Returns (findings, expected codes): findings as (line, reason, code)."""
    findings = []

    def report(line, reason, code):
        findings.append((line, reason, code))

    try:
        with open(path, "rb") as handle:
            data = handle.read()
    except OSError as error:
        report(0, f"cannot read: {error.strerror}", "io")
        return findings, set()
    # Read from the raw text so that a fixture which is not even XML can still say so.
    expected = set()
    for match in re.finditer(rb"<!--\s*expect:([^>]*?)-->", data):
        expected.update(match.group(1).decode("ascii", "replace").split())
    try:
        parsed = parse(data)
    except expat.ExpatError as error:
        report(error.lineno, f"not well-formed XML: {expat.ErrorString(error.code)}", "xml")
        return findings, expected

    root = parsed.root
    check_root(root, parsed.lines[root], report)
    ids = {e.get("id"): e for e in root.iter() if e.get("id")}
    for element in root.iter():
        check_element(element, parsed, ids, report)
    findings.sort(key=lambda f: f[0])
    return findings, expected


def svg_files(paths):
    """Every .svg under the paths, in a stable order; missing paths are findings."""
    files, missing = [], []
    for path in paths:
        if os.path.isdir(path):
            for folder, dirs, names in os.walk(path):
                dirs.sort()
                files.extend(os.path.join(folder, n) for n in sorted(names)
                             if n.lower().endswith(".svg"))
        elif os.path.isfile(path):
            files.append(path)
        else:
            missing.append(path)
    return files, missing


def main(argv):
    args = argv[1:]
    expect_fail = "--expect-fail" in args
    paths = [a for a in args if a != "--expect-fail"]
    if not paths:
        paths = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")]

    files, missing = svg_files(paths)
    problems = [f"{p}: 0: no such file or folder" for p in missing]
    if not files:
        # Checking nothing must not look like a pass: a wrong path would hide every fault.
        problems.append(f"{' '.join(paths)}: 0: no .svg files found")

    for path in files:
        findings, expected = check_file(path)
        if expect_fail:
            codes = {code for _line, _reason, code in findings}
            if not expected:
                problems.append(f"{path}: 0: fixture names no '<!-- expect: code -->'")
            elif codes != expected:
                got = " ".join(sorted(codes)) or "nothing"
                problems.append(f"{path}: 0: expected findings [{' '.join(sorted(expected))}]"
                                f" but got [{got}]")
                problems.extend(f"{path}: {line}: {reason} [{code}]"
                                for line, reason, code in findings)
        else:
            problems.extend(f"{path}: {line}: {reason} [{code}]"
                            for line, reason, code in findings)

    for problem in problems:
        print(problem)
    if not problems:
        mode = "fail as expected" if expect_fail else "pass"
        print(f"{len(files)} SVG file(s) {mode}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
