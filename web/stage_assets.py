#!/usr/bin/env python3
"""Copies the game's assets into the folder the page packs, with the sound effects encoded as
Ogg Vorbis under their own names (the game and the mixer recognise a sound by its content, not
its name): a fifth of their size, for a first download within its budget. Everything else is
copied as it is.

usage: stage_assets.py ASSETS_DIR STAGE_DIR
"""
import pathlib
import shutil
import subprocess
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    assets, stage = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if stage.exists():
        shutil.rmtree(stage)
    shutil.copytree(assets, stage, ignore=shutil.ignore_patterns("*.md"))
    for wav in sorted(stage.rglob("*.wav")):
        encoded = wav.with_suffix(".tmp.ogg")
        # Quality 4 (about 128 kbit/s for stereo): no audible loss on short effects.
        subprocess.run(["oggenc", "--quiet", "-q", "4", "-o", str(encoded), str(wav)], check=True)
        encoded.replace(wav)
    return 0


if __name__ == "__main__":
    sys.exit(main())
