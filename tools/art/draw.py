#!/usr/bin/env python3
"""Runs every level's art program (each tools/art/*.py with a main), so the art in assets/ is
what its programs draw.

  python3 tools/art/draw.py          # redraw every level's art in place
  python3 tools/art/draw.py --check  # draw into a temporary copy; exit 1 listing each file
                                     # under assets/ that differs from the committed one
  python3 tools/art/draw.py --check --committed DIR  # the same, against DIR instead of assets/

A program is found by its `if __name__ == "__main__":` line, so a new level's program needs
no entry here."""
import filecmp
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
MAIN = 'if __name__ == "__main__":'


def programs(art_dir):
    return [p for p in sorted(art_dir.glob("*.py"))
            if p.name != Path(__file__).name and MAIN in p.read_text(encoding="utf-8")]


def run_all(root):
    """Runs each program of root/tools/art from root; returns the names of those that failed."""
    failed = []
    for prog in programs(root / "tools" / "art"):
        r = subprocess.run([sys.executable, str(prog)], cwd=root, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            failed.append(prog.name)
            sys.stderr.write("%s failed (exit %d):\n%s" % (prog.name, r.returncode, r.stderr))
    return failed


def differences(made, committed):
    """Paths (relative to the assets folders) that are new in `made` or differ from `committed`."""
    out = []
    for f in sorted(p for p in made.rglob("*") if p.is_file()):
        rel = f.relative_to(made)
        old = committed / rel
        if not old.is_file():
            out.append("%s (new, not committed)" % rel)
        elif not filecmp.cmp(f, old, shallow=False):
            out.append(str(rel))
    return out


def check(committed):
    with tempfile.TemporaryDirectory(prefix="snapfit-art-") as tmp:
        copy = Path(tmp)
        # The programs find assets/ beside their own folder, so a copy of both is a whole world.
        shutil.copytree(ROOT / "tools" / "art", copy / "tools" / "art",
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(ROOT / "assets", copy / "assets")
        failed = run_all(copy)
        diff = differences(copy / "assets", committed)
    if not programs(ROOT / "tools" / "art"):
        print("no art programs found in tools/art", file=sys.stderr)
        return 1
    for name in failed:
        print("art program failed: tools/art/%s" % name, file=sys.stderr)
    for rel in diff:
        print("differs from what its program draws: assets/%s" % rel, file=sys.stderr)
    if failed or diff:
        print("run python3 tools/art/draw.py and commit the result (or fix the program)", file=sys.stderr)
        return 1
    return 0


def main(argv):
    if argv == ["--check"]:
        return check(ROOT / "assets")
    if len(argv) == 3 and argv[:2] == ["--check", "--committed"] and Path(argv[2]).is_dir():
        return check(Path(argv[2]).resolve())
    if argv:
        print(__doc__, file=sys.stderr)
        return 2
    return 1 if run_all(ROOT) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
