#!/usr/bin/env python3
"""Checks the game's folders keep their order: a folder includes only engine/ and the folders
below it. The order, bottom first:

    game/  <  audio/, services/  <  ui/  <  drag/  <  levels/  <  wiring/

and engine/ includes no game folder at all. Prints each include that reaches up and exits 1.

  python3 tools/check_layers.py [root]"""
import re
import sys
from pathlib import Path

RANK = {"game": 0, "audio": 1, "services": 1, "ui": 2, "drag": 3, "levels": 4, "wiring": 5}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    wrong = []
    for folder in ["engine", *RANK]:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".hpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
                m = INCLUDE.match(line)
                if not m or m.group(1) not in RANK:
                    continue
                to = m.group(1)
                if folder == "engine" or (to != folder and RANK[to] >= RANK[folder]):
                    wrong.append("%s:%d: %s/ includes %s" % (path.relative_to(root), number, folder, line.strip()))
    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
