#!/usr/bin/env python3
"""Writes the page's copies of the two fonts with only what the game can show: the Latin,
Cyrillic and Vietnamese blocks, punctuation, and every character in the game's texts, without
the layout tables (the text renderer lays out without them). Halves the download.

usage: subset_fonts.py ASSETS_DIR OUT_DIR FONT.ttf...
"""
import pathlib
import sys

from fontTools import subset

BLOCKS = [(0x0020, 0x024F), (0x0300, 0x036F), (0x0400, 0x052F), (0x1E00, 0x1EFF), (0x2000, 0x206F),
          (0x20A0, 0x20CF), (0x2100, 0x215F), (0x2190, 0x21FF), (0x2212, 0x2212), (0xFFFD, 0xFFFD)]


def game_characters(assets: pathlib.Path) -> set[int]:
    chars: set[int] = set()
    for path in list(assets.rglob("*.csv")) + list(assets.rglob("*.json")):
        chars.update(ord(c) for c in path.read_text(encoding="utf-8") if ord(c) >= 0x20)
    return chars


def main() -> int:
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    wanted = game_characters(assets)
    for first, last in BLOCKS:
        wanted.update(range(first, last + 1))
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.notdef_outline = True
    for font_path in sys.argv[3:]:
        font = subset.load_font(font_path, options)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=sorted(wanted))
        sub.subset(font)
        subset.save_font(font, str(out / pathlib.Path(font_path).name), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
